/*
 * Shows the coin balance and plays the count-down after spending. RefreshCoinText writes the
 * balance from the database, while the count-down reads its start back from that text and changes
 * nothing in the database.
 */
#include "screens/TotalCoinScene.h"

#include <charconv>

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"

namespace wimbly {

void TotalCoinScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("TotalCoinText", TotalCoinText);
    b.Field("SpendCoinText", SpendCoinText);
    b.Field("SpendIconCoinImage", SpendIconCoinImage);
}

void TotalCoinScene::RefreshCoinText() {
    if (!TotalCoinText) return;
    // Without a database the balance reads as 0.
    GameDb* db = GameMgr::Db();
    const int balance = db ? db->TotalCoins() : 0;
    TotalCoinText->SetText(GameMgr::CoinLabel(balance));
}

void TotalCoinScene::ShowSpendCoinAnimation(int spendCoinValue) {
    RestartRoutine(&TotalCoinScene::SpendCoinAnimation, spendCoinValue);
}

Routine TotalCoinScene::SpendCoinAnimation(int spendCoinValue) {
    if (!TotalCoinText || !SpendCoinText || !SpendIconCoinImage) co_return;
    std::string shown = TotalCoinText->GetText();
    // "1,250" becomes "1250" and is read as 1250.
    std::erase(shown, ',');
    int start = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), start);
    // Another group separator than ',' reads as no number: then nothing is shown.
    if (error != std::errc() || end != shown.data() + shown.size() || shown.empty()) co_return;

    SpendCoinText->SetText("-" + std::to_string(spendCoinValue));
    for (Object* part : {&SpendCoinText->GetObject(), SpendIconCoinImage.Get()}) {
        // Both parts keep their own x and drop from 1000 to -200 together.
        part->SetAnchoredPosition({part->AnchoredPosition().x, 1000});
        part->SetActive(true);
        MoveAnchoredY(*part, -200, 0.4f).SetEase(Ease::InOutSine);
    }
    co_await Seconds(0.4f);

    // One value a frame, or one a second for a single coin. Nothing to count for 0 or less.
    for (int i = start - 1; spendCoinValue > 0 && i >= start - spendCoinValue; --i) {
        // The text can go away between two frames, so it is checked before each write.
        if (!TotalCoinText) co_return;
        // Spending 5 from 1250 writes 1249 down to 1245, without group separators.
        TotalCoinText->SetText(std::to_string(i));
        if (spendCoinValue == 1) {
            co_await Seconds(1);
        } else {
            co_await NextFrame();
        }
    }
    if (SpendCoinText) SpendCoinText->GetObject().SetActive(false);
    if (SpendIconCoinImage) SpendIconCoinImage->SetActive(false);
}

WIMBLY_COMPONENT(TotalCoinScene);

}  // namespace wimbly
