#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"
#include "stages/Bedroom.h"

namespace wimbly {

// The puzzle:
//   question  "Wake him up gently."
//   tempting  tap him, or the alarm clock: any item tapped is wrong, and the room resets.
//   trick     open the curtains with two fingers, then touch nothing: the sun rises, and its
//             light creeps across the room until it reaches his face.
//   clue      "Gentle takes patience. Let the day come to him."
//   solution  "Spread the curtains with two fingers, then touch nothing: the sunlight creeps
//             across the room to his face."
//
// The spread is measured as in stage 012: the summed travel of the first two fingers on the
// window from where each came down, in screen pixels. Past PassValue the sun is up, the window
// turns deaf, and 8 s later the night lifts and a beam of sunlight sweeps over the bed.
class Stage063 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    // The darkness: 0, 6 and 7 lift at once when the light comes; 2 and 3 are the shades on
    // either side of the beam, drawn by their fill.
    WIMBLY_FIELD(Ref<Object>, BlackPanel0);
    WIMBLY_FIELD(Ref<Object>, BlackPanel2);
    WIMBLY_FIELD(Ref<Object>, BlackPanel3);
    WIMBLY_FIELD(Ref<Object>, BlackPanel6);
    WIMBLY_FIELD(Ref<Object>, BlackPanel7);
    WIMBLY_FIELD(Ref<Object>, RoseImage);
    WIMBLY_FIELD(Ref<Object>, Bed2Image);
    WIMBLY_FIELD(Ref<Object>, ZText1);
    WIMBLY_FIELD(Ref<Object>, ZText2);
    WIMBLY_FIELD(Ref<Object>, ZText3);
    WIMBLY_FIELD(Ref<Object>, Window1Image);
    WIMBLY_FIELD(Ref<Object>, Window2Image);

    bool isSunEnable = false;
    bool isPassing = false;
    bool isFailing = false;
    Ref<Image> W1Img, W2Img;
    bedroom::FingerSpread spread;
    int PassValue = 250;

    void PrepareView() override {
        isPassing = false;
        isSunEnable = false;
        ExplainText->SetActive(false);
        W1Img = Ref<Image>(Window1Image->Get<Image>());
        W2Img = Ref<Image>(Window2Image->Get<Image>());
        SetWindowFill(1);
        Img(*BlackPanel2).SetFillAmount(1);
        Img(*BlackPanel3).SetFillAmount(1);
        SetNightColour(Color::Bytes(0, 0, 0, 102));
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage063::UpdataLight);
        StartRoutine(&Stage063::Sleep);
    }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        ExplainText->SetActive(true);
    }

    WIMBLY_HANDLER(OnPointerDownTouchPanel)(PointerEvent& event) {
        if (isSunEnable || isFailing) return;
        spread.Press(event.pointerId);
    }

    WIMBLY_HANDLER(OnDragTouchPanel)(PointerEvent&) {
        if (isSunEnable || isFailing) return;
        const float s = spread.Travel(GetWorld());
        if (s <= 30) return;
        const float p = float(PassValue);
        SetWindowFill(1 - ((s - 30) * 0.5f) / (p - 30));
        if (s > p) isSunEnable = true;
    }

    WIMBLY_HANDLER(OnPointerUpTouchPanel)(PointerEvent& event) {
        if (isSunEnable || isFailing) return;
        if (!spread.Holds(event.pointerId)) return;
        spread.LetGo();
        SetWindowFill(1);
    }

    WIMBLY_HANDLER(OnPointerDownItems)(PointerEvent& event) {
        if (isPassing || isFailing) return;
        OnPointerDownStageItem(event);
        StartRoutine(&Stage063::DelelayToWrong, event);
    }

    void PassStage() {
        for (Object* hidden : {ZText1.Get(), ZText2.Get(), ZText3.Get(), Bed2Image.Get()})
            hidden->SetActive(false);
        StartRoutine(&Stage063::PassAnimation);
    }

private:
    static Image& Img(Object& object) { return *object.Get<Image>(); }

    void SetWindowFill(float amount) {
        W1Img->SetFillAmount(amount);
        W2Img->SetFillAmount(amount);
    }

    void SetNightColour(Color colour) {
        for (Object* panel : {BlackPanel0.Get(), BlackPanel6.Get(), BlackPanel7.Get()})
            Img(*panel).SetColor(colour);
    }

    // Whether the play screen would take a wrong answer now: not once the stage is over, and
    // not without lives.
    bool TakesWrongAnswer() const {
        const GameMgr* game = GM::GameMgr();
        return !IsGameOver() && !(game && game->Lives <= 0);
    }

    Routine Sleep() { co_await bedroom::Snore(ZText1, ZText2, ZText3); }

    // Once the sun is up: the curtains stay half open, and 8 s later the shadows lift and the
    // light sweeps toward his pillow, a thousandth of the room a frame.
    Routine UpdataLight() {
        while (!isSunEnable) co_await NextFrame();
        SetWindowFill(0.5f);
        co_await Seconds(8);
        Image& left = Img(*BlackPanel3);
        Image& right = Img(*BlackPanel2);
        right.SetFillAmount(0.25f);
        left.SetFillAmount(0.644f);
        SetNightColour(Color::Bytes(0, 0, 0, 0));
        for (;;) {
            left.SetFillAmount(left.FillAmount() - 0.001f);
            right.SetFillAmount(right.FillAmount() + 0.001f);
            if (left.FillAmount() <= 0.336f) break;
            co_await NextFrame();
        }
        isPassing = true;
        co_await NextFrame();
        PassStage();
        co_await NextFrame();
    }

    Routine DelelayToWrong(PointerEvent event) {
        isFailing = true;
        // A sun already up stops where it is.
        StopRoutine(&Stage063::UpdataLight);
        co_await Seconds(0.2f);
        // Refused for want of lives, the wrong answer would never call back, and the room would
        // stay deaf: it resets at once instead.
        if (!TakesWrongAnswer()) {
            if (!IsGameOver()) StartRoutine(&Stage063::ResetGame);
            co_return;
        }
        AnswerWrong(kit::CanvasPoint(event.position),
                    [this] { StartRoutine(&Stage063::ResetGame); });
    }

    // The room slides out to the left and back in from the right, dark and closed again.
    Routine ResetGame() {
        Object& view = *m_view;
        kit::MoveX(view, -2211, 0.25f, Ease::InSine);
        co_await Seconds(0.25f);
        for (Object* full : {BlackPanel2.Get(), BlackPanel3.Get()}) Img(*full).SetFillAmount(1);
        SetWindowFill(1);
        for (Object* night : {BlackPanel0.Get(), BlackPanel6.Get(), BlackPanel7.Get()})
            kit::Fade(*night, 0.4f, 0.125f);
        co_await Seconds(0.125f);
        view.SetLocalPosition(Vec2(1704, view.LocalPosition().y));
        kit::MoveX(view, 0, 0.125f, Ease::InSine);
        co_await Seconds(0.125f);
        isSunEnable = false;
        spread.LetGo();
        StartRoutine(&Stage063::UpdataLight);
        isFailing = false;
        co_await NextFrame();
    }

    // He gets up and hops beside the bed.
    Routine PassAnimation() {
        Object& rose = *RoseImage;
        kit::Turn(rose, -90, 0.1f);
        kit::Move(rose, {-202, -398}, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -378, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -418, 0.1f);
        co_await Seconds(0.2f);
        kit::MoveY(rose, -378, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -418, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -378, 0.1f);
        co_await Seconds(0.1f);
        kit::MoveY(rose, -398, 0.05f);
        co_await Seconds(0.05f);
        co_await Seconds(0.5f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage063);

}  // namespace wimbly
