#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "../StageRig.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "screens/PlayOverlays.h"
#include "stages/Stage105.h"

// The ordered taps of 102 and their corner, the mirror clock's discs (103), Jack sent home from
// the pause menu (105) and the calculator's word (107): what the scripts cannot say, that
// nothing was answered, what the counter read, and that leaving in the middle answers nothing.

namespace wimbly {
namespace {

struct OrderPanelPlay : testing::PlayRig {
    bool MenuShown() {
        auto* menu = GetWorld().FindComponent<PauseScene>();
        return menu && menu->GetObject().ActiveInHierarchy();
    }
};
using testing::kRight;
using testing::kWrong;

constexpr const char* kCorner = "tap 545 1036";

// The third entry is the minutes part of the time played, however long that is; a corner
// touch at any other moment is wrong and enters the IQ figure; once taken, the corner is not
// watched again until the reset.
TEST_F(OrderPanelPlay, TheCornerEntersTheMinutesAsTheThirdEntryOnly) {
    const struct {
        const char* name;
        float played;         // seconds in the record before this stage
        const char* taps;     // after which the counter reads
        const char* counter;  // "{iq}" for the IQ figure
        std::optional<std::string> answer;
    } cases[] = {
        {"65 s played", 65, "tap \"Block 01\"\ntap \"Block 02\"\n{corner}", "1, 2, 1",
         std::nullopt},
        {"3 min 20 s", 200, "tap \"Block 01\"\ntap \"Block 02\"\n{corner}", "1, 2, 3",
         std::nullopt},
        {"an hour and 4 min", 3840, "tap \"Block 01\"\ntap \"Block 02\"\n{corner}", "1, 2, 4",
         std::nullopt},
        {"held and moved into the corner", 200,
         "tap \"Block 01\"\ntap \"Block 02\"\npress 0 0 900\nmove 0 545 1036 0.3\nwait 0.1\n"
         "release 0",
         "1, 2, 3", std::nullopt},
        {"corner first", 0, "{corner}", "{iq}", kWrong},
        {"corner second", 0, "tap \"Block 01\"\n{corner}", "1, {iq}", kWrong},
        {"corner twice", 200, "tap \"Block 01\"\ntap \"Block 02\"\n{corner}\nwait 0.3\n{corner}",
         "1, 2, 3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("102");
        GameMgr::Db()->gameTimeInSecond = c.played;
        Game().TimerStartTime = float(GetWorld().GameTime());
        ASSERT_EQ(Play(fmt::format(fmt::runtime(c.taps), fmt::arg("corner", kCorner))), "");
        ASSERT_EQ(Play("wait 0.1"), "");
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_EQ(TextOf("Counter"),
                  fmt::format(fmt::runtime(c.counter), fmt::arg("iq", Game().curIq())));
        if (c.answer) continue;
        ASSERT_EQ(Play("tap \"Block 04\"\nwait 0.1"), "");
        EXPECT_EQ(Answer(), kRight);
    }
}

// While a pop-up holds play, a touch in the corner is not taken; once it closes, it is.
TEST_F(OrderPanelPlay, ACornerTouchUnderAPopUpIsNotTaken) {
    Start("102");
    ASSERT_EQ(Play("tap \"Block 01\"\ntap \"Block 02\""), "");
    Game().Pause();
    ASSERT_EQ(Play(std::string(kCorner) + "\nwait 0.1"), "");
    Game().Resume();
    EXPECT_EQ(TextOf("Counter"), "1, 2");
    ASSERT_EQ(Play(std::string(kCorner) + "\ntap \"Block 04\"\nwait 0.1"), "");
    EXPECT_EQ(Answer(), kRight);
}

// A wrong item with no child "Text" enters an empty text rather than failing.
TEST_F(OrderPanelPlay, AWrongItemWithoutATextEntersNothing) {
    Start("102");
    Object* five = GetWorld().Find("Block 05");
    ASSERT_TRUE(five);
    Object* label = five->Find("Text");
    ASSERT_TRUE(label);
    label->SetName("Label");
    ASSERT_EQ(Play("tap \"Block 01\"\ntap \"Block 05\""), "");
    EXPECT_EQ(Answer(), kWrong);
    EXPECT_EQ(TextOf("Counter"), "1, ");
    ASSERT_EQ(Play("wait 2"), "");
    EXPECT_EQ(TextOf("Counter"), "");
}

// Leaving in the middle of a wait answers nothing for the stage played next: 102's wrong
// display and reset, 103's emptying after a full wrong face, 105's pass.
TEST_F(OrderPanelPlay, LeavingDuringAWaitAnswersNothingAfterwards) {
    const struct {
        const char* sku;
        const char* moves;
    } cases[] = {
        {"102", "tap \"Block 04\""},
        {"103",
         "drag \"Twelve Disc\" to \"Twelve\"\ndrag \"Three Disc\" to \"Nine\"\n"
         "drag \"Six Disc\" to \"Six\"\ndrag \"Nine Disc\" to \"Three\""},
        {"105", "tap \"Pause Button\"\nwait 0.6\ntap \"HomeBtn\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        Start(c.sku);
        ASSERT_EQ(Play(c.moves), "");
        Game().PlayStageBySku("107");
        Answer();
        ASSERT_EQ(Play("wait 3"), "");
        EXPECT_EQ(Answer(), std::nullopt);
        EXPECT_TRUE(Shown("Say Button"));
    }
}

// A tap on a placed disc sends it home, and the rest of that gesture places it nowhere.
TEST_F(OrderPanelPlay, ATapOnAPlacedDiscSendsItHomeForTheWholeGesture) {
    Start("103");
    Object* disc = GetWorld().Find("Twelve Disc");
    ASSERT_TRUE(disc);
    const Vec2 home = disc->AnchoredPosition();
    Object* slot = GetWorld().Find("Twelve");
    ASSERT_EQ(Play("drag \"Twelve Disc\" to \"Twelve\""), "");
    EXPECT_EQ(disc->Parent()->Name(), "BoxImage");
    EXPECT_EQ(disc->AnchoredPosition(), slot->AnchoredPosition());
    ASSERT_EQ(Play("press 0 \"Twelve Disc\"\nmove 0 \"Six\" 0.3\nwait 0.1\nrelease 0\nwait 0.1"),
              "");
    EXPECT_EQ(disc->Parent()->Name(), "CircleImages");
    EXPECT_EQ(disc->AnchoredPosition(), home);
    EXPECT_EQ(Answer(), std::nullopt);
    // Both slots are free again: the disc goes on the six's slot by a drag of its own.
    ASSERT_EQ(Play("drag \"Twelve Disc\" to \"Six\""), "");
    EXPECT_EQ(disc->AnchoredPosition(), GetWorld().Find("Six")->AnchoredPosition());
}

// The right face passes half a second after its last disc goes on.
TEST_F(OrderPanelPlay, TheMirroredFacePassesHalfASecondAfterTheLastDrop) {
    Start("103");
    ASSERT_EQ(Play("drag \"Twelve Disc\" to \"Twelve\"\ndrag \"Three Disc\" to \"Three\"\n"
                   "drag \"Six Disc\" to \"Six\"\ndrag \"Nine Disc\" to \"Nine\"\nwait 0.4"),
              "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.2"), "");
    EXPECT_EQ(Answer(), kRight);
}

// On 105 the pause button opens the pause menu. Its Home button sends Jack home, passing 1.5 s
// later, and closes the menu, giving its pause back; a second Home before the pass changes
// nothing. Its Back button only closes it.
TEST_F(OrderPanelPlay, JacksPauseMenuHomePassesOnceAndBackOnlyCloses) {
    Start("105");
    const int held = Game().pauseCount;
    ASSERT_TRUE(Shown("Pause Button"));
    ASSERT_EQ(Play("tap \"Pause Button\"\nwait 0.6"), "");
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Game().pauseCount, held + 1);
    ASSERT_EQ(Play("tap \"BackBtn\"\nwait 0.6"), "");
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Game().pauseCount, held);
    EXPECT_EQ(Answer(), std::nullopt);

    ASSERT_EQ(Play("tap \"Pause Button\"\nwait 0.6\ntap \"HomeBtn\"\nwait 0.5"), "");
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Game().pauseCount, held);
    // Open it again and press Home once more, about a second into the pass.
    ASSERT_EQ(Play("tap \"Pause Button\"\nwait 0.45"), "");
    EXPECT_TRUE(MenuShown());
    ASSERT_EQ(Play("tap \"HomeBtn\"\nwait 0.2"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    ASSERT_EQ(Play("wait 0.5"), "");
    EXPECT_EQ(Answer(), kRight);
}

// Elsewhere the pause button shows no menu and only stops the clock, as it always has.
TEST_F(OrderPanelPlay, ThePauseButtonOpensNoMenuOnOtherStages) {
    Start("102");
    ASSERT_TRUE(Shown("Pause Button"));
    ASSERT_TRUE(Game().EnableTimer);
    ASSERT_EQ(Play("tap \"Pause Button\"\nwait 0.6"), "");
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Game().EnableTimer);
}

// Letting go of Jack is wrong and puts him back, also after a plain tap, since the press names
// him; a release that names no dragged figure reads none.
TEST_F(OrderPanelPlay, JacksReleasesAreWrongUnlessNothingWasDragged) {
    Start("105");
    auto* stage = GetWorld().FindComponent<Stage105>();
    ASSERT_TRUE(stage);
    Object& jack = *stage->m_jackImage;
    const Vec3 start = jack.LocalPosition();
    ASSERT_EQ(Play("tap \"Jack Image\""), "");
    EXPECT_EQ(Answer(), kWrong);
    ASSERT_EQ(Play("wait 1\ndrag \"Ghost Image\" to 0 -600\nwait 0.5"), "");
    EXPECT_EQ(Answer(), std::nullopt);

    jack.SetLocalPosition(start + Vec3(100, 0, 0));
    PointerEvent release;
    release.pressed = Ref<Object>(&jack);
    stage->OnSkeletonPointerUp(release);
    ASSERT_EQ(Play("wait 0.5"), "");
    EXPECT_EQ(Answer(), std::nullopt);
    EXPECT_EQ(jack.LocalPosition(), start + Vec3(100, 0, 0));
}

// The calculator's word passes in any letter case and with nothing else changed.
TEST_F(OrderPanelPlay, TheWordPassesInAnyCaseButNotPadded) {
    const struct {
        const char* typed;
        std::optional<std::string> answer;
    } cases[] = {
        {"HELLO", kRight}, {"hello", kRight}, {"hello ", kWrong}, {"", kWrong}, {"he11o", kWrong}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Start("107");
        const std::string typing = *c.typed ? fmt::format("type \"{}\"\n", c.typed) : "";
        ASSERT_EQ(Play("tap \"Answer Box\"\n" + typing + "tap \"Say Button\"\nwait 0.1"), "");
        EXPECT_EQ(Answer(), c.answer);
    }
}

}  // namespace
}  // namespace wimbly
