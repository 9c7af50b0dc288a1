#pragma once

#include <memory>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

enum class ZuPositioningTypeEnum { None = 0, Anchor = 1, PercentageSpread = 2 };
enum class ZuAnchorX { None = 0, Center = 1, Left = 2, Right = 3 };
enum class ZuAnchorY { None = 0, Center = 1, Top = 2, Bottom = 3 };

struct ZuPositioningType {
    virtual ~ZuPositioningType() = default;
};

struct ZuAnchor : ZuPositioningType {
    ZuAnchorX m_anchorX = ZuAnchorX::Center;
    ZuAnchorY m_anchorY = ZuAnchorY::Center;
    Vec2 m_offset{0};  // world units
    // Anchors to this object instead of the screen.
    Ref<Object> m_referenceTransform;
};

// Fractions of the screen's width and height.
struct ZuPercentageSpread : ZuPositioningType {
    float m_xPercentage = 0.5f;
    float m_yPercentage = 0.5f;
};

// Places its object at a screen edge, at a fraction of the screen or beside another object, in
// world units of the resolution helper's camera. Placements set one axis at a time and leave an
// axis whose anchor is None alone.
class ZuPositioningMgr : public Component {
public:
    ZuPositioningTypeEnum m_positioningTypeEnum = ZuPositioningTypeEnum::None;
    std::unique_ptr<ZuPositioningType> m_positioningType;

    // A template gives the type and its fields flat, as these names.
    void Bind(Binder& b) override;
    void Awake() override;

    void SetAnchor();
    void SetPercentageSpread();

    // The object's own point, as if it had no size.
    static void SetAnchorNoSprite(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY, float xPos,
                                  float yPos);
    // The object's edge at the screen's edge.
    static void SetAnchor(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY, float xPos,
                          float yPos);
    // The object's edge at the reference's edge, inside it.
    static void SetAnchor(Object& object, ZuAnchorX anchorX, ZuAnchorY anchorY, float xPos,
                          float yPos, const Object& referenceTransform);
    static void SetPercentageSpread(Object& object, float xPercentage, float yPercentage);
    // Widens or narrows the horizontal local position for screens less tall than 16:9.
    static void SetSpread(Object& object);
    static void SetSpread(Object& object, Vec2 screenPixels);

private:
    ZuAnchor boundAnchor_;
    ZuPercentageSpread boundSpread_;
};

}  // namespace wimbly
