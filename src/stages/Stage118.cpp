#include <string>
#include <string_view>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Take away 6 matches to hit the jackpot!" A slot machine whose three reels each
//             show a 3 laid in matchsticks: 333, fifteen matches.
//   tempting  spin at once: three of a kind is a win, isn't it? Or take matches away at random
//             and find that no six of them leave three equal digits but one.
//   trick     the jackpot is 777. Each 3 loses its middle and bottom match and keeps its top and
//             its right side: exactly six matches, and no other six make three of a kind.
//   clue      "Three of a kind is nice. The lucky number is better."
//   solution  take the middle and bottom match off every 3, then spin.
// A tap takes a match away; Spin judges which are gone; Reset brings them all back. The six
// counted matches carry the numbers 2, 3, 6, 8, 14 and 17 in their names; the others' names
// hold none of those, and matches taken away beyond the six do not count.
class Stage118 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_matchGroup);
    bool m_isPassStage = false;
    // During the half second after a wrong spin, when every touch is ignored.
    bool m_isAnswerWrong = false;

    void PrepareView() override {
        m_isPassStage = false;
        m_isAnswerWrong = false;
    }

    void ShowExplain() override { BaseStage::ShowExplain(); }

    // The match is the picture that holds the touched part.
    WIMBLY_HANDLER(OnPointerDownMatchGroup)(PointerEvent& eventData) {
        if (m_isPassStage || m_isAnswerWrong) return;
        Object* hit = eventData.pressHit.Get();
        if (Object* match = hit ? hit->Parent() : nullptr) match->SetActive(false);
    }

    WIMBLY_HANDLER(OnPointerDownSubmitBtnImage)(PointerEvent& eventData) {
        if (m_isPassStage || m_isAnswerWrong) return;
        PressButton(eventData);
        if (CheckAnswer()) {
            m_isPassStage = true;
            AnswerRight();
            return;
        }
        m_isAnswerWrong = true;
        AnswerWrong();
        // The stage's own delayed call: leaving meanwhile puts back nothing anywhere.
        Delay(0.5f, [this] {
            ResetAllMatches();
            m_isAnswerWrong = false;
        });
    }

    WIMBLY_HANDLER(OnPointerDownResetBtnImage)(PointerEvent& eventData) {
        if (m_isPassStage || m_isAnswerWrong) return;
        PressButton(eventData);
        ResetAllMatches();
    }

    void ResetAllMatches() {
        for (Image* image : Images()) image->GetObject().SetActive(true);
    }

    // Six of the counted matches gone, whatever else is gone too. A name counts once, whichever
    // of the numbers it holds, so "Match 12" would count through its 2: the figure has none.
    bool CheckAnswer() const {
        static constexpr std::string_view kCounted[] = {"2", "3", "6", "8", "14", "17"};
        int count = 0;
        for (const Image* image : Images()) {
            const Object& match = image->GetObject();
            if (match.ActiveSelf()) continue;
            for (std::string_view number : kCounted) {
                if (match.Name().find(number) != std::string::npos) {
                    ++count;
                    break;
                }
            }
        }
        return count == 6;
    }

private:
    std::vector<Image*> Images() const {
        std::vector<Image*> images;
        m_matchGroup->GetAllInChildren(images, true);
        return images;
    }

    // The button is the picture that holds the touched part.
    void PressButton(const PointerEvent& eventData) {
        Object* hit = eventData.pressHit.Get();
        if (Object* button = hit ? hit->Parent() : nullptr)
            StartRoutine(&Stage118::BtnAnimation, Ref<Object>(button));
    }

    Routine BtnAnimation(Ref<Object> button) {
        if (!button) co_return;
        KillTweens(*button);
        button->SetScale(1);
        kit::Scale(*button, 0.95f, 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        if (button) kit::Scale(*button, 1, 0.1f, Ease::OutSine);
    }
};
WIMBLY_COMPONENT(Stage118);

}  // namespace wimbly
