#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Object;
class Text;
struct PointerEvent;

// The shop: three coin packs with their coin counts and the store's prices, and a promotional
// dialog that wobbles beside them until the player has bought coins once. A pack press goes to
// the game adapter, which asks the purchase service; the coins come back through its result.
// Pack buttons are the buttons under PopUpBgImage whose names contain their product ids; child
// 0, child 0 of each is its pressed highlight, children 2 and 3 the two parts of its price.
class ShopScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;
    void OnBackBtnClick() override;

    void PrepareView();
    void ShowShop();
    void ShowNoNetworkAlert();

    void OnCoin100BtnClick() { Buy("wimble_coins_100"); }
    void OnCoin300BtnClick() { Buy("wimble_coins_300"); }
    void OnCoin900BtnClick() { Buy("wimble_coins_900"); }
    void OnBtnPointerDown(PointerEvent& eventData);
    void OnBtnPointerUp();

    Ref<Object> PopUpBgImage, DialogImage;
    Ref<Text> Coin099_ValueText, Coin199_ValueText, Coin299_ValueText;

    Routine ShowShopAnimation();
    Routine DialogAnimation();

private:
    void Buy(const std::string& productName);
    void WritePrices();
};

}  // namespace wimbly
