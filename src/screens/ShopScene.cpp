/*
 * Shows the coin packs over the paused game and hands a purchase on to the store layer. Opening
 * the screen starts the panel's slide, fills in coin amounts from the remote configuration and
 * prices from the store's product list, and sets the dialog rocking. Buttons are tied to products
 * by object name, and their price texts and highlights are found by child position. The template's
 * names and child order therefore have to match this code.
 */
#include "screens/ShopScene.h"

#include <vector>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/Zu.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "services/ZuIap.h"

namespace wimbly {

namespace {

// Order matters for a button whose name contains both a plain id and its "_ad" form: the plain ids
// come first, so the "_ad" price is written last and stays.
constexpr ZuKey::IapProductID kProducts[] = {
    ZuKey::IapProductID::wimble_coins_100,    ZuKey::IapProductID::wimble_coins_300,
    ZuKey::IapProductID::wimble_coins_900,    ZuKey::IapProductID::wimble_coins_100_ad,
    ZuKey::IapProductID::wimble_coins_300_ad, ZuKey::IapProductID::wimble_coins_900_ad,
};

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

Object* ChildOf(Object* object, size_t index) {
    // Null in gives null out, so calls can be nested: if any step is missing, the outer call gives
    // null.
    return object && index < object->ChildCount() ? object->Child(index) : nullptr;
}

void SetTextOf(Object* object, const std::string& value) {
    if (Text* text = object ? object->Get<Text>() : nullptr) text->SetText(value);
}

}  // namespace

void ShopScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("PopUpBgImage", PopUpBgImage);
    b.Field("DialogImage", DialogImage);
    b.Field("Coin099_ValueText", Coin099_ValueText);
    b.Field("Coin199_ValueText", Coin199_ValueText);
    b.Field("Coin299_ValueText", Coin299_ValueText);
    b.Handler("OnCoin100BtnClick", &ShopScene::OnCoin100BtnClick);
    b.Handler("OnCoin300BtnClick", &ShopScene::OnCoin300BtnClick);
    b.Handler("OnCoin900BtnClick", &ShopScene::OnCoin900BtnClick);
    b.Handler("OnBtnPointerDown", &ShopScene::OnBtnPointerDown);
    b.Handler("OnBtnPointerUp", &ShopScene::OnBtnPointerUp);
    b.Handler("OnBackBtnClick", &ShopScene::OnBackBtnClick);
}

void ShopScene::OnViewEnable() {
    if (GameMgr* game = GM::GameMgr()) {
        // OnViewDisable gives back both blur and pause; keep the two methods in step.
        game->EnableBlur();
        game->Pause();
    }
    PrepareView();
    const GameDb* db = GameMgr::Db();
    // Without a record, coins count as not yet bought and the dialog stays.
    if (ZuKey::IsPaidVersion || (db && db->hasBoughtCoin)) DialogImage->SetActive(false);
    RestartRoutine(&ShopScene::DialogAnimation);
}

void ShopScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        game->Resume();
    }
}

void ShopScene::OnBackBtnClick() {
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

void ShopScene::PrepareView() {
    ShowShop();
    // Read again whenever the screen opens, so changed pack values show at the next opening.
    const RemoteConfig& remote = ZuRemote::Config();
    Coin099_ValueText->SetText(std::to_string(remote.IapCoinPack099CoinValue));
    Coin199_ValueText->SetText(std::to_string(remote.IapCoinPack199CoinValue));
    Coin299_ValueText->SetText(std::to_string(remote.IapCoinPack299CoinValue));
    WritePrices();
}

// Without a product list (purchases are off, or the store has not answered) the template's price
// texts stay.
void ShopScene::WritePrices() {
    const auto* iap = Singleton<ZuIap>::Instance();
    std::vector<Button*> buttons;
    PopUpBgImage->GetAllInChildren(buttons);
    for (Button* button : buttons) {
        Object& object = button->GetObject();
        for (ZuKey::IapProductID id : kProducts) {
            const std::string product(ZuKey::ProductIdName(id));
            // The id may stand anywhere in the button's name, so one button can match several ids
            // and be written more than once.
            if (!Contains(object.Name(), product)) continue;
            const ZuIapProductData* data = nullptr;
            if (iap) {
                for (const auto& entry : iap->ProductDataList()) {
                    // The search runs on after a match, so of two entries with the same id the
                    // last one wins.
                    if (entry.productId == product) data = &entry;
                }
            }
            if (!data) {
                log::Error(fmt::format(
                    "ConvertStringtoStringArray exception: no product data for {}", product));
                // Moves on to the next product id, not the next button; the texts stay as they
                // were.
                continue;
            }
            // substr(3) throws on a string shorter than three. At exactly three the second part is
            // just empty.
            if (data->priceString.size() < 3) {
                log::Error(fmt::format("ConvertStringtoStringArray exception: price \"{}\" of {}",
                                       data->priceString, product));
                continue;
            }
            // "$0.99" becomes "$0." in child 2 and "99" in child 3. The cut counts bytes, not
            // characters: in UTF-8, "€0.99" becomes "€" and "0.99".
            SetTextOf(ChildOf(&object, 2), data->priceString.substr(0, 3));
            SetTextOf(ChildOf(&object, 3), data->priceString.substr(3));
        }
    }
}

void ShopScene::Buy(const std::string& productName) {
    // Tested before the store layer is called, so a press while offline ends in the alert and
    // starts no purchase.
    if (!GetWorld().GetPlatform().device.IsOnline()) {
        ShowNoNetworkAlert();
        return;
    }
    if (Zu::EngineRez) Zu::EngineRez->ShopScene_OnBuyCoinButtonClick(productName);
}

void ShopScene::ShowNoNetworkAlert() {
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowLocalizedAlert("Alert_NoNetworkTitleText", "Alert_NoNetWorkMessageText", "",
                                   "Alert_OkButtonText", [](int) {});
}

void ShopScene::OnBtnPointerDown(PointerEvent& eventData) {
    // Prefers the object now under the pointer and falls back to the one the press hit; with
    // neither, nothing lights up.
    Object* pressed = eventData.hovered ? eventData.hovered.Get() : eventData.pressHit.Get();
    if (!pressed) return;
    if (!Contains(pressed->Name(), "wimble_coin_") && pressed->Parent())
        pressed = pressed->Parent();
    log::Info(pressed->Name());
    std::vector<Button*> buttons;
    PopUpBgImage->GetAllInChildren(buttons);
    for (Button* button : buttons) {
        // Compares names among the panel's own buttons, so two buttons with the same name would
        // light up together.
        if (button->GetObject().Name() == pressed->Name()) {
            if (Object* highlight = ChildOf(ChildOf(&button->GetObject(), 0), 0))
                highlight->SetActive(true);
        }
    }
}

// Clears the highlight of all the panel's buttons, because the release does not say which one was
// pressed.
void ShopScene::OnBtnPointerUp() {
    std::vector<Button*> buttons;
    PopUpBgImage->GetAllInChildren(buttons);
    for (Button* button : buttons) {
        if (Object* highlight = ChildOf(ChildOf(&button->GetObject(), 0), 0))
            highlight->SetActive(false);
    }
}

void ShopScene::ShowShop() {
    RestartRoutine(&ShopScene::ShowShopAnimation);
}

Routine ShopScene::ShowShopAnimation() {
    // Set first so that a reopened panel slides in again instead of resting at 132, where the last
    // run left it.
    PopUpBgImage->SetAnchoredPosition({0, 1000});
    MoveAnchoredY(*PopUpBgImage, 132, 0.3f).SetEase(Ease::InOutSine);
    co_await Seconds(0.3f);
    co_await Seconds(0.3f);
}

// Three turns that end where they began, then a rest.
Routine ShopScene::DialogAnimation() {
    for (;;) {
        // The turns add up to 0: from 0 the dialog goes to -10, then 10, then back to 0. Each
        // starts from the current rotation, so the wait has to cover the tween's 0.1 seconds; a
        // shorter one would read a half-done turn and let the dialog drift. One round takes 0.3 +
        // 0.5 = 0.8 seconds.
        for (float turn : {-10.f, 20.f, -10.f}) {
            RotateTo(*DialogImage, DialogImage->Rotation() + turn, 0.1f).SetEase(Ease::Linear);
            co_await Seconds(0.1f);
        }
        co_await Seconds(0.5f);
    }
}

WIMBLY_COMPONENT(ShopScene);

}  // namespace wimbly
