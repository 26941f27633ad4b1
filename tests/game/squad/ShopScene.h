#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameTestScene.h"
#include "game/economy/DataManager.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UpgradeSO.h"
#include "game/shell/UIManager.h"
#include "game/squad/SaveKeys.h"
#include "game/squad/ShopManager.h"
#include "game/squad/SquadRegistration.h"
#include "game/squad/UpgradeButton.h"

namespace gametest {

// A club with a shop: the gold (a DataManager), the pop-up and the power bar (a UIManager),
// the two card lists with their templates and panels, the eleven markers with their names and
// the team power line, around a small catalogue the test fills before Start().
struct ShopScene : GameTestScene {
    explicit ShopScene(std::unique_ptr<engine::PreferenceStore> store = nullptr,
                       std::string_view culture = "en-US")
        : GameTestScene(culture, std::move(store)) {
        engine::RegisterUiComponents();
        game::RegisterSquadTypes();
    }

    // A deque: the components keep pointers into it.
    std::deque<game::UpgradeSO> catalogue;
    game::DataManager* dm = nullptr;
    game::UIManager* ui = nullptr;
    game::ShopManager* shop = nullptr;
    engine::SceneObject* popUp = nullptr;
    engine::Text* popUpText = nullptr;
    engine::Slider* powerBar = nullptr;
    engine::SceneObject* allPanel = nullptr;
    engine::SceneObject* myPanel = nullptr;
    engine::SceneObject* allList = nullptr;
    engine::SceneObject* myList = nullptr;
    engine::SceneObject* newList = nullptr;
    game::UpgradeButton* allTemplate = nullptr;
    game::UpgradeButton* myTemplate = nullptr;
    std::vector<engine::SceneObject*> markers;
    std::vector<engine::Text*> names;
    engine::Text* powerLine = nullptr;

    // Adds a player whose layers are named after its title ("Ana/body.svg" ...); returns its
    // upgrade index. A level above 0 is saved at once.
    int AddPlayer(const std::string& title, game::PlayerPos pos, int gen, int level = 0,
                  double basePrice = 100, float coefficient = 1.5f, double cps = 3) {
        game::UpgradeSO p;
        p.bodyImage = title + "/body.svg";
        p.kitImage = title + "/kit.svg";
        p.faceImage = title + "/face.svg";
        p.hairImage = title + "/hair.svg";
        p.title = title;
        p.gen = gen;
        p.pos = pos;
        p.cpsPerLevel = cps;
        p.basePrice = basePrice;
        p.coefficient = coefficient;
        catalogue.push_back(p);
        const int index = static_cast<int>(catalogue.size()) - 1;
        if (level > 0) prefs->SetInt(game::UpgradeKey(index), level);
        return index;
    }
    // The first-run gift counts as made: nothing is given at start.
    void SkipGift() { prefs->SetInt("FreePlayer", 1); }
    void SetGold(double amount) { prefs->SetString("Carrots", std::to_string(amount)); }
    void Field(int slot, int index) { prefs->SetInt(game::ElevenKey(slot), index); }

    // Builds every part; the DataManager first, so that its start step runs before the
    // shop's, as in the game's scene.
    void Build() {
        auto& d = scene->CreateObject("DataManager").Add<game::DataManager>();
        d.totalTeamGenText = &Label("TeamGen");
        for (const auto& p : catalogue) d.upgrades.push_back(&p);
        dm = &d;

        auto& u = scene->CreateObject("UIManager").Add<game::UIManager>();
        popUp = &scene->CreateObject("PopUp");
        popUp->SetActive(false);
        popUpText = &scene->CreateObject("PopUpText", popUp).Add<engine::Text>();
        powerBar = &scene->CreateObject("PowerBar").Add<engine::Slider>();
        u._popUpPanel = popUp;
        u._popUpPanelText = popUpText;
        u.powerSlider = powerBar;
        ui = &u;

        engine::SceneObject& templates = scene->CreateObject("Templates");
        templates.SetActive(false);
        allTemplate = &MakeCardTemplate(templates, "AllCard");
        myTemplate = &MakeCardTemplate(templates, "MyCard");
        allPanel = &scene->CreateObject("AllPlayers");
        allPanel->SetActive(false);
        allList = &scene->CreateObject("Content", allPanel);
        myPanel = &scene->CreateObject("MyTeam");
        myPanel->SetActive(false);
        myList = &scene->CreateObject("Content", myPanel);
        newList = &scene->CreateObject("NewCards");

        engine::SceneObject& pitch = scene->CreateObject("Pitch");
        for (int slot = 0; slot < game::kSlotCount; ++slot) {
            engine::SceneObject& m = scene->CreateObject("Marker" + std::to_string(slot), &pitch);
            m.Add<engine::SpriteRenderer>().sprite = "ui/marker.svg";
            for (const char* layer : {"Kit", "Face", "Hair"}) {
                engine::SceneObject& l = scene->CreateObject(layer, &m);
                l.Add<engine::SpriteRenderer>();
                l.SetActive(false);
            }
            engine::Text& name = scene->CreateObject("Name", &m).Add<engine::Text>();
            name.text = std::string(game::PlayerPosName(static_cast<game::PlayerPos>(slot)));
            markers.push_back(&m);
            names.push_back(&name);
        }
        powerLine = &Label("PowerLine");

        auto& s = scene->CreateObject("ShopManager").Add<game::ShopManager>();
        s.upgradeButton = myTemplate;
        s.newUpgradeButton = allTemplate;
        s.upgradeButtonsParent = allList;
        s.myUpgradeButtonsParent = myList;
        s.newSpawnParent = newList;
        s.allSoccerPlayers = allPanel;
        s.mySoccerPlayers = myPanel;
        for (const auto& p : catalogue) s.upgrades.push_back(&p);
        s.elevenPoints = markers;
        s.elevenPointsText = names;
        s.myClubPowerText = powerLine;
        shop = &s;
    }
    // Builds and starts the scene, then lets any pop-up of the start go.
    void Start() {
        Build();
        scene->Start();
        Settle();
    }
    // Long enough for a pop-up to grow, stay and shrink away.
    void Settle() { Run(3); }

    // The pop-up's text while it is shown, "" otherwise.
    std::string PopUp() const { return popUp->ActiveSelf() ? popUpText->text : std::string(); }
    int Level(int index) const { return prefs->GetInt(game::UpgradeKey(index), 0); }
    int Slot(int slot) const { return prefs->GetInt(game::ElevenKey(slot), -1); }
    double Gold() const { return dm->totalGoldText; }

    game::UpgradeButton& Card(int index) const {
        return *allList->Child(static_cast<size_t>(index))->Get<game::UpgradeButton>();
    }
    game::UpgradeButton& TeamCard(size_t n) const {
        return *myList->Child(n)->Get<game::UpgradeButton>();
    }
    // The titles of the my-team cards, in list order.
    std::vector<std::string> TeamTitles() const {
        std::vector<std::string> out;
        for (const auto& c : myList->Children())
            out.push_back(c->Get<game::UpgradeButton>()->titleText->text);
        return out;
    }
    std::string MarkerSprite(int slot, const char* layer = nullptr) const {
        const engine::SceneObject* m = markers[static_cast<size_t>(slot)];
        if (layer) m = m->Find(layer);
        return m->Get<engine::SpriteRenderer>()->sprite;
    }

  private:
    // A card: the four portrait images, the sold background, five labels, three buttons.
    game::UpgradeButton& MakeCardTemplate(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& card = scene->CreateObject(name, &parent);
        auto& b = card.Add<game::UpgradeButton>();
        auto image = [&](const char* n) {
            return &scene->CreateObject(n, &card).Add<engine::Image>();
        };
        auto text = [&](const char* n) {
            engine::Text& t = scene->CreateObject(n, &card).Add<engine::Text>();
            t.text = std::string("authored ") + n;
            return &t;
        };
        auto button = [&](const char* n) {
            return &scene->CreateObject(n, &card).Add<engine::Button>();
        };
        b.bodyImage = image("Body");
        b.kitImage = image("Kit");
        b.faceImage = image("Face");
        b.hairImage = image("Hair");
        b.soldBackground = &scene->CreateObject("Sold", &card);
        b.soldBackground->SetActive(false);
        b.titleText = text("Title");
        b.subtitleText = text("Subtitle");
        b.priceText = text("Price");
        b.genText = text("Gen");
        b.posText = text("Pos");
        b.upgradeButton = button("Upgrade");
        // The button's word, as the game's card has it.
        engine::SceneObject& word = scene->CreateObject("Label", &b.upgradeButton->Object());
        word.Add<engine::Text>();
        word.Add<engine::LocalizedText>().key = "squad.card.upgrade";
        b.elevenButton = button("Eleven");
        b.buyButton = button("Buy");
        return b;
    }
};

// Records the shop's events, in order, as text.
struct ShopEvents {
    std::vector<std::string> seen;
    engine::Connection purchased = game::ShopManager::onUpgradePurchased.Add(
        [this](int i) { seen.push_back("onUpgradePurchased(" + std::to_string(i) + ")"); });
    engine::Connection upgrade =
        game::ShopManager::onPlayerUpgrade.Add([this] { seen.push_back("onPlayerUpgrade"); });
    engine::Connection player =
        game::ShopManager::onPlayerPurchased.Add([this] { seen.push_back("onPlayerPurchased"); });
};

}  // namespace gametest
