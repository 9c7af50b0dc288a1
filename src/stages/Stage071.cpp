#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Put the elephant in the car." The boot is shut, and an elephant dropped on the shut car is
// wrong. The boot lid is heavy and falls open when the car is upside down: held that way (y of
// 0.6 or more; it shuts again at 0.5), the lid hangs open and the lights blink, and the elephant
// dragged into the boot squeezes in and passes three seconds later.
// Clue: the lid is heavy; let it fall open. Solution: upside down, then drag the elephant in.
class Stage071 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_elephantImage);
    WIMBLY_FIELD(Ref<Image>, m_carOpenImage);
    WIMBLY_FIELD(Ref<Image>, m_carCloseImage);
    WIMBLY_FIELD(Ref<Image>, m_leftLightImage);
    WIMBLY_FIELD(Ref<Image>, m_rightLightImage);
    WIMBLY_FIELD(Ref<Object>, m_passZonePanel);
    // The boot is drawn open.
    bool m_isLandscape = false;
    bool m_isPass = false;
    // A wrong drop happened less than 0.3 s ago.
    bool m_isAnswrong = false;
    Vec3 m_elephantImageLocalPosition{0};

    void PrepareView() override {
        m_isLandscape = m_isPass = m_isAnswrong = false;
        m_elephantImageLocalPosition = m_elephantImage->GetObject().LocalPosition();
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage071::DetectDirection);
        RestartRoutine(&Stage071::LightAnimation);
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& event) {
        if (m_isPass || m_isAnswrong) return;
        Object* dragged = event.dragged.Get();
        if (!dragged) return;
        kit::FollowPointer(*dragged, event);
        if (m_isLandscape && kit::CanvasOverlap(*m_passZonePanel, *dragged)) {
            m_isPass = true;
            StopRoutine(&Stage071::DetectDirection);
            StartRoutine(&Stage071::PassAnimation);
        }
    }

    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& event) {
        if (m_isPass) return;
        // The object that took the press gets its release.
        Object* released = event.pressed ? event.pressed.Get() : event.dragged.Get();
        if (!released) return;
        if (kit::CanvasOverlap(*m_passZonePanel, *released) && !m_isLandscape) {
            m_isAnswrong = true;
            AnswerWrong();
            StartRoutine(&Stage071::DelayWrongAnimation);
        }
        if (released->Name().find("Elephant Image") != std::string::npos)
            released->SetLocalPosition(m_elephantImageLocalPosition);
    }

private:
    void ShowCar(bool open) {
        m_carOpenImage->GetObject().SetActive(open);
        m_carCloseImage->GetObject().SetActive(!open);
    }
    void ShowLights(bool shown) {
        m_leftLightImage->GetObject().SetActive(shown);
        m_rightLightImage->GetObject().SetActive(shown);
    }

    // The lid falls open from y 0.6 and shuts again at 0.5.
    Routine DetectDirection() {
        return Poll([this] {
            const float y = Acceleration().y;
            if (y >= 0.6f) {
                m_isLandscape = true;
                ShowCar(true);
            } else if (y <= 0.5f) {
                m_isLandscape = false;
                ShowCar(false);
            }
        });
    }

    // The lights blink while the boot is open, and stay lit once it shuts.
    Routine LightAnimation() {
        for (;;) {
            if (m_isLandscape) {
                ShowLights(false);
                co_await Seconds(0.1f);
                ShowLights(true);
                co_await Seconds(0.1f);
            }
            co_await EndOfFrame();
        }
    }

    // Up over the car, a wobble, and the elephant squeezes into the boot.
    Routine PassAnimation() {
        Object& elephant = m_elephantImage->GetObject();
        kit::MoveLocal(elephant, Vec2(0, 740), 0.1f, Ease::OutSine);
        co_await Seconds(0.6f);
        static constexpr struct {
            float scale, hold;
        } kWobble[] = {{0.6f, 0.1f}, {0.8f, 0.1f}, {0.4f, 0.1f}, {0.5f, 0.6f}};
        for (const auto& step : kWobble) {
            kit::Scale(elephant, step.scale, 0.1f, Ease::OutSine);
            co_await Seconds(step.hold);
        }
        kit::Scale(elephant, 0, 0.5f, Ease::OutSine);
        kit::MoveLocal(elephant, Vec2(0, 344), 0.5f, Ease::OutSine);
        co_await Seconds(0.5f);
        elephant.SetActive(false);
        co_await Seconds(1);
        AnswerRight();
    }

    Routine DelayWrongAnimation() {
        co_await Seconds(0.3f);
        m_isAnswrong = false;
    }
};
WIMBLY_COMPONENT(Stage071);

}  // namespace wimbly
