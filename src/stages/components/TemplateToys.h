#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;

// Small components that templates bind to; no code calls them.

// Swaps the first child for the second.
class OwlSpriteSwitcher : public Component {
public:
    void Bind(Binder& b) override;
    void SwicthSprite();
};

// Grows its object by a tenth on each axis per call.
class Scaler : public Component {
public:
    void Bind(Binder& b) override;
    void Inc_Scale();
};

// Takes clicks and does nothing with them.
class Tictactoe : public Component {
public:
    Tictactoe();
    void Bind(Binder& b) override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;
    void Click() {}
};

// On an object with a trigger: when the object named `piece` comes in, the `targets` fade in
// to full over `seconds`, once. Stage 0007's day: the sun on the tree lights the sky.
class FadeInOnEnter : public Component {
public:
    void Bind(Binder& b) override;
    void OnTriggerEnter(Collider& other) override;

    std::string piece;
    std::vector<Ref<Object>> targets;
    float seconds = 0.8f;

private:
    bool done_ = false;
};

// Names the stage panel and does nothing.
class PingStagePanel : public Component {
public:
    void Bind(Binder& b) override;
    Ref<Object> StagePanel;
};

}  // namespace wimbly
