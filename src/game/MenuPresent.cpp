// The bonus present of the hidden menu screen: a reel of prizes under a present, stopped by the
// player, with a second spin after a miss and a doubled large prize on offer, and a burst of coins
// when the prize is paid. Nothing starts it in this edition; the next-stage sequence only resets
// it.

#include <string>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/Between.h"
#include "game/MenuScene.h"
#include "screens/CoinCollect.h"

namespace wimbly {

namespace {

constexpr Ease kEase = Ease::InOutSine;

Color Hex(const char* text) {
    // ParseInto returns a function that writes the parsed text into the colour it was given, hence
    // the two calls in one.
    Color color;
    Binder::ParseInto(color)(text);
    return color;
}

void Paint(Object* object, const char* hex) {
    // Missing objects, and objects without a Graphic, are passed over, so callers can hand in the
    // result of a lookup untested.
    if (!object) return;
    if (auto* graphic = object->Get<Graphic>()) graphic->SetColor(Hex(hex));
}

void Paint(Object* parent, std::initializer_list<const char*> names, const char* hex) {
    if (!parent) return;
    for (const char* name : names) Paint(parent->FindDeep(name), hex);
}

constexpr std::initializer_list<const char*> kFields = {"S Text", "M Text", "L Text", "Miss Text"};

Tween ScaleOver(Object* object, float to, float seconds, Ease ease = kEase) {
    // The empty Tween stands in for a missing object, so a sequence keeps its timing even when one
    // of its pieces is not in the template.
    if (!object) return {};
    return ScaleTo(*object, to, seconds).SetEase(ease);
}

Tween MoveTo(Object* object, Vec2 to, float seconds, Ease ease = kEase) {
    if (!object) return {};
    return MoveAnchored(*object, to, seconds).SetEase(ease);
}

Tween TurnBy(Object* object, float degrees, float seconds) {
    if (!object) return {};
    // The target is worked out from the angle at the moment of the call. A turn that starts before
    // the last one has ended would add to a half-way angle, so callers wait out the full time
    // between turns.
    return RotateTo(*object, object->Rotation() + degrees, seconds).SetEase(kEase);
}

float X(Object* object) {
    // A missing object reads as 0, which SettleReel would count as a medium prize.
    return object ? object->AnchoredPosition().x : 0;
}

}  // namespace

Object* MenuScene::Reward(std::string_view path) const {
    if (!RewardGroup) return nullptr;
    // The path is tried as written first, then searched for at any depth. Both reels have a "Group
    // 01" and a "Group 02", so those must be asked for with the reel's name in front.
    if (Object* found = RewardGroup->Find(path)) return found;
    return RewardGroup->FindDeep(path);
}

// Puts flags, colours, places and scales back to where BonusAnimation expects to find them,
// because the routines below only move things on from there. Without a RewardGroup it returns
// before the flags are touched. It is also the one place here that clears IsTryMissAlready, which
// allows a new second spin.
void MenuScene::ResetBonusValue() {
    Object* group = RewardGroup.Get();
    if (!group) return;
    group->SetActive(false);
    CanClickBonus = StopSelectPresent = IsFinishBonusAnimation = IsTryMissAlready = false;
    if (CoinCollectGroup) {
        // Removes the coins that an earlier FinishAnimationPartB left behind. The template has to
        // stay, as the next burst copies its size and picture.
        for (const auto& coin : CoinCollectGroup->Children()) {
            if (coin->Get<Image>() && coin.get() != IconCoinTemplate.Get())
                GetWorld().Destroy(*coin);
        }
    }
    Paint(Reward("Reward BG Image"), "2C2C2C00");
    if (Object* light = Reward("Light Group")) {
        std::vector<Image*> images;
        light->GetAllInChildren(images, true);
        for (Image* image : images) image->SetColor(Hex("FFC536FF"));
        light->SetActive(false);
        light->SetScale(0.f);
        light->SetRotation(0);
    }
    if (Object* present = Reward("Present Image")) {
        Paint(present, "FFFFFFFF");
        present->SetAnchoredPosition({194.6f, 16.5f});
        present->SetActive(true);
        present->SetScale(0.4335f);
    }
    for (const char* name :
         {"Present Bar Image", "Present Bar Cover Image", "Present Select Image"}) {
        Object* image = Reward(name);
        if (!image) continue;
        Paint(image, "FFFFFFFF");
        image->SetAnchoredPosition({0, -100});
    }
    if (Object* bar = Reward("Present Bar Image")) {
        bar->SetActive(true);
        bar->SetScale(0.f);
    }
    if (Object* cover = Reward("Present Bar Cover Image")) {
        cover->SetActive(false);
        cover->SetScale(1.f);
        // PresentBarScaleAnimation later narrows this width from 713 to 206, closing the cover
        // around a single prize.
        cover->SetSize({713, 207});
    }
    if (Object* select = Reward("Present Select Image")) select->SetScale(0.f);
    // Both reels get the same positions because they move as one: the bar supplies the place that
    // decides the prize, the select reel shows the prizes in the darker colour. The groups lie
    // 1000 apart, which is the length of one pass.
    for (const char* reel : {"Present Bar Image", "Present Select Image"}) {
        const char* hex = std::string_view(reel) == "Present Bar Image" ? "EEEEEEFF" : "2C2C2CFF";
        Object* first = Reward(std::string(reel) + "/Group 01");
        Object* second = Reward(std::string(reel) + "/Group 02");
        Paint(first, kFields, hex);
        Paint(second, kFields, hex);
        if (first) first->SetAnchoredPosition({125, -12});
        if (second) second->SetAnchoredPosition({1125, -12});
    }
    if (Object* stop = Reward("Stop Button")) {
        Paint(stop, "FFFFFFFF");
        stop->SetAnchoredPosition({0, -584});
        stop->SetScale(0.f);
    }
    if (Object* coins = Reward("Get Coin Group")) {
        Paint(coins->FindDeep("Get Coin Text"), "2C2C2CFF");
        Paint(coins->FindDeep("Coin Image"), "FFFFFFFF");
        coins->SetActive(false);
    }
    if (Object* again = Reward("One More Time Group")) again->SetActive(false);
    if (Object* again = Reward("One More Time Text")) {
        Paint(again, "EEEEEEFF");
        again->SetAnchoredPosition({0, -289});
        again->SetActive(false);
        again->SetScale(0.f);
    }
    if (Object* retry = Reward("Retry Button Group")) retry->SetActive(true);
    if (Object* no = Reward("No Button Image")) {
        Paint(no, "FFFFFFFF");
        Paint(no, {"No Text", "Next Stage Text", "Rewind Image"}, "EEEEEEFF");
        no->SetAnchoredPosition({0, -786});
        no->SetScale(0.f);
    }
    if (Object* yes = Reward("Yes Button Image")) {
        Paint(yes, "FFFFFFFF");
        Paint(yes, {"Yes Text", "Watch Video Text", "Video Image"}, "2C2C2CFF");
        yes->SetAnchoredPosition({0, -485});
        yes->SetScale(0.f);
    }
    if (Object* timeBg = Reward("Time Scale BG Image")) {
        Paint(timeBg, "2C2C2C53");
        timeBg->SetAnchoredPosition({1093, 0});
        timeBg->SetActive(false);
        timeBg->SetScale(0.f);
    }
    if (Object* button = Reward("Double Coin Button Image")) {
        Paint(button, "2C2C2CFF");
        Paint(button, {"Video AD Image", "Double Coin Text"}, "FFB708FF");
        button->SetRotation(0);
    }
    if (Object* fill = Reward("Time Scale Image")) {
        Paint(fill, "FFFFFFFF");
        // GetBigPresentAnimation counts up from this 0; a fill left at 1 would end the doubling
        // offer at once.
        if (auto* image = fill->Get<Image>()) image->SetFillAmount(0);
    }
    if (Object* sorry = Reward("Sorry Text")) {
        Paint(sorry, "2C2C2CFF");
        Paint(sorry->FindDeep("Tilde Text"), "2C2C2CFF");
        sorry->SetActive(false);
    }
}

// The entrance: the present comes up, dips, jumps to the top and grows, then the bar and the
// select reel bounce in. The tweens run by themselves and the waits give them their time, 1.8 s in
// all, before the next routine is started.
Routine MenuScene::BonusAnimation() {
    log::Info("RewardGroup.SetActive (true);");
    if (RewardGroup) RewardGroup->SetActive(true);
    Object* present = Reward("Present Image");
    if (Object* bg = Reward("Reward BG Image")) FadeTo(*bg, 0.95f, 0.3f).SetEase(Ease::Linear);
    if (present) {
        Ref<MenuScene> self(this);
        FadeTo(*present, 1, 0.3f).SetEase(Ease::Linear).OnComplete([self] {
            // Element counts from 0, so progress 10 means index 9, the number 10 on the strip. Its
            // small marker goes once the big present is fully visible. The handle covers the scene
            // being destroyed before the fade ends.
            if (self) self->HidePresentMarker(self->Element(between::Progress() - 1));
        });
    }
    co_await Seconds(0.3f);
    MoveTo(present, {0, -2.4f}, 0.5f);
    co_await Seconds(0.5f);
    MoveTo(present, {0, -30}, 0.1f);
    co_await Seconds(0.1f);
    MoveTo(present, {0, 350}, 0.3f, Ease::OutBack);
    ScaleOver(present, 1, 0.3f, Ease::OutBack);
    co_await Seconds(0.3f);
    ScaleOver(Reward("Present Bar Image"), 1, 0.3f, Ease::OutBounce);
    ScaleOver(Reward("Present Select Image"), 1, 0.3f, Ease::OutBounce);
    co_await Seconds(0.6f);
    StartRoutine(&MenuScene::PresentBarScaleAnimation);
}

Routine MenuScene::PresentBarScaleAnimation() {
    // The cover takes the bar's place on screen. The bar's groups are still moved by
    // PresentSelectAnimation, and SettleReel reads the prize from them, so the bar must stay in
    // the tree.
    if (Object* bar = Reward("Present Bar Image")) bar->SetActive(false);
    Object* cover = Reward("Present Bar Cover Image");
    if (cover) {
        cover->SetActive(true);
        SizeTo(*cover, {206, cover->Size().y}, 0.3f).SetEase(kEase);
    }
    co_await Seconds(0.6f);
    MoveTo(Reward("Present Image"), {0, 550}, 0.3f);
    // Shorter than the present's 0.3 s move on purpose of overlap: the cover and the reel begin to
    // grow while it is still rising.
    co_await Seconds(0.1f);
    Object* select = Reward("Present Select Image");
    ScaleOver(cover, 2.6f, 0.3f, Ease::OutBack);
    ScaleOver(select, 3, 0.3f, Ease::OutBack);
    MoveTo(cover, {0, -50}, 0.3f);
    MoveTo(select, {0, -50}, 0.3f);
    co_await Seconds(0.8f);
    StartRoutine(&MenuScene::PresentSelectAnimation);
}

// Turns the place where the bar stopped into a prize, writes it to the label and slides both reels
// so that the prize rests in the middle. Group 01 decides down to -515; beyond that Group 02, 1000
// to its right, has come into view and decides instead.
void MenuScene::SettleReel(bool& large, bool& miss) {
    const auto rules = between::Rewards();
    Object* bar1 = Reward("Present Bar Image/Group 01");
    Object* bar2 = Reward("Present Bar Image/Group 02");
    const float g1 = X(bar1), g2 = X(bar2);
    int prize = -1;
    float first = 0, second = 0;
    // Rest positions lie 250 apart. A stop at -75 falls in the large range, and the groups slide
    // to -125 and 875. A stop at -615 puts Group 02 at 385, which is small, and they slide to -625
    // and 375.
    if (g1 > -9 && g1 <= 125) {
        prize = rules.medium, first = 125, second = 1125;
    } else if (g1 > -237 && g1 <= -9) {
        prize = rules.large, large = true, first = -125, second = 875;
    } else if (g1 >= -515 && g1 <= -237) {
        prize = 0, miss = true, first = -375, second = 625;
    } else if (g2 > 262 && g2 <= 484) {
        prize = rules.small, first = -625, second = 375;
    } else if (g2 >= 125 && g2 <= 262) {
        prize = rules.medium, first = -875, second = 125;
    }
    // The label is also the store for the prize: FinishAnimationPartB parses it back to pay out,
    // so its text must stay a plain number. A miss writes 0, and a place outside the ranges leaves
    // the text alone.
    if (prize >= 0) {
        if (Object* text = Reward("Get Coin Text")) {
            if (auto* label = text->Get<Text>()) label->SetText(std::to_string(prize));
        }
    }
    for (const char* reel : {"Present Bar Image", "Present Select Image"}) {
        MoveTo(Reward(std::string(reel) + "/Group 01"), {first, -12}, 0.5f);
        MoveTo(Reward(std::string(reel) + "/Group 02"), {second, -12}, 0.5f);
    }
}

// Runs the reel until OnClickToStop sets StopSelectPresent, settles it and picks the ending:
// payment, a second spin after a miss, or the doubling of a large prize. The step is per frame, so
// the first pass of 1000 units takes 100 frames at 10 and later passes take 50 at 20.
Routine MenuScene::PresentSelectAnimation() {
    float step = 10;
    Object* groups[] = {
        Reward("Present Bar Image/Group 01"), Reward("Present Select Image/Group 01"),
        Reward("Present Bar Image/Group 02"), Reward("Present Select Image/Group 02")};
    while (!StopSelectPresent) {
        for (Object* group : groups) {
            if (group) group->SetAnchoredPosition(group->AnchoredPosition() - Vec2(step, 0));
        }
        // After a full pass Group 02 stands at 125, just where Group 01 is put back, so with equal
        // contents the jump does not show. The array keeps the two Group 01 objects first, which
        // is what n < 2 relies on.
        if (groups[0] && groups[0]->AnchoredPosition().x <= -875) {
            for (int n = 0; n < 4; ++n) {
                if (groups[n]) groups[n]->SetAnchoredPosition({n < 2 ? 125.f : 1125.f, -12});
            }
            if (step < 20) step += 10;
        }
        // The player can stop the reel only after one slow pass. CanClickBonus doubles as the mark
        // that this block has run, so the stop button and the wiggle are started once per spin.
        if (step >= 20 && !CanClickBonus) {
            CanClickBonus = true;
            StartRoutine(&MenuScene::PresentAnimation);
            if (Object* stop = Reward("Stop Button")) {
                stop->SetActive(true);
                ScaleOver(stop, 1, 0.3f);
            }
        }
        co_await NextFrame();
    }
    bool large = false, miss = false;
    SettleReel(large, miss);
    co_await Seconds(0.5f);
    // The routine has to stop before its tweens are killed, or it could begin another turn; the
    // present may be caught tilted, so it is set upright.
    StopRoutine(&MenuScene::PresentAnimation);
    if (Object* present = Reward("Present Image")) {
        KillTweens(*present);
        present->SetRotation(0);
    }
    const auto rules = between::Rewards();
    // Up to and including the first bonus interval there are no video offers: the prize is paid,
    // or the miss accepted, straight away.
    if (between::Progress() <= rules.interval) {
        co_await FinishAnimationPartA();
        RestartRoutine(&MenuScene::FinishAnimationPartB, miss);
    } else if (miss) {
        const int r = GetWorld().RandomRange(0, 100);
        // A second spin needs the draw, a video left and no earlier retry since the last reset.
        // FinishAnimationPartA is left out on this path because it would shrink the reel away, and
        // the reel is needed again.
        if (r <= rules.missOffer && rules.videosLeft >= 1 && !IsTryMissAlready) {
            IsTryMissAlready = true;
            RestartRoutine(&MenuScene::RePresentSelectAnimation);
        } else {
            co_await FinishAnimationPartA();
            RestartRoutine(&MenuScene::FinishAnimationPartB, true);
        }
    } else {
        co_await FinishAnimationPartA();
        const int r = GetWorld().RandomRange(0, 100);
        // Only a large prize can be doubled. Part A has run by now, so the prize is already
        // showing while the offer slides in.
        if (large && r <= rules.doubleOffer && rules.videosLeft > 0) {
            RestartRoutine(&MenuScene::GetBigPresentAnimation);
        } else {
            RestartRoutine(&MenuScene::FinishAnimationPartB, false);
        }
    }
}

// Runs until it is stopped from outside. The six turns add up to zero (10 - 20 + 20 - 20 + 20 -
// 10), so each half-second wiggle ends where it began and the present does not drift.
Routine MenuScene::PresentAnimation() {
    Object* present = Reward("Present Image");
    if (present) present->SetRotation(0);
    co_await Seconds(2.5f);
    static constexpr std::pair<float, float> kWiggle[] = {{10, 0.05f}, {-20, 0.1f}, {20, 0.1f},
                                                          {-20, 0.1f}, {20, 0.1f},  {-10, 0.05f}};
    for (;;) {
        for (auto [degrees, seconds] : kWiggle) {
            TurnBy(present, degrees, seconds);
            co_await Seconds(seconds);
        }
        co_await Seconds(3.05f);
    }
}

Routine MenuScene::FinishAnimationPartA() {
    StopRoutine(&MenuScene::PresentAnimation);
    Object* present = Reward("Present Image");
    if (present) {
        KillTweens(*present);
        present->SetRotation(0);
    }
    Paint(Reward("Reward BG Image"), "FFB708FF");
    co_await Seconds(0.5f);
    ScaleOver(Reward("Stop Button"), 0, 0.1f);
    for (const char* name :
         {"Present Bar Image", "Present Bar Cover Image", "Present Select Image"})
        ScaleOver(Reward(name), 0, 0.1f, Ease::OutBounce);
    co_await Seconds(0.1f);
    if (Object* light = Reward("Light Group")) {
        light->SetActive(true);
        ScaleOver(light, 1, 0.3f, Ease::OutSine);
    }
    if (present) present->SetActive(false);
    if (Object* coins = Reward("Get Coin Group")) coins->SetActive(true);
    // Cleared here and set again at the start of part B, so it tells whether the closing part has
    // been entered for this prize.
    isFinishPartBActive = false;
    co_await Seconds(0.5f);
}

// Closes the bonus. A miss shows the apology for a second and pays nothing; otherwise the prize is
// read from the label, paid and celebrated. Both ways end by setting IsFinishBonusAnimation.
Routine MenuScene::FinishAnimationPartB(bool isFromMiss) {
    isFinishPartBActive = true;
    co_await EndOfFrame();
    if (Object* timeBg = Reward("Time Scale BG Image")) timeBg->SetActive(false);
    if (isFromMiss) {
        if (Object* sorry = Reward("Sorry Text")) sorry->SetActive(true);
        co_await Seconds(1);
        IsFinishBonusAnimation = true;
        co_return;
    }
    co_await Seconds(0.5f);
    if (Object* coins = Reward("Get Coin Group")) coins->SetActive(false);
    int prize = 0;
    if (Object* text = Reward("Get Coin Text")) {
        // A missing label, or text that does not start with a number, gives 0.
        if (auto* label = text->Get<Text>()) prize = std::atoi(label->GetText().c_str());
    }
    // Paid before the burst, so the prize does not depend on the coin animation running to its
    // end.
    between::EarnPrize(prize);
    if (Object* light = Reward("Light Group")) {
        // Two full turns over 9 s; the routine does not wait for them and finishes about a second
        // later.
        RotateTo(*light, light->Rotation() - 720, 9).SetEase(kEase);
    }
    if (CoinCollectGroup && IconCoinTemplate) {
        // The burst is decoration: there are 30 coins whatever the prize.
        for (int n = 0; n < 30; ++n) {
            // A copy of the template coin: its picture, its size and whether it flies.
            Object* coin = &GetWorld().Create("Coin", CoinCollectGroup.Get());
            coin->SetSizeDelta(IconCoinTemplate->SizeDelta());
            auto& image = coin->Add<Image>();
            if (auto* source = IconCoinTemplate->Get<Image>())
                image.SetPicture(source->PictureName());
            // Coins lie over the screen, so they must not catch taps.
            image.SetRaycastTarget(false);
            coin->SetAnchoredPosition({float(GetWorld().RandomRange(-500, 501)),
                                       float(GetWorld().RandomRange(-200, 201))});
            coin->SetScale(1.f);
            auto& body = coin->Add<Body>();
            coin->Add<CircleCollider>();
            auto& fly = coin->Add<CoinCollect>();
            if (auto* source = IconCoinTemplate->Get<CoinCollect>())
                fly.IsShowFly = source->IsShowFly;
            body.AddImpulse({GetWorld().RandomRange(-20.f, 20.f), 0});
            fly.ShowCoinCollect();
        }
    }
    co_await Seconds(1);
    IsFinishBonusAnimation = true;
}

Routine MenuScene::RePresentSelectAnimation() {
    if (Object* again = Reward("One More Time Group")) again->SetActive(true);
    if (Object* stop = Reward("Stop Button")) stop->SetActive(false);
    if (Object* text = Reward("One More Time Text")) {
        text->SetActive(true);
        ScaleOver(text, 1, 0.1f, Ease::Linear);
    }
    co_await Seconds(0.5f);
    ScaleOver(Reward("Yes Button Image"), 1, 0.5f, Ease::OutBack);
    co_await Seconds(0.25f);
    ScaleOver(Reward("No Button Image"), 1, 0.5f, Ease::OutBack);
    // Long enough for the Yes button's own growth to be over; otherwise the pulse would start a
    // second scale tween on it.
    co_await Seconds(0.8f);
    RestartRoutine(&MenuScene::YesButtonAnimation);
}

Routine MenuScene::YesButtonAnimation() {
    Object* yes = Reward("Yes Button Image");
    // Two pulses of 0.4 s and a second's rest, without end; OnReSelectPresent stops it when the
    // player takes the offer.
    for (;;) {
        for (int n = 0; n < 2; ++n) {
            ScaleOver(yes, 1.15f, 0.1f);
            co_await Seconds(0.1f);
            co_await Seconds(0.1f);
            ScaleOver(yes, 1, 0.1f);
            co_await Seconds(0.1f);
            co_await Seconds(0.1f);
        }
        co_await Seconds(1);
    }
}

// Slides the doubling offer in, then gives the player until the bar is full to take it. Letting it
// run out pays the single prize; OnClickDoubleCoinsButton stops this routine so that the payment
// waits for the video.
Routine MenuScene::GetBigPresentAnimation() {
    Object* timeBg = Reward("Time Scale BG Image");
    if (timeBg) timeBg->SetActive(true);
    MoveTo(timeBg, {0, 733}, 0.2f, Ease::OutSine);
    ScaleOver(timeBg, 2, 0.2f, Ease::OutSine);
    co_await Seconds(0.2f);
    ScaleOver(timeBg, 2.5f, 0.2f, Ease::OutBounce);
    co_await Seconds(0.4f);
    MoveTo(timeBg, {0, -427}, 0.3f);
    ScaleOver(timeBg, 1, 0.3f);
    co_await Seconds(0.5f);
    StartRoutine(&MenuScene::DoubleCoinButtonAnimation);
    Object* fill = Reward("Time Scale Image");
    Image* bar = fill ? fill->Get<Image>() : nullptr;
    while (bar && bar->FillAmount() < 1) {
        // One 180th per frame, about 3 s at 60 frames per second. Without a bar the loop is
        // skipped and the prize is paid at once.
        bar->SetFillAmount(std::min(1.f, bar->FillAmount() + 1.f / 180));
        co_await NextFrame();
    }
    co_await EndOfFrame();
    RestartRoutine(&MenuScene::FinishAnimationPartB, false);
}

Routine MenuScene::DoubleCoinButtonAnimation() {
    Object* button = Reward("Double Coin Button Image");
    for (int n = 0; n < 3; ++n) {
        for (int wiggle = 0; wiggle < 2; ++wiggle) {
            TurnBy(button, -20, 0.1f);
            co_await Seconds(0.1f);
            TurnBy(button, 20, 0.1f);
            co_await Seconds(0.1f);
        }
        // The two wiggles before this take 0.4 s, so one round lasts 1.8 s.
        co_await Seconds(1.8f - 0.4f);
    }
}

void MenuScene::OnClickToStop(Object& button) {
    if (!CanClickBonus) return;
    // The reel's loop sees the flag on its next frame and settles from the place it has reached.
    // The button shrinks a little and is hidden 0.3 s later; the handle is tested each time
    // because both callbacks run after this method has returned.
    StopSelectPresent = true;
    Ref<Object> stop(&button);
    ScaleTo(button, 0.9f, 0.1f).SetEase(kEase).OnComplete([stop] {
        if (stop)
            DelayedCall(*stop, 0.3f, [stop] {
                if (stop) stop->SetActive(false);
            });
    });
}

void MenuScene::OnReSelectPresent(Object& button) {
    // One handler serves both buttons, told apart by object name, so renaming the Yes button in
    // the template would turn its tap into a refusal.
    if (button.Name() == "Yes Button Image") {
        StopRoutine(&MenuScene::RePresentSelectAnimation);
        StopRoutine(&MenuScene::YesButtonAnimation);
        StopRoutine(&MenuScene::PresentAnimation);
        StopRoutine(&MenuScene::PresentSelectAnimation);
        KillTweens(button);
        // Both flags must be down before the next spin: with StopSelectPresent set the reel's loop
        // would end at once, and with CanClickBonus set the stop button would not come back. The
        // spin itself starts in OnReslectPresentVideoComplete.
        CanClickBonus = false;
        StopSelectPresent = false;
        return;
    }
    RestartRoutine(&MenuScene::FinishAnimationPartB, true);
}

void MenuScene::OnClickDoubleCoinsButton() {
    StopRoutine(&MenuScene::DoubleCoinButtonAnimation);
    StopRoutine(&MenuScene::GetBigPresentAnimation);
    if (Object* button = Reward("Double Coin Button Image")) {
        KillTweens(*button);
        // The wiggle may be cut off in the middle of a turn, so the button is set straight.
        button->SetRotation(0);
    }
    if (Object* timeBg = Reward("Time Scale BG Image")) {
        KillTweens(*timeBg);
        timeBg->SetScale(1.f);
        timeBg->SetActive(false);
    }
}

void MenuScene::OnReslectPresentVideoComplete() {
    if (Object* again = Reward("One More Time Group")) again->SetActive(false);
    for (const char* name : {"One More Time Text", "Yes Button Image", "No Button Image"}) {
        if (Object* object = Reward(name)) object->SetScale(0.f);
    }
    for (const char* reel : {"Present Bar Image", "Present Select Image"}) {
        if (Object* first = Reward(std::string(reel) + "/Group 01"))
            first->SetAnchoredPosition({125, -12});
        if (Object* second = Reward(std::string(reel) + "/Group 02"))
            second->SetAnchoredPosition({1125, -12});
    }
    // A new run starts again with the slow step, so the stop button returns after another full
    // pass.
    StartRoutine(&MenuScene::PresentSelectAnimation);
}

void MenuScene::OnDoubleCoinsVideoComplete() {
    if (Object* text = Reward("Get Coin Text")) {
        if (auto* label = text->Get<Text>())
            label->SetText(std::to_string(2 * between::Rewards().large));
    }
    RestartRoutine(&MenuScene::FinishAnimationPartB, false);
}

}  // namespace wimbly
