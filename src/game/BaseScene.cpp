#include "game/BaseScene.h"

#include "engine/Object.h"

namespace wimbly {

bool BaseScene::IsViewActive() const {
    return m_canvas && m_canvas->ActiveInHierarchy();
}

void BaseScene::SetViewActive(bool active) {
    Object* canvas = m_canvas.Get();
    // The canvas's own switch, not its state in the hierarchy: while the game scene is still
    // waking, a shown canvas is not yet active in the hierarchy, and a hide must still undo the
    // show.
    if (!canvas || canvas->ActiveSelf() == active) return;
    canvas->SetActive(active);
    if (active) {
        OnViewEnable();
    } else {
        OnViewDisable();
    }
}

}  // namespace wimbly
