/*
 * Turns anchors and screen fractions into positions and writes them to an object. Bind fills two
 * flat records, Awake copies the one the type selects into m_positioningType, and the SetAnchor
 * and SetPercentageSpread without arguments read it and call the static forms. Those two do
 * nothing while no matching type is held, so they belong after Awake, which itself places nothing.
 * Screen measures come from the ZuResolutionMgr instance, or from the main camera and a fixed size
 * when there is none.
 */
#include "framework/ZuPositioningMgr.h"

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuResolutionMgr.h"

namespace wimbly {

namespace {

struct Screen {
    float left, right, bottom, top;
    Vec2 centre;
};

Screen ScreenOf() {
    const ZuResolutionMgr* resolution = ZuResolutionMgr::Instance();
    if (resolution)
        return {resolution->GetLeft(), resolution->GetRight(), resolution->GetBottom(),
                resolution->GetTop(), resolution->GetCenter()};
    const Camera& camera = World::Current().MainCamera();
    return {ZuResolutionMgr::GetLeft(camera), ZuResolutionMgr::GetRight(camera),
            ZuResolutionMgr::GetBottom(camera), ZuResolutionMgr::GetTop(camera),
            ZuResolutionMgr::GetCenter(camera)};
}

Vec2 ScreenPixels() {
    const ZuResolutionMgr* resolution = ZuResolutionMgr::Instance();
    if (!resolution) return kScreenSize;
    return Vec2(resolution->GetScreenWidth(), resolution->GetScreenHeight());
}

// Sets x, then y, each keeping the other coordinates.
void Place(Object& object, std::optional<float> x, std::optional<float> y) {
    if (x) {
        Vec3 at = object.WorldPosition();
        at.x = *x;
        object.SetWorldPosition(at);
    }
    if (y) {
        Vec3 at = object.WorldPosition();
        at.y = *y;
        object.SetWorldPosition(at);
    }
}

// The edge position along one axis: `low`/`high` are the edges, `middle` the centre, and `inset`
// moves an edge placement inwards by the object's half size.
std::optional<float> Along(int side, float low, float high, float middle, float pos, float inset) {
    // With edges -5 and 5, an inset of 1 and pos 0, the low side gives -4 and the high side 4. pos
    // is added with its sign on both sides, so 0.5 moves the high placement outwards to 4.5. The
    // centre ignores the inset.
    switch (side) {
        case 1: return middle + pos;
        case 2: return low + pos + inset;
        case 3: return high + pos - inset;
        // No value makes Place skip the axis.
        default: return std::nullopt;
    }
}

int SideX(ZuAnchorX anchor) {
    switch (anchor) {
        case ZuAnchorX::Center: return 1;
        case ZuAnchorX::Left: return 2;
        case ZuAnchorX::Right: return 3;
        default: return 0;
    }
}

// The results are the side codes of Along, 2 for the low edge and 3 for the high one, not the
// enum's own values: Top is 2 in ZuAnchorY but 3 here, so a cast would swap top and bottom.
int SideY(ZuAnchorY anchor) {
    switch (anchor) {
        case ZuAnchorY::Center: return 1;
        case ZuAnchorY::Bottom: return 2;
        case ZuAnchorY::Top: return 3;
        default: return 0;
    }
}

}  // namespace

void ZuPositioningMgr::Bind(Binder& b) {
    b.Optional("m_positioningTypeEnum", m_positioningTypeEnum);
    b.Optional("m_anchorX", boundAnchor_.m_anchorX);
    b.Optional("m_anchorY", boundAnchor_.m_anchorY);
    b.Optional("m_offset", boundAnchor_.m_offset);
    b.Optional("m_referenceTransform", boundAnchor_.m_referenceTransform);
    b.Optional("m_xPercentage", boundSpread_.m_xPercentage);
    b.Optional("m_yPercentage", boundSpread_.m_yPercentage);
}

void ZuPositioningMgr::Awake() {
    // A type set from code before Awake wins over the bound fields.
    if (m_positioningType) return;
    if (m_positioningTypeEnum == ZuPositioningTypeEnum::Anchor)
        m_positioningType = std::make_unique<ZuAnchor>(boundAnchor_);
    else if (m_positioningTypeEnum == ZuPositioningTypeEnum::PercentageSpread)
        m_positioningType = std::make_unique<ZuPercentageSpread>(boundSpread_);
}

void ZuPositioningMgr::SetAnchor() {
    auto* anchor = dynamic_cast<ZuAnchor*>(m_positioningType.get());
    if (!anchor) return;
    Object& object = GetObject();
    const float x = anchor->m_offset.x, y = anchor->m_offset.y;
    // Without a Graphic the object is placed as a point against the screen.
    if (!object.Get<Graphic>())
        SetAnchorNoSprite(object, anchor->m_anchorX, anchor->m_anchorY, x, y);
    else if (const Object* reference = anchor->m_referenceTransform.Get())
        SetAnchor(object, anchor->m_anchorX, anchor->m_anchorY, x, y, *reference);
    else
        SetAnchor(object, anchor->m_anchorX, anchor->m_anchorY, x, y);
}

void ZuPositioningMgr::SetPercentageSpread() {
    if (auto* spread = dynamic_cast<ZuPercentageSpread*>(m_positioningType.get()))
        SetPercentageSpread(GetObject(), spread->m_xPercentage, spread->m_yPercentage);
}

void ZuPositioningMgr::SetAnchorNoSprite(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY,
                                         float xPos, float yPos) {
    const Screen s = ScreenOf();
    Place(object, Along(SideX(anchorX), s.left, s.right, s.centre.x, xPos, 0),
          Along(SideY(anchorY), s.bottom, s.top, s.centre.y, yPos, 0));
}

void ZuPositioningMgr::SetAnchor(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY, float xPos,
                                 float yPos) {
    const Screen s = ScreenOf();
    const Vec2 e = ZuResolutionMgr::GetSpriteExtents(object);
    Place(object, Along(SideX(anchorX), s.left, s.right, s.centre.x, xPos, e.x),
          Along(SideY(anchorY), s.bottom, s.top, s.centre.y, yPos, e.y));
}

void ZuPositioningMgr::SetAnchor(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY, float xPos,
                                 float yPos, const Object& referenceTransform) {
    const Vec2 p = Vec2(referenceTransform.WorldPosition());
    const Vec2 E = ZuResolutionMgr::GetSpriteExtents(referenceTransform);
    const Vec2 e = ZuResolutionMgr::GetSpriteExtents(object);
    // The reference's box takes the place of the screen. With the reference at x 2, half width
    // 1.5, and an object of half width 0.5, Left gives 2 - 1.5 + 0.5 = 1.
    Place(object, Along(SideX(anchorX), p.x - E.x, p.x + E.x, p.x, xPos, e.x),
          Along(SideY(anchorY), p.y - E.y, p.y + E.y, p.y, yPos, e.y));
}

void ZuPositioningMgr::SetPercentageSpread(Object& object, float xPercentage, float yPercentage) {
    const Vec2 pixels = ScreenPixels();
    const Vec2 world = World::Current().MainCamera().ScreenToWorld(
        {pixels.x * xPercentage, pixels.y * yPercentage});
    // The world point is written as the local position, so a parent's own position adds to it.
    object.SetLocalPosition(Vec3(world, 0));
}

void ZuPositioningMgr::SetSpread(Object& object) {
    SetSpread(object, ScreenPixels());
}

void ZuPositioningMgr::SetSpread(Object& object, Vec2 pixels) {
    const bool portrait = pixels.x < pixels.y;
    // Long side over short side, so the same limits serve both orientations.
    const float r = portrait ? pixels.y / pixels.x : pixels.x / pixels.y;
    if (r >= 1.7f) return;
    // The factors are close to the screen's width relative to a 16:9 one of equal height. At 1024
    // by 768, r is 1.33 and the factor 0.75, so a local x of 2 becomes 1.5; at 768 by 1024 the
    // factor is 1.33.
    const float factor = portrait ? (r >= 1.5f ? 1.18f : 1.33f) : (r >= 1.5f ? 0.84f : 0.75f);
    Vec3 at = object.LocalPosition();
    at.x *= factor;
    // Scales the present position, so a second call scales again: 2 becomes 1.5, then 1.125. Call
    // it once for each placement.
    object.SetLocalPosition(at);
}

WIMBLY_COMPONENT(ZuPositioningMgr);

}  // namespace wimbly
