#include <gtest/gtest.h>

#include "ScreenRig.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/StageScene.h"
#include "screens/HomeScene.h"
#include "screens/IntroScene.h"

namespace wimbly {
namespace {

struct IntroTest : testing::ScreenRig {
    IntroScene* Open(int progress) {
        game->SaveCurrStageNumToDevice(progress);
        game->GoToIntroScene();
        f.Frames(1);
        return Find<IntroScene>();
    }
    Object* Row(IntroScene* intro, int r) { return intro->AnswerBtnGroup->Child(size_t(r)); }
    float RowY(IntroScene* intro, int r) { return Row(intro, r)->AnchoredPosition().y; }
    // Presses answer A (child 0) or B (child 1) of a row through its template wiring.
    void Answer(IntroScene* intro, int r, char which) {
        Object* button = Row(intro, r)->Child(which == 'A' ? 0 : 1);
        button->Get<Button>()->Click();
    }
    bool Bubble(IntroScene* intro, int block, int k) {
        return intro->QuestionsGroup->Child(size_t(block))->Child(size_t(k))->ActiveSelf();
    }
    bool Playing() { return Shown<StageScene>() && game->EnableTimer && !Shown<IntroScene>(); }
};

TEST_F(IntroTest, AfterTheTeaserTwoAnswersFadeIntoPlay) {
    IntroScene* intro = Open(1);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(Shown<IntroScene>());
    EXPECT_TRUE(game->IsPausing());
    EXPECT_EQ(game->blurCount, 1);
    // The rule bubbles carry the game's own numbers.
    const std::string count = intro->Question3_2->GetInChildren<Text>(true)->GetText();
    const std::string rule = intro->Question3_3->GetInChildren<Text>(true)->GetText();
    EXPECT_NE(count.find("50"), std::string::npos) << count;
    EXPECT_NE(rule.find("140"), std::string::npos) << rule;
    EXPECT_NE(rule.find("120"), std::string::npos) << rule;
    EXPECT_EQ(count.find('{'), std::string::npos);
    // They are bubbles of answer A's reply, which shows block 1.
    EXPECT_EQ(intro->Question3_2->Parent(), intro->QuestionsGroup->Child(1));
    EXPECT_EQ(intro->Question3_3->Parent(), intro->QuestionsGroup->Child(1));
    EXPECT_FALSE(intro->SkipBtn->ActiveSelf());

    // 0.9 s, the first bubble, 0.6 s, then the first row rises in 0.3 s.
    f.Seconds(0.85);
    EXPECT_FALSE(Bubble(intro, 0, 0));
    f.Seconds(0.1);
    EXPECT_TRUE(Bubble(intro, 0, 0));
    EXPECT_EQ(RowY(intro, 0), 0);
    f.Seconds(1);
    EXPECT_NEAR(RowY(intro, 0), 650, 0.5);

    // Answer A: three bubbles behind the dots, the skip button, and the third question's row.
    Answer(intro, 0, 'A');
    f.Frames(1);
    EXPECT_FALSE(Row(intro, 0)->ActiveSelf());
    f.Seconds(1.1);
    EXPECT_TRUE(intro->LoadingDotGroup->ActiveSelf() || Bubble(intro, 1, 1));
    f.Seconds(3.7);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Bubble(intro, 1, k)) << k;
    EXPECT_FALSE(Bubble(intro, 1, 0));
    EXPECT_TRUE(intro->SkipBtn->ActiveSelf());
    EXPECT_EQ(intro->SkipBtn->LocalPosition().y, -1082);
    EXPECT_NEAR(intro->DialogGroup->AnchoredPosition().y, 195, 0.5);
    EXPECT_NEAR(RowY(intro, 2), 650, 0.5);
    EXPECT_EQ(RowY(intro, 1), 0);  // question 2 is never asked

    // Answer A again: the chat ends 1.3 s after the press and play follows the fade.
    Answer(intro, 2, 'A');
    f.Seconds(1.25);
    EXPECT_TRUE(Row(intro, 3)->ActiveSelf());
    f.Seconds(0.1);
    EXPECT_FALSE(Row(intro, 3)->ActiveSelf());
    EXPECT_FALSE(Playing());
    f.Seconds(0.6);
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(game->IsPausing());
    EXPECT_EQ(game->blurCount, 0);
    EXPECT_EQ(f.world().MainCamera().blur, 0);
}

// The last step of answer A to question 1 shows the skip button and starts row 2 rising together;
// the row's first move lands in the frame after (tweens run before routines).
TEST_F(IntroTest, TheSkipButtonComesInTheStepThatRaisesTheNextRow) {
    IntroScene* intro = Open(1);
    f.Seconds(1.9);
    Answer(intro, 0, 'A');
    int shown = -1, rising = -1;
    for (int frame = 0; frame < 600 && (shown < 0 || rising < 0); ++frame) {
        f.Frames(1);
        if (shown < 0 && intro->SkipBtn->ActiveSelf()) shown = frame;
        if (rising < 0 && RowY(intro, 2) > 0) rising = frame;
    }
    ASSERT_GE(shown, 0);
    ASSERT_GE(rising, 0);
    EXPECT_EQ(rising - shown, 1) << "shown at frame " << shown << ", rising at frame " << rising;
}

// Each way through the chat ends on the final row.
TEST_F(IntroTest, EveryOtherWayThroughOffersTheFinalButton) {
    struct Case {
        const char* answers;  // row 0's answer, then row 2's
        double seconds;       // from the last press until the final row is up
        int lastBlock;        // the block whose bubbles are all shown by then
    } cases[] = {{"B", 2.1, -1}, {"AB", 6.4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        IntroScene* intro = Open(1);
        f.Seconds(1.9);
        Answer(intro, 0, c.answers[0]);
        if (c.answers[1]) {
            f.Seconds(5);
            Answer(intro, 2, c.answers[1]);
        }
        f.Seconds(c.seconds);
        EXPECT_NEAR(RowY(intro, 3), 650, 0.5);
        EXPECT_EQ(intro->SkipBtn->ActiveSelf(), c.answers[0] == 'A');
        if (c.lastBlock >= 0) {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(Bubble(intro, c.lastBlock, k)) << k;
        }
        Row(intro, 3)->Child(0)->Get<Button>()->Click();
        f.Seconds(1);
        EXPECT_TRUE(Playing());
    }
}

// The skip button and the back key end the chat at any moment: home when the chat came from
// there or every stage is done, else into play.
TEST_F(IntroTest, SkipAndBackEndTheChatWhereItBelongs) {
    struct Case {
        const char* name;
        int progress;
        bool fromHome, backKey, home;
    } cases[] = {
        {"from home, skip", 1, true, false, true},
        {"all done, back key", 51, false, true, true},
        {"after the teaser, back key", 1, false, true, false},
        {"after the teaser, skip", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntroScene* intro = Open(c.progress);
        intro->goBackToHome = c.fromHome;
        f.Seconds(0.5);
        if (c.backKey) {
            f.device.Back();
            f.Frames(1);
        } else {
            intro->OnSkipBtnClick();
        }
        // A second press while the chat fades starts nothing more.
        if (!c.home) intro->OnSkipBtnClick();
        f.Seconds(1);
        EXPECT_EQ(Shown<HomeScene>(), c.home);
        EXPECT_EQ(Playing(), !c.home);
        EXPECT_FALSE(Shown<IntroScene>());
    }
}

}  // namespace
}  // namespace wimbly
