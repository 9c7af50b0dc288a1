#pragma once

#include "engine/Handle.h"
#include "stages/SecondSetStage.h"

namespace wimbly {

class InputField;

// "How many coins are in the piggy bank?" Its Piggybank sensor counts the coins dropped in; at
// three the bank may be broken, and the pile inside can be counted: 8.
class nStage13 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    int CoinPutCount() const { return coinPutCount; }
    // At exactly 3 the bank may be broken.
    void SetCoinPutCount(int value);
    // Breaks the bank once three coins are in; nothing before.
    void BlastPiggyBank();
    // 8 is right, whether the bank is broken or not. A wrong number empties the field and gives
    // it the keyboard again.
    void OkayBtn();

    Vec3 _screenPoint{0}, _offset{0};
    Ref<InputField> inputField;
    int coinPutCount = 0;
    Ref<Object> part1, part2;
    bool blastAvaible = false;
};

}  // namespace wimbly
