#include "game/economy/PurchaseFeedback.h"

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

void PurchaseFeedback::FloatAmount(double amount) {
    if (!spentTexts) return;
    engine::SceneObject* text = spentTexts->Take();
    if (!text) return;
    // A recycled text starts again where the template stands, not where it last drifted to.
    if (text->Rect() && spentTextTemplate && spentTextTemplate->Rect())
        text->Rect()->SetAnchoredPosition(spentTextTemplate->Rect()->AnchoredPosition());
    if (auto* particle = text->Get<BonusParticle>())
        particle->Show("-" + DoubleUtilities::ToIdleNotation(amount, GetScene().GetCulture()));
    GetScene().GetTweens().DelayedCall(
        floatSeconds,
        [this, text] {
            if (spentTexts) spentTexts->Return(text);
        },
        text);
}

}  // namespace game
