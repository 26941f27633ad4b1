/*
 * Keeps a running sum of gold for each source and carries the sums to and from the preference
 * store as text. Record changes memory only; a payment reaches the store when Save or SaveAll runs
 * after it. Load overwrites every sum, so it belongs before the first Record. The enum's value
 * indexes both the sums and the saved keys, so their orders must match.
 */
#include "game/economy/GoldLedger.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/economy/SaveKeys.h"

// Compares the counts only: keys in a different order would still compile and give one source's
// gold to another.
static_assert(game::kGoldEarnedKeys.size() == game::kGoldSourceCount,
              "one saved key for each source of gold");

namespace game {

namespace {

std::string_view SavedKey(GoldSource source) {
    return kGoldEarnedKeys[static_cast<size_t>(source)];
}

}  // namespace

std::string_view GoldSourceName(GoldSource source) {
    switch (source) {
        case GoldSource::Taps:
            return "taps";
        case GoldSource::Passive:
            return "passive";
        case GoldSource::Offline:
            return "offline";
        case GoldSource::League:
            return "league";
        case GoldSource::Events:
            return "events";
        case GoldSource::Quests:
            return "quests";
        case GoldSource::PassGold:
            return "pass_gold";
        case GoldSource::PassEnergy:
            return "pass_energy";
        case GoldSource::Gifts:
            return "gifts";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn of a
    // source left unnamed.
    return "unknown";
}

void GoldLedger::Record(GoldSource source, double amount) {
    // An infinite or NaN sum could never recover, and Load would refuse its saved text and restart
    // the source at 0.
    if (!(amount > 0) || !std::isfinite(amount)) return;
    double& sum = earned[Index(source)];
    // Past the largest amount the sum stays where it is rather than become endless.
    if (std::isfinite(sum + amount)) sum += amount;
}

double GoldLedger::Total() const {
    double total = 0;
    for (double amount : earned) total += amount;
    return total;
}

bool GoldLedger::Load(const engine::PreferenceStore& prefs) {
    bool complete = true;
    for (GoldSource source : kGoldSources) {
        double& sum = earned[Index(source)];
        // Zeroed first, so that both early exits below leave 0 and not an older sum.
        sum = 0;
        const std::string_view key = SavedKey(source);
        if (!prefs.HasKey(key)) {
            complete = false;
            continue;
        }
        const std::string text = prefs.GetString(key);
        double value = 0;
        const char* end = text.data() + text.size();
        const auto r = std::from_chars(text.data(), end, value);
        // The end check refuses partly read text: "12x" parses as 12 but stops at the x.
        if (r.ec != std::errc() || r.ptr != end || !std::isfinite(value) || value < 0) {
            engine::Log::Error("Saved gold earned \"{}\" under {} is not an amount; it starts at 0",
                               text, key);
            complete = false;
            continue;
        }
        sum = value;
    }
    return complete;
}

void GoldLedger::Save(engine::PreferenceStore& prefs, GoldSource source) const {
    // Written from a buffer: a payment comes several times a second.
    char chars[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so saving and loading lose nothing.
    const auto r = std::to_chars(chars, chars + sizeof chars, earned[Index(source)]);
    prefs.SetString(SavedKey(source), std::string_view(chars, static_cast<size_t>(r.ptr - chars)));
}

void GoldLedger::SaveAll(engine::PreferenceStore& prefs) const {
    for (GoldSource source : kGoldSources) Save(prefs, source);
}

void GoldLedger::Reserve(engine::PreferenceStore& prefs) {
    // The longest text a double is written as ("-1.2345678901234567e-308").
    constexpr size_t kLongestAmount = 24;
    for (GoldSource source : kGoldSources) prefs.ReserveString(SavedKey(source), kLongestAmount);
}

}  // namespace game
