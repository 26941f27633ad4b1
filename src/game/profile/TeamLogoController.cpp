/*
 * Keeps the club's logo choice and name in the save and draws both from it. At start the choice
 * rows get their pictures, then the logos and name labels are filled. A pick in the panel is drawn
 * and written at once, while the menu's logo is redrawn when the panel closes. A typed name passes
 * CheckTeamName, is saved, reaches the labels and is then announced by the event. The language
 * listener and the limit connection made at start both call back into this object, so they are
 * released when it is destroyed.
 */
#include "game/profile/TeamLogoController.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/Screen.h"
#include "game/common/Singleton.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/TeamName.h"

namespace game {

namespace {

// The saved index when it names an entry of a list of `count`, else 0 with a warning once
// per reading. The save is not touched: a later version may bring the entry back.
int ShownIndex(const engine::PreferenceStore& prefs, std::string_view key, size_t count,
               bool warn) {
    const int saved = prefs.GetInt(key, 0);
    // With 5 entries a saved 4 is returned, while 5 or -1 falls through to 0. An empty list gives
    // 0 too, so callers test for emptiness before they index.
    if (saved >= 0 && static_cast<size_t>(saved) < count) return saved;
    if (warn)
        engine::Log::Warning("Saved {} {} is not one of the {} authored; showing 0", key, saved,
                             count);
    return 0;
}

}  // namespace

void TeamLogoController::Describe(engine::Fields<TeamLogoController>& f) {
    f.Ref("profilePanel", &TeamLogoController::profilePanel);
    f.Files("background", &TeamLogoController::background, "sprites");
    f.Files("icon", &TeamLogoController::icon, "sprites");
    f.Ref("backgroundParent", &TeamLogoController::backgroundParent);
    f.Ref("iconParent", &TeamLogoController::iconParent);
    f.Ref("teamLogo", &TeamLogoController::teamLogo);
    f.Ref("menuTeamLogo", &TeamLogoController::menuTeamLogo);
    f.Ref("menuTeamName", &TeamLogoController::menuTeamName);
    f.Ref("profileTeamName", &TeamLogoController::profileTeamName);
    f.Ref("teamNameInput", &TeamLogoController::teamNameInput);
    f.Method("SelectBackground", &TeamLogoController::SelectBackground);
    f.Method("SelectIcon", &TeamLogoController::SelectIcon);
    f.Method("ProfilePanelOpen", &TeamLogoController::ProfilePanelOpen);
    f.Method("OpenNamePopUp", &TeamLogoController::OpenNamePopUp);
    f.Method("ConfirmTeamName", &TeamLogoController::ConfirmTeamName);
}

void TeamLogoController::OnCreate() {
    ClaimInstance(*this);
}

void TeamLogoController::OnStart() {
    if (instance != this) return;
    FillChoices(backgroundParent, background, "background");
    FillChoices(iconParent, icon, "icon");
    // Drawing the panel's logo also marks the chosen buttons in both rows; drawing the menu's logo
    // leaves the marks alone.
    LoadTeamLogo(teamLogo);
    LoadTeamLogo(menuTeamLogo);

    if (teamNameInput) {
        // The same constant bounds the field and CheckTeamName, so a change to it moves both.
        teamNameInput->characterLimit = static_cast<int>(kTeamNameMaxCharacters);
        // The field keeps no more than a name may hold; the player hears why.
        nameTooLong = teamNameInput->onCharacterLimitReached.Add(
            [this] { Refuse(TeamNameRefusalKey(TeamNameProblem::TooLong)); });
    }
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    // This test serves the log alone: ShowTeamName goes through ShownTeamName, which repeats the
    // check and falls back by itself.
    if (prefs.HasKey(kTeamNameKey) &&
        !CheckTeamName(prefs.GetString(kTeamNameKey), GetScene().services.canShowCharacter)
             .Accepted())
        engine::Log::Warning(
            "The saved club name \"{}\" breaks the name rules; showing the "
            "default name",
            prefs.GetString(kTeamNameKey));
    ShowTeamName();
    // The default name follows the language.
    if (engine::Localisation* texts = GetScene().services.localisation) {
        // Remembered so that OnDestroy removes the listener from the very object it was added to.
        // It stays null when OnStart left early or the scene has no localisation, and the removal
        // is then skipped.
        languageSource = texts;
        languageListener = texts->AddLanguageListener([this] { ShowTeamName(); });
    }
}

void TeamLogoController::OnDestroy() {
    if (languageSource) languageSource->RemoveLanguageListener(languageListener);
    languageSource = nullptr;
    nameTooLong.Disconnect();
    ReleaseInstance(*this);
}

// Pairs buttons and sprites by position. With 6 buttons and 4 sprites, buttons 4 and 5 are hidden;
// with 4 buttons and 6 sprites, the last two sprites get no button, though their indices still
// pass the range checks.
void TeamLogoController::FillChoices(engine::SceneObject* parent,
                                     const std::vector<std::string>& sprites, const char* what) {
    if (!parent) return;
    const auto& children = parent->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject& choice = *children[i];
        if (i >= sprites.size()) {
            // A button without a picture would save an index nothing can show.
            engine::Log::Error("TeamLogoController: {} choice {} has no {} image; it is hidden",
                               what, i, what);
            choice.SetActive(false);
            continue;
        }
        if (auto* image = choice.Get<engine::Image>())
            image->sprite = sprites[i];
        else
            engine::Log::Warning("TeamLogoController: {} choice \"{}\" has no Image", what,
                                 choice.Path());
    }
}

void TeamLogoController::ShowLayer(engine::SceneObject* logo, int child,
                                   const std::string& sprite) {
    if (!logo) return;
    const auto& children = logo->Children();
    // The child count is tested before indexing, so a logo with a single child gives a null image
    // for child 1 and ends in the warning instead of reading past the list.
    engine::Image* image = static_cast<size_t>(child) < children.size()
                               ? children[static_cast<size_t>(child)]->Get<engine::Image>()
                               : nullptr;
    FAIL_IF(!image, Warning, "TeamLogoController: the logo \"{}\" has no image as child {}",
            logo->Path(), child);
    image->sprite = sprite;
}

// Walks the whole row instead of touching just the chosen button, so the pass that shows the new
// mark also hides the previous one. For a choice of 2, the mark under child 2 is shown and those
// under the other children are hidden.
void TeamLogoController::MarkChoice(engine::SceneObject* parent, int chosen) {
    if (!parent) return;
    const auto& children = parent->Children();
    for (size_t i = 0; i < children.size(); ++i)
        for (const auto& mark : children[i]->Children())
            if (mark->Name() == "Selected") mark->SetActive(static_cast<int>(i) == chosen);
}

void TeamLogoController::LoadTeamLogo(engine::SceneObject* logo) {
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    const int back = ShownIndex(prefs, kTeamLogoBackKey, background.size(), true);
    const int front = ShownIndex(prefs, kTeamLogoIconKey, icon.size(), true);
    // ShownIndex returns 0 for an empty list as well, and entry 0 would not exist there, so that
    // layer keeps the picture it has.
    if (!background.empty()) ShowLayer(logo, 0, background[static_cast<size_t>(back)]);
    if (!icon.empty()) ShowLayer(logo, 1, icon[static_cast<size_t>(front)]);
    if (logo == teamLogo) {
        MarkChoice(backgroundParent, back);
        MarkChoice(iconParent, front);
    }
}

void TeamLogoController::SelectBackground(int number) {
    // Rejects a bad number before anything is drawn, marked or saved, so the logo, the marks and
    // the save stay in step.
    FAIL_IF(number < 0 || static_cast<size_t>(number) >= background.size(), Error,
            "TeamLogoController: there is no background {}", number);
    ShowLayer(teamLogo, 0, background[static_cast<size_t>(number)]);
    MarkChoice(backgroundParent, number);
    GetScene().Prefs().SetInt(kTeamLogoBackKey, number);
}

// The result holds two, one or no entries. With no backgrounds authored, the icon comes first, so
// a caller cannot tell the layer from the position alone.
std::vector<std::string> TeamLogoController::SavedCrestSprites() const {
    std::vector<std::string> sprites;
    const engine::Scene& scene = GetScene();
    auto chosen = [&](std::string_view key, const std::vector<std::string>& list) {
        if (list.empty()) return;
        // Without a store the first entry stands in. The warning is turned off here because
        // LoadTeamLogo reports a bad saved index when it draws a logo.
        const int index =
            scene.services.prefs ? ShownIndex(scene.Prefs(), key, list.size(), false) : 0;
        sprites.push_back(list[static_cast<size_t>(index)]);
    };
    chosen(kTeamLogoBackKey, background);
    chosen(kTeamLogoIconKey, icon);
    return sprites;
}

// Works as SelectBackground does, on layer 1 and under its own key, so changing one half of the
// logo leaves the other half's saved choice untouched.
void TeamLogoController::SelectIcon(int number) {
    FAIL_IF(number < 0 || static_cast<size_t>(number) >= icon.size(), Error,
            "TeamLogoController: there is no icon {}", number);
    ShowLayer(teamLogo, 1, icon[static_cast<size_t>(number)]);
    MarkChoice(iconParent, number);
    GetScene().Prefs().SetInt(kTeamLogoIconKey, number);
}

void TeamLogoController::ProfilePanelOpen() {
    if (!profilePanel) return;
    if (!profilePanel->ActiveSelf()) {
        // One panel at a time: the others close as the profile opens.
        if (Screen::instance) Screen::instance->OpenAlone({profilePanel});
        profilePanel->SetActive(true);
        return;
    }
    profilePanel->SetActive(false);
    // Picks were written to the save as they were made, so reading it again is enough to bring the
    // menu's logo up to date.
    LoadTeamLogo(menuTeamLogo);
}

void TeamLogoController::ShowTeamName() {
    // Reads the name afresh on each call, which lets one method serve the start, a newly saved
    // name and a change of language.
    const std::string name = ShownTeamName(GetScene());
    if (menuTeamName) menuTeamName->SetText(name);
    if (profileTeamName) profileTeamName->SetText(name);
}

void TeamLogoController::OpenNamePopUp() {
    // The pop-up is null when there is no Screen, so the check that follows also covers the use of
    // Screen::instance after it.
    engine::SceneObject* popUp = Screen::instance ? Screen::instance->NamePopUp() : nullptr;
    FAIL_IF(!popUp, Warning, "TeamLogoController: the menu has no name pop-up");
    // One panel at a time, but the pop-up is the profile's own question: an open profile
    // stays under it.
    Screen::instance->OpenAlone({popUp, profilePanel});
    popUp->SetActive(true);
    if (!teamNameInput) return;
    // The field starts from the name the club has; a club without one starts from nothing.
    const engine::PreferenceStore& prefs = GetScene().Prefs();
    // A default TeamNameCheck counts as accepted with an empty name, so a club without a saved
    // name gets an empty field. A saved name that breaks the rules also gives an empty field,
    // through the refused branch.
    const TeamNameCheck saved =
        prefs.HasKey(kTeamNameKey)
            ? CheckTeamName(prefs.GetString(kTeamNameKey), GetScene().services.canShowCharacter)
            : TeamNameCheck{};
    teamNameInput->SetValue(saved.Accepted() ? saved.name : std::string());
    teamNameInput->Focus();
}

// With a Screen the key is passed on untranslated. Without one the message goes to the log, as
// translated text if the scene has localisation and as the bare key otherwise.
void TeamLogoController::Refuse(std::string_view messageKey) {
    if (Screen::instance) {
        // The pop-up shows the message in the current language.
        Screen::Refuse(std::string(messageKey));
        return;
    }
    engine::Localisation* texts = GetScene().services.localisation;
    engine::Log::Info("{}", texts ? texts->Get(messageKey) : std::string(messageKey));
}

void TeamLogoController::ConfirmTeamName() {
    if (!teamNameInput) return;
    const TeamNameCheck check =
        CheckTeamName(teamNameInput->Value(), GetScene().services.canShowCharacter);
    if (!check.Accepted()) {
        Refuse(TeamNameRefusalKey(check.problem));
        // The keyboard comes back so that the player can mend the name at once.
        teamNameInput->Focus();
        // Leaves before the save is touched and before NameChange, so the old name stands and the
        // typed text can be edited further.
        return;
    }
    // Stores the trimmed name from the check, not the field's raw text. The write has to precede
    // ShowTeamName, which reads the save, and the event comes last so that listeners find the new
    // name already stored.
    GetScene().Prefs().SetString(kTeamNameKey, check.name);
    ShowTeamName();
    teamNameInput->Unfocus();
    if (Screen::instance) Screen::instance->NameChange();
    onTeamNameChanged.Raise();
}

}  // namespace game
