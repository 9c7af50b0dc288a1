#include "services/ZuYozio.h"

#include "base/Log.h"

namespace wimbly {

void ZuYozio::Init() {
    // The helper comes with the phone port's native side; this build has none to start, and the
    // attribution service hears nothing from the desktop.
    m_started = false;
}

}  // namespace wimbly
