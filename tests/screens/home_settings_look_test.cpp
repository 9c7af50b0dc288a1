#include "../LookRig.h"
#include "engine/ui/Graphic.h"
#include "game/StageScene.h"
#include "screens/HomeScene.h"
#include "screens/RateScene.h"
#include "screens/SettingScene.h"
#include "services/ZuBackdoor.h"

namespace wimbly {
namespace {

// The home screen with its count-down and dialogs, the settings and the rate screen as the real
// display draws them, in English and Chinese. Set WIMBLY_SHOT_DIR to keep the pictures.
class HomeLookTest : public testing::LookRig, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeLookTest, ScreensDrawTheirButtonsAndTheCountdownFitsTheLanguage) {
    texts.SetLanguage(GetParam());
    const std::string code(texts.CurrentCode());
    const Device& clock = device;
    game->DailyBonusTime = 3909;
    db.dailyBonusTimeInSecond = int(clock.UtcSeconds() + clock.UtcOffsetSeconds());
    db.hasSelectEnglishLocale = true;
    db.highestStageNum = 3;
    auto* home = screens->GoToScene<HomeScene>(&world->TopCamera());
    ASSERT_TRUE(home);
    Run(3.5);
    SDL_Surface* shot = Capture("home-" + code);
    // The Play face is orange and the count-down reads hours and minutes.
    EXPECT_TRUE(Near(At(shot, {-240, 10}), Color::Bytes(0xFF, 0xB6, 0x07)));
    EXPECT_EQ(home->TimerGroupText[0]->GetText(), "1");
    const float unitX = home->TimerGroup->Child(3)->LocalPosition().x;
    EXPECT_FLOAT_EQ(unitX, code == "zh-TW" ? 45.f : 28.1f);
    SDL_FreeSurface(shot);

    home->OpenRatePopUp();
    Run(1);
    SDL_FreeSurface(Capture("home-rate-" + code));
    home->Later();
    home->OnBackBtnClick();
    SDL_FreeSurface(Capture("home-exit-" + code));

    auto* settings = screens->GoToScene<SettingScene>(&world->TopCamera());
    ASSERT_TRUE(settings);
    Run(2.5);
    shot = Capture("settings-" + code);
    // The switches start on: green toggles.
    const Vec3 music = settings->m_musicBtn->WorldPosition();
    EXPECT_TRUE(Near(At(shot, Vec2(music.x, music.y) * 100.f + Vec2(-40, 10)),
                     Color::Bytes(0x2F, 0xBF, 0x71)));
    SDL_FreeSurface(shot);

    ASSERT_TRUE(screens->GoToScene<RateScene>(&world->MainCamera()));
    Run(0.5);
    SDL_FreeSurface(Capture("rate-" + code));
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeLookTest, ::testing::Values("en-US", "zh-TW"));

// Settings' restore button, locked for its first 2 s, keeps a dark label on its blue face; the
// developer panel's version text, in its corner, fits between the back button and the edge with a
// margin, even with the remote settings' version added.
TEST_P(HomeLookTest, SettingsKeepTheirLabelsReadableAndTheVersionTextInside) {
    texts.SetLanguage(GetParam());
    const std::string code(texts.CurrentCode());
    auto* settings = screens->GoToScene<SettingScene>(&world->TopCamera());
    ASSERT_TRUE(settings);
    Object* knob = templates->Instantiate("Prefabs/Framework/ZuBackdoorKnob");
    ASSERT_TRUE(knob);
    auto* version = knob->GetInChildren<ZuBackdoorKnobScript>(true);
    ASSERT_TRUE(version);
    version->SetViewActive(true);
    Run(0.5);
    version->SetRemoteConfigVersion("Remote", 12);
    Run(0.1);
    SDL_Surface* shot = Capture("settings-locked-" + code);

    // Locked: the face is still the game's blue under a dark label.
    Object& restore = *settings->RestorePurchaseBtn;
    Text* label = restore.Child(0)->GetInChildren<Text>(true);
    ASSERT_TRUE(label);
    const Vec3 at = restore.WorldPosition();
    const Color face = At(shot, Vec2(at.x, at.y) * 100.f + Vec2(-230, 50));
    EXPECT_TRUE(Near(face, palette::blue)) << code;
    auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luminance(face), 4 * luminance(label->GetColor()));
    SDL_FreeSurface(shot);

    // The version text: every line fits its box at the size drawn, and the box keeps 40 units
    // from the screen's right edge and clear of the back button.
    Text& text = *version->text;
    const Rect box = text.GetObject().WorldBounds();
    EXPECT_LE(box.max.x * 100, 639 - 40);
    Object* back = settings->GetObject().FindDeep("Back Button");
    ASSERT_TRUE(back);
    EXPECT_GE(box.min.x, back->WorldBounds().max.x);
    std::string lines = text.GetText();
    for (size_t start = 0, end = 0; start <= lines.size(); start = end + 1) {
        end = std::min(lines.find('\n', start), lines.size());
        const std::string line = lines.substr(start, end - start);
        EXPECT_LE(display->TextWidth(line, text.DrawnSize()), box.Size().x * 100 + 0.5f) << line;
    }
    world->Destroy(*knob);
    Run(0.1);
}

// Nothing of the stage behind reads through the home screen: over the stage of level 2 (a dark
// question and large pictures) it looks exactly as it does over the empty play screen.
class HomeOverStageLookTest : public testing::LookRig {};

TEST_F(HomeOverStageLookTest, TheWashHidesTheStageBehind) {
    db.hasSelectEnglishLocale = true;
    auto homeOver = [this](bool withStage, const std::string& name) {
        game->CurStageNum = 2;
        game->SetNum(2);
        db.curStageNum = db.highestStageNum = 2;
        StageScene* play = screens->GetScene<StageScene>();
        play->PrepareStageView();
        if (!withStage) play->CloseAllStage();
        Run(0.1);
        EXPECT_TRUE(screens->PopUpScene<HomeScene>(&world->TopCamera()));
        Run(3);
        SDL_Surface* shot = Capture(name);
        screens->CloseScene<HomeScene>();
        play->CloseAllStage();
        Run(0.1);
        return shot;
    };
    SDL_Surface* over = homeOver(true, "home-over-stage");
    SDL_Surface* bare = homeOver(false, "home-over-nothing");
    int differing = 0;
    for (float x = -600; x <= 600; x += 25) {
        for (float y = -1100; y <= 1100; y += 25)
            differing += !Near(At(over, {x, y}), At(bare, {x, y}));
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(over);
    SDL_FreeSurface(bare);
}

}  // namespace
}  // namespace wimbly
