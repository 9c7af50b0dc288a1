#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseScene.h"

namespace wimbly {

// The coin counter: the balance in a small pill over other screens, and a count-down when coins
// are spent. It keeps no number of its own: the count-down starts from the text on screen.
class TotalCoinScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewEnable() override { RefreshCoinText(); }
    void OnViewDisable() override {}

    // "0" for a balance of 0 or less, else the balance with group separators.
    void RefreshCoinText();
    void PrepareView() { RefreshCoinText(); }
    // Stops a running count-down where it is and starts a new one from the text shown.
    void ShowSpendCoinAnimation(int spendCoinValue);

    Ref<Text> TotalCoinText;
    Ref<Text> SpendCoinText;
    Ref<Object> SpendIconCoinImage;

private:
    Routine SpendCoinAnimation(int spendCoinValue);
};

}  // namespace wimbly
