#include "game/economy/PurchaseFeedback.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/common/PlayerOptions.h"
#include "game/economy/BonusParticle.h"
#include "game/economy/DataManager.h"
#include "game/economy/DoubleUtilities.h"

namespace game {

void PurchaseFeedback::Describe(engine::Fields<PurchaseFeedback>& f) {
    f.Ref("goldCounter", &PurchaseFeedback::goldCounter);
    f.Ref("spentTextTemplate", &PurchaseFeedback::spentTextTemplate);
    f.Value("pulseScale", &PurchaseFeedback::pulseScale);
    f.Value("pulseSeconds", &PurchaseFeedback::pulseSeconds);
    f.Value("floatSeconds", &PurchaseFeedback::floatSeconds);
}

void PurchaseFeedback::OnCreate() {
    spentConnection = DataManager::onGoldSpent.Add([this](double amount) { ShowSpent(amount); });
}

void PurchaseFeedback::OnStart() {
    spentTexts = MakeFloatingTextPool(Object(), spentTextTemplate);
}

void PurchaseFeedback::OnDestroy() {
    spentConnection.Disconnect();
    // The texts are children of this object and go with it; the pool must not touch them.
    spentTexts.reset();
    newest = nullptr;
}

void PurchaseFeedback::ShowSpent(double amount) {
    // Nothing paid, nothing to feel.
    if (!(amount > 0)) return;
    Pulse();
    FloatAmount(amount);
}

void PurchaseFeedback::Pulse() {
    if (!goldCounter || ReducedMotion(GetScene())) return;
    // Every charge restarts the pulse from the counter's own size: up and back again.
    goldCounter->SetScale(engine::Vec3::One());
    engine::Tweens& tweens = GetScene().GetTweens();
    tweens.Kill(*goldCounter);
    tweens.Scale(*goldCounter, engine::Vec3::All(pulseScale), pulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(1, engine::LoopType::Yoyo);
}

bool PurchaseFeedback::NewestNearStart() const {
    if (!newest || !newest->ActiveInHierarchy() || !spentTextTemplate) return false;
    const engine::RectTransform* rect = newest->Rect();
    const engine::RectTransform* start = spentTextTemplate->Rect();
    if (!rect || !start) return false;
    const engine::Vec2 moved = rect->AnchoredPosition() - start->AnchoredPosition();
    return std::hypot(moved.x, moved.y) < rect->Size().y;
}

void PurchaseFeedback::FloatAmount(double amount) {
    if (!spentTexts) return;
    engine::Tweens& tweens = GetScene().GetTweens();
    engine::SceneObject* text = nullptr;
    if (NewestNearStart()) {
        // Too close to the last amount to be read apart from it: the two become one.
        text = newest;
        newestTotal += amount;
        tweens.Kill(*text);  // its return to the pool is set again below
    } else {
        text = spentTexts->Take();
        if (!text) return;
        newestTotal = amount;
    }
    newest = text;
    // A recycled text starts again where the template stands, not where it last drifted to.
    if (text->Rect() && spentTextTemplate && spentTextTemplate->Rect())
        text->Rect()->SetAnchoredPosition(spentTextTemplate->Rect()->AnchoredPosition());
    if (auto* particle = text->Get<BonusParticle>())
        particle->Show("-" + DoubleUtilities::ToIdleNotation(newestTotal, GetScene().GetCulture()));
    tweens.DelayedCall(
        floatSeconds,
        [this, text] {
            if (newest == text) newest = nullptr;
            if (spentTexts) spentTexts->Return(text);
        },
        text);
}

}  // namespace game
