#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Keep the candy away from the ghost for 5 seconds!" The ghost stirs only while the candy is
// held, and then it flies at the candy up to 30 units a frame on each axis: faster than any
// straight run. Led round the whole night in big, quick circles it keeps cutting in behind and
// never gets within reach. Letting go puts both back and the count at "05"; a catch is wrong,
// and the two go back a second later.
class Stage111 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, CandyImage);
    WIMBLY_FIELD(Ref<Object>, GhostImage);
    WIMBLY_FIELD(Ref<Object>, ShowAlertText);
    WIMBLY_FIELD(Ref<Text>, TimeText);
    bool IsHoldCandy = false;
    bool isPassing = false;
    int PassTime = 5;
    Vec2 CandyPos{0}, GhostPos{0};
    Ref<Object> touchObj;
    float offsetX = 30, offsetY = 30;
    bool isCatch = false;

    static constexpr float kReach = 180;

    void PrepareView() override {
        IsHoldCandy = false;
        isPassing = false;
        CandyPos = CandyImage->AnchoredPosition();
        GhostPos = GhostImage->AnchoredPosition();
        ShowAlertText->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage111::GhostMove);
    }

    void EndStage() override {
        StopRoutine(&Stage111::GhostMove);
        BaseStage::EndStage();
    }

    WIMBLY_HANDLER(OnPointerDownImage)(PointerEvent& eventData) {
        if (isPassing || isCatch) return;
        Object* under = eventData.pressed.Get();
        if (!under) return;
        const bool candy = under->Name() == "Candy Panel";
        if (candy) {
            IsHoldCandy = true;
            CandyImage->SetAnchoredPosition(kit::CanvasPoint(eventData.position));
        }
        StopRoutine(&Stage111::ShowTouchObject);
        for (Object* item : {CandyImage.Get(), GhostImage.Get()}) {
            KillTweens(*item);
            item->SetScale(1);
        }
        touchObj = candy ? CandyImage : Ref<Object>(under);
        StartRoutine(&Stage111::ShowTouchObject);
    }

    WIMBLY_HANDLER(OnDrapCandyImage)(PointerEvent& eventData) {
        if (isPassing || isCatch) return;
        CandyImage->SetAnchoredPosition(kit::CanvasPoint(eventData.position));
        Checkborder(*CandyImage, -550, 550, 860, -700);
    }

    WIMBLY_HANDLER(OnPointerUpCandyImage)(PointerEvent&) {
        if (isPassing || isCatch) return;
        IsHoldCandy = false;
        ShowRestingTime();
        PutBack();
    }

    static void Checkborder(Object& candy, float left, float right, float top, float bottom) {
        Vec2 at = candy.AnchoredPosition();
        if (at.x < left) at.x = left;
        if (at.x > right) at.x = right;
        if (at.y > top) at.y = top;
        if (at.y < bottom) at.y = bottom;
        candy.SetAnchoredPosition(at);
    }

    // The count as it runs: whole seconds, a colon and hundredths ("4:37"), down to "0:00".
    static std::string CountText(float remaining) {
        const int a = remaining <= 0 ? 0 : int(remaining * 100);
        return fmt::format("{}:{:02}", a / 100, a % 100);
    }

private:
    // At rest the count shows the seconds to hold with two digits: "05".
    void ShowRestingTime() { TimeText->SetText(fmt::format("{:02}", PassTime)); }
    void PutBack() {
        CandyImage->SetAnchoredPosition(CandyPos);
        GhostImage->SetAnchoredPosition(GhostPos);
    }

    static float Step(float gap, float most) {
        if (gap > 0) return gap < most ? gap : most;
        if (gap < 0) return -gap < most ? gap : -most;
        return 0;
    }

    Routine GhostMove() {
        float t = 0;
        bool moved = false;
        while (!isPassing) {
            if (moved) {
                moved = false;
                const Vec2 candy = CandyImage->AnchoredPosition();
                if (glm::distance(candy, GhostImage->AnchoredPosition()) <= kReach) {
                    isCatch = true;
                    AnswerWrong(candy);
                    StartRoutine(&Stage111::ResetItems);
                }
            }
            if (!IsHoldCandy || isCatch) {
                t = 0;
                co_await NextFrame();
                continue;
            }
            t += GetWorld().DeltaTime();
            const float r = float(PassTime) - t;
            TimeText->SetText(CountText(r));
            if (r <= 0) {
                StartRoutine(&Stage111::ShowPass);
                co_return;
            }
            // The ghost steps per frame, so that it flies faster on a quicker screen.
            const Vec2 gap = CandyImage->AnchoredPosition() - GhostImage->AnchoredPosition();
            GhostImage->SetAnchoredPosition(GhostImage->AnchoredPosition() +
                                            Vec2(Step(gap.x, offsetX), Step(gap.y, offsetY)));
            moved = true;
            co_await NextFrame();
        }
    }

    Routine ShowTouchObject() {
        if (!touchObj) co_return;
        Object& item = *touchObj;
        kit::Scale(item, Vec3(1.2f, 1.2f, 0), 0.1f);
        co_await Seconds(0.1f);
        kit::Scale(item, Vec3(1, 1, 0), 0.1f);
        co_await Seconds(0.1f);
        co_await NextFrame();
    }

    Routine ShowPass() {
        isPassing = true;
        co_await Seconds(0.5f);
        AnswerRight();
    }

    Routine ResetItems() {
        ShowAlertText->SetActive(true);
        GhostImage->SetActive(false);
        TimeText->GetObject().SetActive(false);
        co_await Seconds(1);
        PutBack();
        ShowRestingTime();
        IsHoldCandy = false;
        isCatch = false;
        TimeText->GetObject().SetActive(true);
        ShowAlertText->SetActive(false);
        GhostImage->SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage111);

}  // namespace wimbly
