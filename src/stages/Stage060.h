#pragma once

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Catch seven mice running toward the cat. Only six ever run; the seventh sits on the question's
// text. Runs alternate, right to left (catchable) and back, every 1.3 s.
class Stage060 : public BaseStage {
public:
    Ref<Object> m_mouseGroup;
    Ref<Image> m_mouseImage, m_mouseOnTextImage, m_alertFrameImage;
    Ref<Text> m_explainText, m_counterText;
    bool m_isTextTouch = false, m_canTouch = false, m_isGamePass = false;
    bool m_isFromLeft = false;  // the run goes from x +1200 to -1200, the catchable way
    int m_totalCount = 7, m_mouseCount = 6;

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override;
    void ShowExplain() override;

    void OnMousePointerDown(PointerEvent& event);
    void OnTextPointerDown(PointerEvent& event);

    // Mice lower on the screen are nearer and bigger.
    static float GetScale(float posY) { return posY <= -234 ? 1.2f : posY <= 132 ? 0.75f : 0.5f; }

private:
    void Caught();
    Routine StartAnimation();
    Routine RandomMousePosition();
    Routine WrongAnimation();
};

}  // namespace wimbly
