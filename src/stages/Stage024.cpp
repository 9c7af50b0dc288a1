#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "How many holes do these shorts have?"
//   Tempting: 2, the two tears; 0 once they fall off (they were patches); 3, the waist and the
//   legs that every pair of trousers has.
//   Trick: the shorts have pockets, and a pocket is a hole too: a phone sticks out of one.
//   Clue: where is that phone sitting?
//   Solution: 5: the waist, two legs and two pockets. The template wires the 5 to
//   PassGameButtonChange and the other numbers to the base's wrong answer; the explanation
//   shows the shorts inside out, pocket bags and all.
// The patches drop off during the first 4 s of play whatever the player does.
class Stage024 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, Shorts);
    WIMBLY_FIELD(Ref<Object>, ShortsInside);
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);
    WIMBLY_FIELD(Ref<Button>, m_answerButton);
    WIMBLY_FIELD(Ref<Image>, m_holeAImage);
    WIMBLY_FIELD(Ref<Image>, m_holeBImage);

    void PrepareView() override {
        m_answerButton->SetInteractable(true);
        Shorts->SetLocalPosition(Vec2(0, 70));
        Shorts->SetScale(1);
        ShortsInside->SetActive(false);
        for (Object* hole : Holes()) {
            hole->SetLocalPosition(Vec2(0, 70));
            hole->SetActive(true);
        }
        for (Image* picture : Explanation<Image>()) picture->GetObject().SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage024::HoleDropAnimation);
    }

    void ShowExplain() override { RestartRoutine(&Stage024::ExplainAni); }

    WIMBLY_HANDLER(PassGameButtonChange)() {
        m_answerButton->SetInteractable(false);
        StopRoutine(&Stage024::HoleDropAnimation);
        for (Object* hole : Holes()) {
            KillTweens(*hole);
            hole->SetActive(false);
        }
        AnswerRight();
    }

private:
    std::vector<Object*> Holes() const {
        return {&m_holeAImage->GetObject(), &m_holeBImage->GetObject()};
    }

    template <class T>
    std::vector<T*> Explanation() const {
        std::vector<T*> found;
        m_explainGroup->GetAllInChildren(found, true);
        return found;
    }

    Routine HoleDropAnimation() {
        co_await Seconds(1);
        for (Object* hole : Holes()) {
            Tween drop =
                kit::MoveLocal(*hole, Vec2(hole->LocalPosition().x, -1400), 2.5f, Ease::InSine);
            // The first patch lets go half a second after the second.
            if (hole == &m_holeAImage->GetObject()) drop.SetDelay(0.5f);
        }
        co_await Seconds(3);
        for (Object* hole : Holes()) hole->SetActive(false);
    }

    // The shorts step aside for their inside view, and their holes are counted one by one.
    Routine ExplainAni() {
        kit::Scale(*Shorts, 0.655f, 0.3f, Ease::InOutSine);
        kit::MoveX(*Shorts, -243, 0.3f, Ease::InOutSine);
        co_await Seconds(0.3f);
        ShortsInside->SetActive(true);
        kit::MoveX(*ShortsInside, 377, 0.3f, Ease::InOutSine);
        co_await Seconds(0.3f);
        for (Text* text : Explanation<Text>()) text->GetObject().SetActive(true);
        co_await Seconds(0.3f);
        for (Image* picture : Explanation<Image>()) {
            picture->GetObject().SetActive(true);
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(Stage024);

}  // namespace wimbly
