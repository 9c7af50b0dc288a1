#include "framework/ZuKeyUtil.h"

#include "framework/ZuKey.h"

namespace wimbly {

void ZuKeyUtil::Init() {
    ZuKey::isPortrait = true;
}

void ZuKeyUtil::_PrintZuConstant() {}

}  // namespace wimbly
