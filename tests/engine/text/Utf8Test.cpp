#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"

namespace {

using engine::DecodeUtf8;

TEST(Utf8, DecodesWellFormedText) {
    EXPECT_EQ(DecodeUtf8(""), std::u32string());
    EXPECT_EQ(DecodeUtf8("Ab"), std::u32string(U"Ab"));
    EXPECT_EQ(DecodeUtf8("ğİ€\U0001F600"), std::u32string(U"ğİ€\U0001F600"));
    EXPECT_EQ(engine::EncodeUtf8(U"ğİ€\U0001F600"), "ğİ€\U0001F600");
}

TEST(Utf8, RefusesWhatIsNotUtf8) {
    const std::string broken[] = {
        "\x80",              // a continuation byte alone
        "\xc5",              // a lead byte cut off
        "\xe2\x82",          // three bytes cut off at two
        "\xc0\xaf",          // an overlong slash
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xff",              // never in UTF-8
        "a\xc5z",            // a lead byte followed by a letter
    };
    for (const std::string& s : broken) {
        SCOPED_TRACE(testing::PrintToString(s));
        EXPECT_FALSE(DecodeUtf8(s));
        EXPECT_TRUE(DecodeUtf8(engine::RepairUtf8(s)));
    }
    EXPECT_EQ(engine::RepairUtf8("a\xffz"), "a\uFFFDz");
    EXPECT_EQ(engine::RepairUtf8("Şen"), "Şen");
}

TEST(Utf8, BackspaceTakesAWholeCharacter) {
    struct Case {
        std::string before, after;
    };
    const Case cases[] = {
        {"ab", "a"},
        {"aş", "a"},
        {"a€", "a"},
        {"a\U0001F600", "a"},
        {"ş", ""},
        // A broken tail goes a byte at a time.
        {"a\xc5", "a"},
        {"a\x80\x80", "a\x80"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        EXPECT_TRUE(engine::DropLastCodePoint(text));
        EXPECT_EQ(text, c.after) << testing::PrintToString(c.before);
    }
    std::string empty;
    EXPECT_FALSE(engine::DropLastCodePoint(empty));
}

}  // namespace
