#pragma once

namespace engine {
class GameRunner;
struct RunOptions;
}  // namespace engine

// What the browser test reads of a running game. The page has these functions only in the
// test build (preset web-test); elsewhere Attach and RecordFrame only keep their numbers.
namespace web {

// Test build: a run on a manual clock and a seed when the page's address asks for them
// (?clock=2026-12-23T06:00:00Z&seed=1), so that it steps as a headless desktop run does.
void TestOptions(engine::RunOptions& options);
// Test build: true once the frames the test asked for have run (the game then holds still, its
// last frame on screen).
bool Holding();

// The game whose scene the hooks read.
void Attach(engine::GameRunner& runner);
// How long a frame's work (input, step, drawing) took, in milliseconds.
void RecordFrame(double milliseconds);

}  // namespace web
