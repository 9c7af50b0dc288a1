#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// How many holes has a pair of trousers? The legs make 2 tempting; the waist is the third. The
// right button is whichever one the template wires to PassGameButtonChange; a wrong button
// vanishes when pressed, so each wrong guess is made once.
class Stage081 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);
    WIMBLY_FIELD(Ref<Button>, m_answerButton);
    WIMBLY_FIELD(Ref<Button>, m_wrong1Button);
    WIMBLY_FIELD(Ref<Button>, m_wrong2Button);
    WIMBLY_FIELD(Ref<Text>, m_questionText);
    WIMBLY_FIELD(Ref<Text>, m_tapAnswerText);
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);

    void PrepareView() override {
        for (Image* picture : Pictures(*m_explainGroup)) picture->GetObject().SetActive(false);
        for (Image* picture : Pictures(*m_buttonGroup)) picture->GetObject().SetActive(true);
        m_tapAnswerText->GetObject().SetAnchoredPosition(Vec2(0, -400));
        m_answerButton->SetInteractable(true);
    }

    void ShowExplain() override { RestartRoutine(&Stage081::ExplainAni); }

    WIMBLY_HANDLER(PassGameButtonChange)() {
        m_answerButton->SetInteractable(false);
        StopRoutine(&Stage081::PantsAnimation);
        KillTweens(*m_buttonGroup);
        AnswerRight();
    }
    WIMBLY_HANDLER(OnPointerDownDisappearsAButton)(PointerEvent& event) {
        Disappear(*m_wrong1Button, event);
    }
    WIMBLY_HANDLER(OnPointerDownDisappearsBButton)(PointerEvent& event) {
        Disappear(*m_wrong2Button, event);
    }

private:
    static std::vector<Image*> Pictures(const Object& root) {
        std::vector<Image*> pictures;
        root.GetAllInChildren(pictures, true);
        return pictures;
    }

    void Disappear(Button& button, PointerEvent& event) {
        button.GetObject().SetActive(false);
        StopRoutine(&Stage081::PantsAnimation);
        KillTweens(*m_buttonGroup);
        Do_vibration();
        AnswerWrong(event);
    }

    Routine ExplainAni() {
        co_await Seconds(0.3f);
        for (Image* picture : Pictures(*m_explainGroup)) {
            Ref<Object> shown(&picture->GetObject());
            shown->SetActive(true);
            co_await Seconds(0.4f);
        }
    }

    // The entrance of the question, kept for a stage that wants it; nothing starts it, so the
    // template shows everything opaque from the first frame.
    Routine PantsAnimation() {
        Object& question = m_questionText->GetObject();
        Object& hint = m_tapAnswerText->GetObject();
        co_await Seconds(0.1f);
        FadeTo(question, 1, 0.5f).SetEase(Ease::OutSine);
        co_await Seconds(0.5f);
        m_buttonGroup->SetActive(true);
        std::vector<Graphic*> faces;
        m_buttonGroup->GetAllInChildren(faces, true);
        for (Graphic* face : faces) FadeTo(face->GetObject(), 1, 0.5f);
        co_await Seconds(0.5f);
        MoveAnchoredY(hint, -350, 0.3f).SetEase(Ease::InSine);
        FadeTo(hint, 1, 0.5f);
        co_await Seconds(0.4f);
        MoveAnchoredY(hint, -387, 0.1f);
        Object& group = *m_buttonGroup;
        for (;;) {
            const float y = group.AnchoredPosition().y;
            MoveAnchoredY(group, y - 15, 0.1f).SetEase(Ease::InSine);
            co_await Seconds(0.1f);
            MoveAnchoredY(group, y, 0.1f).SetEase(Ease::OutSine);
            co_await Seconds(3.1f);
        }
    }
};
WIMBLY_COMPONENT(Stage081);

}  // namespace wimbly
