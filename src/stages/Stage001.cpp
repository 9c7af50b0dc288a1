#include <algorithm>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuRemote.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"

namespace wimbly {

namespace {

// The record of this stage, wherever the order table puts it. The reward goes with this record
// and no other: replaying from the level grid while the progress is elsewhere pays nothing twice.
GameDb::Stage* OwnRecord() {
    GameDb* db = GameDb::instance;
    if (!db) return nullptr;
    auto found = std::find_if(db->stages.begin(), db->stages.end(),
                              [](const GameDb::Stage& stage) { return stage.sku == "001"; });
    return found == db->stages.end() ? nullptr : &*found;
}

int RewardValue() {
    return ZuRemote::Config().PassStage001CoinValue;
}

// "1,234" as 1234: the label is written with the language's group separator.
int ReadNumber(const std::string& text) {
    int value = 0;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

const Color kCoinOrange = Color::Bytes(255, 182, 7);

}  // namespace

// A scratch card. Rubbing anywhere on the stage wears the covers off in three layers; the first
// solve uncovers a coin prize that is really paid, and later solves a thank-you.
class Stage001 : public BaseStage {
public:
    WIMBLY_FIELD(int, passCount) = 20;
    WIMBLY_FIELD(Ref<Object>, ExplainText);
    WIMBLY_FIELD(Ref<Object>, RewardGroup);
    WIMBLY_FIELD(Ref<Object>, CoinIconImage);
    WIMBLY_FIELD(Ref<Object>, ThankText);
    WIMBLY_FIELD(Ref<Text>, PrizeText);
    WIMBLY_FIELD(Ref<Object>, LotteryCover0Image);
    WIMBLY_FIELD(Ref<Object>, LotteryCover1Image);
    WIMBLY_FIELD(Ref<Object>, LotteryCover2Image);
    WIMBLY_FIELD(Ref<Object>, LotteryCover3Image);
    WIMBLY_FIELD(Ref<Object>, TotalCoinText);
    WIMBLY_FIELD(Ref<Object>, CoinExplainGroup);
    WIMBLY_FIELD(Ref<Object>, CoinExplainBgImage);
    WIMBLY_FIELD(Ref<Text>, CoinExplainText);
    Ref<Text> CoinText;
    bool isPassStage = false;
    int Count = 0;

    void PrepareView() override {
        Localization& texts = Localization::Current();
        const int reward = RewardValue();
        if (Text* label = FirstChildText(*CoinIconImage))
            label->SetText("+ " + std::to_string(reward));
        CoinExplainText->SetText(
            texts.Format(texts.Get("Stage001_CoinExplainText").value_or("{0}"), reward));
        if (auto* text = ExplainText->GetInChildren<Text>(true))
            text->SetText(
                "Rub your finger against the ticket's scratch pad several times, until the prize "
                "is revealed.");
        const GameDb::Stage* record = OwnRecord();
        if (!record || record->isSolved) {
            ThankText->SetActive(true);
        } else {
            CoinIconImage->SetActive(true);
            PrizeText->SetText(
                texts.Format(texts.Get("Stage001_PrizeText").value_or("{0}"), reward));
            PrizeText->GetObject().SetActive(true);
        }
        CoinText = TotalCoinText->GetInChildren<Text>(true);
        const GameDb* db = GameDb::instance;
        if (CoinText) CoinText->SetText(GameMgr::CoinLabel(db ? db->TotalCoins() : 0));
        if (texts.CurrentLanguage() == "Chinese (Traditional)") {
            Object* ticket = m_view ? m_view->Find("Lottery Bg Image") : nullptr;
            Object* title = ticket ? ticket->Child(0) : nullptr;
            if (title && title->Get<Text>()) {
                const Vec3 at = title->LocalPosition();
                title->SetLocalPosition(Vec3(at.x, at.y - 10, at.z));
            }
        }
    }

    void ShowExplain() override { ExplainText->SetActive(true); }

    WIMBLY_HANDLER(OnDrag)(PointerEvent&) {
        if (isPassStage) return;
        ++Count;
        if (Count >= passCount) LotteryCover0Image->SetActive(false);
        if (Count >= 2 * passCount) LotteryCover1Image->SetActive(false);
        if (Count < 3 * passCount) return;
        LotteryCover2Image->SetActive(false);
        LotteryCover3Image->SetActive(false);
        isPassStage = true;
        Pass();
    }

    WIMBLY_HANDLER(OnCoinExplainOKBtnDown)() {
        CoinExplainGroup->SetActive(false);
        AnswerRight();
    }
    WIMBLY_HANDLER(DisableTouchEvents)() { isPassStage = true; }
    void ShowLotteryCoinExplainAlert() { RestartRoutine(&Stage001::CoinExplainAnimation); }

private:
    static Text* FirstChildText(const Object& object) {
        Object* child = object.Child(0);
        return child ? child->Get<Text>() : nullptr;
    }

    // The record is marked and the reward paid (and saved) before any animation, so leaving
    // during the animations keeps both, and a replay finds the record solved.
    void Pass() {
        GameDb::Stage* record = OwnRecord();
        GameMgr* game = GM::GameMgr();
        if (!record || record->isSolved || !game) {
            StartRoutine(&Stage001::PassStageAnimation);
            return;
        }
        record->isSolved = true;
        game->EarnCoinsAndRefreshCoinText("PassStage001");
        StartRoutine(&Stage001::PassStageAnimationWithCoin);
    }

    Routine PassStageAnimation() {
        Object* thanks = RewardGroup->Child(1);
        if (!thanks) co_return;
        Ref<Object> prize(thanks);
        ScaleTo(*prize, 1.7f, 0.2f);
        co_await Seconds(0.2f);
        ScaleTo(*prize, 1, 0.1f);
        co_await Seconds(0.6f);
        AnswerRight();
    }

    Routine PassStageAnimationWithCoin() {
        co_await ScaleCoinAnimation();
        co_await CoinAnimation(RewardValue());
        co_await Seconds(0.6f);
        ShowLotteryCoinExplainAlert();
    }

    Routine ScaleCoinAnimation() {
        Object* first = RewardGroup->Child(0);
        if (!first) co_return;
        Ref<Object> coin(first);
        co_await Seconds(0.7f);
        ScaleTo(*coin, 1.7f, 0.2f);
        co_await Seconds(0.2f);
        ScaleTo(*coin, 1, 0.1f);
        co_await Seconds(0.2f);
        if (auto* picture = coin->Get<Image>()) picture->SetColor(kCoinOrange);
        if (Text* label = FirstChildText(*coin)) label->SetColor(kCoinOrange);
        MoveAnchored(*coin, Vec2(479, 868), 0.3f);
        co_await Seconds(0.2f);
        ScaleTo(*coin, 0, 0.2f);
        co_await Seconds(0.2f);
    }

    // Counts the stage's label up from the balance before the reward to the one after it, in
    // about five steps; a step is at least a coin, so a small reward still gets there.
    Routine CoinAnimation(int addCoin) {
        if (!CoinText) co_return;
        // A balance that the reward leaves at 0 or below shows as every coin label does: 0,
        // with nothing to count up.
        if (const GameDb* db = GameDb::instance; db && db->TotalCoins() <= 0) {
            CoinText->SetText(GameMgr::CoinLabel(db->TotalCoins()));
            co_return;
        }
        int value = ReadNumber(CoinText->GetText());
        const int target = value + addCoin;
        const int step = std::max(1, addCoin / 5);
        while (value < target) {
            value += step;
            CoinText->SetText(std::to_string(value));
            co_await Seconds(0.1f);
        }
        CoinText->SetText(std::to_string(target));
    }

    Routine CoinExplainAnimation() {
        CoinExplainGroup->SetActive(true);
        Object& card = *CoinExplainBgImage;
        card.SetLocalPosition(Vec2(0, 2000));
        MoveAnchoredY(card, 0, 0.5f).SetEase(Ease::InOutSine);
        co_await Seconds(0.5f);
    }
};
WIMBLY_COMPONENT(Stage001);

}  // namespace wimbly
