#include "engine/Input.h"

#include <algorithm>

namespace wimbly {

const Touch& Input::GetTouch(int index) const {
    static const Touch none{-1, Vec2(0), Vec2(0), Touch::Phase::Ended};
    return index >= 0 && index < TouchCount() ? touches_[index] : none;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const auto& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void Input::BeginFrame() {
    // Fingers lifted last frame are gone; the rest hold still until they move.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled;
    });
    for (auto& touch : touches_) {
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = Vec2(0);
    }
    backPressed_ = helpPressed_ = false;
}

void Input::FingerDown(int finger, Vec2 position) {
    std::erase_if(touches_, [&](const Touch& touch) { return touch.fingerId == finger; });
    touches_.push_back({finger, position, Vec2(0), Touch::Phase::Began});
}

void Input::FingerMoved(int finger, Vec2 position) {
    for (auto& touch : touches_) {
        if (touch.fingerId != finger) continue;
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        if (touch.phase == Touch::Phase::Stationary) touch.phase = Touch::Phase::Moved;
    }
}

void Input::FingerUp(int finger, Vec2 position, bool cancelled) {
    for (auto& touch : touches_) {
        if (touch.fingerId != finger) continue;
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        touch.phase = cancelled ? Touch::Phase::Canceled : Touch::Phase::Ended;
    }
}

}  // namespace wimbly
