#pragma once

#include "stages/SecondSetStage.h"

namespace wimbly {

// Coins into a piggy bank: its Piggybank sensor counts the coins, and at three the bank may be
// broken.
class nStage13 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    int CoinPutCount() const { return coinPutCount; }
    // At exactly 3 the bank may be broken.
    void SetCoinPutCount(int value);

    int coinPutCount = 0;
    bool blastAvaible = false;
};

}  // namespace wimbly
