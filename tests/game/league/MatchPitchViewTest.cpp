#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "game/league/MatchPitchView.h"
#include "game/league/MatchScene.h"

using game::MatchMove;

namespace {

// The match scene with its pitch picture: 600 x 800 points, the ball, two of the club's
// players and an opponent on it, and the caption under it.
struct PitchScene : gametest::MatchScene {
    PitchScene() {
        localisation.LoadSheet(std::string(PT_CONTENT_DIR) + "/localisation/match.csv");
        auto& pitch = scene->CreateObject("Pitch");
        pitch.Add<engine::RectTransform>().SetSizeDelta({600, 800});
        view = &pitch.Add<game::MatchPitchView>();
        auto figure = [&](const char* name) {
            auto& o = scene->CreateObject(name, &pitch);
            return &o.Add<engine::RectTransform>();
        };
        view->ball = figure("Ball");
        view->mateA = figure("MateA");
        view->mateB = figure("MateB");
        view->rival = figure("Rival");
        auto& caption = scene->CreateObject("Caption", &pitch);
        caption.Add<engine::RectTransform>();
        captionText = &caption.Add<engine::Text>();
        view->caption = &caption.Add<engine::LocalizedText>();
        engine->pitchView = view;
        StartEvenMatch();
    }
    engine::Vec2 Ball() const { return view->ball->AnchoredPosition(); }
    game::MatchPitchView* view = nullptr;
    engine::Text* captionText = nullptr;
};

}  // namespace

TEST(MatchPitch, EachMoveDrawsItsTravelAndItsOutcome) {
    struct Case {
        MatchMove move;
        const char* key;
    };
    const Case cases[] = {{MatchMove::pass, "pass"},
                          {MatchMove::dribble, "dribble"},
                          {MatchMove::shoot, "shoot"},
                          {MatchMove::press, "press"},
                          {MatchMove::grab, "grab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Vec2 ends[2];
        for (bool success : {true, false}) {
            PitchScene p;
            const engine::Vec2 rest = p.Ball();
            p.view->PlayMove(c.move, success, 1);
            const engine::Vec2 start = p.Ball();
            EXPECT_EQ(p.view->CaptionKey(), std::string("match.pitch.") + c.key);
            p.Run(1.05);
            EXPECT_EQ(p.view->CaptionKey(),
                      std::string("match.pitch.") + c.key + (success ? ".ok" : ".fail"));
            EXPECT_TRUE(p.view->caption->Object().ActiveSelf());
            EXPECT_EQ(p.captionText->text, p.localisation.Get(p.view->CaptionKey()));
            // Every move starts from its own places, not from where the last one ended.
            EXPECT_FALSE(start.x == rest.x && start.y == rest.y);
            ends[success] = p.Ball();
            // Whatever happens, it happens on the picture.
            EXPECT_LE(std::abs(p.Ball().x), 300);
            EXPECT_LE(std::abs(p.Ball().y), 400);
        }
        // A success and a failure look different: the ball (or the player pressing) ends
        // elsewhere. The press moves its players, not the ball, when it holds the opponent up.
        if (c.move != MatchMove::press) {
            EXPECT_FALSE(ends[0].x == ends[1].x && ends[0].y == ends[1].y);
        }
    }
}

TEST(MatchPitch, TheEngineDrawsEveryMoveAndALeftMatchClearsThePicture) {
    PitchScene p;
    p.engine->StartMove(MatchMove::shoot, 0);
    EXPECT_EQ(p.view->CaptionKey(), "match.pitch.shoot");
    p.Run(1.05);
    EXPECT_EQ(p.view->CaptionKey(), "match.pitch.shoot.ok");
    EXPECT_EQ(p.engine->myScore, 1) << "the picture showed what the engine decided";
    EXPECT_LT(p.Ball().y, -300) << "in the opponent's net, at the top";
    p.engine->StartMove(MatchMove::grab, 99);
    p.Run(0.3);
    p.engine->LeaveTheMatch();
    EXPECT_EQ(p.view->CaptionKey(), "");
    EXPECT_FALSE(p.view->caption->Object().ActiveSelf());
    p.Run(1);
    EXPECT_EQ(p.view->CaptionKey(), "") << "the cancelled tackle is never drawn to its end";
}

TEST(MatchPitch, TheCaptionFollowsALanguageChange) {
    PitchScene p;
    p.view->PlayMove(MatchMove::pass, true, 1);
    p.Run(1.05);
    EXPECT_EQ(p.captionText->text, "PASS COMPLETE");
    p.localisation.SetLanguage("Türkçe");
    EXPECT_EQ(p.captionText->text, "PAS TAMAM");
}
