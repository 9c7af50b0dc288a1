/*
 * Plays copy and paste as two rounds of the same gesture: slide, hold, menu, slide, press. One
 * hand group and one option group serve both rounds; between them they are hidden, moved and
 * relabelled. Press and SetLabel keep the paired pictures and texts in step, and ResetValue brings
 * back the COPY round before the loop repeats.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A finger holds the donut until COPY comes up and presses it, then holds the dotted outline
// until PASTE comes up and presses that: the outline becomes a second donut.
class SolutionPanel119 : public PanelFamily {
public:
    SolutionPanel119() : PanelFamily("119") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_handGroup);
    WIMBLY_FIELD(Ref<Object>, m_optionGroup);
    WIMBLY_FIELD(Ref<Image>, m_dottedLineImage);
    WIMBLY_FIELD(Ref<Image>, m_rightDonutImage);
    WIMBLY_FIELD(Ref<Image>, m_handImage);
    WIMBLY_FIELD(Ref<Image>, m_handPressImage);
    WIMBLY_FIELD(Ref<Image>, m_buttonImage);
    WIMBLY_FIELD(Ref<Text>, m_buttonPressText);
    WIMBLY_FIELD(Ref<Text>, m_buttonText);

    // Does nothing, so a call leaves the text where it is.
    void SetSolutionTextPosition() override {}

    // Has to undo the second round as well as the first: by then the label reads PASTE, the button
    // is off and both groups stand on the right.
    void ResetValue() {
        m_optionGroup->SetActive(false);
        m_handGroup->SetActive(false);
        m_dottedLineImage->GetObject().SetActive(true);
        m_rightDonutImage->GetObject().SetActive(false);
        Press(false);
        m_buttonImage->GetObject().SetActive(true);
        SetLabel("COPY");
        m_optionGroup->SetLocalPosition(Vec2(-81.2f, 51.2f));
        m_handGroup->SetLocalPosition(Vec2(-167, -216));
    }

    Routine PlayAnimation() override {
        Object& hand = *m_handGroup;
        Object& options = *m_optionGroup;
        Object& button = m_buttonImage->GetObject();
        // Only starts the slide and returns at once. The slide takes 0.3 s and the waits after it
        // 0.4 s, so the hand rests 0.1 s before it presses.
        auto move = [&hand](Vec2 to) { kit::MoveLocal(hand, to, 0.3f, Ease::InOutSine); };
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        co_await Seconds(1);
        for (;;) {
            hand.SetActive(true);
            co_await Seconds(0.3f);
            move(Vec2(-167, -114.5f));
            co_await Seconds(0.4f);
            Press(true);
            co_await Seconds(0.6f);
            // The menu comes up 0.6 s into the hold and the finger stays down 0.3 s more, 0.9 s in
            // all. On the outline the hold is 0.3 s and 0.3 s.
            options.SetActive(true);
            co_await Seconds(0.3f);
            Press(false);
            move(Vec2(-42, -74));
            co_await Seconds(0.4f);
            Press(true);
            co_await Seconds(0.6f);
            button.SetActive(false);
            Press(false);
            hand.SetActive(false);
            co_await Seconds(0.3f);
            // The button is switched on and renamed in the same step that hides its group, with no
            // wait between, so PASTE does not show at the old place.
            button.SetActive(true);
            SetLabel("PASTE");
            options.SetActive(false);
            options.SetLocalPosition(Vec2(322, 51.2f));
            hand.SetLocalPosition(Vec2(226, -217));
            co_await Seconds(0.3f);
            hand.SetActive(true);
            move(Vec2(226, -97));
            co_await Seconds(0.4f);
            Press(true);
            co_await Seconds(0.3f);
            options.SetActive(true);
            co_await Seconds(0.3f);
            Press(false);
            move(Vec2(361, -87));
            co_await Seconds(0.4f);
            Press(true);
            co_await Seconds(0.3f);
            button.SetActive(false);
            Press(false);
            hand.SetActive(false);
            co_await Seconds(0.3f);
            options.SetActive(false);
            m_dottedLineImage->GetObject().SetActive(false);
            m_rightDonutImage->GetObject().SetActive(true);
            co_await Seconds(3);
            ResetValue();
            co_await Seconds(0.3f);
        }
    }

private:
    // Exactly one of the two hand pictures is active after a call.
    void Press(bool down) {
        m_handImage->GetObject().SetActive(!down);
        m_handPressImage->GetObject().SetActive(down);
    }
    void SetLabel(const char* label) {
        m_buttonPressText->SetText(label);
        m_buttonText->SetText(label);
    }
};
WIMBLY_COMPONENT(SolutionPanel119);

}  // namespace wimbly
