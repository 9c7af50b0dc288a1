#include "../LookRig.h"

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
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
                EXPECT_LE(caption->alpha, 1.01f - alpha)
                    << language << " " << order << " " << frame;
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

}  // namespace
}  // namespace wimbly
