#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// A saved key made of a fixed word and a decimal index with no separator ("Upgrade12"), built
// on the stack: the game reads such keys many times a frame, and a string made for each read
// cost more than the read itself.
class IndexedKey {
  public:
    static constexpr size_t kCapacity = 48;
    // The word is a literal; it must leave room for any index.
    template <size_t N>
    IndexedKey(const char (&word)[N], int index) {
        static_assert(N - 1 + 11 <= kCapacity, "the word leaves no room for an index");
        std::memcpy(chars, word, N - 1);
        const auto end = std::to_chars(chars + N - 1, chars + kCapacity, index).ptr;
        size = static_cast<size_t>(end - chars);
    }
    std::string_view View() const { return {chars, size}; }
    operator std::string_view() const { return View(); }
    std::string String() const { return std::string(View()); }

  private:
    char chars[kCapacity];
    size_t size;
};

}  // namespace engine
