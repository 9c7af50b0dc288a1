// The play screen's clue and solution stickers, its hints and its per-frame checker.

#include <algorithm>

#include "base/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Render.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "game/GameMgr.h"
#include "game/StageScene.h"
#include "game/StageSceneParts.h"
#include "services/ZuAnalyticServerRez.h"
#include "stages/components/Drag.h"

namespace wimbly {

using namespace stage_scene;

namespace {

// Runs the clue and solution stickers, the hints that point at them and the daily-bonus reminder.
// They compete through CurrentAnimationPriority, where a lower number wins and 9 means idle: 1 is
// a peel, 2 the quick-pass text, 3 a training and 4 the reminder. Releasing a sticker's corner
// either peels it and opens its popup or lets it spring back. UpdateChecker runs frame by frame,
// restarting the idle hint and raising or withdrawing the reminder. The reminder looks for a free
// height on the screen before it appears, and a second routine watches that the place stays free.
Tween Smooth(Tween tween) {
    return tween.SetEase(Ease::InOutSine);
}

Object* ChildOf(Object* object, size_t index) {
    return object ? object->Child(index) : nullptr;
}

constexpr float kStep = 0.00001f;  // about a frame

// The heights of the daily-bonus reminder tried, in canvas units from the centre.
constexpr float kBonusRemindLowest = -1000, kBonusRemindHighest = 200;

// A sticker's colours: its button, and the caption on it.
const Color kInk = Rgba(44, 44, 44);
const Color kClueBlue = Rgba(68, 199, 248);
const Color kSolutionOrange = Rgba(255, 182, 7);

// Does nothing for a null object or one without a Graphic.
void SetHitsTaken(Object* object, bool taken) {
    if (auto* graphic = object ? object->Get<Graphic>() : nullptr) graphic->SetRaycastTarget(taken);
}

}  // namespace

// ---- Stickers ----

void StageScene::PrepareClueSolution() {
    GameMgr* game = Game();
    GameDb* db = Record();
    if (!game || !db) return;
    const GameDb::Stage* record = StageAt(game->GetNum());
    // Compares the progress, not the level on screen, with the highest stage, so a friend's
    // question below the highest shows no stickers. A level without a record shows none either.
    const bool onHighest = game->CurStageNum == db->highestStageNum;
    SetStickerShown(true, record && !record->hasUsedClue && onHighest);
    SetStickerShown(false, record && !record->hasUsedSolution && onHighest);
}

void StageScene::SetStickerShown(bool clue, bool shown) {
    Object* group = (clue ? ClueGroup : SolutionGroup).Get();
    Object* button = (clue ? ClueBtn : SolutionBtn).Get();
    Object* frame = (clue ? CluePeelFrameImage : SolutionPeelFrameImage).Get();
    Show(group, shown);
    Show(button, shown);
    Show(frame, shown);
    // Hiding leaves the parts as they are. The rest runs on showing and rebuilds the whole resting
    // look, since a peel has faded the frame and corner, switched children off and swapped the
    // colours of the face and its caption.
    if (!shown) return;
    if (frame) {
        for (size_t i = 0; i < frame->ChildCount(); ++i) frame->Child(i)->SetActive(true);
        if (Object* corner = frame->Child(0)) {
            corner->SetScale(0.7f);
            SetColor(corner, palette::white);
        }
        if (Object* hand = frame->Child(1)) {
            // The loop above switched the hand on with the other children; it stays hidden until a
            // training shows it.
            hand->SetActive(false);
            hand->SetLocalPosition(clue ? Vec3(-395, 22, 0) : Vec3(-351, -18, 0));
        }
        SetColor(frame, kInk);
    }
    Object* face = ChildOf(group, 0);
    Show(face, true);
    SetColor(face, clue ? kClueBlue : kSolutionOrange);
    SetColor(ChildOf(face, 0), kInk);
    if (!clue) Show(SolutionRemindImage.Get(), false);
}

// Climbs from the object to its ancestors, so a press on any part inside a clue sticker counts as
// the clue's. Whatever is not under one of the three clue objects, null included, counts as the
// solution's.
std::string StageScene::TagOf(const Object* object) const {
    for (const Object* at = object; at; at = at->Parent()) {
        if (at == ClueGroup.Get() || at == ClueBtn.Get() || at == CluePeelFrameImage.Get())
            return "Clue";
    }
    return "Solution";
}

void StageScene::OnCornerPointerDown(PointerEvent& data) {
    m_PointPosition = Vec3(data.position, 0);
}

void StageScene::OnCornerDrag(PointerEvent& data) {
    Object* dragged = data.dragged ? data.dragged.Get() : data.pressed.Get();
    const bool clue = TagOf(dragged) == "Clue";
    log::Info("Step :- {}", clue ? 1 : 2);
    Object* frame = (clue ? CluePeelFrameImage : SolutionPeelFrameImage).Get();
    Object* corner = ChildOf(frame, 0);
    if (!corner) return;
    // The pointing hand goes as soon as the player drags the corner himself.
    Show(ChildOf(frame, 1), false);
    const float d = data.delta.x;
    const float s = corner->Scale().x;
    // Tests with a twentieth of the movement but grows by a fiftieth, so a corner that starts
    // between 0.7 and 0.97 stays there. From 0.7, a movement of 5 tests as 0.95 and gives 0.8; a
    // movement of 6 tests as 1.0 and goes to the other branch.
    if (d / 20 + s >= 0.7f && d / 20 + s <= 0.97f) {
        log::Info("Step :- 3");
        corner->SetScale(s + d / 50);
    } else {
        log::Info("Step :- 4");
        const float own = dragged ? dragged->Scale().x : 1;
        // A fast swipe opens the corner in one go. For a dragged object of scale 1 the movement in
        // one event must be over 40: 41 / 20 + 1 is 3.05.
        if (d / 20 + own > 3) corner->SetScale(0.97f);
    }
}

void StageScene::OnCornerPointerUp(PointerEvent& data) {
    const std::string tag = TagOf(data.pressed.Get());
    GameMgr* game = Game();
    // The release alone decides, not how far the corner was dragged: while the game is pausing the
    // corner springs back, otherwise the sticker peels.
    if (game && game->IsPausing()) {
        log::Info("Step :- 5");
        NotPeelOffClueOrSolution(tag);
    } else {
        log::Info("Step :- 6");
        PeelOffClueOrSolution(tag);
    }
}

void StageScene::PeelOffClueOrSolution(std::string tagString) {
    // Claiming 1 also stops the reminder, the trainings and the idle hint, which would otherwise
    // move the same parts during the peel.
    if (ShowAnimationsWithPriority(1))
        RestartRoutine(&StageScene::PeelOffClueOrSolutionAnimation, tagString);
}

Routine StageScene::PeelOffClueOrSolutionAnimation(std::string tagString) {
    GameMgr* game = Game();
    if (!game) co_return;
    const bool clue = tagString == "Clue";
    Object* frame = (clue ? CluePeelFrameImage : SolutionPeelFrameImage).Get();
    Object* peel = (clue ? CluePeelImageGroup : SolutionPeelImageGroup).Get();
    Object* group = (clue ? ClueGroup : SolutionGroup).Get();
    Object* button = (clue ? ClueBtn : SolutionBtn).Get();
    Object* corner = ChildOf(frame, 0);
    Object* face = ChildOf(group, 0);

    game->DisableStageTouch();
    game->ClosePresenceScene();
    if (corner) ScaleTo(*corner, 0.97f, kStep);
    // Each wait lets the tweens just started finish before the next ones begin, so the peel's
    // pictures follow one another in order instead of fading together.
    co_await Seconds(kStep);

    for (size_t i = 0; i < 3; ++i) Show(ChildOf(frame, i), false);
    if (!clue) Show(SolutionRemindImage.Get(), false);
    if (frame) FadeTo(*frame, 0, kStep);
    if (corner) FadeTo(*corner, 0, kStep);
    if (Object* second = ChildOf(peel, 1)) FadeTo(*second, 1, kStep);
    co_await Seconds(kStep);

    if (Object* second = ChildOf(peel, 1)) FadeTo(*second, 0, kStep);
    if (Object* first = ChildOf(peel, 0)) FadeTo(*first, 1, kStep);
    co_await Seconds(kStep);

    if (Object* first = ChildOf(peel, 0)) FadeTo(*first, 0, kStep);
    co_await Seconds(2 * kStep);

    // Swaps the sticker's colours: the face turns to ink and the caption takes the face's colour.
    // SetStickerShown swaps them back.
    if (face) ColorTo(*face, kInk, kStep);
    if (Object* caption = ChildOf(face, 0))
        ColorTo(*caption, clue ? kClueBlue : kSolutionOrange, kStep);
    co_await Seconds(kStep);

    if (clue) {
        game->PopUpClueScene();
        co_await Seconds(0.0001f);
    } else {
        game->PopUpSolutionScene();
        co_await Seconds(0.1f);
    }
    Show(face, false);
    Show(group, false);
    Show(button, false);
    co_await Seconds(kStep);

    // Gives back what the start of the peel took: the stage's touches, the presence scene and
    // priority 1. An early exit added above has to do the same, or the stage stays blocked and
    // weaker animations are refused.
    game->EnableStageTouch();
    game->PopUpPresenceScene();
    game->isWatchingVideo = false;
    ResetFooterAnimationPriority();
}

void StageScene::NotPeelOffClueOrSolution(std::string tagString) {
    RestartRoutine(&StageScene::NotPeelOffClueOrSolutionAnimation, tagString);
}

Routine StageScene::NotPeelOffClueOrSolutionAnimation(std::string tagString) {
    const bool clue = tagString == "Clue";
    Object* frame = (clue ? CluePeelFrameImage : SolutionPeelFrameImage).Get();
    Object* corner = ChildOf(frame, 0);
    Object* hand = ChildOf(frame, 1);
    if (corner) Smooth(ScaleTo(*corner, 0.7f, 0.3f));
    if (hand) Smooth(MoveLocal(*hand, clue ? Vec3(250, 120, 0) : Vec3(290, 115, 0), 0.3f));
    // The clue's hand vanishes at once, while the solution's first glides back for the 0.3 seconds
    // of its tween.
    if (clue) {
        Show(hand, false);
    } else {
        co_await Seconds(0.3f);
        Show(hand, false);
    }
    co_await EndOfFrame();
}

// Opens the popup directly, without claiming a priority or touching the sticker; the same holds
// for the solution's version below.
void StageScene::DirectCluePopUp() {
    if (GameMgr* game = Game()) game->PopUpClueScene();
}

void StageScene::DirectSolutionPopUp() {
    if (GameMgr* game = Game()) game->PopUpSolutionScene();
}

void StageScene::OnSolutionRemindCloseBtnClick() {
    Show(SolutionRemindImage.Get(), false);
    if (GameMgr* game = Game()) game->PopUpPresenceScene();
}

// ---- Trainings and the idle hint ----

void StageScene::ShowPeelClueOrSolution(bool isClue) {
    // A caller that already holds 3 passes, because an equal number is accepted.
    // ShowTrainingOrReminder relies on this after a wrong answer.
    if (!ShowAnimationsWithPriority(3)) return;
    if (isClue) {
        StartRoutine(&StageScene::PeelClueTrainingAnimation);
    } else {
        StartRoutine(&StageScene::PeelSolutionTrainingAnimation);
    }
}

Routine StageScene::PeelClueTrainingAnimation() {
    co_await PeelTraining(true);
}

Routine StageScene::PeelSolutionTrainingAnimation() {
    co_await PeelTraining(false);
}

Routine StageScene::PeelTraining(bool isClue) {
    GameMgr* game = Game();
    Object* frame = (isClue ? CluePeelFrameImage : SolutionPeelFrameImage).Get();
    Object* corner = ChildOf(frame, 0);
    Object* hand = ChildOf(frame, 1);
    if (!game || !corner || !hand) co_return;
    // The peeled position lies 50 units right of and 50 above the resting one for either sticker,
    // so the hand follows the corner as it opens.
    const Vec3 peeled = isClue ? Vec3(300, 170, 0) : Vec3(340, 165, 0);
    const Vec3 rest = isClue ? Vec3(250, 120, 0) : Vec3(290, 115, 0);
    constexpr float t = 0.5f;
    game->ClosePresenceScene();
    hand->SetActive(true);
    // Two rounds of half a second open and half a second back, 2 seconds in all.
    for (int i = 0; i < 2; ++i) {
        Smooth(ScaleTo(*corner, 0.97f, t));
        Smooth(MoveLocal(*hand, peeled, t));
        co_await Seconds(t);
        Smooth(ScaleTo(*corner, 0.7f, t));
        Smooth(MoveLocal(*hand, rest, t));
        co_await Seconds(t);
    }
    hand->SetActive(false);
    co_await EndOfFrame();
    game->PopUpPresenceScene();
    // Frees the priority only if it is still the training's own, so a stronger claim made
    // meanwhile is kept.
    if (CurrentAnimationPriority == 3) ResetFooterAnimationPriority();
}

Routine StageScene::ImplyToPeelClueAnimation() {
    // Runs until stopped. A restart begins the 20 seconds again, which is how a wrong answer puts
    // the hint off.
    for (;;) {
        co_await Seconds(20.f);
        ShowTrainingOrReminder();
    }
}

// Not a mere question: a yes also records the number and stops what is weaker. With the reminder
// up at 4, asking for 3 succeeds and removes it; with a training at 3, asking for 4 is refused and
// changes nothing.
bool StageScene::ShowAnimationsWithPriority(int priorityNum) {
    if (CurrentAnimationPriority < priorityNum) return false;
    CurrentAnimationPriority = priorityNum;
    if (priorityNum > 3) return true;
    StopRoutine(&StageScene::BonusRemindAnimation);
    if (BonusRemindGiftGroup) Show(BonusRemindGiftGroup->Parent(), false);
    if (priorityNum == 3) return true;
    // Reached by 1 and 2 alone. A training stopped halfway can't tidy up after itself, so its
    // hands are hidden here too.
    StopRoutine(&StageScene::PeelClueTrainingAnimation);
    StopRoutine(&StageScene::PeelSolutionTrainingAnimation);
    StopRoutine(&StageScene::ImplyToPeelClueAnimation);
    Show(ChildOf(CluePeelFrameImage.Get(), 1), false);
    Show(ChildOf(SolutionPeelFrameImage.Get(), 1), false);
    if (GameMgr* game = Game()) game->ClosePresenceScene();
    return true;
}

// ---- The per-frame checker ----

Routine StageScene::UpdateChecker() {
    for (;;) {
        GameMgr* game = Game();
        GameDb* db = Record();
        if (!game || !db) {
            // The wait is needed before going round again; without it the loop would spin inside
            // one frame.
            co_await NextFrame();
            continue;
        }
        if (isNoLongerTouch) {
            // Cleared at once, so one wrong answer restarts the hint once and not in each frame.
            isNoLongerTouch = false;
            RestartRoutine(&StageScene::ImplyToPeelClueAnimation);
        }
        if (!isTestFriendsMode && !game->IsPausing()) {
            // Due strictly after the interval: with a stored time of 1000 and an interval of 600,
            // second 1600 is too early and 1601 is due.
            const bool due = totalSeconds() > db->dailyBonusTimeInSecond + game->DailyBonusTime;
            // The priority call stands last because it claims 4 when it succeeds; the plain
            // conditions must hold first.
            if (due && isBonusReady && game->CurStageNum > 6 && game->GetNum() != 40 &&
                isCurStageShowPrize() && ShowAnimationsWithPriority(4)) {
                // Keeps the next frames from starting the reminder over. It turns true again when
                // the game pauses, a stronger animation takes over or the box is pressed.
                isBonusReady = false;
                RestartRoutine(&StageScene::BonusRemindAnimation);
            }
        }
        // Outside a pause this call itself lowers an idle 9 to 4, so 4 is the usual value while
        // play goes on. During a pause it is skipped, and a 4 goes back to 9 below; values of 3 or
        // less belong to others and are left alone.
        if (game->IsPausing() || !ShowAnimationsWithPriority(4)) {
            isBonusReady = true;
            StopRoutine(&StageScene::BonusRemindAnimation);
            if (BonusRemindGiftGroup) Show(BonusRemindGiftGroup->Parent(), false);
            if (CurrentAnimationPriority == 4) ResetFooterAnimationPriority();
        }
        // The play-time limit raises nothing from here; its alerts come from the developer
        // panel.
        if (!isTestFriendsMode && !game->IsPausing() && game->CurStageNum != 0 && !IsOverTime &&
            int(db->gameTimeInSecond) / 60 >= db->totalTimeLimitMinutes &&
            !GameHelper::IsOldUser({"6.0", "5."})) {
            co_await NextFrame();
        }
        game->IsBannerReadyToShow =
            ZuStats::AppTimeInSeconds() > Remote().ShowBannerWaitingTimeInSecond;
        co_await NextFrame();
    }
}

bool StageScene::isCurStageShowPrize() const {
    const auto excluded = ZuTechUtil::ConvertStringtoIntArray(Remote().NotShowFreeCoinsGiftStages);
    BaseStage* stage = CurStage();
    // Without a readable list or a stage nothing is excluded. The list is matched against the
    // stage's own number, not the level on screen.
    if (!excluded || !stage) return true;
    return std::find(excluded->begin(), excluded->end(), stage->StageNum()) == excluded->end();
}

// ---- The daily-bonus reminder ----

Routine StageScene::BonusRemindAnimation() {
    Object* box = BonusRemindGiftGroup.Get();
    Object* shadow = BonusRemindGiftShadowImage.Get();
    Object* gift = BonusRemindGift2Image.Get();
    Object* hand = BonusRemindHandImage.Get();
    Object* bubble = BonusRemindGiftDialogImage.Get();
    if (!box || !shadow || !gift || !hand || !bubble) co_return;
    constexpr float x = -235, h = -145, boxAngle = 10, bubbleAngle = 5;
    float t = 0.5f;
    // Each time it comes in from the edge, once it has a place.
    Show(box->Parent(), false);
    // The gift and the bubble ignore touches until the box has made its first move in, so a finger
    // on the stage doesn't hit them by surprise.
    SetHitsTaken(gift, false);
    SetHitsTaken(bubble, false);
    bubble->SetScale(0.f);
    bubble->SetRotation(0);
    // With the pivot at its right edge the bubble grows out of that side. Later the pivot moves to
    // the middle, with a new position to match, so that it rocks about its centre.
    bubble->SetPivot(Vec2(1, 0.4f));
    bubble->SetLocalPosition(Vec2(-75, 29));
    hand->SetLocalPosition(Vec2(100, 30));
    gift->SetLocalPosition(Vec2(0, -10));
    gift->SetRotation(0);
    box->SetLocalPosition(Vec2(0, 0));
    // It waits for a place of its own, for as long as the stage keeps every place busy.
    while (!PlaceBonusRemind()) co_await Seconds(1.f);
    Show(box->Parent(), true);
    hand->SetActive(true);
    // Started after the place is found, since the watcher quits as soon as it sees the reminder
    // hidden.
    RestartRoutine(&StageScene::WatchBonusRemind);
    co_await EndOfFrame();

    // The box moves in stages, to -135, back to -235 and finally to -335, with the hand moving
    // alongside it.
    Smooth(MoveAnchoredX(*box, x + 100, t));
    Smooth(MoveAnchoredX(*hand, h + 100, t));
    co_await Seconds(t + 0.2f);
    SetHitsTaken(gift, true);
    SetHitsTaken(bubble, true);
    co_await Seconds(t);
    Smooth(MoveAnchoredX(*box, x, t));
    Smooth(MoveAnchoredX(*hand, h, t));
    co_await Seconds(t + 0.2f);
    Smooth(MoveAnchoredX(*hand, h + 50, t));
    co_await Seconds(t);
    Smooth(MoveAnchoredX(*hand, h, t));
    co_await Seconds(t);
    Smooth(MoveAnchoredX(*box, x - 100, t));
    Smooth(MoveAnchoredX(*hand, h - 100, t));
    co_await Seconds(t);
    Smooth(ScaleTo(*bubble, 1.f, t));
    Smooth(MoveAnchoredX(*hand, 0, t));
    co_await Seconds(t);

    Ref<Object> bubbleRef(bubble);
    // The call comes 4 seconds later, when the bubble may be gone, so it holds a Ref and checks it
    // instead of keeping the bare pointer.
    DelayedCall(*bubble, 4, [bubbleRef] {
        if (bubbleRef) Smooth(ScaleTo(*bubbleRef, 0.f, 0.5f));
    });
    bubble->SetPivot(Vec2(0.5f));
    bubble->SetLocalPosition(Vec2(-332, 38));
    hand->SetActive(false);
    t = 0.3f;
    auto turn = [&](float sign, float seconds) {
        Smooth(RotateTo(*gift, sign * boxAngle, seconds));
        Smooth(RotateTo(*bubble, sign * bubbleAngle, seconds));
    };
    // Repeats until the routine is stopped. Each round takes about 4.9 seconds: a hop with rocking
    // for 0.9, then 4 at rest.
    for (;;) {
        Smooth(MoveAnchoredY(*gift, 70, t));
        Smooth(MoveAnchoredY(*bubble, 110, t));
        Smooth(ScaleTo(*shadow, 0.8f, t));
        co_await Seconds(0.1f);
        for (int i = 0; i < 5; ++i) {
            turn(i % 2 == 0 ? 1.f : -1.f, 0.1f);
            co_await Seconds(0.1f);
        }
        turn(-1, 0.1f);
        Smooth(MoveAnchoredY(*gift, -10, t));
        Smooth(MoveAnchoredY(*bubble, 30, t));
        Smooth(ScaleTo(*shadow, 1.f, t));
        co_await Seconds(0.1f);
        turn(1, 0.1f);
        co_await Seconds(0.1f);
        turn(-1, 0.1f);
        co_await Seconds(0.1f);
        // The last turn leaves the gift at -10 degrees and the bubble at -5, so both are set
        // straight before the rest.
        gift->SetRotation(0);
        bubble->SetRotation(0);
        co_await Seconds(4.f);
    }
}

std::vector<Rect> StageScene::BonusRemindTaken() {
    std::vector<Rect> taken;
    Object* group = BonusRemindGiftGroup ? BonusRemindGiftGroup->Parent() : nullptr;
    BaseStage* stage = CurStage();
    if (!group || !stage) return taken;
    // Everything a finger could press now: stage controls, stickers, the banner, the header, and
    // the pieces dragged by their colliders, whose pictures take no hits themselves.
    for (const HitTarget& target : Collect(GetWorld(), false, true).targets) {
        Graphic* graphic = target.graphic.Get();
        if (!graphic) continue;
        Object& object = graphic->GetObject();
        // The reminder's own parts are left out, or it would find itself in the way at every
        // height.
        if (&object == group || object.IsDescendantOf(*group)) continue;
        if (!PointerSystem::HandlerFor(&object, kPointerDown | kPointerClick | kBeginDrag | kDrag))
            continue;
        // Just the part visible inside the clip counts; a control scrolled or masked out of view
        // blocks nothing.
        const Rect r = target.toScreen.Bounds(object.LocalRect()).Intersection(target.clip);
        if (!r.IsEmpty()) taken.push_back(r);
    }
    std::vector<DragObject*> pieces;
    stage->GetObject().GetAllInChildren(pieces);
    for (DragObject* piece : pieces) {
        const Object& object = piece->GetObject();
        taken.push_back(ScreenTransformOf(object).Bounds(object.LocalRect()));
    }
    // The footer may yet rise over the banner strip while the reminder is up: the stickers count
    // where they will be then as well.
    if (Object* footer = FooterGroup.Get()) {
        const Vec2 was = footer->AnchoredPosition();
        // The footer is moved for the measurement and put back before anything else runs, so no
        // return may come between the two. Visible stickers are thus measured at the raised height
        // in addition to what the hit targets gave.
        footer->SetAnchoredPosition(Vec2(was.x, kFooterOverBanner));
        for (Object* sticker : {ClueBtn.Get(), SolutionBtn.Get()}) {
            if (sticker && sticker->ActiveInHierarchy())
                taken.push_back(ScreenTransformOf(*sticker).Bounds(sticker->LocalRect()));
        }
        footer->SetAnchoredPosition(was);
    }
    return taken;
}

// Compares screen rectangles, so the path and the controls may sit under different parents.
// Without a path there is nothing to compare and any place will do.
bool StageScene::BonusRemindClear(const std::vector<Rect>& taken) const {
    const Object* path = BonusRemindPath.Get();
    if (!path) return true;
    const Rect area = ScreenTransformOf(*path).Bounds(path->LocalRect());
    return std::none_of(taken.begin(), taken.end(),
                        [&](const Rect& r) { return r.Overlaps(area); });
}

bool StageScene::PlaceBonusRemind() {
    Object* group = BonusRemindGiftGroup ? BonusRemindGiftGroup->Parent() : nullptr;
    // True here means there is nothing to search for: the reminder keeps the position it has. The
    // false below, for a screen not ready yet, makes the caller try again a second later.
    if (!group || !BonusRemindPath) return true;
    // Not before the screen is up and laid out, with the stage on it.
    BaseStage* stage = CurStage();
    if (!m_canvas || !m_canvas->ActiveInHierarchy() || !stage || !stage->m_view ||
        !stage->m_view->ActiveInHierarchy())
        return false;
    // Gathered once for the whole search, which works because moving the group changes none of
    // these rectangles.
    const std::vector<Rect> taken = BonusRemindTaken();
    // From just above the bottom edge up to the middle of the play area, the lowest free height:
    // the question, near the top, is never under it.
    const Vec2 at = group->AnchoredPosition();
    // Tries 61 heights, from -1000 to 200 in steps of 20. The group is left at the first that
    // fits; if none does, it returns to where it was.
    for (float y = kBonusRemindLowest; y <= kBonusRemindHighest; y += 20) {
        group->SetAnchoredPosition(Vec2(at.x, y));
        if (BonusRemindClear(taken)) return true;
    }
    group->SetAnchoredPosition(at);
    return false;
}

Routine StageScene::WatchBonusRemind() {
    // From the next frame: the reminder was placed in this one.
    for (;;) {
        co_await NextFrame();
        Object* group = BonusRemindGiftGroup ? BonusRemindGiftGroup->Parent() : nullptr;
        if (!group || !group->ActiveSelf()) co_return;
        if (!BonusRemindClear(BonusRemindTaken())) {
            // The restarted reminder hides itself, looks for a new place and then starts a watcher
            // of its own, so this one ends.
            RestartRoutine(&StageScene::BonusRemindAnimation);
            co_return;
        }
    }
}

void StageScene::OnBonusRemindBoxImagePointerDown() {
    if (auto* analytics = Analytics()) analytics->LogClickBonusRemindBoxEvent();
    // Lets UpdateChecker raise the reminder again if the bonus is still due later.
    isBonusReady = true;
    SetHitsTaken(BonusRemindGift2Image.Get(), false);
    SetHitsTaken(BonusRemindGiftDialogImage.Get(), false);
    if (BonusRemindGiftGroup) Show(BonusRemindGiftGroup->Parent(), false);
    RestartRoutine(&StageScene::WaitForFrameToClickDailyBonusBtn);
}

Routine StageScene::WaitForFrameToClickDailyBonusBtn() {
    if (GameMgr* game = Game()) game->PopUpFreeCoinScene(false);
    co_await EndOfFrame();
}

// ---- The previous-solution training (kept for a later version) ----

void StageScene::ShowPreviousSolutionTrainingGroup() {
    GameMgr* game = Game();
    GameDb* db = Record();
    BaseStage* stage = CurStage();
    if (!game || !db || !stage || stage->IsGameOver() || game->CurStageNum < 5) return;
    const GameDb::Stage* record = StageAt(game->CurStageNum);
    // The training shows only with the stage of the progress on screen: for a record with sku "12"
    // the stage's number must be 12, so a replayed earlier level doesn't set it off.
    if (!record || std::atoi(record->sku.c_str()) != stage->StageNum()) return;
    if (db->hasShownPrevSolutionTraining) return;
    RestartRoutine(&StageScene::PreviousSolutionTrainingOpenAnimation);
    // Saved as soon as the training opens, not when it is confirmed, so closing the app in between
    // doesn't bring it back.
    db->hasShownPrevSolutionTraining = true;
    db->SaveDb();
}

Routine StageScene::PreviousSolutionTrainingOpenAnimation() {
    Object* group = PreviousSolutionTrainingGroup.Get();
    Object* card = ChildOf(group, 1);
    Object* button = PreviousSolutionTrainingPauseBtnImage.Get();
    if (!group || !card) co_return;
    const Color dark = Rgba(55, 55, 55), light = Rgba(255, 255, 255);
    SetColor(button, dark);
    group->SetActive(true);
    // Placed 2000 units up before the slide, so each opening starts from the same spot.
    card->SetLocalPosition(Vec2(0, 2000));
    Smooth(MoveAnchoredY(*card, 0, 0.5f));
    co_await Seconds(0.5f);
    // Blinks the button twice in 0.6 seconds, then waits 3, and goes on until the OK button stops
    // the routine.
    for (;;) {
        for (int i = 0; i < 2; ++i) {
            SetColor(button, light);
            co_await Seconds(0.15f);
            SetColor(button, dark);
            co_await Seconds(0.15f);
        }
        co_await Seconds(3.f);
    }
}

void StageScene::OnPreviousSolutionTrainingOkBtnClick() {
    // The opening routine has no end of its own and would go on recolouring the button after the
    // group is hidden.
    StopRoutine(&StageScene::PreviousSolutionTrainingOpenAnimation);
    StopRoutine(&StageScene::PreviousSolutionTrainingCloseAnimation);
    RestartRoutine(&StageScene::PreviousSolutionTrainingCloseAnimation);
}

Routine StageScene::PreviousSolutionTrainingCloseAnimation() {
    Object* group = PreviousSolutionTrainingGroup.Get();
    if (Object* card = ChildOf(group, 1)) Smooth(MoveAnchoredY(*card, 2000, 0.15f));
    // Waits for the card to slide out, since hiding the group at once would cut the movement off.
    co_await Seconds(0.15f);
    Show(group, false);
}

}  // namespace wimbly
