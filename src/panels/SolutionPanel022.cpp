/*
 * Loops a hand through two pushes, first on the elephant and then on the word, and afterwards
 * restores the layout. The routine first shifts the texts and the circle for the language, then
 * stores the text positions, then shows the group; the end of a round relies on those stored
 * values. Many move targets are built from an object's current position, so an earlier tween on
 * the same object must have finished before the next one is set up.
 */
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A hand pushes the elephant aside, then pushes the word "elephant" out of the question; the
// picture comes back and it plays again.
class SolutionPanel022 : public PanelFamily {
public:
    SolutionPanel022() : PanelFamily("022") {}

    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);
    WIMBLY_FIELD(Ref<Image>, m_elephantImage);
    WIMBLY_FIELD(Ref<Text>, m_questionLeftText);
    WIMBLY_FIELD(Ref<Text>, m_questionRightText);
    WIMBLY_FIELD(Ref<Text>, m_wordElephantsText);
    // Positions of the three text parts, written once per run of the routine and read at the end
    // of a round to rebuild the question.
    Vec2 m_originalQuestionLeftTextPosition{0}, m_originalQuestionRightTextPosition{0},
        m_originalWordElephantsTextPosition{0};

private:
    // Changes x and keeps y; z is set to 0.
    static void SetLocalX(Object& object, float x) {
        object.SetLocalPosition(Vec3(x, object.LocalPosition().y, 0));
    }
    static Vec2 Local(const Object& object) { return Vec2(object.LocalPosition()); }

    void Press(bool pressed) {
        m_handImage->GetObject().SetActive(!pressed);
        m_handPressImage->GetObject().SetActive(pressed);
    }

    Routine PlayAnimation() override {
        Object& hand = *m_handGroup;
        Object& elephant = m_elephantImage->GetObject();
        Object& left = m_questionLeftText->GetObject();
        Object& right = m_questionRightText->GetObject();
        Object& word = m_wordElephantsText->GetObject();
        Object& circle = m_circleImage->GetObject();
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos) {
            SetLocalX(left, -202);
            SetLocalX(right, 171);
            SetLocalX(word, -68);
            circle.SetLocalPosition(Vec2(-70, 155));
            circle.SetSize(Vec2(228, 80));
        }
        // Read after the language shift, so the reset returns to the shifted layout: for "zh-TW"
        // the word goes back to x -68.
        m_originalQuestionLeftTextPosition = Local(left);
        m_originalQuestionRightTextPosition = Local(right);
        m_originalWordElephantsTextPosition = Local(word);
        co_await FixedStep();
        m_solutionGroup->SetActive(true);
        kit::MoveLocal(hand, {Local(hand).x, -125}, 0.3f, Ease::OutSine);
        co_await Seconds(0.3f);
        for (;;) {
            Press(true);
            co_await Seconds(0.5f);
            // The height is read when the move is set up, after the 0.3 s rise has ended; read any
            // earlier, it would hold the hand at a height partway up. Hand and elephant end at the
            // same x in the same time.
            kit::MoveLocal(hand, {240, Local(hand).y}, 0.5f, Ease::OutSine);
            kit::MoveLocal(elephant, {240, Local(elephant).y}, 0.5f, Ease::OutSine);
            co_await Seconds(0.5f);
            Press(false);
            // Aims 50 units below the word's position. With the word at x -68 the hand goes to x
            // -68 too, so the target follows the language's layout.
            kit::MoveLocal(hand, Local(word) - Vec2(0, 50), 0.3f, Ease::OutSine);
            co_await Seconds(0.5f);
            Press(true);
            // The circle does not move with the word, so it is hidden before the word is pushed
            // away.
            circle.SetActive(false);
            co_await Seconds(0.3f);
            kit::MoveLocal(hand, {490, Local(hand).y}, 0.8f, Ease::OutSine);
            kit::MoveLocal(word, {447, Local(word).y}, 0.8f, Ease::OutSine);
            // The push takes 0.8 s, so the question stays without the word for about 2.2 s.
            co_await Seconds(3);
            hand.SetLocalPosition(Vec2(15, -250));
            circle.SetActive(true);
            Press(false);
            elephant.SetLocalPosition(Vec2(0, -90));
            left.SetLocalPosition(m_originalQuestionLeftTextPosition);
            right.SetLocalPosition(m_originalQuestionRightTextPosition);
            word.SetLocalPosition(m_originalWordElephantsTextPosition);
            co_await Seconds(0.5f);
            // Repeats the rise made before the loop, since a round begins with the hand already at
            // y -125. From the second round on its x is 15, from the reset above.
            kit::MoveLocal(hand, {Local(hand).x, -125}, 0.3f, Ease::OutSine);
            co_await Seconds(0.3f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel022);

}  // namespace wimbly
