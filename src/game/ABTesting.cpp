/*
 * Builds the table of settings sets and turns a stored index into one that names a set. A set's
 * position is its stored index, so reordering or inserting rows changes which settings a saved
 * index picks.
 */
#include "game/ABTesting.h"

#include "base/Log.h"

namespace wimbly {

namespace {
// Shared by the first seven sets; the last has a shorter list of its own.
constexpr const char* kDailyBonusTimes =
    "{3,3,3,5,5,5,8,8,8,10,10,10,30,30,30,60,60,60,120,180,300,600,-1}";
constexpr const char* kCheapSolutions = "{20,20,30,40,50,60,70,80,90,90,-1}";
constexpr const char* kDearSolutions = "{500,500,600,700,800,900,1000,1100,1200,1200,-1}";
}  // namespace

ABTesting::ABTesting() {
    Variables = {
        {"{0,10,20,-1}", kCheapSolutions, kDailyBonusTimes, 20, 50, 3, 50},
        {"{0,10,20,-1}", kDearSolutions, kDailyBonusTimes, 20, 50, 3, 50},
        {"{10,30,60,-1}", "{60,60,90,120,150,180,210,240,270,270,-1}", kDailyBonusTimes, 20, 50, 3,
         50},
        {"{30,60,100,-1}", "{200,200,300,400,500,600,700,800,900,900,-1}", kDailyBonusTimes, 20, 50,
         3, 50},
        {"{50,100,150,-1}", kDearSolutions, kDailyBonusTimes, 20, 50, 3, 50},
        {"{0,10,20,-1}", kCheapSolutions, kDailyBonusTimes, 10, 50, 3, 80},
        {"{0,10,20,-1}", kCheapSolutions, kDailyBonusTimes, 20, 50, 8, 50},
        {"{0,10,20,-1}", kDearSolutions, "{3,3,5,10,-1}", 50, 50, 0, 50},
    };
}

const TestingVariable* ABTesting::GetSet(int idx) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (idx < 0 || idx >= static_cast<int>(Variables.size())) return nullptr;
    return &Variables[static_cast<size_t>(idx)];
}

int ABTesting::IndexInUse(int storedIdx) const {
    // -1 falls back to set 0 silently, another bad index with a warning: with eight sets, 8 logs
    // and gives 0.
    if (storedIdx == -1) return 0;
    if (!GetSet(storedIdx)) {
        log::Warning("[ABTesting] stored set {} names no set; set 0 is used", storedIdx);
        return 0;
    }
    return storedIdx;
}

}  // namespace wimbly
