/*
 * Keeps a button's alpha and words in step with what its offer costs and what the purse holds.
 * Attaching stores the callbacks and paints at once; after that AffordabilityWatch compares a
 * snapshot of the inputs at each frame end and calls Refresh on the enabled components only when
 * it differs. Refresh in turn repaints only when its own result changed. Both do nothing while
 * there is no DataManager instance.
 */
#include "game/economy/Affordability.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/Greyed.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"

namespace game {
namespace {

void CollectWords(engine::SceneObject& o, std::vector<engine::Text*>& out) {
    if (o.Name() == "Label")
        if (engine::Text* t = o.Get<engine::Text>()) out.push_back(t);
    for (const auto& child : o.Children()) CollectWords(*child, out);
}

}  // namespace

Affordability& Affordability::Attach(engine::Button& button, std::function<double()> price,
                                     Currency currency) {
    // A plain price travels as a batch of one level, so both kinds of button share one refresh
    // path.
    Affordability& a = AttachLevels(button,
                                    [price = std::move(price)] {
                                        return LevelBatch{1, price ? price() : 0.0};
                                    },
                                    {});
    a.countsLevels = false;
    // AttachLevels has just reset the currency to gold and painted with it, so a gem price needs a
    // second look.
    if (currency != a.currency) {
        a.currency = currency;
        a.shown = false;
        a.Refresh();
    }
    return a;
}

Affordability& Affordability::AttachLevels(engine::Button& button,
                                           std::function<LevelBatch()> offer,
                                           std::function<void(const LevelBatch&)> onOffer) {
    engine::SceneObject& o = button.Object();
    Affordability* a = o.Get<Affordability>();
    if (!a) {
        a = &o.Add<Affordability>();
        std::vector<engine::Text*> labels;
        CollectWords(o, labels);
        // The authored key is remembered because Refresh puts other lines on the same label and
        // must find its way back.
        for (engine::Text* label : labels)
            if (auto* localized = label->Object().Get<engine::LocalizedText>())
                a->words.push_back({localized, localized->key});
        a->group = o.Get<engine::CanvasGroup>();
        if (!a->group) a->group = &o.Add<engine::CanvasGroup>();
    }
    a->offer = std::move(offer);
    a->onOffer = std::move(onOffer);
    a->currency = Currency::Gold;
    a->countsLevels = true;
    // Forces the next refresh to repaint, even when a reattached button gets an equal offer.
    a->shown = false;
    a->Refresh();
    return *a;
}

void Affordability::Refresh() {
    const DataManager* dm = DataManager::instance;
    if (!dm || !offer) return;
    const double have = currency == Currency::Gold ? dm->totalGoldText : dm->gem;
    const LevelBatch now = offer();
    const double asked = now.price;
    const bool canPay = have >= asked;
    std::string missing;
    if (!canPay) {
        const double short_ = asked - have;
        // Gems are rounded up to a whole number: 5 against a price of 8 gives "3". The cap keeps
        // the cast within range.
        missing = currency == Currency::Gold
                      ? DoubleUtilities::ToIdleNotation(short_, GetScene().GetCulture())
                      : std::to_string(static_cast<long long>(std::ceil(std::min(short_, 1e15))));
    }
    // A new number notation counts as a changed offer, so that onOffer writes the same price again
    // in the new form.
    const bool offerChanged =
        !shown || now != offerShown || notationShown != DoubleUtilities::NotationRevision();
    notationShown = DoubleUtilities::NotationRevision();
    if (offerChanged && onOffer) onOffer(now);
    const bool isBlocked = blocked && blocked();
    if (shown && canPay == affordable && missing == missingShown && !offerChanged &&
        isBlocked == blockedShown)
        return;
    shown = true;
    blockedShown = isBlocked;
    offerShown = now;
    affordable = canPay;
    missingShown = missing;
    if (group) group->alpha = canPay && !isBlocked ? 1.0f : kGreyedAlpha;
    for (const Word& w : words) {
        // With 10 levels on offer, key "K" becomes "K.many" with the argument "10"; a single level
        // keeps "K".
        if (canPay && countsLevels && now.levels > 1) {
            const std::string many = w.key + ".many";
            const std::string count = std::to_string(now.levels);
            w.label->Set(many, {count});
        } else if (canPay) {
            w.label->Set(w.key);
        } else {
            w.label->Set("economy.need", {missing});
        }
    }
}

void AffordabilityWatch::Follow(engine::Scene& s) {
    scene = &s;
    looked = false;
    // The handler captures this watch, so it must not move in memory while connected.
    frameEnd = s.onFrameEnd.Add([this] { RefreshIfChanged(); });
}

void AffordabilityWatch::RefreshIfChanged() {
    const DataManager* dm = DataManager::instance;
    if (!scene || !dm) return;
    const Inputs now{dm->totalGoldText,
                     dm->gem,
                     dm->goldIncrement,
                     dm->GoldDoublingRunning(),
                     scene->services.prefs ? scene->Prefs().Revision() : 0,
                     DoubleUtilities::NotationRevision()};
    // The first look always refreshes, even if the inputs happen to equal the defaults in `seen`.
    if (looked && now == seen) return;
    looked = true;
    seen = now;
    for (engine::Component* c : scene->ComponentsOfType<Affordability>())
        if (c->Enabled() && !c->Destroyed()) static_cast<Affordability*>(c)->Refresh();
}

}  // namespace game
