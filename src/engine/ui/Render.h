#pragma once

#include <vector>

#include "base/Math.h"
#include "engine/Handle.h"
#include "platform/Display.h"

namespace wimbly {

class Graphic;
class Object;
class World;
struct Camera;

// Something that a finger can land on, in drawing order.
struct HitTarget {
    Ref<Graphic> graphic;
    Affine toScreen;  // from the object's units to screen pixels
    Rect clip = kScreenRect;
};

// Walks the world in drawing order: cameras by depth, canvases by sorting order and then by their
// place in the hierarchy, and the objects of a canvas depth first.
struct DrawList {
    Frame frame;
    std::vector<HitTarget> targets;  // bottom first
};
DrawList Collect(World& world, bool withItems, bool withTargets);

// From the object's units to screen pixels, through the camera that draws it, as Collect works it
// out; for finding an object on the screen without drawing.
Affine ScreenTransformOf(const Object& object);

}  // namespace wimbly
