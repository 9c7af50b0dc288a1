/*
 * Zooms and pans by working on two objects: the scale goes on a pivot, and panning moves the
 * content that hangs under it. Each frame Update follows the first finger, counts taps, then pans
 * or resets, and leaves pinches to checkForMultiTouch. Update returns early when the pivot is
 * gone, and the methods it calls count on that, using the pivot without a test of their own.
 */
#include "stages/components/PinchToZoom.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "stages/components/Lookup.h"

namespace wimbly {

Vec3 PinchToZoom::prevPos{0};

namespace {

bool Ends(const Touch& touch) {
    return touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled;
}

}  // namespace

void PinchToZoom::Bind(Binder& b) {
    b.Field("scale_factor", scale_factor);
    b.Field("MAXSCALE", MAXSCALE);
    b.Field("MIN_SCALE", MIN_SCALE);
}

void PinchToZoom::Start() {
    Object& object = GetObject();
    Object& pivot = GetWorld().Create("ParentObject", object.Parent());
    const Vec3 position = object.WorldPosition();
    // The pivot starts at the mirrored place: an object at (2, 1, 5) gets a pivot at (-2, -1, 5).
    // ResetZoom computes the same point again from originalPos.
    pivot.SetWorldPosition(Vec3(-position.x, -position.y, position.z));
    object.SetParent(&pivot, true);
    parentObject = &pivot;
    ScreenSize = CameraOf(object).ScreenToWorld(kScreenSize);
    // Read after the object has moved under the pivot, so that a reset returns it to where it
    // stands in that arrangement.
    originalPos = object.WorldPosition();
    isMousePressed = false;
}

void PinchToZoom::Update() {
    Object* pivot = parentObject.Get();
    if (!pivot) return;
    const Input& input = GetWorld().GetInput();
    bool released = false;
    if (const Touch* primary = input.FindTouch(0)) {
        if (primary->phase == Touch::Phase::Began) isMousePressed = true;
        if (Ends(*primary)) {
            isMousePressed = false;
            released = true;
        }
    }
    // Called on every frame, ahead of the pan's early return, because it has to see the end of
    // each press as well as its start.
    const int taps = TapCount();
    const Vec3 scale = pivot->Scale();

    if (isMousePressed && !released && input.TouchCount() == 1 &&
        input.GetTouch(0).phase == Touch::Phase::Moved &&
        (scale.x > MIN_SCALE || scale.y > MIN_SCALE)) {
        // A tenth of the pixels moved becomes world units: 20 pixels pan by 2, before Limited
        // holds the result to the room there is.
        const Vec2 move = 0.1f * input.GetTouch(0).deltaPosition;
        GetObject().SetWorldPosition(Limited(GetObject().WorldPosition() + Vec3(move, 0)));
        checkForMultiTouch();
        return;
    }
    if (input.TouchCount() == 1 && input.GetTouch(0).phase == Touch::Phase::Began && taps == 2)
        ResetZoom();
    checkForMultiTouch();
}

void PinchToZoom::checkForMultiTouch() {
    const Input& input = GetWorld().GetInput();
    if (input.TouchCount() != 2) return;
    Object* pivot = parentObject.Get();
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    if (a.phase == Touch::Phase::Moved && b.phase == Touch::Phase::Moved) {
        midPoint = CameraOf(GetObject()).ScreenToWorld((a.position + b.position) / 2.f);
        curDist = a.position - b.position;
        // Taking off each finger's last movement gives the distance one frame ago. With a at 100
        // after moving +10 and b at 300 after moving -10, it was 220 and is now 200, so the zoom
        // shrinks.
        prevDist = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        const float now = glm::length(curDist), before = glm::length(prevDist);
        const Vec3 scale = pivot->Scale();
        const Vec3 centre(midPoint, pivot->WorldPosition().z);
        // The step is the same however far the fingers moved, and its result is cut at the limit:
        // with the default values 5.98 + 0.07 becomes 6, not 6.05.
        if (now > before && scale.x < MAXSCALE && scale.y < MAXSCALE) {
            scaleFromPosition(Vec3(std::min(scale.x + scale_factor, MAXSCALE),
                                   std::min(scale.y + scale_factor, MAXSCALE), 1),
                              centre);
        } else if (now < before && scale.x > MIN_SCALE && scale.y > MIN_SCALE) {
            scaleFromPosition(Vec3(std::max(scale.x - scale_factor, MIN_SCALE),
                                   std::max(scale.y - scale_factor, MIN_SCALE), 1),
                              centre);
        }
    } else if (Ends(a) || Ends(b)) {
        // When a pinch ends, a scale below 1 on either axis resets everything. Otherwise the
        // content is pulled back into its panning room, since zooming about the fingers may have
        // carried it outside.
        const Vec3 scale = pivot->Scale();
        if (scale.x < 1 || scale.y < 1) {
            ResetZoom();
        } else {
            GetObject().SetWorldPosition(Limited(GetObject().WorldPosition()));
        }
    }
}

void PinchToZoom::scaleFromPosition(Vec3 scale, Vec3 fromPos) {
    Object* pivot = parentObject.Get();
    if (fromPos != prevPos) {
        // The pivot goes under the fingers while the content stays where it is on the screen.
        const Vec3 content = GetObject().WorldPosition();
        // Moving the pivot carries its child along, which is why the content's position is read
        // before and written back after. The scaling below then spreads from the new point.
        pivot->SetWorldPosition(fromPos);
        GetObject().SetWorldPosition(content);
    }
    pivot->SetScale(scale);
    prevPos = fromPos;
}

// The object comes last, because changing the pivot's scale or position also shifts the child's
// world position.
void PinchToZoom::ResetZoom() {
    Object* pivot = parentObject.Get();
    pivot->SetScale(Vec3(1));
    pivot->SetWorldPosition(Vec3(-originalPos.x, -originalPos.y, originalPos.z));
    GetObject().SetWorldPosition(originalPos);
}

Vec3 PinchToZoom::Limited(Vec3 position) const {
    const Vec3 scale = parentObject->Scale();
    // Below the true size there is no room to pan at all.
    const float w = std::max(0.f, ScreenSize.x * (scale.x - 1));
    // With ScreenSize.y at 5 and a scale of 3 the room is -10 to 10. A scale of 0.8 would give -1,
    // and std::clamp needs its lower bound not to exceed the upper, hence the floor of 0.
    const float h = std::max(0.f, ScreenSize.y * (scale.y - 1));
    return Vec3(std::clamp(position.x, -w, w), std::clamp(position.y, -h, h), position.z);
}

int PinchToZoom::TapCount() {
    const Input& input = GetWorld().GetInput();
    const double now = GetWorld().GameTime();
    if (input.TouchCount() != 1) return 0;
    const Touch& touch = input.GetTouch(0);
    if (touch.phase == Touch::Phase::Began) {
        // The gap runs from the end of the last tap to this press: down at 0, up at 0.1 and down
        // again at 0.25 leaves 0.15 seconds, so the count becomes 2 if the places are close
        // enough.
        const bool follows = lastTapEnd_ >= 0 && now - lastTapEnd_ <= kDoubleTapSeconds &&
                             glm::length(touch.position - lastTapAt_) <= kDoubleTapPixels;
        tapCount_ = follows ? tapCount_ + 1 : 1;
        pressTime_ = now;
        lastTapAt_ = touch.position;
    } else if (Ends(touch)) {
        // Only a short press that stayed put counts as a tap.
        const bool tap = pressTime_ >= 0 && now - pressTime_ <= kDoubleTapSeconds &&
                         glm::length(touch.position - lastTapAt_) <= kDoubleTapPixels;
        // -1 means that no tap came before, so the press after a long or wandering one starts
        // again at 1.
        lastTapEnd_ = tap ? now : -1;
        if (!tap) tapCount_ = 0;
        pressTime_ = -1;
    }
    return tapCount_;
}

WIMBLY_COMPONENT(PinchToZoom);

}  // namespace wimbly
