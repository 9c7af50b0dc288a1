#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace wimbly {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// An axis-aligned rectangle, y up.
struct Rect {
    Vec2 min{0}, max{0};

    static Rect Around(Vec2 centre, Vec2 size) {
        return {centre - size / 2.f, centre + size / 2.f};
    }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    // The point at `fraction` of the way from `min` to `max`.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Edges that only touch count as overlapping.
    bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    Rect Intersection(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    Rect Union(const Rect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Rect Grown(Vec2 margin) const { return {min - margin, max + margin}; }
    Rect Moved(Vec2 offset) const { return {min + offset, max + offset}; }

    bool operator==(const Rect&) const = default;
};

// A 2D transform: the images of the two axes and of the origin.
struct Affine {
    Vec2 x{1, 0}, y{0, 1}, origin{0};

    // Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, position};
    }

    Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 operator*(Vec2 point) const { return Direction(point) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), *this * inner.origin};
    }

    float Determinant() const { return x.x * y.y - x.y * y.x; }
    // Scaled to nothing on some axis, and so without an inverse.
    bool IsCollapsed() const { return std::abs(Determinant()) < 1e-10f; }
    // A collapsed transform yields one that maps everything to the origin.
    Affine Inverse() const {
        if (IsCollapsed()) return {Vec2(0), Vec2(0), Vec2(0)};
        const float d = Determinant();
        Affine inverse{Vec2(y.y, -x.y) / d, Vec2(-y.x, x.x) / d, Vec2(0)};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }

    // The smallest axis-aligned rectangle around the transformed `rect`.
    Rect Bounds(const Rect& rect) const {
        const Vec2 size = rect.Size();
        return Rect::Around(*this * rect.Centre(), glm::abs(x * size.x) + glm::abs(y * size.y));
    }

    bool operator==(const Affine&) const = default;
};

// The game always sees a screen of this many pixels, with (0, 0) at the bottom left.
inline constexpr Vec2 kScreenSize{1080, 1920};
inline constexpr Rect kScreenRect{Vec2(0, 0), kScreenSize};

}  // namespace wimbly
