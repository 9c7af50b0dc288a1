/*
 * Flattens the object tree into draw items and hit targets in drawing order. The Collector visits
 * the tree depth first and files what it finds into groups: one for the world, and one for each
 * canvas that opens its own. Collect then sorts the groups and joins them into one list.
 * ScreenTransformOf finds a single object's transform with the same CameraOfCanvas rule, so a
 * change to that rule alters both drawing and lookup.
 */
#include "engine/ui/Render.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

// Puts the camera's position in the middle of the screen. With 2 pixels per unit and the camera at
// (10, 0), the point (11, 0) lands 2 pixels right of the middle.
Affine CameraToScreen(const Camera& camera) {
    const float k = camera.PixelsPerUnit();
    return {Vec2(k, 0), Vec2(0, k), kScreenSize / 2.f - camera.position * k};
}

// The camera of a group opened by this canvas, or null when it draws with its parent's group.
const Camera* CameraOfCanvas(World& world, const Canvas& canvas, const Camera* parentCamera) {
    // A nested canvas that does not override sorting stays in its parent's group, even when it has
    // a camera of its own.
    if (!canvas.IsRoot() && !canvas.OverrideSorting()) return nullptr;
    if (canvas.GetCamera()) return canvas.GetCamera();
    return canvas.IsRoot() ? &world.MainCamera() : parentCamera;
}

struct Group {
    const Camera* camera = nullptr;
    int order = 0;
    int index = 0;  // place in the hierarchy, for ties
    std::vector<DrawItem> items;
    std::vector<HitTarget> targets;
};

class Collector {
public:
    Collector(World& world, bool withItems, bool withTargets)
        : world_(world), withItems_(withItems), withTargets_(withTargets) {}

    std::vector<Group> Run() {
        // Visit indexes the groups at once, so the first must exist before it starts. It takes
        // whatever lies outside a canvas with its own group.
        NewGroup(&world_.MainCamera(), 0);
        Visit(world_.Root(), Affine{}, palette::white, kScreenRect, 0, true);
        return std::move(groups_);
    }

private:
    Group& NewGroup(const Camera* camera, int order) {
        groups_.push_back({camera, order, int(groups_.size())});
        return groups_.back();
    }

    // The group is passed by index because a canvas further down may grow `groups_` and move its
    // elements. Tint, clip and `hittable` are copies, so a change reaches the children but not the
    // siblings.
    void Visit(Object& object, const Affine& parentWorld, Color tint, Rect clip, size_t groupIndex,
               bool hittable) {
        if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
        const Affine world = parentWorld * object.LocalToParent();
        if (auto* canvas = object.Get<Canvas>(); canvas && canvas->Enabled()) {
            if (const Camera* camera =
                    CameraOfCanvas(world_, *canvas, groups_[groupIndex].camera)) {
                NewGroup(camera, canvas->SortingOrder());
                groupIndex = groups_.size() - 1;
            }
        }
        if (auto* canvasGroup = object.Get<CanvasGroup>(); canvasGroup && canvasGroup->Enabled()) {
            // Alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25. An inner group cannot
            // turn hits back on once an outer one has turned them off.
            tint.a *= canvasGroup->alpha;
            hittable = hittable && canvasGroup->blocksRaycasts;
        }
        const Affine toScreen = CameraToScreen(*groups_[groupIndex].camera) * world;
        if (auto* graphic = object.Get<Graphic>(); graphic && graphic->Enabled()) {
            if (withItems_) {
                // Earlier objects' items are already in the list, so only those from here on get
                // this object's clip.
                const size_t before = groups_[groupIndex].items.size();
                graphic->Draw(groups_[groupIndex].items, toScreen, tint);
                for (size_t i = before; i < groups_[groupIndex].items.size(); ++i)
                    groups_[groupIndex].items[i].clip = clip;
            }
            if (withTargets_ && hittable && graphic->RaycastTarget())
                groups_[groupIndex].targets.push_back({graphic, toScreen, clip});
        }
        // Applied after the object's own graphic, so a mask clips its children and not itself. The
        // clip is an upright screen rectangle, so a rotated mask clips to its bounds.
        if (auto* mask = object.Get<Mask>(); mask && mask->Enabled())
            clip = clip.Intersection(toScreen.Bounds(object.LocalRect()));
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Visit(*object.Child(i), world, tint, clip, groupIndex, hittable);
    }

    World& world_;
    bool withItems_, withTargets_;
    std::vector<Group> groups_;
};

}  // namespace

Affine ScreenTransformOf(const Object& object) {
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->Parent()) chain.push_back(o);
    World& world = object.GetWorld();
    const Camera* camera = &world.MainCamera();
    // Goes from the root down, since a nested canvas without a camera falls back on the one found
    // above it. Whether the objects are active plays no part.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* canvas = (*it)->Get<Canvas>(); canvas && canvas->Enabled()) {
            if (const Camera* own = CameraOfCanvas(world, *canvas, camera)) camera = own;
        }
    }
    return CameraToScreen(*camera) * object.LocalToWorld();
}

DrawList Collect(World& world, bool withItems, bool withTargets) {
    auto groups = Collector(world, withItems, withTargets).Run();
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    DrawList list;
    const Camera* camera = nullptr;
    for (auto& group : groups) {
        if (withItems) {
            // A layer opens whenever the camera changes from the group before. Groups with cameras
            // A, A, B, A make three layers, the last a second one for A.
            if (group.camera != camera || list.frame.layers.empty()) {
                camera = group.camera;
                list.frame.layers.push_back({{}, camera->blur});
            }
            auto& items = list.frame.layers.back().items;
            std::move(group.items.begin(), group.items.end(), std::back_inserter(items));
        }
        std::move(group.targets.begin(), group.targets.end(), std::back_inserter(list.targets));
    }
    return list;
}

}  // namespace wimbly
