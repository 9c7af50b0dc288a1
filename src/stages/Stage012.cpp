#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/Bedroom.h"

namespace wimbly {

// The puzzle:
//   question  "Wake him up!"
//   tempting  tap the sleeper, or the alarm clock beside him: any press but on the window is
//             wrong.
//   trick     the sun does it: two fingers spread on the curtains open them and let it in.
//   clue      "Let the morning in."
//   solution  "Spread the curtains apart with two fingers: the sunlight wakes him."
//
// The spread is the summed travel of the first two fingers pressed on the window from where
// each came down, in screen pixels; two fingers moved the same way count as well. Past 30 the
// curtains draw back and the room lightens; past PassValue the sleeper wakes.
class Stage012 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    // Told apart by its name, "Touch Panel", like the rest of the room.
    WIMBLY_FIELD(Ref<Object>, TouchPanel);
    WIMBLY_FIELD(Ref<Object>, Window1Image);
    WIMBLY_FIELD(Ref<Object>, Window2Image);
    WIMBLY_FIELD(Ref<Object>, BlackPanel);
    WIMBLY_FIELD(Ref<Object>, RoseImage);
    WIMBLY_FIELD(Ref<Object>, Bed2Image);
    WIMBLY_FIELD(Ref<Object>, ZText1);
    WIMBLY_FIELD(Ref<Object>, ZText2);
    WIMBLY_FIELD(Ref<Object>, ZText3);
    Ref<Image> blackImg, W1Img, W2Img;

    bool isPassStage = false;
    bedroom::FingerSpread spread;
    int PassValue = 250;

    void PrepareView() override {
        blackImg = Ref<Image>(BlackPanel->Get<Image>());
        W1Img = Ref<Image>(Window1Image->Get<Image>());
        W2Img = Ref<Image>(Window2Image->Get<Image>());
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage012::Sleep);
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    // The stage object's own handlers: every press, drag and release that no child takes.
    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& event) {
        if (isPassStage) return;
        const Object* under = event.hovered.Get();
        if (!under || under->Name() != "Touch Panel") {
            AnswerWrong(event);
            return;
        }
        if (InEditor()) PassStage();
        spread.Press(event.pointerId);
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent&) {
        if (isPassStage) return;
        const float s = spread.Travel(GetWorld());
        if (s <= 30) return;
        const float p = float(PassValue);
        SetWindowFill(1 - ((s - 30) * 0.5f) / (p - 30));
        blackImg->SetAlpha((p - s) * 0.4f / (p - 30));
        if (s > p) PassStage();
    }

    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& event) {
        if (isPassStage) return;
        if (!spread.Holds(event.pointerId)) return;
        spread.LetGo();
        SetWindowFill(1);
        blackImg->SetAlpha(0.4f);
    }

    void PassStage() {
        isPassStage = true;
        for (Object* z : {ZText1.Get(), ZText2.Get(), ZText3.Get()}) z->SetActive(false);
        blackImg->SetAlpha(0);
        SetWindowFill(0.5f);
        Bed2Image->SetActive(false);
        StartRoutine(&Stage012::PassAnimation);
    }

    void DisableTouchEvents() { isPassStage = true; }

private:
    void SetWindowFill(float amount) {
        W1Img->SetFillAmount(amount);
        W2Img->SetFillAmount(amount);
    }

    Routine Sleep() { co_await bedroom::Snore(ZText1, ZText2, ZText3); }

    // He sits up, drops to the floor and hops for joy.
    Routine PassAnimation() {
        Object& rose = *RoseImage;
        kit::Turn(rose, -90, 0.2f);
        kit::MoveY(rose, -840, 0.2f);
        co_await Seconds(0.2f);
        kit::MoveY(rose, -820, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -860, 0.1f);
        co_await Seconds(0.2f);
        kit::MoveY(rose, -820, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -860, 0.1f);
        co_await Seconds(0.1f);
        co_await Seconds(1);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage012);

}  // namespace wimbly
