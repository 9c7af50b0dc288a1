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

bool Input::IsHeld(int finger) const {
    const Touch* touch = FindTouch(finger);
    return touch && touch->phase != Touch::Phase::Ended && touch->phase != Touch::Phase::Canceled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (multiTouch_ == enabled) return;
    multiTouch_ = enabled;
    // Fingers unseen stay so until they lift: a finger is seen from its press or not at all.
    if (enabled) {
        ending_.clear();
        return;
    }
    // The earliest finger held stays; touches are kept in the order their fingers came down.
    bool first = true;
    for (const Touch& touch : touches_) {
        if (!IsHeld(touch.fingerId)) continue;
        if (!first) ending_.push_back(touch.fingerId);
        first = false;
    }
}

bool Input::Admit(const TouchInput& touch) {
    switch (touch.kind) {
        case TouchInput::Kind::Down:
            unseen_.erase(touch.finger);
            if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
                    return t.fingerId != touch.finger && IsHeld(t.fingerId);
                })) {
                unseen_.insert(touch.finger);
                return false;
            }
            return true;
        case TouchInput::Kind::Move: return !unseen_.contains(touch.finger);
        case TouchInput::Kind::Up:
        case TouchInput::Kind::Cancel: return unseen_.erase(touch.finger) == 0;
    }
    return true;
}

std::vector<std::pair<int, Vec2>> Input::TakeEnded() {
    std::vector<std::pair<int, Vec2>> ended;
    for (const int finger : ending_) {
        if (!IsHeld(finger)) continue;
        const Vec2 position = FindTouch(finger)->position;
        FingerUp(finger, position, true);
        // Its lift, when it comes, belongs to a finger no longer seen.
        unseen_.insert(finger);
        ended.emplace_back(finger, position);
    }
    ending_.clear();
    return ended;
}

void Input::FingerDown(int finger, Vec2 position) {
    std::erase_if(touches_, [&](const Touch& touch) { return touch.fingerId == finger; });
    touches_.push_back({finger, position, Vec2(0), Touch::Phase::Began});
}

void Input::FingerMoved(int finger, Vec2 position) {
    for (auto& touch : touches_) {
        // A move to where the finger already is leaves it stationary.
        if (touch.fingerId != finger || touch.position == position) continue;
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
