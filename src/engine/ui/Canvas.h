#pragma once

#include "base/Math.h"
#include "engine/Component.h"

namespace wimbly {

struct Camera;

// The root of everything drawn on the screen by one camera, in canvas units: the canvas is 2272
// units high (1278 wide) with its origin at the centre, and one unit is 0.01 world units. Canvases
// draw in their sorting order, a later one in the hierarchy on top of an earlier one of the same
// order. A canvas inside another draws with it, unless it overrides the sorting.
class Canvas : public Component {
public:
    static constexpr Vec2 kSize{1278, 2272};
    static constexpr float kUnitsPerWorldUnit = 100;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override) { overrideSorting_ = override; }
    // Null draws with the main camera.
    Camera* GetCamera() const { return camera_; }
    void SetCamera(Camera* camera);
    // A canvas with no canvas above it: it takes the whole screen.
    bool IsRoot() const;

    void Awake() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Camera* camera_ = nullptr;
};

}  // namespace wimbly
