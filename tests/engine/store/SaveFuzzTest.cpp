// A seeded mutation fuzzer of the save loader: a real save file, damaged byte by byte, cut short
// or grown, is opened as the game opens it. Whatever the damage, the open ends with a usable
// store, and the damaged bytes are never lost: either the file is read (a bad row alone is
// skipped) and left in place, or it is moved aside whole. PT_FUZZ_SEED and PT_FUZZ_MUTATIONS set
// the seed and the number of damaged files (tools/fuzz runs many more than tools/test).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"

using engine::PreferenceStore;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1798005909));

// A save like the game's: gold as text, counters, a float, many indexed keys.
std::string SampleSave(const std::filesystem::path& file) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetString("Carrots", "123456.75");
        store->SetInt("Gem", 42);
        store->SetFloat("QuestProgress0", 2.5f);
        for (int i = 0; i < 60; ++i) store->SetInt("Upgrade" + std::to_string(i), i);
        store->SetString("LastDateTime", "2026-12-23T06:00:00Z");
        store->Save();
    }
    return ReadBytes(file);
}

TEST(SaveFuzz, EveryDamagedSaveOpensAndItsBytesAreNeverLost) {
    store_test::QuietLog quiet;
    const long seed = EnvNumber("PT_FUZZ_SEED", 23);
    const long mutations = EnvNumber("PT_FUZZ_MUTATIONS", 60) * 4;
    std::mt19937 rng(static_cast<unsigned>(seed));
    TempDir sampleDir;
    const std::string sample = SampleSave(sampleDir / "save.db");
    long movedAside = 0, read = 0;
    for (long n = 0; n < mutations; ++n) {
        std::string bytes = sample;
        const unsigned kind = rng() % 4;
        const int count = 1 + static_cast<int>(rng() % 16);
        for (int i = 0; i < count && !bytes.empty(); ++i) {
            const size_t at = rng() % bytes.size();
            switch (kind) {
                case 0:
                    bytes[at] = static_cast<char>(rng());
                    break;
                case 1:
                    bytes[at] ^= static_cast<char>(1u << (rng() % 8));
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                default:
                    bytes.insert(at, std::string(1 + rng() % 512, static_cast<char>(rng())));
                    break;
            }
        }
        SCOPED_TRACE("mutation " + std::to_string(n) + " of seed " + std::to_string(seed));
        TempDir dir;
        const std::filesystem::path file = dir / "save.db";
        WriteBytes(file, bytes);

        auto store = PreferenceStore::Open(file, kNow);
        ASSERT_NE(store, nullptr);
        store->Entries();  // every value readable
        const std::filesystem::path aside = dir / "save.db.corrupt-20261223T060509Z";
        if (std::filesystem::exists(aside)) {
            ++movedAside;
            EXPECT_TRUE(ReadBytes(aside) == bytes) << "the damaged file is kept whole";
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_TRUE(store->Entries().empty());
        } else if (!bytes.empty()) {
            ++read;
            EXPECT_TRUE(std::filesystem::exists(file));
        }
        store->SetInt("Gem", 1);
        store->Save();
    }
    std::printf("save fuzz: %ld damaged saves (seed %ld): %ld read, %ld moved aside\n", mutations,
                seed, read, movedAside);
}

}  // namespace
