#pragma once

#include <functional>
#include <map>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace wimbly {

class Object;

// The tap bounce of a stage item: up to 1.2 times its size and back, in 0.2 s. A tap during a
// bounce starts again from the item's true size, so taps never make it grow.
class StageReaction : public Component {
public:
    using ReactionCallback = std::function<void()>;

    // A reaction on an object of its own, for `item`.
    static StageReaction* New(Object& item);
    StageReaction* OnClick();
    StageReaction* SetOnClickFinish(ReactionCallback reactionCallback);
    // A bounce whose item is gone (left with its stage) ends with it, on the next frame.
    void Update() override;

    Ref<Object> obj;
    Vec3 localScale{1};
    ReactionCallback ClickCallback;

private:
    Routine OnClickItem();
    bool bouncing_ = false;
    static std::map<StageReaction*, Ref<StageReaction>>& Coroutines();
};

}  // namespace wimbly
