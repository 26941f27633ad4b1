/*
 * Turns a list of store entries into one checksummed line of text and back, and names and finds
 * the files such lines are kept in. Encode wraps the entries as JSON, then base64, with the
 * checksum taken over the JSON; Decode peels those layers off in reverse and stops at the first
 * that fails, so its caller gets either all the entries or none. ReplaceAll puts decoded entries
 * into a store and relies on Decode's checks instead of repeating them. The program's folder name
 * ties both the codes and the file names to this program.
 */
#include "engine/store/SaveCode.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AppInfo.h"

namespace engine::save_code {

namespace {

// A character's position is its 6-bit value. Base64 indexes this text and FromBase64 builds its
// reverse table from it, so the two cannot drift apart.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit characters. A last group of n bytes
// gives n + 1 characters and is filled up with '=': "A" (0x41) makes the word 0x410000, whose
// first two sixes are both 16, hence "QQ==".
std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 3; ++k)
            word = (word << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(word >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// False for anything that is not padded base64 of the standard alphabet.
bool FromBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    std::array<int, 256> value{};
    // Characters outside the alphabet stay at -1. '=' is one of them, so padding in any place not
    // allowed below is refused as a bad character.
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t word = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                // Padding still shifts, so the word ends up 24 bits wide and the bytes sit where
                // Base64 put them: "QQ==" gives 0x410000 again, and with two pads only its top
                // byte, 0x41, is kept.
                word <<= 6;
                continue;
            }
            const int v = value[static_cast<unsigned char>(c)];
            // The pad test refuses a character after padding has begun, as in "QQ=A".
            if (v < 0 || pad > 0) return false;
            word = (word << 6) | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>(word >> 16);
        if (pad < 2) out += static_cast<char>((word >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(word & 0xff);
    }
    return true;
}

// Returns a view into the caller's text, so nothing is copied. Blanks inside the text stay, and
// one within the payload makes FromBase64 fail.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Starts from a fresh Decoded, so entries already read before a bad one never reach the caller.
Decoded Refuse(Refusal refusal, std::string detail) {
    Decoded out;
    out.refusal = refusal;
    out.detail = std::move(detail);
    return out;
}

// Whether the text is a value of the type exactly as Entries() writes it.
bool ValidValue(ValueType type, std::string_view text) {
    switch (type) {
        case ValueType::Int: {
            int v = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars stops quietly at the first character it cannot use, so the end pointer is
            // compared too: "12a" parses as 12 but is refused. A number too large for an int fails
            // through r.ec.
            return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
        }
        case ValueType::Float: {
            float v = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() &&
                   !std::isnan(v);
        }
        case ValueType::String:
            return text.size() <= kMaxStringBytes;
    }
    return false;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Built once, on the first call: entry i is the effect of eight shift steps on the byte i,
    // which lets the loop below take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. The usual check text "123456789"
    // gives cbf43926, and empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Each entry becomes an array [key, type number, value]. Keys and values must be UTF-8, since
// dump() throws on other bytes. The checksum is padded to eight digits because Decode accepts no
// other length.
std::string Encode(const std::vector<PreferenceStore::Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const PreferenceStore::Entry& e : entries)
        list.push_back({e.key, static_cast<int>(e.type), e.value});
    const std::string json = nlohmann::json{{"entries", std::move(list)}}.dump();
    return fmt::format("{}:{}:{}:{:08x}", GetAppInfo().folderName, kVersion, Base64(json),
                       Crc32(json));
}

Decoded Decode(std::string_view code) {
    code = Trim(code);
    if (code.empty()) return Refuse(Refusal::Empty, "no code");
    if (code.size() > kMaxCodeBytes)
        return Refuse(Refusal::TooLarge, fmt::format("{} bytes", code.size()));

    // name:version:payload:checksum, the name being this program's.
    const std::string_view name = GetAppInfo().folderName;
    // The length test comes first so that code[name.size()] exists. The colon test keeps a program
    // whose name merely begins with this one's from matching.
    if (name.empty() || code.size() <= name.size() || code.substr(0, name.size()) != name ||
        code[name.size()] != ':')
        return Refuse(Refusal::Foreign, "not this program's save code");
    std::string_view rest = code.substr(name.size() + 1);
    const std::size_t versionEnd = rest.find(':');
    if (versionEnd == std::string_view::npos) return Refuse(Refusal::Damaged, "no version");
    int version = 0;
    const std::string_view versionText = rest.substr(0, versionEnd);
    const auto parsed =
        std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    // A version too large for an int fails to parse, so it counts as damaged and not as a newer
    // format.
    if (parsed.ec != std::errc() || parsed.ptr != versionText.data() + versionText.size() ||
        version < 1)
        return Refuse(Refusal::Damaged, "bad version");
    // Decided before the payload or checksum is looked at, so a newer format may lay out the rest
    // differently and still be reported as newer.
    if (version > kVersion)
        return Refuse(Refusal::NewerFormat,
                      fmt::format("format {}, this program reads {}", version, kVersion));
    rest.remove_prefix(versionEnd + 1);
    // Searched from the end: a stray colon earlier on stays in the payload, where FromBase64
    // refuses it.
    const std::size_t sumStart = rest.rfind(':');
    if (sumStart == std::string_view::npos || rest.size() - sumStart - 1 != 8)
        return Refuse(Refusal::Damaged, "no checksum");
    std::uint32_t sum = 0;
    const std::string_view sumText = rest.substr(sumStart + 1);
    const auto sumRead = std::from_chars(sumText.data(), sumText.data() + 8, sum, 16);
    if (sumRead.ec != std::errc() || sumRead.ptr != sumText.data() + 8)
        return Refuse(Refusal::Damaged, "bad checksum");
    std::string json;
    if (!FromBase64(rest.substr(0, sumStart), json)) return Refuse(Refusal::Damaged, "not base64");
    if (Crc32(json) != sum) return Refuse(Refusal::Damaged, "checksum mismatch");

    // With exceptions turned off, a parse failure comes back as a discarded value. The tests below
    // must keep their order, as operator[] on a const object needs the key to exist.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") ||
        !doc["entries"].is_array())
        return Refuse(Refusal::Invalid, "no list of entries");
    const nlohmann::json& list = doc["entries"];
    if (list.size() > kMaxEntries)
        return Refuse(Refusal::Invalid, fmt::format("{} entries", list.size()));
    Decoded out;
    out.entries.reserve(list.size());
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        if (!item.is_array() || item.size() != 3 || !item[0].is_string() ||
            !item[1].is_number_integer() || !item[2].is_string())
            return Refuse(Refusal::Invalid, fmt::format("entry {} is not [key, type, value]", i));
        const std::string& key = item[0].get_ref<const std::string&>();
        // Read wide so that the range test sees the number as given: 4294967297 narrowed to 32
        // bits would pass as type 1.
        const auto type = item[1].get<long long>();
        const std::string& value = item[2].get_ref<const std::string&>();
        if (key.empty() || key.size() > kMaxKeyBytes)
            return Refuse(Refusal::Invalid,
                          fmt::format("entry {} has a key of {} bytes", i, key.size()));
        // The numbers are ValueType's own, so reordering that enum would change the meaning of
        // codes already made.
        if (type < 0 || type > 2)
            return Refuse(Refusal::Invalid, fmt::format("'{}' has type {}", key, type));
        if (!ValidValue(static_cast<ValueType>(type), value))
            return Refuse(Refusal::Invalid, fmt::format("'{}' holds a bad value", key));
        // ReplaceAll would let the later of two equal keys win silently.
        if (!seen.insert(key).second)
            return Refuse(Refusal::Invalid, fmt::format("'{}' is given twice", key));
        out.entries.push_back({key, static_cast<ValueType>(type), value});
    }
    return out;
}

// Nothing is committed here: the deletions and new values are pending changes until the store's
// next commit. Parse results go unchecked, and a number that does not parse would be set as 0.
void ReplaceAll(PreferenceStore& store, const std::vector<PreferenceStore::Entry>& entries) {
    // Unreadable rows go too: a key of the old save that could not be read is not the new one's.
    store.DeleteAll();
    for (const PreferenceStore::Entry& e : entries) {
        const char* begin = e.value.data();
        const char* end = begin + e.value.size();
        switch (e.type) {
            case ValueType::Int: {
                int v = 0;
                std::from_chars(begin, end, v);
                store.SetInt(e.key, v);
                break;
            }
            case ValueType::Float: {
                float v = 0;
                std::from_chars(begin, end, v);
                store.SetFloat(e.key, v);
                break;
            }
            case ValueType::String:
                store.SetString(e.key, e.value);
                break;
        }
    }
    store.RowsReplaced(entries.empty());
}

std::string FileName(std::chrono::sys_seconds utc) {
    // "20270103-031500": no colon, which some file systems refuse.
    const auto day = std::chrono::floor<std::chrono::days>(utc);
    // The day was rounded down, not towards zero, so the time left over is never negative: one
    // second before 1970 gives 19691231-235959.
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{utc - day};
    return fmt::format("{}-{:04}{:02}{:02}-{:02}{:02}{:02}.txt", GetAppInfo().folderName,
                       static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// At least one character must stand between prefix and ending, but the stamp itself is not
// checked: for a folder name "Game", "Game-.txt" is refused and "Game-old.txt" accepted.
bool IsCodeFileName(std::string_view name) {
    const std::string prefix = GetAppInfo().folderName + "-";
    return name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".txt");
}

std::filesystem::path NewestCodeFile(const std::filesystem::path& folder) {
    // Empty also means that no candidate has been taken yet. The first one is accepted on that
    // alone, because the file clock's zero may lie later than a real file's time.
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime{};
    std::error_code ec;
    // A folder that is missing or cannot be read ends the loop at once with an empty path; an
    // error partway keeps the newest found so far. Subfolders are not searched.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !IsCodeFileName(it->path().filename().string()))
            continue;
        const auto time = it->last_write_time(fileEc);
        // An error on one file skips that file only, which is why it has its own code apart from
        // the loop's.
        if (fileEc) continue;
        // Of two written in the same instant, the later name (the later stamp) counts.
        if (newest.empty() || time > newestTime ||
            (time == newestTime && it->path().filename() > newest.filename())) {
            newest = it->path();
            newestTime = time;
        }
    }
    return newest;
}

// Searches from the front. The pointer leads into the caller's vector and holds only while that
// vector lives and is not changed.
const PreferenceStore::Entry* Find(const std::vector<PreferenceStore::Entry>& entries,
                                   std::string_view key) {
    for (const PreferenceStore::Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace engine::save_code
