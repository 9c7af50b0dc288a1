/*
 * Shows the strip of stage numbers between stages and plays two sequences on it: one step on after
 * a passed stage, or several steps back on a rewind. Each entry point prepares the pictures and
 * labels, lays out the strip around MenuMiddleStageNum, then starts a routine that fades in, moves
 * the numbers, fades out and hands control to the game manager. MenuMiddleStageNum counts from 1
 * while the element list counts from 0, so the middle number is at index MenuMiddleStageNum - 1.
 * The static layout and the animations compute the same positions separately and must be changed
 * together.
 */
#include "game/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"
#include "engine/physics/Body.h"
#include "engine/ui/Graphic.h"
#include "game/Between.h"
#include "screens/CoinCollect.h"

namespace wimbly {

namespace {

constexpr Color kLightGrey = Color::Bytes(217, 217, 217);
constexpr Ease kEase = Ease::InOutSine;

std::string Term(std::string_view term) {
    // A term without a translation is shown as its own key, so a gap in the texts is visible and
    // not blank.
    return Localization::Current().Get(term).value_or(std::string(term));
}

void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Place(Object* object, Vec2 at) {
    if (object) object->SetAnchoredPosition(at);
}

void Scale(Object* object, float scale) {
    if (object) object->SetScale(scale);
}

void Paint(Object* object, Color color) {
    if (!object) return;
    if (auto* graphic = object->Get<Graphic>()) graphic->SetColor(color);
}

Tween MoveX(Object* object, float x, float seconds) {
    if (!object) return {};
    return MoveAnchoredX(*object, x, seconds).SetEase(kEase);
}

Tween MoveTo(Object* object, Vec2 to, float seconds, Ease ease = kEase) {
    if (!object) return {};
    return MoveAnchored(*object, to, seconds).SetEase(ease);
}

Tween ScaleOver(Object* object, float to, float seconds, Ease ease = kEase) {
    if (!object) return {};
    return ScaleTo(*object, to, seconds).SetEase(ease);
}

Tween FadeOver(Object* object, float alpha, float seconds, Ease ease = kEase) {
    // Fades and colour changes need a Graphic, so an object without one is skipped just like a
    // missing one.
    if (!object || !object->Get<Graphic>()) return {};
    return FadeTo(*object, alpha, seconds).SetEase(ease);
}

Tween ColorOver(Object* object, Color to, float seconds) {
    if (!object || !object->Get<Graphic>()) return {};
    return ColorTo(*object, to, seconds).SetEase(kEase);
}

// "m:ss"-style parts of a duration, whole hours dropped.
int Minutes(float seconds) {
    // 3725 s are 62 whole minutes, of which 2 remain once the hour is dropped; SecondsPart gives
    // 5.
    return int(seconds) / 60 % 60;
}
int SecondsPart(float seconds) {
    return int(seconds) % 60;
}

}  // namespace

void MenuScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("BGColor", BGColor);
    b.Field("BgImage", BgImage);
    b.Field("CheckImage", CheckImage);
    b.Field("CoinCollectGroup", CoinCollectGroup);
    b.Field("CumulativeTimeText", CumulativeTimeText);
    b.Field("CurStageNameText", CurStageNameText);
    b.Field("DarkTextColor", DarkTextColor);
    b.Field("IconCoinTemplate", IconCoinTemplate);
    b.Field("LastStageAccumTimeText", LastStageAccumTimeText);
    b.Field("LightTextColor", LightTextColor);
    b.Field("MenuMiddleStageNum", MenuMiddleStageNum);
    // Optional because Awake fills an empty list from the children of StageNumGroup.
    b.Optional("MenuStageNumGroup", MenuStageNumGroup);
    b.Field("RewardGroup", RewardGroup);
    b.Field("RewindCircleImage", RewindCircleImage);
    b.Field("RewindImage", RewindImage);
    b.Field("RewindLineGroup", RewindLineGroup);
    b.Field("StageNumGroup", StageNumGroup);
    b.Field("TotalStageNumText", TotalStageNumText);
    b.Handler("OnClickToStop", &MenuScene::OnClickToStop);
    b.Handler("OnReSelectPresent", &MenuScene::OnReSelectPresent);
    b.Handler("OnClickDoubleCoinsButton", &MenuScene::OnClickDoubleCoinsButton);
}

void MenuScene::Awake() {
    if (MenuStageNumGroup.empty() && StageNumGroup) {
        for (const auto& child : StageNumGroup->Children()) MenuStageNumGroup.emplace_back(*child);
    }
    // The alpha that each graphic has in the template is the one it fades in to.
    std::vector<Graphic*> graphics;
    // The walk starts at the parent, so the scene object must have one. It has to happen before
    // the first fade, or a faded value would be taken for the resting one.
    GetObject().Parent()->GetAllInChildren(graphics, true);
    for (Graphic* graphic : graphics) restAlpha_[graphic] = graphic->Alpha();
}

void MenuScene::OnViewEnable() {
    // The game stands still while the menu is up; OnViewDisable is the matching half, so the two
    // must stay paired.
    if (GameMgr* game = GM::GameMgr()) game->Pause();
}

void MenuScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) game->Resume();
}

Object* MenuScene::Element(int index) const {
    // Callers lean on the null for an index off either end: the strip's neighbours, and the stage
    // after the last one, are asked for without a check.
    if (index < 0 || index >= int(MenuStageNumGroup.size())) return nullptr;
    return MenuStageNumGroup[size_t(index)].Get();
}

// Takes an index but decides by the number in the element's label, since wider numbers need more
// room: index 9 shows 10 and gets 250, index 19 shows 20 and gets 350. A missing element counts as
// 0 and gets 200.
void MenuScene::SetStageNumDistance(int j) {
    int n = 0;
    if (Object* element = Element(j)) {
        if (auto* text = element->Get<Text>()) n = std::atoi(text->GetText().c_str());
    }
    stageNumDistance = n < 10 ? 200 : n < 20 ? 250 : 350;
}

void MenuScene::SetStageNumDistanceInMid(int MidNum) {
    // This is the room beside the enlarged middle number. Unlike SetStageNumDistance it judges the
    // value passed in and reads no label, so an index of 9 still gets 350.
    stageNumDistanceInMid = MidNum < 10 ? 350 : 500;
}

int MenuScene::Spacing(int j) {
    // Besides returning the distance, this leaves it in the member, as Gap does with its own.
    SetStageNumDistance(j);
    return stageNumDistance;
}

int MenuScene::Gap(int x) {
    SetStageNumDistanceInMid(x);
    return stageNumDistanceInMid;
}

float MenuScene::RestAlpha(const Graphic& graphic) const {
    auto it = restAlpha_.find(&graphic);
    // Graphics made after Awake, such as the numbers from GetMenuStageNumList, are not in the map
    // and rest at full alpha.
    return it == restAlpha_.end() ? 1.f : it->second;
}

void MenuScene::SetTextColor(Object* element, Color color) {
    Paint(element, color);
}

Color MenuScene::TextColor(Object* element) const {
    if (!element) return palette::white;
    auto* graphic = element->Get<Graphic>();
    return graphic ? graphic->GetColor() : palette::white;
}

void MenuScene::HidePresentMarker(Object* element) {
    if (!element) return;
    if (Object* present = element->Find("Present Image")) {
        present->SetActive(false);
        Show(present->Find("Shadow For Present Image"), false);
    }
}

bool MenuScene::IsBonusStage(int stageNum) const {
    const int interval = between::Rewards().interval;
    // An interval of 0 or less means no bonus stages, and the test also keeps the remainder from
    // dividing by zero. With interval 5 the bonus stages are 5, 10, 15 and so on.
    return interval > 0 && stageNum % interval == 0;
}

// ---- The strip ----

void MenuScene::SortStageNumberPosition(int MidNum, bool isRewind) {
    const int count = int(MenuStageNumGroup.size());
    if (!between::IsTestFriendsMode()) {
        const int interval = between::Rewards().interval;
        const int highest = between::PlayerRecord().highestStage;
        for (int k = 0; k < count; ++k) {
            const int i = k + 1;
            // A marker survives only on a bonus stage above the highest stage reached. With
            // interval 5 and highest 7, stage 5 loses its marker and stage 10 keeps it. Markers
            // are only hidden here, not shown again.
            if (!(interval > 0 && i % interval == 0) || i - 1 < highest) {
                HidePresentMarker(Element(k));
            } else {
                log::Info("Message:-----------{}", i);
            }
        }
    }
    // MenuGoToNextStage passes progress - 1, which is 0 at progress 1; the strip then starts on
    // stage 1.
    const int middle = std::max(MidNum, 1);
    MenuMiddleStageNum = middle;
    if (Object* centre = Element(middle - 1)) {
        centre->SetAnchoredPosition({0, 130});
        centre->SetScale(2.3f);
    }
    // Leftwards from the middle: the gap beside the big number plus the spacing of those already
    // placed. With 5 in the middle, stage 4 stands at -350, stage 3 at -550 and stage 2 at -750.
    // The right side mirrors this.
    float sum = 0;
    for (int k = middle - 2; k >= 0; --k) {
        Place(Element(k), {sum - float(Gap(k)), 0});
        Scale(Element(k), 1);
        sum -= float(Spacing(k));
    }
    sum = 0;
    for (int k = middle; k < count; ++k) {
        Place(Element(k), {float(Gap(k)) + sum, 0});
        Scale(Element(k), 1);
        sum += float(Spacing(k));
    }
    // With 12 in the middle, stage 11 stands at -500, but stage 10 has the smaller gap of 350 and
    // would land at -600, too close. Moving indices 0 to 9 by 100 puts it at -700. The two
    // animations carry the same correction.
    if (middle == 12) {
        for (int k = 0; k <= 9; ++k) {
            if (Object* element = Element(k)) {
                element->SetAnchoredPosition(element->AnchoredPosition() - Vec2(100, 0));
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        Object* element = Element(k);
        if (!element) continue;
        Color color = k < middle - 1 ? (isRewind ? palette::white : LightTextColor)
                                     : (isRewind ? DarkTextColor : palette::white);
        // The middle number keeps the alpha that came with its colour; the others are made opaque.
        if (k != middle - 1) color.a = 1;
        SetTextColor(element, color);
    }
}

// Adds numbers until there is one per stage, then rebuilds the list in child order. Surplus
// children are not removed. The code elsewhere takes index n - 1 for stage n, so the children must
// stand in stage order.
void MenuScene::GetMenuStageNumList() {
    if (!StageNumGroup) return;
    const int total = between::TotalStageNum();
    auto* templates = Templates::CurrentOrNull();
    // Numbering goes on from the children already there: after 20 of them the next is named "21
    // Text" and shows 21.
    int n = int(StageNumGroup->ChildCount());
    while (templates && int(StageNumGroup->ChildCount()) < total) {
        Object* made = templates->Instantiate("Prefabs/MenuScene/NumText", StageNumGroup.Get());
        // Without this the loop would not end, because a failed instantiation leaves the child
        // count as it was.
        if (!made) break;
        ++n;
        made->SetName(std::to_string(n) + " Text");
        if (auto* text = made->Get<Text>()) text->SetText(std::to_string(n));
    }
    MenuStageNumGroup.clear();
    for (const auto& child : StageNumGroup->Children()) {
        if (child->Get<Text>()) MenuStageNumGroup.emplace_back(*child);
    }
}

// ---- Starting views ----

void MenuScene::PrepareGoNextStageView() {
    if (TotalStageNumText) {
        TotalStageNumText->SetText(Localization::Current().Format(Term("Menu_TotalStageNumText"),
                                                                  between::TotalStageNum()));
    }
    if (BgImage) BgImage->SetColor(BGColor);
    Place(CheckImage.Get(), {0, -600});
    // Zero scale, not hidden, so that the sequence can grow the mark in.
    Scale(CheckImage.Get(), 0);
    Show(RewindCircleImage.Get(), false);
    Scale(RewindImage.Get(), 0);
    if (TotalStageNumText) TotalStageNumText->GetObject().SetActive(false);
    if (CurStageNameText) CurStageNameText->GetObject().SetActive(false);
    if (CumulativeTimeText) {
        CumulativeTimeText->GetObject().SetActive(true);
        CumulativeTimeText->GetObject().SetAnchoredPosition({0, -250});
    }
    if (LastStageAccumTimeText) {
        LastStageAccumTimeText->GetObject().SetAnchoredPosition({0, -400});
        LastStageAccumTimeText->GetObject().SetScale(0.f);
    }
    // Clears what the last bonus left on screen before the strip is shown.
    ResetBonusValue();
    SetCumulativeTimeView();
}

void MenuScene::PrepareBackStageView() {
    if (BgImage) BgImage->SetColor(kLightGrey);
    SetTextColor(Element(MenuMiddleStageNum - 1), palette::white);
    Place(CheckImage.Get(), {0, -600});
    Scale(CheckImage.Get(), 0);
    Show(RewindCircleImage.Get(), true);
    Scale(RewindImage.Get(), 0);
    if (TotalStageNumText) TotalStageNumText->GetObject().SetActive(false);
    if (CurStageNameText) CurStageNameText->GetObject().SetActive(false);
    if (CumulativeTimeText) CumulativeTimeText->GetObject().SetActive(false);
    if (LastStageAccumTimeText) LastStageAccumTimeText->GetObject().SetScale(0.f);
}

// ---- Entry points ----

void MenuScene::MenuGoToNextStage() {
    PrepareGoNextStageView();
    // Progress has already moved on, so the strip opens on the stage just passed: at progress 8 it
    // shows 7 and the animation slides to 8. A rewind opens on the current progress instead.
    SortStageNumberPosition(between::Progress() - 1, false);
    StartRoutine(&MenuScene::MenuGoToNextStageAnimation);
}

void MenuScene::MenuRewind() {
    PrepareBackStageView();
    SortStageNumberPosition(between::Progress(), true);
    StartRoutine(&MenuScene::MenuRewindAnimation);
}

// ---- Fades ----

Routine MenuScene::MenuFadeInAnimation() {
    Object* canvas = m_canvas.Get();
    if (canvas) {
        std::vector<Image*> images;
        canvas->GetAllInChildren(images);
        for (Image* image : images) {
            image->SetAlpha(0);
            // Fades to the recorded alpha and not to 1, so pictures that are meant to be
            // translucent stay so.
            FadeTo(image->GetObject(), RestAlpha(*image), 0.4f).SetEase(kEase);
        }
        std::vector<Text*> texts;
        canvas->GetAllInChildren(texts);
        for (Text* text : texts) {
            text->SetAlpha(0);
            FadeTo(text->GetObject(), RestAlpha(*text), 0.4f).SetEase(kEase);
        }
    }
    FadeOver(Element(MenuMiddleStageNum - 1), 1, 0.4f);
    // As long as the tweens, so a caller that awaits this goes on with everything visible.
    co_await Seconds(0.4f);
}

Routine MenuScene::MenuFadeOutAnimation() {
    if (Object* canvas = m_canvas.Get()) {
        std::vector<Graphic*> graphics;
        std::vector<Image*> images;
        canvas->GetAllInChildren(images);
        std::vector<Text*> texts;
        canvas->GetAllInChildren(texts);
        graphics.insert(graphics.end(), images.begin(), images.end());
        graphics.insert(graphics.end(), texts.begin(), texts.end());
        for (Graphic* graphic : graphics) {
            graphic->SetAlpha(RestAlpha(*graphic));
            FadeTo(graphic->GetObject(), 0, 0.4f).SetEase(kEase);
        }
    }
    co_await Seconds(0.4f);
}

// ---- The next-stage sequence ----

Routine MenuScene::MenuGoToNextStageAnimation() {
    const float t = 0.3f;
    co_await MenuFadeInAnimation();

    Show(CheckImage.Get(), true);
    ScaleOver(CheckImage.Get(), 1, t);
    ColorOver(Element(MenuMiddleStageNum - 1), LightTextColor, t);
    co_await Seconds(t);

    co_await Seconds(0.1f);

    // Read once, as the member is raised near the end. The number of the passed stage is also the
    // index of the next one, so index middle - 1 leaves the centre and index middle enters it.
    const int middle = MenuMiddleStageNum;
    const int count = int(MenuStageNumGroup.size());
    for (int k = middle - 1; k >= 0; --k) {
        Object* element = Element(k);
        if (!element) continue;
        if (k == middle - 1) {
            MoveTo(element, {float(-Gap(k)), 0}, t);
            ScaleOver(element, 1, t);
        } else {
            const float x =
                float(Spacing(k) * (k + 1 - middle) - Gap(k)) - (middle == 11 ? 100 : 0);
            MoveX(element, x, t);
        }
        ColorOver(element, LightTextColor, t);
    }
    for (int k = middle; k < count; ++k) {
        Object* element = Element(k);
        if (!element) continue;
        if (k == middle) {
            MoveTo(element, {0, 130}, t);
            ScaleOver(element, 2.3f, t);
            FadeOver(element, 1, t);
        } else {
            // Going from 5 to 6, index 6 gets 350 and index 7 gets 550, the same places as in the
            // static layout.
            MoveX(element, float(Gap(k) + Spacing(k) * (k - middle - 1)), t);
        }
    }
    // The check mark and the time belong to the passed stage, so they travel left with its number.
    MoveX(CheckImage.Get(), float(-Gap(middle)), t);
    ScaleOver(CheckImage.Get(), 0.5f, t);
    if (CumulativeTimeText) MoveX(&CumulativeTimeText->GetObject(), float(-Gap(middle)), t);
    ResetBonusValue();
    co_await Seconds(2 * t);

    const int progress = between::Progress();
    const between::StageRecord record = between::StageOf(progress);
    // Past the last stage there is no record, and so no present to wait for.
    if (progress >= between::Rewards().interval && IsBonusStage(progress) && record.exists &&
        !record.solved && !between::IsTestFriendsMode()) {
        StopRoutine(&MenuScene::BonusAnimation);
        co_await Seconds(0.5f);
    }

    Show(CheckImage.Get(), false);
    if (CumulativeTimeText) CumulativeTimeText->GetObject().SetActive(false);
    if (LastStageAccumTimeText) LastStageAccumTimeText->GetObject().SetScale(0.f);
    for (Text* text : {TotalStageNumText.Get(), CurStageNameText.Get()}) {
        if (!text) continue;
        // Made transparent before being switched on, so that the labels fade in and do not flash
        // at full colour.
        text->SetColor(palette::clear);
        text->GetObject().SetActive(true);
        ColorOver(&text->GetObject(), kLightGrey, t);
    }
    if (BgImage) ColorOver(&BgImage->GetObject(), DarkTextColor, t);
    for (int k = 0; k < count; ++k) {
        Object* element = Element(k);
        if (!element) continue;
        if (k == middle) {
            ColorOver(element, BGColor, t);
            continue;
        }
        FadeOver(element, 0, t);
        // The child and the present marker have graphics of their own and are faded separately.
        if (Object* first = element->Child(0)) FadeOver(first, 0, t);
        if (Object* present = element->Find("Present Image")) {
            if (Object* shadow = present->Find("Shadow For Present Image")) {
                FadeOver(shadow, 0, t);
                FadeOver(present, 0, t);
            }
        }
    }
    co_await Seconds(t + 1);

    GameMgr* game = GM::GameMgr();
    if (!between::IsTestFriendsMode()) between::RecordFullAdStage();
    if (StageScene* play = between::PlayScreen()) {
        // A stage that is already open is kept, and past the last stage there is nothing to
        // prepare.
        if (!play->CurrentStage() && between::Progress() <= between::TotalStageNum()) {
            play->PrepareStageView();
        }
    }
    // From here the member names the new stage, which the colour change after the fade depends on.
    ++MenuMiddleStageNum;
    co_await MenuFadeOutAnimation();

    between::SaveStats();
    if (game) game->Play();
    SetTextColor(Element(MenuMiddleStageNum - 1), LightTextColor);
    co_await EndOfFrame();
}

// ---- The rewind sequence ----

Routine MenuScene::MenuRewindAnimation() {
    co_await MenuFadeInAnimation();

    float t = 0.3f;
    ScaleOver(RewindImage.Get(), 1, t);
    co_await Seconds(t);

    // Started, not awaited: the scribbles run beside the strip's movement until they are stopped
    // at the end.
    StartRoutine(&MenuScene::LineShow, 4.f);
    co_await Seconds(0.5f);

    t = 0.2f;
    GameMgr* game = GM::GameMgr();
    // Read before Rewind, which lowers the progress. At 15 the way back is still 3 stages; from 16
    // on it comes from the rules.
    const int progress = between::Progress();
    const int back = progress > 15 ? between::Rewards().rewindAfter15 : 3;
    if (game) game->Rewind(back);
    int i = MenuMiddleStageNum;
    const int count = int(MenuStageNumGroup.size());
    // At progress 0 nothing is rewound, yet the strip makes its step: elements that do not exist
    // are skipped and the waits kept, so the revive comes at the same time as ever.
    while (between::Progress() < i) {
        for (int k = 0; k < count; ++k) {
            Object* element = Element(k);
            if (!element) continue;
            if (k == i - 1) {
                MoveTo(element, {float(Gap(i - 1)), 0}, t);
                ScaleOver(element, 1, t);
            } else if (k == i - 2) {
                ScaleOver(element, 2.7f, t);
                MoveTo(element, {0, 130}, t);
                FadeOver(element, 1, t);
            } else {
                // A shift from where the element now stands, so the wait below must not be shorter
                // than the tween. From 13 back to 12, stage 10 goes from -850 by 250 - 100 to
                // -700, the place the layout gives it for 12.
                const float shift =
                    float(Spacing(k)) - (k < 10 && MenuMiddleStageNum == 13 ? 100 : 0);
                MoveX(element, element->AnchoredPosition().x + shift, t);
            }
        }
        co_await Seconds(t);
        --i;
        --MenuMiddleStageNum;
    }
    co_await Seconds(1.5f);

    co_await MenuFadeOutAnimation();

    // Play resumes only after the menu has faded, so the strip does not cover the revived stage.
    if (game) game->Revive();
    if (RewindLineGroup) {
        for (const auto& line : RewindLineGroup->Children()) line->SetActive(false);
    }
    StopRoutine(&MenuScene::LineShow);
}

Routine MenuScene::LineShow(float T) {
    // T serves twice, as the number of passes over the lines and as the length of each line's
    // jitter in seconds: 4 means four passes and 4 s tweens.
    for (int pass = 0; float(pass) < T; ++pass) {
        if (!RewindLineGroup) co_return;
        const size_t lines = RewindLineGroup->ChildCount();
        for (size_t n = 0; n < lines; ++n) {
            // The group is tested again for each line because it may have gone during the wait
            // below.
            Object* line = RewindLineGroup ? RewindLineGroup->Child(n) : nullptr;
            if (!line) continue;
            line->SetAnchoredPosition({float(GetWorld().RandomRange(-600, 601)), 0});
            // A scribble jitters about where it lands.
            const float magnitude = GetWorld().RandomRange(0.5f, 1.3f) * 30;
            const Vec2 home = line->AnchoredPosition();
            Ref<Object> target(line);
            TweenValue(*line, 0, 1, T, [target, home, magnitude](float f) {
                if (!target) return;
                // The swing shrinks from the full magnitude, 15 to 39 units, to nothing, so the
                // line ends exactly at home.
                const float fade = 1 - f;
                target->SetAnchoredPosition(home + Vec2(std::sin(f * 97.f), std::cos(f * 71.f)) *
                                                       magnitude * fade);
            });
            line->SetActive(true);
            co_await Seconds(GetWorld().RandomRange(0.3f, 0.8f));
        }
    }
}

// ---- Time labels ----

void MenuScene::SetCumulativeTimeView() {
    auto& texts = Localization::Current();
    const between::StageRecord last = between::StageOf(between::Progress() - 1);
    if (LastStageAccumTimeText) {
        const float spent = last.accumTimeInSecond;
        // A time of 75 s uses the two-part text with 1 and 15, while 42 s uses the text with
        // seconds only.
        if (spent > 59) {
            LastStageAccumTimeText->SetText("+ " + texts.Format(Term("Menu_CumulativeTimeText1"),
                                                                Minutes(spent),
                                                                SecondsPart(spent)));
        } else {
            LastStageAccumTimeText->SetText(
                "+ " + texts.Format(Term("Menu_CumulativeTimeText2"), SecondsPart(spent)));
        }
    }
    const float total = between::PlayerRecord().gameTimeInSecond;
    // A total of 59 s or less leaves the label's text as it stands.
    if (CumulativeTimeText && total > 59) {
        CumulativeTimeText->SetText(
            texts.Format(Term("Menu_CumulativeTimeText1"), Minutes(total), SecondsPart(total)));
    }
}

WIMBLY_COMPONENT(MenuScene);

}  // namespace wimbly
