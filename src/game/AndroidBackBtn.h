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

}  // namespace wimbly
