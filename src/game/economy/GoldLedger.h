#pragma once

#include <array>
#include <string_view>

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace game {

// Where a payment of gold came from. Every payer names its source when it pays; the ledger
// keeps the gold each source has paid since the club was founded.
enum class GoldSource {
    Taps,        // a tap on the pitch
    Passive,     // the players' income a second
    Offline,     // the earnings of a stretch away
    League,      // a league match's prize
    Events,      // an event match's prize
    Quests,      // a quest's reward
    PassGold,    // a pass box of gold
    PassEnergy,  // a pass box of Energy (minutes of income)
    Gifts,       // the sponsor, the inbox and the other gifts
};
inline constexpr int kGoldSourceCount = 9;

// The sources in ledger order, for walking them all.
inline constexpr std::array<GoldSource, kGoldSourceCount> kGoldSources = {
    GoldSource::Taps,     GoldSource::Passive,    GoldSource::Offline,
    GoldSource::League,   GoldSource::Events,     GoldSource::Quests,
    GoldSource::PassGold, GoldSource::PassEnergy, GoldSource::Gifts};

// A short lower-case name of the source ("taps", "pass_energy"), as the simulator's columns
// and the logs write it.
std::string_view GoldSourceName(GoldSource source);

// The gold earned by source, cumulative over the club's life. Spending never lowers it. It is
// saved with the economy's keys, one per source; a save made before the ledger starts every
// source at 0.
class GoldLedger {
  public:
    // Counts a payment the club received. An amount that is not a positive finite number
    // counts nothing.
    void Record(GoldSource source, double amount);
    double Earned(GoldSource source) const { return earned[Index(source)]; }
    // All gold earned, from every source.
    double Total() const;

    // Reads the saved amounts; a missing or unreadable one is 0 (logged when unreadable).
    // False when any was missing or unreadable, so that the caller writes them all once.
    bool Load(const engine::PreferenceStore& prefs);
    // Writes one source's amount (what a payment changed) or all of them.
    void Save(engine::PreferenceStore& prefs, GoldSource source) const;
    void SaveAll(engine::PreferenceStore& prefs) const;
    // Gives the saved amounts room for any amount, so that no payment's save allocates.
    static void Reserve(engine::PreferenceStore& prefs);

  private:
    static constexpr int Index(GoldSource source) { return static_cast<int>(source); }
    std::array<double, kGoldSourceCount> earned{};
};

}  // namespace game
