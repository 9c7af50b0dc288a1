#include <algorithm>
#include <utility>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Close the ad!" A prize pop-up covers the cat picture, and it shows no close button: its big
// Claim button only bounces, and nothing is wrong here. The pop-up is wider than the screen, and
// its × sits in its top right corner, just past the right edge. Slid to the left (by 220 at
// most), the window brings the × into view, and a release on it closes the ad: the message
// shows, and two seconds later the window is gone and the stage passes.
// Clue: the pop-up is bigger than the screen. Solution: slide it left, tap its ×.
class Stage026 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_windowGroup);
    WIMBLY_FIELD(Ref<Image>, m_windowImage);
    WIMBLY_FIELD(Ref<Image>, m_windowBGImage);
    WIMBLY_FIELD(Ref<Image>, m_windowFrameImage);
    WIMBLY_FIELD(Ref<Text>, m_alertText);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    bool m_isStagePass = false;

    // The window's place and the parts shown are not put back: a stage is made anew for a play.
    void PrepareView() override { m_isStagePass = false; }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnDragWindow)(PointerEvent& event) {
        if (m_isStagePass) return;
        if (Object* window = event.dragged.Get())
            kit::CanvasDrag(*window, event, {.axes = kit::Axes::X, .clampX = kLimits});
    }

    WIMBLY_HANDLER(OnDragEndWindow)(PointerEvent& event) {
        if (m_isStagePass) return;
        if (Object* window = event.dragged.Get()) Clamp(*window);
    }

    // Every release on the × starts the closing again from its beginning.
    WIMBLY_HANDLER(OnTouchClosePanelPointerUp)() {
        m_isStagePass = true;
        RestartRoutine(&Stage026::DelayPass);
    }

private:
    static constexpr std::pair<float, float> kLimits{-220, 220};

    static void Clamp(Object& window) {
        const Vec2 at = window.AnchoredPosition();
        window.SetAnchoredPosition({std::clamp(at.x, kLimits.first, kLimits.second), at.y});
    }

    Routine DelayPass() {
        co_await Seconds(0.3f);
        m_windowImage->GetObject().SetActive(false);
        m_windowBGImage->GetObject().SetActive(false);
        m_alertText->GetObject().SetActive(true);
        co_await Seconds(2);
        m_alertText->GetObject().SetActive(false);
        m_windowGroup->SetActive(false);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage026);

}  // namespace wimbly
