/*
 * Small helpers that stages call to move, fade, measure and test objects. The tween helpers pass
 * their arguments to an engine tween and set its ease; FadeGroup drives a canvas group through a
 * setter of its own. The only state kept lives in structs the caller owns: StartPosition has to be
 * filled by Prepare or Record before PutBack or TweenBack can return an object to its place, and
 * SidewaysTilt has to be fed before Drive. The zone tests differ in the space they compare in, so
 * points and objects must be given in that space.
 */
#include "game/StageKit.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"

namespace wimbly::kit {

Tween Move(Object& target, Vec2 anchored, float seconds, Ease ease) {
    return MoveAnchored(target, anchored, seconds).SetEase(ease);
}
Tween MoveX(Object& target, float x, float seconds, Ease ease) {
    return MoveAnchoredX(target, x, seconds).SetEase(ease);
}
Tween MoveY(Object& target, float y, float seconds, Ease ease) {
    return MoveAnchoredY(target, y, seconds).SetEase(ease);
}
Tween MoveLocal(Object& target, Vec2 local, float seconds, Ease ease) {
    // The depth is read at the call, so the tween ends at the z the target has now. The qualifier
    // names the engine's tween, not this function.
    return wimbly::MoveLocal(target, Vec3(local, target.LocalPosition().z), seconds).SetEase(ease);
}
Tween Scale(Object& target, float scale, float seconds, Ease ease) {
    return ScaleTo(target, scale, seconds).SetEase(ease);
}
Tween Scale(Object& target, Vec3 scale, float seconds, Ease ease) {
    return ScaleTo(target, scale, seconds).SetEase(ease);
}
Tween Turn(Object& target, float degrees, float seconds, Ease ease) {
    return RotateBy(target, degrees, seconds).SetEase(ease);
}
Tween Fade(Object& target, float alpha, float seconds, Ease ease) {
    return FadeTo(target, alpha, seconds).SetEase(ease);
}
Tween FadeTexts(Object& target, float alpha, float seconds, Ease ease) {
    // The qualifier is needed: with its default ease, this function would also accept these three
    // arguments.
    return wimbly::FadeTexts(target, alpha, seconds).SetEase(ease);
}
Tween FadeGroup(Object& target, float alpha, float seconds, Ease ease) {
    auto* group = target.Get<CanvasGroup>();
    if (!group) return {};
    // The setter runs on later frames, so it holds a handle and tests it at each step instead of
    // keeping the raw pointer.
    Ref<CanvasGroup> faded(group);
    return TweenValue(target, group->alpha, alpha, seconds,
                      [faded](float value) {
                          if (faded) faded->SetAlpha(value);
                      })
        .SetEase(ease);
}
Tween Fill(Object& target, float amount, float seconds, Ease ease) {
    return FillTo(target, amount, seconds).SetEase(ease);
}

// For example, an object first seen at (120, -40) and later dragged to (300, -40) goes back to
// (120, -40) on the next call.
void StartPosition::Prepare(Object& object) {
    if (value == Vec2(0)) {
        value = object.AnchoredPosition();
    } else {
        object.SetAnchoredPosition(value);
    }
}

void StartPosition::Record(Object& object) {
    value = object.AnchoredPosition();
}

void StartPosition::PutBack(Object& object) const {
    object.SetAnchoredPosition(value);
}

Tween StartPosition::TweenBack(Object& object, float seconds, Ease ease) const {
    return Move(object, value, seconds, ease);
}

// Pass the same entries on every call: one that first appears after the flag is set was never
// recorded and goes to its default (0, 0). The pointers are dereferenced untested, so none may be
// null.
void PrepareStartPositions(bool& isInit,
                           std::initializer_list<std::pair<StartPosition*, Object*>> positions) {
    if (!isInit) {
        isInit = true;
        for (auto [saved, object] : positions) saved->Record(*object);
    }
    for (auto [saved, object] : positions) saved->PutBack(*object);
}

float CanvasUnitsPerPixel() {
    // On a screen 1136 pixels high this gives 2, so a drag of 10 pixels moves an object by 20
    // units.
    return Canvas::kSize.y / kScreenSize.y;
}

bool CanvasDrag(Object& target, const PointerEvent& event, const DragRule& rule) {
    if (rule.scaleGuard && target.Scale() != Vec3(1)) return false;
    const Vec2 step = event.delta * CanvasUnitsPerPixel();
    Vec2 position = target.AnchoredPosition();
    if (rule.axes != Axes::Y) position.x += step.x;
    if (rule.axes != Axes::X) position.y += step.y;
    // A limit holds even for an axis the drag does not move: with Axes::X, a set clampY still
    // pulls y into its range. std::clamp needs the first bound to be no greater than the second.
    if (rule.clampX) position.x = std::clamp(position.x, rule.clampX->first, rule.clampX->second);
    if (rule.clampY) position.y = std::clamp(position.y, rule.clampY->first, rule.clampY->second);
    target.SetAnchoredPosition(position);
    return true;
}

Vec2 CanvasPoint(Vec2 screenPoint) {
    return GameHelper::ToCanvasPoint(screenPoint);
}

// The position is absolute, not a step as in CanvasDrag, so the object jumps to the pointer
// wherever on it the press began.
void FollowPointer(Object& target, const PointerEvent& event) {
    target.SetAnchoredPosition(CanvasPoint(event.position));
}

namespace {

// Touching counts: a zone at 0 with half-size 50 meets an object at 80 with half-size 30, since 50
// >= 50, but not one at 81. Both axes must meet.
bool Overlap(Vec2 zoneCentre, Vec2 zoneHalf, Vec2 centre, Vec2 half) {
    return zoneCentre.x - zoneHalf.x <= centre.x + half.x &&
           zoneCentre.x + zoneHalf.x >= centre.x - half.x &&
           zoneCentre.y - zoneHalf.y <= centre.y + half.y &&
           zoneCentre.y + zoneHalf.y >= centre.y - half.y;
}

}  // namespace

bool CanvasOverlap(const Object& zone, const Object& object) {
    return Overlap(zone.AnchoredPosition(), zone.Size() / 2.f, object.AnchoredPosition(),
                   object.Size() / 2.f);
}

bool WorldOverlap(const Object& zone, const Object& object, float factor) {
    // A size of 200 with a factor of 0.5 gives a half-size of 50.
    return Overlap(Vec2(zone.WorldPosition()), zone.Size() * 0.5f * factor,
                   Vec2(object.WorldPosition()), object.Size() * 0.5f * factor);
}

bool ContainsScreenPoint(const Object& zone, Vec2 screenPoint) {
    const Affine toWorld = zone.LocalToWorld();
    // A collapsed transform, such as a zone scaled to zero, has no inverse, so it holds no point.
    if (toWorld.IsCollapsed()) return false;
    const Vec2 world = zone.GetWorld().MainCamera().ScreenToWorld(screenPoint);
    // Taking the point into the zone's own space lets the test follow the zone's rotation and
    // scale.
    return zone.LocalRect().Contains(toWorld.Inverse() * world);
}

bool ContainsObject(const Object& zone, const Object& object) {
    const Camera& camera = zone.GetWorld().MainCamera();
    return ContainsScreenPoint(zone, camera.WorldToScreen(Vec2(object.WorldPosition())));
}

// Being half-open gives a point on the border of two adjoining zones to just one of them: a zone
// at 0 of width 100 holds -50 but not 50. The point must be in the space of the zone's parent, and
// the zone's scale and rotation are ignored.
bool HalfOpenContains(const Object& zone, Vec2 localPoint) {
    const Vec2 centre(zone.LocalPosition());
    const Vec2 half = zone.Size() / 2.f;
    return centre.x - half.x <= localPoint.x && localPoint.x < centre.x + half.x &&
           centre.y - half.y <= localPoint.y && localPoint.y < centre.y + half.y;
}

bool AtEdge(float anchoredX) {
    const float edge = 0.4f * kScreenSize.x;
    return anchoredX <= -edge || anchoredX >= edge;
}

bool SidewaysTilt::Drive(Object& moved, float threshold) const {
    if (filtered >= -threshold) return false;
    // The distance is counted from the threshold, so the motion starts at x = 0 without a jump:
    // filtered -0.5 with threshold 0.3 gives -0.2 x 3000 = -600.
    moved.SetAnchoredPosition({(filtered + threshold) * 3000, moved.AnchoredPosition().y});
    return true;
}

bool LanguageContains(std::string_view part) {
    return Localization::Current().CurrentCode().find(part) != std::string_view::npos;
}

Routine ShowAlert(Ref<Text> alert) {
    if (!alert) co_return;
    KillTweens(alert->GetObject());
    alert->SetAlpha(0);
    Fade(alert->GetObject(), 1, 0.5f, Ease::InSine);
    // The wait starts together with the fade-in, so the text is at full alpha for about 4 s of it.
    // The handle is tested again afterwards because the text may be gone by then.
    co_await Seconds(4.5f);
    if (alert) Fade(alert->GetObject(), 0, 0.1f, Ease::InSine);
}

Routine PressBounce(Ref<Object> target, float back) {
    if (!target) co_return;
    KillTweens(*target);
    // Starting again from 1 keeps quick presses from shrinking the object further each time. Until
    // it has grown back, a CanvasDrag with the scale guard refuses to move it.
    target->SetScale(1);
    Scale(*target, 0.9f, 0.1f, Ease::OutSine);
    co_await Seconds(0.1f);
    if (target) Scale(*target, 1, back, Ease::OutSine);
}

void FadeInExplain(const Ref<Text>& explain, float seconds, Ease ease) {
    if (Text* text = explain.Get()) Fade(text->GetObject(), 1, seconds, ease);
}

}  // namespace wimbly::kit
