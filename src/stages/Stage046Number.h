#pragma once

#include "engine/Component.h"

namespace wimbly {

// The digit of one key of a keypad.
class Stage046Number : public Component {
public:
    void Bind(Binder& b) override;

    int Number = 0;
};

}  // namespace wimbly
