#pragma once

#include <string>
#include <vector>

#include "base/Math.h"

namespace wimbly {

// A finger on the screen, as a stage polls it once a frame. Positions are screen pixels, y up.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Vec2 position{0}, deltaPosition{0};
    Phase phase = Phase::Began;
};

// What the device reported in the current frame.
class Input {
public:
    int TouchCount() const { return int(touches_.size()); }
    // A finger past the count reads as a touch that has ended where nothing is.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    // The direction of gravity in g, (0, -1, 0) upright.
    Vec3 Acceleration() const { return acceleration_; }
    bool BackPressed() const { return backPressed_; }
    bool HelpPressed() const { return helpPressed_; }

    // The world writes these as it reads the device.
    void BeginFrame();
    void FingerDown(int finger, Vec2 position);
    void FingerMoved(int finger, Vec2 position);
    void FingerUp(int finger, Vec2 position, bool cancelled);
    void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }
    void PressBack() { backPressed_ = true; }
    void PressHelp() { helpPressed_ = true; }

private:
    std::vector<Touch> touches_;
    Vec3 acceleration_{0, -1, 0};
    bool backPressed_ = false, helpPressed_ = false;
};

}  // namespace wimbly
