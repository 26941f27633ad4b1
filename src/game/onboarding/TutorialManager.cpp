/*
 * Runs the tutorial as a chain of panel swaps: each step handler shrinks the current panel and
 * grows the next, and both moves kill the panel's running tween before starting their own. At
 * start the save decides whether the chain begins at panel 1 or the intro panels are hidden. The
 * match panel stands outside the chain and toggles on its active flag.
 */
#include "game/onboarding/TutorialManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/common/Singleton.h"
#include "game/onboarding/SaveKeys.h"

namespace game {

void TutorialManager::Describe(engine::Fields<TutorialManager>& f) {
    f.Ref("tutorialPanel1", &TutorialManager::tutorialPanel1);
    f.Ref("tutorialPanel2", &TutorialManager::tutorialPanel2);
    f.Ref("tutorialPanel3", &TutorialManager::tutorialPanel3);
    f.Ref("tutorialPanel4", &TutorialManager::tutorialPanel4);
    f.Ref("tutorialPanel5", &TutorialManager::tutorialPanel5);
    // These strings are the names the methods are registered under, so whatever refers to a method
    // by name has to match this spelling letter for letter.
    f.Method("TutorailPanel2", &TutorialManager::TutorailPanel2);
    f.Method("TutorailPanel3", &TutorialManager::TutorailPanel3);
    f.Method("TutorailPanel4", &TutorialManager::TutorailPanel4);
    f.Method("TutorailPanelOff", &TutorialManager::TutorailPanelOff);
    f.Method("TutorailPanel5", &TutorialManager::TutorailPanel5);
}

void TutorialManager::OnCreate() {
    ClaimInstance(*this);
}

void TutorialManager::OnStart() {
    if (instance != this) return;
    if (!GetScene().Prefs().HasKey(kTutorialKey)) {
        OpenPanel(tutorialPanel1);
        return;
    }
    // The intro has been seen; the match panel keeps whatever the scene authored.
    for (engine::SceneObject* panel :
         {tutorialPanel1, tutorialPanel2, tutorialPanel3, tutorialPanel4})
        if (panel) panel->SetActive(false);
}

void TutorialManager::OnDestroy() {
    // A shrinking panel's completion would otherwise outlive the tutorial.
    for (engine::SceneObject* panel :
         {tutorialPanel1, tutorialPanel2, tutorialPanel3, tutorialPanel4, tutorialPanel5})
        if (panel && !panel->Destroyed()) GetScene().GetTweens().Kill(*panel);
    ReleaseInstance(*this);
}

void TutorialManager::OpenPanel(engine::SceneObject* panel) {
    FAIL_IF(!panel, Warning,
            "TutorialManager: a tutorial panel is missing, the step shows nothing");
    engine::Tweens& tweens = GetScene().GetTweens();
    // A panel still shrinking from an earlier step grows again from nothing.
    tweens.Kill(*panel);
    panel->SetActive(true);
    // The tween runs from the panel's present scale, so without this reset a panel authored at
    // full size would show no growth.
    panel->SetScale(engine::Vec3::All(0));
    tweens.Scale(*panel, engine::Vec3::One(), kAnimationSeconds).SetEase(engine::Ease::OutBack);
}

void TutorialManager::ClosePanel(engine::SceneObject* panel) {
    // A missing panel is skipped quietly, so a step whose old panel is absent still opens the next
    // one.
    if (!panel) return;
    engine::Tweens& tweens = GetScene().GetTweens();
    // Ends a growth still in progress, so that two tweens do not drive one scale; the shrink
    // starts from the size reached.
    tweens.Kill(*panel);
    tweens.Scale(*panel, engine::Vec3::All(0), kAnimationSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([panel] { panel->SetActive(false); });
}

void TutorialManager::MarkIntroSeen() {
    GetScene().Prefs().SetInt(kTutorialKey, 1);
}

void TutorialManager::TutorailPanel2() {
    ClosePanel(tutorialPanel1);
    OpenPanel(tutorialPanel2);
}

void TutorialManager::TutorailPanel3() {
    ClosePanel(tutorialPanel2);
    OpenPanel(tutorialPanel3);
}

void TutorialManager::TutorailPanel4() {
    ClosePanel(tutorialPanel3);
    OpenPanel(tutorialPanel4);
    // Reaching the last intro panel counts as having seen the intro: a game closed now does
    // not start it again.
    MarkIntroSeen();
}

void TutorialManager::TutorailPanelOff() {
    ClosePanel(tutorialPanel4);
    // Normally repeats the write made on reaching panel 4, which changes nothing because the value
    // is the same.
    MarkIntroSeen();
}

void TutorialManager::TutorailPanel5() {
    FAIL_IF(!tutorialPanel5, Warning, "TutorialManager: no match tutorial panel to show");
    // A panel stays active until its shrink completes, so a call within that half second takes the
    // closing branch again and restarts the shrink.
    if (!tutorialPanel5->ActiveSelf()) {
        OpenPanel(tutorialPanel5);
        return;
    }
    ClosePanel(tutorialPanel5);
    GetScene().Prefs().SetInt(kTutorialMatchKey, 1);
}

bool TutorialManager::IntroSeen(const engine::PreferenceStore& prefs) {
    return prefs.HasKey(kTutorialKey);
}

bool TutorialManager::MatchTutorialSeen(const engine::PreferenceStore& prefs) {
    return prefs.HasKey(kTutorialMatchKey);
}

}  // namespace game
