#include "screens/FreeCoinScene.h"

#include "engine/Templates.h"

namespace wimbly {

WIMBLY_COMPONENT(FreeCoinScene);

void FreeCoinScene::OnVideoComplete() {}

}  // namespace wimbly
