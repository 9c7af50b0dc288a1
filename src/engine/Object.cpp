/*
 * Keeps the tree of objects, in which a parent owns its children, and works out where each one
 * stands. Activity runs down the tree: SetActive and SetParent end in UpdateActivity, which calls
 * the components and then the children. Placement runs up it: size and position are worked out
 * from the parent's at each call, with nothing cached. Setters tell the world of a change through
 * Changed.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace wimbly {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() {
    // Handles to this object read as empty before its children and components go. Below, every
    // component's handle is ended before the first is freed, so a destructor that reaches for a
    // sibling through a Ref gets null.
    EndLifetime();
    children_.clear();
    for (auto& component : components_) component->EndLifetime();
    components_.clear();
}

std::string Object::Path() const {
    // The topmost object is left out: B under A under the root gives "A/B".
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->Path() + "/" + name_;
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (!parent) parent = &world_.Root();
    // An object without a parent, such as the root, can't be moved, and a move under itself or its
    // own descendant would make a loop.
    if (!parent_ || parent == parent_ || parent == this || parent->IsDescendantOf(*this)) return;
    const Affine world = LocalToWorld();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& child) { return child.get() == this; });
    // Ownership is taken out first, as erasing the full pointer would destroy this object.
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (keepWorldPlacement) {
        // The old world placement seen from the new parent: an object of world scale 1 under a
        // parent of scale 2 gets a local scale of 0.5.
        Affine local = parent->LocalToWorld().Inverse() * world;
        // The object's own tilt stays; what is left is its turn and scale.
        if (const float c = std::cos(glm::radians(rotationX_)); std::abs(c) > 1e-6f) {
            // Undoes the flattening that LocalToParent will apply again. Near 90 degrees the
            // cosine is almost 0, so the division is skipped.
            local.x.y /= c;
            local.y.y /= c;
        }
        SetLocalPosition(Vec3(local.origin, z_));
        // Lengths lose the sign, so a mirrored placement shows only in the determinant and is put
        // into y: a scale of (-1, 1) comes back as a half turn with (1, -1), which looks the same.
        const float sx = glm::length(local.x), sy = glm::length(local.y);
        SetRotation(glm::degrees(std::atan2(local.x.y, local.x.x)));
        SetScale(Vec3(sx, local.Determinant() < 0 ? -sy : sy, scale_.z));
    }
    UpdateActivity(parent->activeInHierarchy_);
    Changed();
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return int(i);
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == index) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts places after the removal: moving A to 2 in A B C D gives B C A D.
    siblings.insert(siblings.begin() + index, std::move(self));
    Changed();
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    for (const Object* object = parent_; object; object = object->parent_) {
        if (object == &ancestor) return true;
    }
    return false;
}

Object* Object::Find(std::string_view path) const {
    const Object* object = this;
    // Takes one name per turn, and the first child of that name that isn't being destroyed. An
    // empty path gives this object; inactive children are found too.
    while (!path.empty() && object) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : object->children_) {
            if (!child->destroying_ && child->name_ == name) {
                next = child.get();
                break;
            }
        }
        object = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(object);
}

Object* Object::FindDeep(std::string_view nameOrId) const {
    for (const auto& child : children_) {
        if (child->destroying_) continue;
        if (child->name_ == nameOrId || child->id_ == nameOrId) return child.get();
        // Depth first: a match deep under an earlier child wins over a later direct child.
        if (Object* found = child->FindDeep(nameOrId)) return found;
    }
    return nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActivity(parent_ ? parent_->activeInHierarchy_ : true);
    Changed();
}

void Object::UpdateActivity(bool parentActive) {
    const bool active = parentActive && activeSelf_ && !destroying_;
    // Children depend on this value alone, so when it stays the same the whole subtree is left as
    // it is.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Components see the change in order; a callback may change the hierarchy, so go by handles.
    std::vector<Ref<Component>> components;
    for (auto& component : components_) components.emplace_back(component.get());
    for (auto& handle : components) {
        Component* component = handle.Get();
        if (!component || !component->enabled_) continue;
        if (active) {
            if (!component->awoken_) {
                component->awoken_ = true;
                component->Awake();
            }
            // Awake may have switched off the object or the component, or a nested call may have
            // enabled it already, so all three are read again.
            if (activeInHierarchy_ && component->enabled_ && !component->enabledCalled_) {
                component->enabledCalled_ = true;
                component->OnEnable();
                world_.Register(*component);
            }
        } else if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
    }
    std::vector<Ref<Object>> children;
    for (auto& child : children_) children.emplace_back(child.get());
    for (auto& child : children) {
        // A child that a callback moved elsewhere got its activity from SetParent. The current
        // value is passed down, since a callback may have changed it.
        if (Object* object = child.Get(); object && object->parent_ == this)
            object->UpdateActivity(activeInHierarchy_);
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Set before Awake, which may need the object and its world. On an inactive object Awake waits
    // for UpdateActivity.
    component->object_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && attached.enabled_) {
        attached.awoken_ = true;
        attached.Awake();
        if (attached.enabled_ && activeInHierarchy_ && !attached.enabledCalled_) {
            attached.enabledCalled_ = true;
            attached.OnEnable();
            world_.Register(attached);
        }
    }
    Changed();
}

void Object::MarkDestroying() {
    // Only marks the subtree; from then on Find and FindDeep pass over it and UpdateActivity
    // counts it as inactive.
    destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

Vec2 Object::ParentSize() const {
    return parent_ ? parent_->Size() : Vec2(0);
}

void Object::Changed() const {
    world_.MarkChanged();
}

void Object::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void Object::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Changed();
}

void Object::SetAnchoredPosition(Vec2 position) {
    if (position == anchoredPosition_) return;
    anchoredPosition_ = position;
    Changed();
}

void Object::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    Changed();
}

Vec2 Object::Size() const {
    // With anchors 0 and 1 in a parent 200 wide, a delta of -20 gives 180; with equal anchors the
    // delta is the size itself.
    return sizeDelta_ + (anchorMax_ - anchorMin_) * ParentSize();
}

void Object::SetSize(Vec2 size) {
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentSize());
}

Rect Object::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the local origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

Vec2 Object::AnchorReference() const {
    if (!parent_) return Vec2(0);
    const Vec2 parentSize = ParentSize();
    const Vec2 parentMin = -parent_->pivot_ * parentSize;
    // The pivot picks a point between the anchors. Anchors 0.5 and 1 with pivot 0.5 give 0.75,
    // which in a parent 200 wide with a centred pivot lies at -100 + 150 = 50.
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentMin + anchor * parentSize;
}

Vec3 Object::LocalPosition() const {
    return Vec3(AnchorReference() + anchoredPosition_, z_);
}

void Object::SetLocalPosition(Vec3 position) {
    z_ = position.z;
    // From the reference point itself rather than by the difference to the current position, so
    // that a position set is read back as it was set, whatever was there before.
    SetAnchoredPosition(Vec2(position) - AnchorReference());
}

void Object::SetRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    Changed();
}

void Object::SetRotationX(float degrees) {
    if (degrees == rotationX_) return;
    rotationX_ = degrees;
    Changed();
}

void Object::SetScale(Vec3 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    Changed();
}

Affine Object::LocalToParent() const {
    Affine local = Affine::From(Vec2(LocalPosition()), rotation_, Vec2(scale_));
    if (rotationX_ != 0) {
        // A tilt about the x axis shows as a loss of height: at 60 degrees the object is half as
        // tall. It comes after the turn, so it squeezes the parent's y direction.
        const float c = std::cos(glm::radians(rotationX_));
        local.x.y *= c;
        local.y.y *= c;
    }
    return local;
}

Affine Object::LocalToWorld() const {
    const Affine local = LocalToParent();
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Object::WorldPosition() const {
    float z = z_;
    // Depths simply add up, untouched by scale or tilt; SetWorldPosition relies on this when it
    // subtracts the parent's.
    for (const Object* object = parent_; object; object = object->parent_) z += object->z_;
    return Vec3(LocalToWorld().origin, z);
}

void Object::SetWorldPosition(Vec3 position) {
    const Affine toParent = parent_ ? parent_->LocalToWorld().Inverse() : Affine{};
    const float parentZ = parent_ ? parent_->WorldPosition().z : 0.f;
    SetLocalPosition(Vec3(toParent * Vec2(position), position.z - parentZ));
}

}  // namespace wimbly
