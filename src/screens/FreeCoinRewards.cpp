// The reward panel of the free-coins page and the coin burst that pays a reward out.
#include <algorithm>
#include <cstdlib>

#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuPlatform.h"
#include "framework/ZuRemote.h"
#include "game/Audios.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/TestingVariable.h"
#include "screens/CoinCollect.h"
#include "screens/FreeCoinScene.h"
#include "screens/TotalCoinScene.h"
#include "services/ZuAnalyticServerRez.h"

namespace wimbly {

namespace {

// Serves both as the number of coins in a burst and as the number of steps the counter takes while
// they arrive.
constexpr int kCoins = 25;
constexpr const char* kPaidIosScheme = "comquillfernwimblepaid://";
constexpr const char* kPaidAndroidPackage = "com.quillfern.wimblepaid";

Object* ChildOf(Object* object, size_t index) {
    return object && index < object->ChildCount() ? object->Child(index) : nullptr;
}

// Gathers graphics depth first and cuts off a branch at the first object that is switched off or
// being destroyed. It tests the object's own switch, not its ancestors', so a root inside a hidden
// panel is still searched.
void CollectSwitchedOn(Object& root, std::vector<Graphic*>& out) {
    if (!root.ActiveSelf() || root.IsDestroying()) return;
    for (const auto& component : root.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) out.push_back(graphic);
    }
    for (const auto& child : root.Children()) CollectSwitchedOn(*child, out);
}

void Fade(Object* object, float alpha, float seconds, Ease ease = Ease::InOutSine) {
    if (object && object->Get<Graphic>()) FadeTo(*object, alpha, seconds).SetEase(ease);
}

void PlaySfx(const std::string& clip, bool stop = false) {
    auto* audio = Singleton<ZuAudioMgr>::Instance();
    if (!audio || clip.empty()) return;
    if (stop) {
        audio->StopSFX(clip);
    } else {
        audio->PlaySfx(clip, ZuAudioMgr::Options{});
    }
}

// Null while the manager or its sound set is absent; callers test for this before naming a clip.
const Audios* Sounds() {
    GameMgr* game = GM::GameMgr();
    return game && game->Audios ? game->Audios.Get() : nullptr;
}

Text* CounterText() {
    SceneMgr* scenes = GM::SceneMgr();
    TotalCoinScene* counter = scenes ? scenes->GetScene<TotalCoinScene>() : nullptr;
    return counter && counter->TotalCoinText ? counter->TotalCoinText.Get() : nullptr;
}

bool IsSocial(const std::string& key) {
    return key == "FacebookLikeUs" || key == "TwitterFollowUs" || key == "FacebookLogin";
}

}  // namespace

// Gives the amount shown on the panel. It pays nothing; the coins are credited through EarnCoins.
int FreeCoinScene::RewardAmountOf(const std::string& key) {
    GameMgr* game = GM::GameMgr();
    if (!game) return 0;
    // The economy set's amounts, whatever the remote configuration says of the same names.
    if (key == "DailyBonus") return game->testingVariable().DailyBonusCoinNormalValue;
    if (key == "Video") return game->testingVariable().WatchVideoCoinValue;
    return game->EarnAmountOf(key);
}

// Null for "DailyBonus" and "Video", which have no offer button to grey out or shrink. The callers
// rely on that to skip those steps.
Object* FreeCoinScene::RewardButton() const {
    if (rewardName == "FacebookLikeUs") return FBLikeUsBtn.Get();
    if (rewardName == "TwitterFollowUs") return TwitterFollowUsBtn.Get();
    if (rewardName == "FacebookLogin") return FBLogInBtn.Get();
    for (int i = 0; i < 4; ++i) {
        if (rewardName == SiblingAt(i).key) return SiblingButton(i);
    }
    return nullptr;
}

// The height from which the burst is scattered downwards. For social and cross-sell rewards it
// follows the button group, which RefreshFreeCoinGroupFrameView places at 0 or 300.
int FreeCoinScene::RewardBaseHeight() const {
    if (rewardName == "DailyBonus") return 600;
    if (IsSocial(rewardName)) return int(SocialBtnGroup->AnchoredPosition().y);
    if (rewardName.starts_with("CrossSell")) return int(CrossSellBtnGroup->AnchoredPosition().y);
    return 0;
}

// How much the counter rises per step. Over 25 steps, the first of which shows the old total, a
// step of 2 ends 48 higher and a step of 6 ends 144 higher. This is display only: the real total
// is written afterwards.
int FreeCoinScene::CountUpStep() const {
    if (rewardName == "Video") return 2;
    if (IsSocial(rewardName)) return 4;
    if (rewardName.starts_with("CrossSell") && RewardButton()) return 6;
    return 1;
}

void FreeCoinScene::ShowGetRewardView(const std::string& rName) {
    // The name has to be stored before the routine starts, because the amount, the burst and the
    // grant all look it up later.
    rewardName = rName;
    if (DisableFrontTouchPanel) DisableFrontTouchPanel->SetActive(false);
    // This also ends DelayToAutoCollectFreeCoins, which may be the caller, so nothing useful can
    // follow the call there. The touch panel that routine raised is lowered just above for the
    // same reason.
    StopAllRoutines();
    StartRoutine(&FreeCoinScene::GetRewardAnimation);
}

Routine FreeCoinScene::GetRewardAnimation() {
    // The text's parent also holds the parts shown beside the number. What is switched on under it
    // goes transparent now, so the amount stays hidden until the gift has opened.
    Object* amount = RewardText ? RewardText->GetObject().Parent() : nullptr;
    if (amount) {
        std::vector<Graphic*> graphics;
        CollectSwitchedOn(*amount, graphics);
        for (Graphic* graphic : graphics) graphic->SetAlpha(0);
    }
    float t = 0.3f;
    FreeCoinsGroup->SetActive(false);
    // Scaled to nothing before it is activated, so the panel never flashes up at full size.
    GetRewardGroup->SetScale(0.f);
    BackBtn->SetActive(false);
    GetRewardGroup->SetActive(true);
    ScaleTo(*GetRewardGroup, 1.f, t).SetEase(Ease::InOutSine);
    co_await Seconds(t);

    // The previous reward left these images faded out, so they are made opaque again for this run.
    for (Object* gift : {Gift1Image.Get(), Gift2Image.Get()}) {
        if (auto* image = gift->Get<Graphic>()) image->SetColor(Color(1, 1, 1, 1));
    }
    if (auto* shine = RewardShineImage->Get<Graphic>())
        shine->SetColor(Color::Bytes(44, 44, 44, 150));
    RewardText->SetText(std::to_string(RewardAmountOf(rewardName)));
    t = 0.5f;
    co_await Seconds(0.3f);

    Object& shine = *RewardShineImage;
    ScaleTo(shine, 2.5f, t).SetEase(Ease::Linear);
    Ref<Object> shineRef(&shine);
    // The half turn takes 2 s, four times the 0.5 s of the growth. Its end stops whatever still
    // moves the shine and shrinks it away, provided the object still exists by then.
    RotateTo(shine, shine.Rotation() + 180, 4 * t).SetEase(Ease::Linear).OnComplete([shineRef] {
        if (!shineRef) return;
        KillTweens(*shineRef);
        ScaleTo(*shineRef, 0.f, 0.3f).SetEase(Ease::Linear);
    });
    co_await Seconds(3 * t);

    Fade(Gift1Image.Get(), 0, t);
    Fade(Gift2Image.Get(), 0, t);
    co_await Seconds(0.3f);

    t = 0.3f;
    for (Object* part : {Gift1Image.Get(), Gift2Image.Get(), RewardShineImage.Get()})
        Fade(part, 0, t);
    co_await Seconds(t);

    Fade(&RewardText->GetObject(), 1, t);
    Fade(ChildOf(amount, 0), 1, t);
    Fade(ChildOf(amount, 2), 1, t);
}

void FreeCoinScene::OnGetRewardBtnClick() {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogFreeCoinSceneEvent("CollectPanelBtn", "BtnClick");
    // Blocks presses until AddCoinAnimation has finished, so the reward can't be collected twice.
    DisableFrontTouchPanel->SetActive(true);
    BackBtn->SetActive(false);
    ShowFreeCoinGroup();
    StartRoutine(&FreeCoinScene::AddCoinAnimation);
}

void FreeCoinScene::GrantReward() {
    GameDb* db = GameMgr::Db();
    GameMgr* game = GM::GameMgr();
    if (!db || !game) return;
    if (rewardName == "DailyBonus") {
        ++db->dailyBonusBtnClickCount;
        // Restarts the countdown: the stored time becomes the current clock, so IsBonusDue turns
        // false on its next fresh reading, and timerCounting lets Update draw the time left.
        timerCounting = true;
        db->dailyBonusTimeInSecond = int(DailyBonusClock());
        game->SetDailyBonusTime();
        game->EarnCoins("DailyBonus");
    } else if (rewardName == "FacebookLikeUs" || rewardName == "TwitterFollowUs") {
        (rewardName == "FacebookLikeUs" ? db->hasFacebookLikeUsGetCoins
                                        : db->hasTwitterFollowUsGetCoins) = true;
        // The flag set above keeps RefreshSocialBtnView from offering this button again.
        game->EarnCoins(rewardName);
        GreyButton(RewardButton());
    } else {
        // Nothing is paid here: OnVideoComplete and DetectInstalledAppAndShowReward have already
        // credited their coins, and a second EarnCoins would pay them twice.
        GreyButton(RewardButton());
    }
}

void FreeCoinScene::GreyButton(Object* button) {
    if (!button) return;
    const Color dark = Color::Bytes(50, 50, 50, 255), light = Color::Bytes(93, 93, 93, 255);
    if (auto* image = button->Get<Image>()) image->SetColor(dark);
    // Child 0 is the button's face with its captions and child 2 its icon; a button that lacks
    // either is greyed as far as it goes.
    Object* face = ChildOf(button, 0);
    if (auto* image = face ? face->Get<Image>() : nullptr) image->SetColor(dark);
    if (face) {
        std::vector<Text*> texts;
        face->GetAllInChildren(texts, true);
        for (Text* text : texts) text->SetColor(light);
    }
    Object* icon = ChildOf(button, 2);
    if (auto* image = icon ? icon->Get<Image>() : nullptr) image->SetColor(light);
}

void FreeCoinScene::MakeCoin(int x, int y) {
    Object& coin = GetWorld().Create("Coin", CoinCollectGroup.Get());
    coin.SetSizeDelta(IconCoinTemplate->SizeDelta());
    auto& image = coin.Add<Image>();
    if (auto* source = IconCoinTemplate->Get<Image>()) image.SetPicture(source->PictureName());
    // Coins must not catch touches meant for the buttons beneath them.
    image.SetRaycastTarget(false);
    coin.SetAnchoredPosition({float(x), float(y)});
    coin.SetScale(1.f);
    auto& body = coin.Add<Body>();
    if (auto* source = IconCoinTemplate->Get<Body>()) body.SetGravityScale(source->GravityScale());
    coin.Add<BoxCollider>();
    auto& fly = coin.Add<CoinCollect>();
    coin.SetActive(true);
    // The random sideways push spreads the burst while gravity pulls it down.
    body.AddImpulse({float(GetWorld().RandomRange(-20, 20)), 0});
    fly.ShowCoinCollect();
}

Routine FreeCoinScene::AddCoinAnimation() {
    const float t = 0.3f;
    const int y0 = RewardBaseHeight();
    if (Object* ready = ChildOf(DailyBonusBtn.Get(), 1)) {
        if (Object* pulse = ChildOf(ready, 1)) pulse->SetScale(1.f);
    }
    DailyBonusBtn->SetScale(1.f);
    // The page needs 0.6 s to slide back in and show its buy button, so the grant and the burst
    // wait until it stands.
    co_await Seconds(0.8f);

    GrantReward();
    const Audios* sounds = Sounds();
    if (sounds) PlaySfx(sounds->ExplodeCoinsSFX);
    for (int i = 0; i < kCoins; ++i) {
        // Coins start anywhere from -500 to 500 across and up to 400 below the base, so a daily
        // bonus begins between 200 and 600.
        const int x = 500 - GetWorld().RandomRange(0, 1000);
        const int y = y0 - GetWorld().RandomRange(0, 400);
        MakeCoin(x, y);
    }
    co_await Seconds(1);

    if ((sounds = Sounds())) PlaySfx(sounds->ExplodeCoinsSFX, true);
    for (const auto& child : CoinCollectGroup->Children()) {
        // Each coin polls this flag every 0.1 s and then adds a random delay of its own, so they
        // leave one after another.
        if (auto* coin = child->Get<CoinCollect>()) coin->IsShowFly = true;
    }
    co_await Seconds(0.1f);

    if ((sounds = Sounds())) PlaySfx(sounds->CollectCoinsSFX);
    StartRoutine(&FreeCoinScene::CoinTextAnimation);
    if (Text* counter = CounterText()) ScaleTo(counter->GetObject(), 1.f, 0.5f);
    // Matches the counter's run of 25 steps at 0.024 s each.
    co_await Seconds(0.6f);

    // The count-up has to stop before the refresh, or a late step could overwrite the true total
    // with an estimate.
    StopRoutine(&FreeCoinScene::CoinTextAnimation);
    if (GameMgr* game = GM::GameMgr()) game->RefreshTotalCoinText();
    for (const auto& child : CoinCollectGroup->Children()) GetWorld().Destroy(*child);
    if (Object* button = RewardButton()) ScaleTo(*button, 0.5f, t).SetEase(Ease::InOutSine);
    co_await Seconds(0.3f);

    // The count-up sets the counter to 1.2 at every step; this brings it back to its normal size.
    if (Text* counter = CounterText()) ScaleTo(counter->GetObject(), 1.f, 0.5f);
    // This also looks for another newly installed sibling app at the end of the frame. If there is
    // one, its ShowGetRewardView stops this routine and the new reward takes over.
    PrepareView();
    co_await Seconds(0.2f);

    DisableFrontTouchPanel->SetActive(false);
    BackBtn->SetActive(true);
    auto* native = Singleton<ZuNativeHelper>::Instance();
    const bool paidInstalled =
        native && (native->DetectApp(kPaidIosScheme, kPaidAndroidPackage) ||
                   native->DetectApp(kPaidAndroidPackage, kPaidAndroidPackage));
    const GameDb* db = GameMgr::Db();
    // Owners of the paid app are only reported. Others may see its ad on iOS after every third
    // daily bonus, since GrantReward has already raised the count: at 3, 6, 9 and so on.
    if (paidInstalled) {
        if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
            analytics->PaidAdsSceneEvent("Installed");
    } else if (rewardName == "DailyBonus" && !ZuKey::IsPaidVersion && ZuPlatform::IsIOS &&
               ZuRemote::Config().IsShowPaidAds && db && db->dailyBonusBtnClickCount % 3 == 0) {
        if (GameMgr* game = GM::GameMgr()) game->PopupPaidAdScene();
    }
    // Cleared last, because the steps above still choose their button, height and ad by this name.
    rewardName = "";
}

Routine FreeCoinScene::CoinTextAnimation() {
    Text* counter = CounterText();
    if (!counter) co_return;
    std::string shown = counter->GetText();
    // The label may group its digits: "1,250" becomes 1250. Text that is empty or holds anything
    // else after the number ends the count-up and leaves the label as it was.
    std::erase(shown, ',');
    char* end = nullptr;
    const long a = std::strtol(shown.c_str(), &end, 10);
    if (shown.empty() || *end != '\0') co_return;
    const int b = CountUpStep();
    Ref<Text> text(counter);
    for (int i = 0; i < kCoins; ++i) {
        // The counter may disappear during a wait, so it is checked again before every step.
        if (!text) co_return;
        text->GetObject().SetScale(1.2f);
        text->SetText(std::to_string(a + long(b) * i));
        co_await Seconds(0.024f);
    }
}

}  // namespace wimbly
