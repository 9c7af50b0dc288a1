#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// How do you put an elephant in the fridge?
//   Tempting: drag the elephant onto the fridge. It never fits: the release is wrong, and the
//   elephant (or the fridge, if that was dragged) goes back.
//   Trick: the question has an elephant of its own, the word, and that one is small.
//   Clue: That elephant will never fit. Is there a smaller one about?
//   Solution: drag the word "elephant" from the question into the fridge.
// The pass is decided by the finger over the fridge, not by the word; the word then flies in,
// spins and shrinks away. Each language has its own question group, chosen once an instance.
class Stage003 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ENGroup);
    WIMBLY_FIELD(Ref<Object>, ZHGroup);
    WIMBLY_FIELD(Ref<Object>, m_ElephantWordENText);
    WIMBLY_FIELD(Ref<Object>, m_ElephantWordZHText);
    WIMBLY_FIELD(Ref<Object>, m_elephantImage);
    WIMBLY_FIELD(Ref<Object>, m_fridgeImage);
    bool isInit = false;
    bool isStageOver = false;
    kit::StartPosition m_elephantTextInitPos, m_elephantInitPos, m_fridgeInitPos;
    // The word in play: the template names the one for a language with no group of its own.
    WIMBLY_FIELD(Ref<Object>, m_elephantText);

    void PrepareView() override {
        if (!isInit) ChooseQuestionGroup(Localization::Current().CurrentCode());
        kit::PrepareStartPositions(isInit, {{&m_elephantTextInitPos, m_elephantText.Get()},
                                            {&m_elephantInitPos, m_elephantImage.Get()},
                                            {&m_fridgeInitPos, m_fridgeImage.Get()}});
        isStageOver = false;
        m_elephantText->SetRotation(0);
        m_elephantText->SetScale(1);
    }

    WIMBLY_HANDLER(OnDropElephantWord)(PointerEvent& eventData) {
        if (isStageOver) return;
        kit::CanvasDrag(*m_elephantText, eventData);
        if (kit::ContainsScreenPoint(*m_fridgeImage, eventData.position)) {
            isStageOver = true;
            RestartRoutine(&Stage003::DelayPass);
        }
    }

    // Bound to the end of the word's drag: the word moves only by dragging, so a release
    // without a drag has nothing to put back.
    WIMBLY_HANDLER(OnElephantWordUp)() {
        if (!isStageOver) m_elephantTextInitPos.TweenBack(*m_elephantText, 0.25f, Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& eventData) {
        if (Object* dragged = eventData.dragged.Get())
            kit::CanvasDrag(*dragged, eventData, {.scaleGuard = true});
    }

    // A tap is as wrong as a drag: neither the elephant nor the fridge moves the other.
    WIMBLY_HANDLER(OnObjectPointerUp)(PointerEvent& eventData) {
        if (Object* dragged = eventData.dragged.Get()) {
            const std::string_view name = dragged->Name();
            if (name.find("Elephant") != std::string_view::npos) {
                m_elephantInitPos.PutBack(*m_elephantImage);
            } else if (name.find("Fridge") != std::string_view::npos) {
                m_fridgeInitPos.PutBack(*m_fridgeImage);
            }
        }
        AnswerWrong();
    }

private:
    // The group of an English or a Chinese language code; any other keeps the template's word,
    // with neither group shown. The game's only Chinese is "zh-TW", so Chinese is recognised by
    // containment, as the solution panel does.
    void ChooseQuestionGroup(std::string_view code) {
        ENGroup->SetActive(false);
        ZHGroup->SetActive(false);
        if (code.find("en") != std::string_view::npos) {
            ENGroup->SetActive(true);
            m_elephantText = m_ElephantWordENText;
        } else if (code.find("zh") != std::string_view::npos) {
            ZHGroup->SetActive(true);
            m_elephantText = m_ElephantWordZHText;
        }
    }

    Routine DelayPass() {
        Object& word = *m_elephantText;
        // The word lies under the holder that keeps it on the question, so the fridge's place
        // is taken in the word's own parent.
        const Vec2 fridge =
            word.Parent()->LocalToWorld().Inverse() * Vec2(m_fridgeImage->WorldPosition());
        kit::MoveLocal(word, fridge, 0.5f, Ease::InSine);
        kit::Turn(word, -720, 0.5f, Ease::InSine);
        kit::Scale(word, 0.f, 0.7f, Ease::InSine);
        co_await Seconds(0.7f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage003);

}  // namespace wimbly
