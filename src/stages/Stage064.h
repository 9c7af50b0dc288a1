#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Make it true without touching a match." The matches spell 9 = 1 + 5, which is false.
// Tempting: shift a match (any release of one is wrong, and they all go back), or press Submit
// as it stands (wrong). The trick: nobody said the phone must stay put. Upside down the same
// matches read 5 + 1 = 6, and Submit pressed while the phone is held that way passes.
// Clue: you may not move a match; you may move anything else.
// Solution: turn the phone upside down and press Submit.
class Stage064 : public BaseStage {
public:
    // The parts of the formula are its first children: matches, and boards named "Touch Panel",
    // which stay where they lie.
    static constexpr size_t kFormulaParts = 19;

    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_formulaGroup);
    WIMBLY_FIELD(Ref<Image>, m_submitCapsuleBtnImage);
    bool m_isUpsideDown = false;
    // The matches' local positions by child number.
    std::vector<Vec3> m_matchsPosition;

    void PrepareView() override {
        m_isUpsideDown = false;
        // One entry for every child of the formula, and no part read past its last child: a
        // formula with fewer parts, or with matches hidden, is recorded all the same.
        const Object& formula = *m_formulaGroup;
        m_matchsPosition.assign(formula.ChildCount(), Vec3(0));
        for (size_t i = 0; i < PartCount(); ++i) {
            const Object& part = *formula.Child(i);
            if (!IsTouchPanel(part)) m_matchsPosition[i] = part.LocalPosition();
        }
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage064::DetectDirection);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnSubmitPointerDown)(PointerEvent&) {
        if (!m_isUpsideDown) {
            AnswerWrong();
            return;
        }
        m_submitCapsuleBtnImage->GetObject().SetActive(false);
        AnswerRight();
    }

    // The finger holds the match's touch area; the match is its parent.
    WIMBLY_HANDLER(OnMatchDrag)(PointerEvent& event) {
        if (Object* held = event.dragged.Get(); held && held->Parent())
            kit::CanvasDrag(*held->Parent(), event);
    }

    WIMBLY_HANDLER(OnMatchPointerUp)() {
        AnswerWrong();
        Object& formula = *m_formulaGroup;
        for (size_t i = 0; i < PartCount() && i < m_matchsPosition.size(); ++i) {
            Object& part = *formula.Child(i);
            if (!IsTouchPanel(part)) part.SetLocalPosition(m_matchsPosition[i]);
        }
    }

private:
    // The parts read: the first 19 children, or all of them when there are fewer.
    size_t PartCount() const { return std::min(kFormulaParts, m_formulaGroup->ChildCount()); }
    static bool IsTouchPanel(const Object& part) {
        return part.Name().find("Touch Panel") != std::string::npos;
    }

    // Upside down from y 0.6; it stays so down to y 0.5, so a hand that wavers keeps it.
    Routine DetectDirection() {
        return Poll(
            [this] {
                const float y = Acceleration().y;
                if (y >= 0.6f) m_isUpsideDown = true;
                if (y <= 0.5f) m_isUpsideDown = false;
            },
            PollGuard::Guarded, true);
    }
};

}  // namespace wimbly
