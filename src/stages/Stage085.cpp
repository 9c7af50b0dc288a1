#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Take away 8 matches to leave just 2 squares", under it the rule "No match may be
//             left over, and the two squares may share none." The board is a grid of three by
//             three squares, 24 matches.
//   tempting  two small squares, which would need 16 matches taken; or the 8 middle matches,
//             which leaves 4 squares, one in each corner.
//   trick     the squares need not be the same size: a big square round the edge and the small
//             one in the middle. The 8 matches that join the middle square to the frame go. Of
//             every way to take 8 of the 24, this is the only one that leaves exactly 2 squares,
//             no spare match and no match shared (the frame with a 2 x 2 corner square in it
//             would share four).
//   clue      "Nobody said the squares had to be the same size."
//   solution  the frame and the middle square stay; the 8 spokes between them are gone.
// The 8 right matches are the ones to take away; submit passes when exactly they are gone.

// One matchstick of the grid, marked in the template as one to take away or one to keep. The
// stage goes by the two lists it is given, not by the mark.
class Stage085Match : public Component {
public:
    WIMBLY_FIELD(bool, IsRightMatch) = false;
};
WIMBLY_COMPONENT(Stage085Match);

class Stage085 : public BaseStage {
public:
    static constexpr int kToTake = 8;

    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(std::vector<Ref<Stage085Match>>, RightMatch);
    WIMBLY_FIELD(std::vector<Ref<Stage085Match>>, WrongMatch);
    WIMBLY_FIELD(Ref<Object>, MatchLeftText);
    WIMBLY_FIELD(Ref<Object>, RoundBtnImage);
    WIMBLY_FIELD(Ref<Object>, CapsuleBtnImage);
    bool isShowBtnAnimation = false;

    // The matches, the count and the submit button start as the template lays them out.
    void PrepareView() override { ExplainText->SetActive(false); }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        RoundBtnImage->SetActive(false);
        CapsuleBtnImage->SetActive(false);
        ExplainText->SetActive(true);
    }

    // A tap takes a match away or puts it back; no more than eight can be away at once.
    WIMBLY_HANDLER(OnPointerDownMatchGroup)(PointerEvent& eventData) {
        Object* hit = eventData.pressHit.Get();
        Object* match = hit ? hit->Parent() : nullptr;
        Image* picture = match ? match->Get<Image>() : nullptr;
        if (!picture) return;
        if (IsRemoved(*picture))
            picture->SetColor(palette::white);
        else if (RemoveMatchCount() <= kToTake - 1)
            picture->SetColor(palette::clear);
        const int removed = RemoveMatchCount();
        if (removed < kToTake) {
            ShowLeft(kToTake - removed);
            SetSubmitReady(false);
            StopPulse();
            return;
        }
        MatchLeftText->SetActive(false);
        SetSubmitReady(true);
        if (isShowBtnAnimation) return;
        isShowBtnAnimation = true;
        StartRoutine(&Stage085::BtnAnimation);
    }

    WIMBLY_HANDLER(OnPointerDownRoundBtnImage)(PointerEvent&) {
        ShowAllMatch();
        ShowLeft(kToTake);
        SetSubmitReady(false);
        StopPulse();
    }

    WIMBLY_HANDLER(OnPointerDownCapsuleBtnImage)(PointerEvent&) {
        if (IsPassStage()) {
            AnswerRight();
        } else {
            AnswerWrong();
            // A delayed call of the stage's own: leaving during the second puts nothing back on
            // a board that is gone, nor on the next stage's.
            Delay(1, [this] {
                ShowAllMatch();
                ShowLeft(kToTake);
                SetSubmitReady(false);
            });
        }
        StopPulse();
    }

    int RemoveMatchCount() const {
        int removed = 0;
        for (const auto* list : {&RightMatch, &WrongMatch}) {
            for (const auto& match : *list) removed += IsRemoved(Picture(*match));
        }
        return removed;
    }

    void ShowAllMatch() {
        for (const auto* list : {&RightMatch, &WrongMatch}) {
            for (const auto& match : *list) Picture(*match).SetColor(palette::white);
        }
    }

    // Right when every match to take is gone and every other one is still there.
    bool IsPassStage() const {
        for (const auto& match : RightMatch) {
            if (!IsRemoved(Picture(*match))) return false;
        }
        for (const auto& match : WrongMatch) {
            if (IsRemoved(Picture(*match))) return false;
        }
        return true;
    }

private:
    static Image& Picture(const Stage085Match& match) { return *match.GetObject().Get<Image>(); }
    static bool IsRemoved(const Image& picture) { return picture.GetColor() != palette::white; }

    void ShowLeft(int left) {
        MatchLeftText->SetActive(true);
        MatchLeftText->Get<Text>()->SetText(std::to_string(left));
    }

    // Greyed, the button and its label are dark and the button takes no touch; ready, both are
    // white and it takes touches again.
    void SetSubmitReady(bool ready) {
        const Color look = ready ? palette::white : Color::Bytes(0x44, 0x44, 0x44);
        auto* image = CapsuleBtnImage->Get<Image>();
        image->SetColor(look);
        image->SetRaycastTarget(ready);
        if (Object* label = CapsuleBtnImage->Child(0)) {
            if (auto* text = label->Get<Text>()) text->SetColor(look);
        }
    }

    void StopPulse() {
        isShowBtnAnimation = false;
        StopRoutine(&Stage085::BtnAnimation);
    }

    // The ready submit button beats twice every couple of seconds.
    Routine BtnAnimation() {
        Object& button = *CapsuleBtnImage;
        KillTweens(button);
        button.SetScale(1);
        while (isShowBtnAnimation) {
            kit::Scale(button, 1.2f, 0.1f, Ease::InOutSine);
            co_await Seconds(0.1f);
            kit::Scale(button, 1, 0.1f, Ease::InOutSine);
            co_await Seconds(0.1f);
            kit::Scale(button, 1.2f, 0.1f, Ease::InOutSine);
            co_await Seconds(0.1f);
            kit::Scale(button, 1, 0.1f, Ease::InOutSine);
            co_await Seconds(2);
        }
    }
};
WIMBLY_COMPONENT(Stage085);

}  // namespace wimbly
