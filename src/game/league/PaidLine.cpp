/*
 * Turns a match result into display text: the outcome and the kind of match choose a label, and
 * the amounts replace its placeholders. A match that was left returns straight away, so it gets
 * neither the XP part nor the news line; a loss or a win goes on to both.
 */
#include "game/league/PaidLine.h"

#include "engine/core/Scene.h"
#include "game/economy/DoubleUtilities.h"
#include "game/league/LocalizedLabels.h"

namespace game {
namespace {

// The text with every "{name}" replaced by the value.
std::string Fill(std::string text, const std::string& name, const std::string& value) {
    const std::string mark = "{" + name + "}";
    // The search resumes after the inserted value, so a value that itself contains the mark is not
    // expanded again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Only the plus is added here, since to_string already writes a minus: 3 gives "+3", 0 gives "0"
// and -2 gives "-2".
std::string Signed(int n) {
    return (n > 0 ? "+" : "") + std::to_string(n);
}

}  // namespace

std::string PaidLine(const LocalizedLabels& texts, const engine::Scene& scene,
                     const MatchResult& result, const std::string& news) {
    const bool league = result.kind == MatchKind::league;
    const std::string gold = DoubleUtilities::ToIdleNotation(result.gold, scene.GetCulture());
    std::string line;
    switch (result.outcome) {
        case MatchOutcome::left:
            return texts.Get(league ? "league.paid.left" : "events.paid.left");
        case MatchOutcome::lost:
            line = league
                       ? texts.Get("league.paid.lost")
                       : Fill(texts.Get("events.paid.lost"), "trophies", Signed(result.trophies));
            break;
        case MatchOutcome::won:
            if (league)
                line = result.firstWin ? Fill(texts.Get("league.paid.prize"), "gold", gold)
                                       : texts.Get("league.paid.replay");
            else
                line = Fill(Fill(texts.Get("events.paid.won"), "trophies", Signed(result.trophies)),
                            "gold", gold);
            break;
    }
    if (result.xp > 0)
        line += " · " + Fill(texts.Get("match.paid.xp"), "xp", std::to_string(result.xp));
    // The news is put in front last, which keeps the XP on the same line as the payment.
    if (!news.empty()) line = texts.Get(news) + "\n" + line;
    return line;
}

}  // namespace game
