#include "stages/nStage13.h"

#include "engine/Templates.h"

namespace wimbly {

void nStage13::Bind(Binder& b) {
    SecondSetStage::Bind(b);
}

void nStage13::SetCoinPutCount(int value) {
    coinPutCount = value;
    if (coinPutCount == 3) blastAvaible = true;
}

WIMBLY_COMPONENT(nStage13);

}  // namespace wimbly
