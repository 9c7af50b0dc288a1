#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>
#include <vector>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "stages/Stage043.h"
#include "stages/Stage064.h"

namespace wimbly {
namespace {

// The drag stages on their real templates, driven by fingers on the fake device, with the
// answers counted in the play screen's place.
struct DragStages : testing::GameWorld {
    Object* root = nullptr;

    // The stage of `sku`, with its template changed by `alter` before it is prepared.
    template <class T>
    T* Make(const std::string& sku, const std::function<void(Object&)>& alter = {}) {
        Object& canvas = t.world.Create("Play");
        canvas.Add<Canvas>();
        std::string error;
        root = templates->Instantiate("Prefabs/Stages/Stage" + sku, &canvas, &error);
        EXPECT_NE(root, nullptr) << error;
        if (!root) return nullptr;
        if (alter) {
            alter(*root);
            t.Frames(1);  // what was destroyed is gone
        }
        T* stage = root->Get<T>();
        stage->PrepareView();
        stage->StartStage();
        t.Frames(1);
        return stage;
    }
    void Drag(const Object& held, Vec2 by) {
        const Vec2 at = ScreenAt(held);
        t.device.Press(0, at);
        t.Frames(1);
        for (int i = 1; i <= 10; ++i) {
            t.device.Move(0, at + by * (i / 10.f));
            t.Frames(1);
        }
        t.device.Release(0, at + by);
        t.Frames(1);
    }
};

// The formula's parts are recorded by child number, one entry for each child, and none is read
// past the last child: a formula of fewer parts, or with matches hidden, still puts every match
// back after a match is let go.
TEST_F(DragStages, Stage064PutsBackTheMatchesOfAFormulaOfAnyMake) {
    const struct {
        const char* name;
        size_t keep;  // children kept, from the first
        int hide;     // matches hidden, from the last kept
    } cases[] = {{"as made", 19, 0}, {"four parts", 4, 0}, {"matches hidden", 19, 12}};
    for (const auto& c : cases) {
        testing::AnswerCounter answers;
        std::vector<Vec3> placed;
        auto* stage = Make<Stage064>("064", [&](Object& made) {
            Object& formula = *made.FindDeep("Formula");
            ASSERT_EQ(formula.ChildCount(), 19u);
            while (formula.ChildCount() > c.keep) {
                Object& last = *formula.Child(formula.ChildCount() - 1);
                last.SetParent(nullptr);
                t.world.Destroy(last);
            }
            for (int i = 0; i < c.hide; ++i)
                formula.Child(formula.ChildCount() - 1 - i)->SetActive(false);
            for (const auto& part : formula.Children()) placed.push_back(part->LocalPosition());
        });
        ASSERT_NE(stage, nullptr) << c.name;
        Object& formula = *stage->m_formulaGroup;
        ASSERT_EQ(formula.ChildCount(), c.keep) << c.name;
        EXPECT_EQ(stage->m_matchsPosition.size(), c.keep) << c.name;
        // The first match, held by its grip, dragged well off and let go.
        Object& match = *formula.Child(2);
        Drag(*match.Child(0), {200, -150});
        EXPECT_EQ(answers.wrongs, 1) << c.name;
        for (size_t i = 0; i < formula.ChildCount(); ++i)
            EXPECT_EQ(formula.Child(i)->LocalPosition(), placed[i]) << c.name << " part " << i;
        t.world.Destroy(*root->Parent());
        t.Frames(1);
    }
}

// The drag's direction is taken only away from the press point: a finger back on the point
// where it pressed divides by no zero, and the bulb stays where it is.
TEST_F(DragStages, Stage043TakesNoDirectionOnThePressPoint) {
    auto* stage = Make<Stage043>("043");
    ASSERT_NE(stage, nullptr);
    Object& bulb = stage->m_lightBallOnImage->GetObject();
    const float y = bulb.LocalPosition().y;
    const Vec2 at = ScreenAt(bulb);
    t.device.Press(0, at);
    t.Frames(1);
    t.device.Move(0, at + Vec2(40, 0));
    t.Frames(1);
    t.device.Move(0, at);
    t.Frames(1);
    // The finger is on the press point; the drag handler runs with it there.
    std::feclearexcept(FE_ALL_EXCEPT);
    stage->OnBulbDrag();
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
    t.Frames(2);
    EXPECT_EQ(bulb.LocalPosition().y, y);
    EXPECT_FALSE(stage->m_isStagePass);
}

}  // namespace
}  // namespace wimbly
