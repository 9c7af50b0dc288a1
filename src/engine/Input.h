#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Math.h"
#include "platform/Device.h"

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

    // Whether every finger counts, on at the start. Off, the input is a phone's that follows one
    // finger: only the finger that came down while no other was down makes touches and pointer
    // events, and the others go unseen until they lift. Switched off while several are down, the
    // extra fingers are cancelled at the next frame's input. Whoever switches it puts back the
    // value it found.
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled);

    // The direction of gravity in g, (0, -1, 0) upright.
    Vec3 Acceleration() const { return acceleration_; }
    bool BackPressed() const { return backPressed_; }
    bool HelpPressed() const { return helpPressed_; }

    // The world writes these as it reads the device.
    void BeginFrame();
    // Whether a finger's touch is seen, by the multi-touch switch; settles what follows from it.
    bool Admit(const TouchInput& touch);
    // The fingers that the switch has just ended, cancelled among this frame's touches, for the
    // world to cancel their pointers too.
    std::vector<std::pair<int, Vec2>> TakeEnded();
    void FingerDown(int finger, Vec2 position);
    void FingerMoved(int finger, Vec2 position);
    void FingerUp(int finger, Vec2 position, bool cancelled);
    void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }
    void PressBack() { backPressed_ = true; }
    void PressHelp() { helpPressed_ = true; }

private:
    bool IsHeld(int finger) const;

    std::vector<Touch> touches_;
    bool multiTouch_ = true;
    std::set<int> unseen_;     // down on the device, and not seen
    std::vector<int> ending_;  // seen, to be cancelled because the switch went off
    Vec3 acceleration_{0, -1, 0};
    bool backPressed_ = false, helpPressed_ = false;
};

}  // namespace wimbly
