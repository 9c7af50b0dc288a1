#include "game/BaseScene.h"

#include "engine/Object.h"

namespace wimbly {

bool BaseScene::IsViewActive() const {
    return m_canvas && m_canvas->ActiveInHierarchy();
}

void BaseScene::SetViewActive(bool active) {
    Object* canvas = m_canvas.Get();
    if (!canvas || canvas->ActiveInHierarchy() == active) return;
    canvas->SetActive(active);
    if (active) {
        OnViewEnable();
    } else {
        OnViewDisable();
    }
}

}  // namespace wimbly
