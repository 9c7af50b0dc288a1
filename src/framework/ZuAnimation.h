#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "base/Math.h"
#include "engine/Handle.h"
#include "framework/Singleton.h"

namespace wimbly {

// Shakes scene objects about where they stand and puts them back: the play screen's panel on a
// wrong answer, items of stages and menus. One shake per object; a new one ends the old first.
// The shakes advance once a frame on game time, so a paused game holds them.
class ZuAnimation : public Singleton<ZuAnimation> {
public:
    static constexpr std::string_view kTypeName = "ZuAnimation";

    struct ShakeObj {
        Ref<Object> gameObject;
        Vec3 position{0};  // the world position when the shake began, where it ends
        float magnitude = 0, duration = 0, elapsed = 0;
        bool isLockX = false;
        // The frame whose call took the first step; the next step belongs to the next frame.
        int64_t startFrame = 0;
    };

    // Shakes the object for `duration` seconds by up to `magnitude` world units on y and, unless
    // `isLockX`, on x; the first offset is applied at once. No duration, or no object, leaves
    // the object where it is and no shake behind.
    void Shake(Object* gameObject, float magnitude, float duration, bool isLockX = false);
    // Ends the object's shake and puts it back; nothing when it is not shaking.
    void StopShake(Object* gameObject);
    bool IsShaking(const Object* gameObject) const;
    size_t ShakeCount() const { return shakeObjDic.size(); }

    void Update() override;

private:
    // Advances one shake by a frame; false once it is over.
    bool Step(ShakeObj& shake, float deltaTime);

    std::map<const Object*, ShakeObj> shakeObjDic;
};

}  // namespace wimbly
