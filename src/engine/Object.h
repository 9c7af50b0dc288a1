#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class World;

// A node of the scene: a name, a place among its parent's children, a rectangle laid out against
// its parent's, and the components that give it behaviour.
//
// Layout follows anchors and a pivot. The rectangle's size is `sizeDelta` plus the part of the
// parent's size spanned by the anchors; its pivot sits at `anchoredPosition` from the anchors'
// reference point. Objects that are not laid out (a world object, a root) simply leave the anchors
// at the centre of a parent of no size, and then the anchored position is the local position.
class Object : public Lifetime {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return world_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The id given in the template that made the object, by which fields bind; may be empty.
    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    // "Canvas/Panel/Button", from the root.
    std::string Path() const;

    // Hierarchy. A parent owns its children, and draws them in their order, later ones on top.
    // With `keepWorldPlacement` the object stays where it is on the screen: position, turn and
    // scale change to make up for the new parent's (a turn about x stays as it is, exact while
    // the parents are not turned).
    Object* Parent() const { return parent_; }
    void SetParent(Object* parent, bool keepWorldPlacement = false);
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    int SiblingIndex() const;
    // Moves the object to that place among its siblings, clamped to the first and the last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(parent_ ? int(parent_->ChildCount()) : 0); }
    bool IsDescendantOf(const Object& ancestor) const;
    // A child path of names separated by "/", inactive children included. Skips objects that are
    // being destroyed.
    Object* Find(std::string_view path) const;
    // The first descendant with this name or id, depth first.
    Object* FindDeep(std::string_view nameOrId) const;

    // Activity: an object is active in the hierarchy when it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroying())
                return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = Get<T>()) return found;
        for (const auto& child : children_) {
            if (child->destroying_) continue;
            if (T* found = child->GetInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (destroying_ || (!includeInactive && !activeInHierarchy_)) return;
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroying())
                out.push_back(found);
        }
        for (const auto& child : children_) child->GetAllInChildren(out, includeInactive);
    }
    template <class T>
    T* GetInParent() const {
        for (const Object* object = this; object; object = object->parent_) {
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Handles to the components, for calling them while their callbacks may change the list.
    std::vector<Ref<Component>> ComponentHandles() const {
        std::vector<Ref<Component>> handles;
        for (const auto& component : components_) handles.emplace_back(component.get());
        return handles;
    }

    // Layout, in the units of the parent (canvas units inside a canvas, world units outside).
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);
    // The rectangle's size; setting it changes `sizeDelta` so that the size results.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The rectangle in the object's own units, the pivot at the origin.
    Rect LocalRect() const;

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, z_)); }
    float Rotation() const { return rotation_; }  // degrees, counter-clockwise
    void SetRotation(float degrees);
    // A turn about the x axis (top edge away from the viewer for positive angles). The scene is
    // flat, so it shows as foreshortening: the object is drawn, and hit, at cos(angle) of its
    // height along the parent's y axis (half at 60 degrees, flipped past 90). Applied after the
    // turn about z, as a tilt of the turned object.
    float RotationX() const { return rotationX_; }
    void SetRotationX(float degrees);
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 scale);
    void SetScale(float scale) { SetScale(Vec3(scale)); }

    Affine LocalToParent() const;
    Affine LocalToWorld() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    void SetWorldPosition(Vec2 position) { SetWorldPosition(Vec3(position, WorldPosition().z)); }
    // The rectangle's corners in the world, as the smallest axis-aligned rectangle around them.
    Rect WorldBounds() const { return LocalToWorld().Bounds(LocalRect()); }

    // The physics layer, from the template.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // A short label from the template, for handlers shared by several objects that tell them
    // apart by kind rather than by name.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActivity(bool parentActive);
    void MarkDestroying();
    Vec2 ParentSize() const;
    // Where the anchors put an anchored position of zero, in the parent's units.
    Vec2 AnchorReference() const;
    void Changed() const;

    World& world_;
    std::string name_, id_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true, activeInHierarchy_ = false, destroying_ = false;

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    Vec2 anchoredPosition_{0}, sizeDelta_{0};
    float z_ = 0, rotation_ = 0, rotationX_ = 0;
    Vec3 scale_{1};
    int layer_ = 0;
    std::string tag_;
};

}  // namespace wimbly
