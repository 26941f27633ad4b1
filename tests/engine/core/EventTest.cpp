/*
 * Checks how an event calls its handlers and how the Connection returned by Add controls a
 * handler's life. The handler stays as long as its connection does, may be removed or added while
 * the event is being raised, and a connection may outlive the event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Connection;
using engine::Event;

TEST(Event, HandlersRunInTheOrderAdded) {
    Event<int> e;
    std::vector<int> calls;
    // The last digit names the handler and the rest is the argument: raising 4 gives 41, then 42.
    Connection a = e.Add([&](int v) { calls.push_back(v * 10 + 1); });
    Connection b = e.Add([&](int v) { calls.push_back(v * 10 + 2); });
    e.Raise(4);
    EXPECT_EQ(calls, (std::vector<int>{41, 42}));
}

TEST(Event, RaisingWithNoHandlerDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(Event, ConnectionRemovesItsHandlerWhenDestroyed) {
    Event<> e;
    int calls = 0;
    {
        Connection c = e.Add([&] { ++calls; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(Event, MovedConnectionKeepsTheHandler) {
    Event<> e;
    int calls = 0;
    Connection outer;
    {
        Connection c = e.Add([&] { ++calls; });
        // The emptied connection is destroyed at the brace below and must not take the handler
        // with it.
        outer = std::move(c);
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RemovalDuringRaiseSkipsTheRemovedHandlerAndKeepsTheRest) {
    Event<> e;
    std::vector<char> calls;
    // Declared ahead of the first handler, which captures it by reference and disconnects it
    // before its turn comes.
    Connection second;
    Connection first = e.Add([&] {
        calls.push_back('a');
        second.Disconnect();
    });
    second = e.Add([&] { calls.push_back('b'); });
    Connection third = e.Add([&] { calls.push_back('c'); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(Event, HandlerRemovingItselfAndAddingAnotherDuringRaise) {
    Event<> e;
    std::vector<char> calls;
    Connection self;
    Connection added;
    self = e.Add([&] {
        calls.push_back('s');
        added = e.Add([&] { calls.push_back('n'); });
        self.Disconnect();
    });
    e.Raise();  // the new handler waits for the next raise
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'s', 'n'}));
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless) {
    Connection c;
    {
        Event<> e;
        c = e.Add([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    // Must do nothing now that the event is gone.
    c.Disconnect();
}
