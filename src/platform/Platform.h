#pragma once

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Network.h"

namespace wimbly {

// All that the engine needs of the machine. A port implements these four interfaces.
struct Platform {
    Device& device;
    Display& display;
    Audio& audio;
    Network& network;
};

}  // namespace wimbly
