#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace engine {

// The whole store as one line of text, and back: what the player copies to move a club to
// another device, and what the browser build keeps in its leave journal. The line is
//   <program folder name>:<format version>:<base64 of the entries as JSON>:<CRC-32 in hex>
// so that a code of another program, a newer format, a cut or altered line are each told apart.
//
// A code read back is untrusted input: its size, the number and size of its entries, every
// key, type and value are checked, and one bad part refuses the whole code (nothing is
// half-imported).
namespace save_code {

inline constexpr int kVersion = 1;
// Far above any club's save (a few hundred keys, some kilobytes), far below trouble.
inline constexpr std::size_t kMaxCodeBytes = 4u << 20;
inline constexpr std::size_t kMaxEntries = 100000;
inline constexpr std::size_t kMaxKeyBytes = 256;
inline constexpr std::size_t kMaxStringBytes = 256u << 10;

enum class Refusal {
    None,
    Empty,        // nothing but blanks
    TooLarge,     // longer than kMaxCodeBytes
    Foreign,      // not a save code of this program
    NewerFormat,  // made by a later version of the program
    Damaged,      // cut, altered or mistyped: the checksum or the encoding does not hold
    Invalid,      // the checksum holds but the content is not a store's (bad key, type, value)
};

struct Decoded {
    Refusal refusal = Refusal::None;
    // What was wrong, for the log (a key, a position); empty when the code was read.
    std::string detail;
    std::vector<PreferenceStore::Entry> entries;
    explicit operator bool() const { return refusal == Refusal::None; }
};

// The store's entries as a code under the current program's folder name.
std::string Encode(const std::vector<PreferenceStore::Entry>& entries);
// Reads a code; blanks around it (a pasted line break) are ignored.
Decoded Decode(std::string_view code);

// Makes the store hold exactly these entries: every other key is deleted, unreadable ones too,
// and the store counts as opened on them (StartedEmpty()). The entries must come from Decode
// (or Entries()): values are taken as their text says.
void ReplaceAll(PreferenceStore& store, const std::vector<PreferenceStore::Entry>& entries);

// The value of the key among the entries, or nullptr.
const PreferenceStore::Entry* Find(const std::vector<PreferenceStore::Entry>& entries,
                                   std::string_view key);

// The name of a file holding a code made at the UTC time ("PitchTycoon-20270103-031500.txt"),
// and whether a file name is one of them: what Export writes and Import looks for.
std::string FileName(std::chrono::sys_seconds utc);
bool IsCodeFileName(std::string_view name);
// The code file of the folder most recently written, or an empty path when it holds none.
std::filesystem::path NewestCodeFile(const std::filesystem::path& folder);

// The checksum the code carries (CRC-32, as zlib's).
std::uint32_t Crc32(std::string_view bytes);

}  // namespace save_code
}  // namespace engine
