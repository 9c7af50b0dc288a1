#pragma once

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

// Names the stage panel and does nothing.
class PingStagePanel : public Component {
public:
    void Bind(Binder& b) override;
    Ref<Object> StagePanel;
};

}  // namespace wimbly
