#pragma once

#include "engine/Handle.h"

namespace wimbly {

// Raises a component's busy flag for as long as it lives and lowers it however the routine that
// holds it ends, a stopped one included. A routine can outlive its component (a world ends its
// routines after its objects), so the flag is reached through a weak handle and left alone once
// the component is gone.
template <class T>
class BusyFlag {
public:
    BusyFlag(T& owner, bool T::*flag) : owner_(owner), flag_(flag) { owner.*flag_ = true; }
    ~BusyFlag() {
        if (T* owner = owner_.Get()) owner->*flag_ = false;
    }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    Ref<T> owner_;
    bool T::*flag_;
};

}  // namespace wimbly
