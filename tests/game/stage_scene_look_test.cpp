#include "../LookRig.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"
#include "game/BaseStage.h"
#include "game/StageScene.h"

namespace wimbly {
namespace {

// The play screen over the real stages, as the real display draws them. Set WIMBLY_SHOT_DIR to
// keep the pictures.
class PlayScreenLookTest : public testing::LookRig {
protected:
    // The stage at `order` in the order table, prepared and started as the newest level.
    StageScene* PlayAt(int order) {
        game->CurStageNum = order;
        game->SetNum(order);
        db.curStageNum = db.highestStageNum = order;
        StageScene* screen = screens->GetScene<StageScene>();
        if (!screen) return nullptr;
        screen->PrepareStageView();
        screen->Play();
        Run(0.1);
        return screen;
    }
    // An object's rectangle in canvas units (origin at the centre, y up).
    static Rect InCanvas(const StageScene& screen, const Object& object) {
        const Rect canvas = screen.m_canvas->WorldBounds();
        const Vec2 scale = Vec2(1278, 2272) / canvas.Size();
        const Rect r = object.WorldBounds();
        return {(r.min - canvas.Centre()) * scale, (r.max - canvas.Centre()) * scale};
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // Everything a finger could press now, by name, as screen rectangles: stage controls,
    // stickers, the home button, the banner; leaving out what lies under `except`.
    std::vector<std::pair<std::string, Rect>> Pressable(std::vector<const Object*> except) {
        std::vector<std::pair<std::string, Rect>> taken;
        for (const HitTarget& target : Collect(*world, false, true).targets) {
            Graphic* graphic = target.graphic.Get();
            if (!graphic) continue;
            Object& object = graphic->GetObject();
            if (std::any_of(except.begin(), except.end(), [&](const Object* root) {
                    return &object == root || object.IsDescendantOf(*root);
                }))
                continue;
            if (!PointerSystem::HandlerFor(&object, kPointerDown | kPointerClick | kDrag)) continue;
            taken.emplace_back(
                object.Name(),
                target.toScreen.Bounds(object.LocalRect()).Intersection(target.clip));
        }
        return taken;
    }
    static Rect OnScreen(const Object& object) {
        return ScreenTransformOf(object).Bounds(object.LocalRect());
    }
    static bool Inside(const Rect& a, const Rect& b) {
        return a.min.x >= b.min.x - 0.5f && a.max.x <= b.max.x + 0.5f &&
               a.min.y >= b.min.y - 0.5f && a.max.y <= b.max.y + 0.5f;
    }
    // The footer where it stands without the banner, and raised over the banner strip.
    static constexpr float kFooterHeights[] = {-100, 133};

    // The stage's question: the text of its "_QuestionText" term.
    static std::vector<Text*> Questions(StageScene& screen) {
        std::vector<Text*> texts, questions;
        if (BaseStage* stage = screen.CurStage()) stage->GetObject().GetAllInChildren(texts, true);
        for (Text* text : texts) {
            if (text->Term().ends_with("_QuestionText")) questions.push_back(text);
        }
        return questions;
    }
};

// "Not quite!" drops through the header's middle and fades, in every language, on every level a
// new player meets first: its box never meets a question's box, and the level caption, which
// shares the band, is hidden whenever the label can be read.
TEST_F(PlayScreenLookTest, NotQuiteKeepsToTheHeaderAndTheCaptionGivesWay) {
    for (const std::string language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (int order = 1; order <= 23; ++order) {
            StageScene* screen = PlayAt(order);
            ASSERT_TRUE(screen && screen->CurStage()) << order;
            const std::vector<Text*> questions = Questions(*screen);
            ASSERT_FALSE(questions.empty()) << order;
            Object& label = *screen->SubOneText;
            auto* caption = screen->LevelNumber->GetObject().Parent()->Get<CanvasGroup>();
            ASSERT_TRUE(caption);
            screen->AnswerWrong(Vec2(0), nullptr);
            bool read = false;
            for (int frame = 0; frame < 150; ++frame) {
                world->Step();
                if (!label.ActiveInHierarchy()) continue;
                const float alpha = label.Get<Graphic>()->Alpha();
                read = read || alpha > 0.9f;
                if (alpha > 0.01f) {
                    EXPECT_EQ(caption->alpha, 0) << language << " " << order << " " << frame;
                }
                for (Text* question : questions) {
                    EXPECT_FALSE(
                        Overlap(InCanvas(*screen, label), InCanvas(*screen, question->GetObject())))
                        << language << " level " << order << " frame " << frame;
                }
                if (frame == 45 && (order == 2 || order == 12))
                    Keep("not-quite-" + language + "-" + std::to_string(order));
            }
            EXPECT_TRUE(read) << order;
            // Once the label has gone, the caption is back.
            Run(0.5);
            EXPECT_FLOAT_EQ(caption->alpha, 1) << language << " " << order;
            screen->CloseAllStage();
            Run(0.1);
        }
    }
}

// The daily-bonus reminder (a gift sliding in, a hand at it, a "Free coins!" tag) finds a height
// of its own on every level of the first 23 where it shows, with the footer down or raised over
// the banner: nothing of it, on any frame of its moves, lies over something a finger could press.
TEST_F(PlayScreenLookTest, TheDailyGiftKeepsClearOfButtons) {
    int shown = 0, tries = 0;
    for (float footer : kFooterHeights) {
        for (int order = 7; order <= 23; ++order) {
            game->DailyBonusTime = 1 << 30;  // not due while the footer is set
            StageScene* screen = PlayAt(order);
            ASSERT_TRUE(screen && screen->CurStage()) << order;
            screen->FooterGroup->SetAnchoredPosition(Vec2(0, footer));
            db.dailyBonusTimeInSecond = 0;
            game->DailyBonusTime = 0;
            Object* group = screen->BonusRemindGiftGroup->Parent();
            Object& tag = *screen->BonusRemindGiftDialogImage->Child(0);
            bool seen = false;
            ++tries;
            for (int frame = 0; frame < 9 * 60; ++frame) {
                world->Step();
                if (!group->ActiveInHierarchy()) continue;
                seen = true;
                const auto taken = Pressable({group});
                std::vector<const Object*> parts{screen->BonusRemindGift2Image.Get()};
                if (screen->BonusRemindHandImage->ActiveInHierarchy())
                    parts.push_back(screen->BonusRemindHandImage.Get());
                if (screen->BonusRemindGiftDialogImage->Scale().x > 0.01f) parts.push_back(&tag);
                for (const Object* part : parts) {
                    const Rect r = OnScreen(*part);
                    // The path box the screen places by holds every part on every frame.
                    EXPECT_TRUE(Inside(r, OnScreen(*screen->BonusRemindPath)))
                        << part->Name() << " leaves its path, level " << order;
                    for (const auto& [name, rect] : taken) {
                        EXPECT_FALSE(r.Overlaps(rect))
                            << part->Name() << " over " << name << ", level " << order
                            << ", footer " << footer << ", frame " << frame;
                    }
                }
                if (frame == 300 && order == 12)
                    Keep("gift-12-footer" + std::to_string(int(footer)));
            }
            shown += seen;
            // Between levels the game pauses, which takes the reminder away.
            screen->CloseAllStage();
            game->Pause();
            Run(0.1);
            game->Resume();
        }
    }
    // It has a place on most of them.
    EXPECT_GT(shown, tries * 2 / 3);
}

// The hand that shows how to peel a sticker works the corner from the sticker itself: it never
// lies over the stage's buttons above the footer, nor over the other sticker.
TEST_F(PlayScreenLookTest, ThePeelHandStaysOnItsSticker) {
    for (float footer : kFooterHeights) {
        for (int order : {2, 6, 8, 12, 15, 19}) {
            StageScene* screen = PlayAt(order);
            ASSERT_TRUE(screen && screen->CurStage()) << order;
            screen->FooterGroup->SetAnchoredPosition(Vec2(0, footer));
            for (bool clue : {true, false}) {
                Object& frame =
                    *(clue ? screen->CluePeelFrameImage : screen->SolutionPeelFrameImage);
                Object& button = *(clue ? screen->ClueBtn : screen->SolutionBtn);
                Object& hand = *frame.Child(1);
                screen->ResetFooterAnimationPriority();
                screen->ShowPeelClueOrSolution(clue);
                bool seen = false;
                for (int step = 0; step < 150; ++step) {
                    world->Step();
                    if (!hand.ActiveInHierarchy()) continue;
                    seen = true;
                    // The hand's picture: the hand itself, or the one it carries.
                    const Rect r = OnScreen(hand.ChildCount() ? *hand.Child(0) : hand);
                    EXPECT_LE(r.max.y, OnScreen(button).max.y + 0.5f) << order;
                    for (const auto& [name, rect] : Pressable({&button, &frame})) {
                        EXPECT_FALSE(r.Overlaps(rect))
                            << (clue ? "clue" : "solution") << " hand over " << name << ", level "
                            << order << ", footer " << footer << ", step " << step;
                    }
                    if (step == 40 && order == 12 && clue)
                        Keep("peel-hand-12-footer" + std::to_string(int(footer)));
                }
                EXPECT_TRUE(seen) << order;
                Run(1);
            }
            screen->CloseAllStage();
            Run(0.1);
        }
    }
}

}  // namespace
}  // namespace wimbly
