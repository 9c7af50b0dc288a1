#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Math.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace wimbly {

class Object;
class Text;
class World;
struct PointerEvent;

// The mechanics that the stages outside the play order share, so that a stage holds only what is
// its own. Positions are in canvas units of the play screen (2272 high); pointer positions and
// movements are screen pixels. The members that need the stage itself (polls, the delayed pass,
// the accelerometer) are on BaseStage.
namespace kit {

// ---- Tweens. Linear unless an ease is named, as stage motion is told. ----

// The anchored position of X's rectangle, or one coordinate of it.
Tween Move(Object& target, Vec2 anchored, float seconds, Ease ease = Ease::Linear);
Tween MoveX(Object& target, float x, float seconds, Ease ease = Ease::Linear);
Tween MoveY(Object& target, float y, float seconds, Ease ease = Ease::Linear);
// The local position.
Tween MoveLocal(Object& target, Vec2 local, float seconds, Ease ease = Ease::Linear);
Tween Scale(Object& target, float scale, float seconds, Ease ease = Ease::Linear);
Tween Scale(Object& target, Vec3 scale, float seconds, Ease ease = Ease::Linear);
// A turn by `degrees` about the pivot, counted from the rotation when the tween starts (after
// its delay); negative is clockwise.
Tween Turn(Object& target, float degrees, float seconds, Ease ease = Ease::Linear);
// The alpha of the target's image or text.
Tween Fade(Object& target, float alpha, float seconds, Ease ease = Ease::Linear);
// The alpha of the target's text and of every text under it.
Tween FadeTexts(Object& target, float alpha, float seconds, Ease ease = Ease::Linear);
// The alpha of the target's canvas group, so that a picture of several parts fades as one, from
// the group's alpha at the call; nothing happens to a target without a group.
Tween FadeGroup(Object& target, float alpha, float seconds, Ease ease = Ease::Linear);
Tween Fill(Object& target, float amount, float seconds, Ease ease = Ease::Linear);

// ---- Saved start positions ----

// Where an object starts, in the zero-sentinel form unless a stage records it otherwise.
struct StartPosition {
    Vec2 value{0};

    // The zero-sentinel form, for PrepareView: the first call records the object's anchored
    // position, later ones put the object back there. An object that starts at exactly (0, 0)
    // is recorded anew every time, which never moves it.
    void Prepare(Object& object);
    // The snapshot form: records the current anchored position without moving the object.
    void Record(Object& object);
    void PutBack(Object& object) const;
    Tween TweenBack(Object& object, float seconds = 0.1f, Ease ease = Ease::Linear) const;
};

// The flag form, for PrepareView: the first call (while `isInit` is false) records every
// object's anchored position; every call, the first included, then puts them all back.
void PrepareStartPositions(bool& isInit,
                           std::initializer_list<std::pair<StartPosition*, Object*>> positions);

// ---- Canvas drag and canvas point ----

// Canvas units per screen pixel: the play screen's 2272 units over the screen's height.
float CanvasUnitsPerPixel();

enum class Axes { X, Y, Both };

struct DragRule {
    Axes axes = Axes::Both;
    // The drag does nothing while the object's scale is not exactly 1 (a tap bounce is playing).
    bool scaleGuard = false;
    // Limits of the moved coordinates, applied after the move.
    std::optional<std::pair<float, float>> clampX, clampY;
};

// Moves `target`'s anchored position by the event's movement since the last drag event, in
// canvas units, on the rule's axes. False when the scale guard held it.
bool CanvasDrag(Object& target, const PointerEvent& event, const DragRule& rule = {});
// The screen point as a point of the play screen's canvas; (0, 0) when there is none.
Vec2 CanvasPoint(Vec2 screenPoint);
// Canvas-point follow: puts `target`'s anchored position on the canvas point of the pointer.
void FollowPointer(Object& target, const PointerEvent& event);

// ---- Zone tests ----

// Canvas overlap: the rectangles, centred on their anchored positions and sized by their
// rectangles (scales ignored), overlap or touch.
bool CanvasOverlap(const Object& zone, const Object& object);
// World overlap: the same on world positions, each half-size taken as size x 0.5 x `factor`.
bool WorldOverlap(const Object& zone, const Object& object, float factor);
// Screen-point test: the zone's rectangle, as the main camera shows it, holds the screen point.
bool ContainsScreenPoint(const Object& zone, Vec2 screenPoint);
// The same for an object's world position, projected to the screen by the main camera.
bool ContainsObject(const Object& zone, const Object& object);
// Half-open point test: the zone, centred on its local position, holds the local point; its
// right and top edges are outside.
bool HalfOpenContains(const Object& zone, Vec2 localPoint);
// Edge test: an anchored x at or beyond 0.4 of the main camera's pixel width either way.
bool AtEdge(float anchoredX);

// ---- Accelerometer ----

// The low-pass filter of the sideways tilt: f = 0.1 x + 0.9 f, fed every frame from the stage's
// first frame, whatever its state.
struct SidewaysTilt {
    static constexpr float AccelLowPass = 0.1f;
    float filtered = 0;

    void Feed(float x) { filtered = AccelLowPass * x + (1 - AccelLowPass) * filtered; }
    // Past the threshold to the left, the rectangle's anchored x follows the tilt; back past it,
    // the rectangle stays where it was. True when it moved.
    bool Drive(Object& moved, float threshold) const;
};

// ---- Language ----

// Whether the current language code contains `part` ("zh-TW", "en", "zh"), as layouts that
// depend on the language test it.
bool LanguageContains(std::string_view part);

// ---- Explanation ----

// The explain fade-in: the text's alpha to 1, in 0.3 s with a sine ease in and out unless told.
void FadeInExplain(const Ref<Text>& explain, float seconds = 0.3f, Ease ease = Ease::InOutSine);

// ---- Alert text ----

// The hint that a stage flashes after a try that fell short ("Shake harder!"): its tweens
// stopped, the text fades in from nothing in 0.5 s, stays 4.5 s and fades out in 0.1 s, with a
// sine ease in. For a routine of the stage to await, so that it stops with the stage.
Routine ShowAlert(Ref<Text> alert);

// ---- Press bounce ----

// A pressed object's bounce: its tweens stopped and its scale put back to 1, it shrinks to 0.9 in
// 0.1 s and grows back in `back` seconds, sine eased; a routine of the stage awaits it.
Routine PressBounce(Ref<Object> target, float back);

}  // namespace kit
}  // namespace wimbly
