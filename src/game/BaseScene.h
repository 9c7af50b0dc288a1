#pragma once

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

// The base of every screen. A screen's template is "Prefabs/Scenes/" + its class name; directly
// under the template's root lie the canvas object (`m_canvas`) and the object that carries the
// screen. Showing and hiding switch only the canvas, so a hidden screen's per-frame steps and
// routines go on.
class BaseScene : public Component {
public:
    void Bind(Binder& b) override { b.Field("m_canvas", m_canvas); }

    // Shows or hides the canvas and tells the screen; a repeated show or hide does nothing.
    void SetViewActive(bool active);
    void SetKeepInScene(bool keepInScene) { keepInScene_ = keepInScene; }
    bool IsKeepInscene() const { return keepInScene_; }
    bool IsViewActive() const;

    virtual void OnViewDisable() {}
    virtual void OnViewEnable() {}
    virtual void OnBackBtnClick() {}

    Ref<Object> m_canvas;

private:
    bool keepInScene_ = false;
};

}  // namespace wimbly
