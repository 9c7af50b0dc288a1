#pragma once

#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

class Canvas;

// Sends the back key to the topmost screen shown, or closes the full-page cross-promotion ad.
class AndroidBackBtn : public Component {
public:
    // Follows the cross-promotion ad's opening and closing.
    void Init();
    void Update() override;

    Ref<Canvas> nowCanvas;
    bool isCrossOpen = false;
};

// Hides its listed objects when it is made; templates carry it.
class TempCanvasManager : public Component {
public:
    void Bind(Binder& b) override;
    void Awake() override;
    std::vector<Ref<Object>> disableObjs;
};

// Fills its image up to full, at twice the frame time a frame, once Fill() is called.
class ImageFiller : public Component {
public:
    void Start() override;
    void Update() override;
    void Fill() { startFill = true; }

    Ref<Image> img;
    bool startFill = false;
};

// Hides its object's group at once while `other` shows, and brings it back once the other has
// faded away, so that two things sharing one place are never read over each other: the level
// caption gives way to the wrong answer's label. The object needs a group alpha; the return takes
// `seconds`.
class GivesWay : public Component {
public:
    void Bind(Binder& b) override;
    void LateUpdate() override;

    Ref<Object> other;
    float seconds = 0.15f;
};

}  // namespace wimbly
