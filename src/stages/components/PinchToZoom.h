#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

// Zooms its object with two fingers and pans it with one, in world units. The object hangs under
// a pivot made at start ("ParentObject"), which moves under the fingers and takes the scale; a
// double tap, or letting go below the true size, puts everything back.
class PinchToZoom : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;

    // The scale step of each frame of pinching, and the limits.
    float scale_factor = 0.07f;
    float MAXSCALE = 6.0f;
    float MIN_SCALE = 0.6f;
    bool isMousePressed = false;
    Vec2 prevDist{0}, curDist{0}, midPoint{0};
    // The world point of the screen's top-right corner: how far a zoomed object may pan.
    Vec2 ScreenSize{0};
    Vec3 originalPos{0};
    Ref<Object> parentObject;
    // The last pivot point used, shared by every zoom.
    static Vec3 prevPos;

    // Seconds and screen pixels within which a second tap makes a double tap.
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kDoubleTapPixels = 100;

private:
    void checkForMultiTouch();
    void scaleFromPosition(Vec3 scale, Vec3 fromPos);
    void ResetZoom();
    // The object's world position kept within the panning room of the current zoom.
    Vec3 Limited(Vec3 position) const;
    // Counts the taps of a single finger, as a phone does.
    int TapCount();

    double lastTapEnd_ = -1;
    double pressTime_ = -1;
    Vec2 lastTapAt_{0};
    int tapCount_ = 0;
};

}  // namespace wimbly
