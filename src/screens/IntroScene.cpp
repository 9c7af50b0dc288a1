/*
 * Plays a scripted chat as a chain of timed coroutines. Opening the view blurs and pauses the
 * game, resets the whole layout and starts the first bubble; each routine then shows bubbles and
 * usually raises a row of answer buttons. A tap on an answer goes to a handler that picks branch A
 * or B by tag and starts the next routine, so between routines the chat simply waits for the
 * player. Every way out goes through EndIntroStartStage, which goes home or fades the dialog and
 * starts play.
 */
#include "screens/IntroScene.h"

#include <vector>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameKey.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {

namespace {

constexpr Ease kEase = Ease::InOutSine;
const Color kDotLight = Color::Bytes(217, 217, 217, 255);
const Color kDotDark = Color::Bytes(100, 100, 100, 255);

// A null parent or a negative index gives null, so lookups can be nested: a missing block makes
// its bubble null as well, and Show then does nothing.
Object* ChildOf(Object* parent, int index) {
    return parent && index >= 0 ? parent->Child(size_t(index)) : nullptr;
}

void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// An event without a pressed object counts as not A, so it takes branch B.
bool TaggedA(const PointerEvent& event) {
    return event.pressed && event.pressed->Tag() == "A";
}

// The first text under an object, its own included.
Text* FirstText(Object* object) {
    if (!object) return nullptr;
    if (Text* own = object->Get<Text>()) return own;
    return object->GetInChildren<Text>(true);
}

// A term without a translation is shown as its own key instead of leaving the text blank.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

}  // namespace

// The quoted names tie the template to these members, so renaming a member in C++ must leave its
// string as it is.
void IntroScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("ANsBtnPosiY", ANsBtnPosiY);
    b.Field("skipBtnPosiY", skipBtnPosiY);
    b.Field("dotTimeJumpTime", dotTimeJumpTime);
    b.Field("DialogGroup", DialogGroup);
    b.Field("QuestionsGroup", QuestionsGroup);
    b.Field("AnswersGroup", AnswersGroup);
    b.Field("AnswerBtnGroup", AnswerBtnGroup);
    b.Field("LoadingDotGroup", LoadingDotGroup);
    b.Field("SkipBtn", SkipBtn);
    b.Optional("Question2_3", Question2_3);
    b.Field("Question3_2", Question3_2);
    b.Field("Question3_3", Question3_3);
    b.Handler("OnSkipBtnClick", &IntroScene::OnSkipBtnClick);
    b.Handler("ShowSkipAlert", &IntroScene::ShowSkipAlert);
    b.Handler("EndIntroStartStage", &IntroScene::EndIntroStartStage);
    b.Handler("ShowQuestion2", &IntroScene::ShowQuestion2);
    b.Handler("ShowQuestion3", &IntroScene::ShowQuestion3);
    b.Handler("ShowQuestion4", &IntroScene::ShowQuestion4);
}

// ---- Showing and leaving ----

void IntroScene::OnViewEnable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->EnableBlur();
        game->Pause();
    }
    PrepareView();
    RestartRoutine(&IntroScene::ShowQuestionAnimation1);
}

// Undoes the blur and pause of OnViewEnable; the two must stay paired.
void IntroScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        game->Resume();
    }
}

// The back key leaves the chat at once, even before the skip button has appeared.
void IntroScene::OnBackBtnClick() {
    EndIntroStartStage();
}

void IntroScene::OnSkipBtnClick() {
    EndIntroStartStage();
}

void IntroScene::ShowSkipAlert() {
    EndIntroStartStage();
}

// Puts back what an earlier run changed, so it must run before the first routine. It leaves
// goBackToHome alone, because the caller's choice has to last until EndIntroStartStage reads it.
void IntroScene::PrepareView() {
    ending_ = false;
    if (DialogGroup) DialogGroup->SetLocalPosition(Vec3(0));
    for (Object* group : {QuestionsGroup.Get(), AnswersGroup.Get()}) {
        if (!group) continue;
        // Only the bubbles are hidden. Their blocks stay as they are, so activating one bubble
        // later is enough to show it.
        for (const auto& block : group->Children()) {
            for (const auto& bubble : block->Children()) bubble->SetActive(false);
        }
    }
    if (AnswerBtnGroup) {
        // Answering hides a row and Rise lifts it; both are undone here, so each row starts active
        // at its resting place.
        for (const auto& row : AnswerBtnGroup->Children()) {
            row->SetActive(true);
            row->SetLocalPosition(Vec3(0));
        }
    }
    // Replaces whatever value the field held before, so a different skip button height has to be
    // set here.
    skipBtnPosiY = -1082;
    if (SkipBtn) {
        SkipBtn->SetLocalPosition(Vec2(SkipBtn->LocalPosition().x, float(skipBtnPosiY)));
        SkipBtn->SetActive(false);
    }
    if (LoadingDotGroup) LoadingDotGroup->SetActive(false);

    auto& texts = Localization::Current();
    if (Text* text = FirstText(Question3_2.Get()))
        text->SetText(
            texts.Format(Term("Intro_Question32Text"), StageData::Table().TotalStageNum()));
    if (Text* text = FirstText(Question3_3.Get()))
        text->SetText(texts.Format(Term("Intro_Question33Text"), ZuGameKey::GeniusIQLimit,
                                   ZuGameKey::GeniusTimeLimitInMinute()));
}

void IntroScene::EndIntroStartStage() {
    GameMgr* game = GM::GameMgr();
    if (!game) return;
    // With 100 stages, stage 100 still leads to play and only 101 goes home. The flag is cleared
    // on both paths so that it counts for one visit only.
    if (game->CurStageNum > StageData::Table().TotalStageNum() || goBackToHome) {
        goBackToHome = false;
        game->GoToHomeScene();
        return;
    }
    goBackToHome = false;
    // The skip button and the back key still work while the chat fades: play starts once.
    if (ending_) return;
    ending_ = true;
    Show(Row(3), false);
    StartRoutine(&IntroScene::EndIntroAnimation);
}

// The fades last 0.4 s and the blur loop about 0.5 s, so the dialog is gone before Play is called.
Routine IntroScene::EndIntroAnimation() {
    if (DialogGroup) {
        std::vector<Graphic*> graphics;
        DialogGroup->GetAllInChildren(graphics, true);
        for (Graphic* graphic : graphics) FadeTo(graphic->GetObject(), 0, 0.4f).SetRealTime();
    }
    // The home screen's deblur: ten steps of 0.05 s from full blur down to none.
    Camera& camera = GetWorld().MainCamera();
    // The bound is 0.001 rather than 0 because repeated subtraction of 0.1 leaves a rounding
    // remainder, which could otherwise add an eleventh step.
    for (float i = 1; i > 0.001f; i -= 0.1f) {
        camera.blur = GameMgr::kBlurPixels * i;
        GetWorld().MarkChanged();
        co_await Seconds(0.05f);
    }
    // The last step leaves a tenth of the full blur, so it is cleared here.
    camera.blur = 0;
    if (GameMgr* game = GM::GameMgr()) game->Play();
    co_await EndOfFrame();
}

// ---- Helpers of the script ----

Object* IntroScene::Bubble(int block, int k) const {
    return ChildOf(ChildOf(QuestionsGroup.Get(), block), k);
}

Object* IntroScene::Answer(int block, int k) const {
    return ChildOf(ChildOf(AnswersGroup.Get(), block), k);
}

Object* IntroScene::Row(int r) const {
    return ChildOf(AnswerBtnGroup.Get(), r);
}

void IntroScene::ShowBubble(Object* bubble) {
    Show(bubble, true);
}

// The target is a fixed height, so raising a row twice does not lift it further. The move is not
// awaited here; callers wait the same number of seconds themselves.
void IntroScene::Rise(int row, float seconds) {
    if (Object* object = Row(row))
        MoveAnchoredY(*object, float(ANsBtnPosiY), seconds).SetEase(kEase);
}

// The target is measured from where the dialog stands at the call. A call made during an earlier
// move would lose the rest of that move, so callers wait before moving it again.
void IntroScene::MoveDialogUp(float by, float seconds) {
    if (DialogGroup)
        MoveAnchoredY(*DialogGroup, DialogGroup->AnchoredPosition().y + by, seconds).SetEase(kEase);
}

// Reads the place of a bubble that is still hidden. If the bubble is missing no dots appear, but
// the script's waits run all the same.
void IntroScene::DotsAt(int block, int k, int jumps) {
    if (Object* bubble = Bubble(block, k)) {
        const Vec3 at = bubble->LocalPosition();
        ShowLoadingDot(jumps, at.x, at.y, at.z);
    }
}

// ---- Answers ----

void IntroScene::ShowQuestion2(PointerEvent& eventData) {
    if (TaggedA(eventData)) {
        RestartRoutine(&IntroScene::ShowQuestion2AndAnswer1AnimationA);
    } else {
        RestartRoutine(&IntroScene::ShowQuestion2AndAnswer1Animation2B);
    }
}

void IntroScene::ShowQuestion3(PointerEvent& eventData) {
    if (TaggedA(eventData)) {
        RestartRoutine(&IntroScene::ShowQuestion3AndAnswer2Animation3A);
    } else {
        RestartRoutine(&IntroScene::ShowQuestion3AndAnswer2Animation3B);
    }
}

void IntroScene::ShowQuestion4(PointerEvent& eventData) {
    if (TaggedA(eventData)) {
        RestartRoutine(&IntroScene::ShowQuestion4AndAnswer3Animation4A);
    } else {
        RestartRoutine(&IntroScene::ShowQuestion4AndAnswer3Animation4B);
    }
}

// ---- Typing dots ----

void IntroScene::ShowLoadingDot(int jumpCount, float x, float y, float) {
    if (!LoadingDotGroup) return;
    // Every block is measured from block 2's place, as the bubbles are laid out.
    Object* block2 = ChildOf(QuestionsGroup.Get(), 2);
    // The sum is taken once, so the dots do not follow a later dialog move. For a bubble at y -50,
    // block 2 at y -300 and the dialog at y 195, the dots stand at y -155.
    const Vec3 b2 = block2 ? block2->LocalPosition() : Vec3(0);
    const Vec3 d = DialogGroup ? DialogGroup->LocalPosition() : Vec3(0);
    LoadingDotGroup->SetLocalPosition(Vec3(x + b2.x + d.x, y + d.y + b2.y, 0));
    RestartRoutine(&IntroScene::LoadingDotAnimation, jumpCount);
}

// One jump takes 0.21 s for the rises and 0.56 s for the falls and pause, 0.77 s in all. DotsWait
// allows 1.0 s for one jump and 1.8 s for two at the default setting, so the dots are hidden
// before the bubble appears. Changing these times means checking dotTimeJumpTime too.
Routine IntroScene::LoadingDotAnimation(int jumpCount) {
    const float tweenTime = 0.15f, dotTime = 0.08f;
    Object* group = LoadingDotGroup.Get();
    if (!group) co_return;
    group->SetActive(true);
    for (int jumps = 0; jumps < jumpCount; ++jumps) {
        // The dots start 0.08 s apart while each move takes 0.15 s, so neighbours overlap like a
        // wave. The first fall begins at 0.21 s, after the first dot has finished rising.
        for (int dot = 0; dot < 3; ++dot) {
            if (Object* object = ChildOf(LoadingDotGroup.Get(), dot)) {
                if (auto* graphic = object->Get<Graphic>()) graphic->SetColor(kDotLight);
                MoveAnchoredY(*object, 15, tweenTime).SetEase(kEase);
                ColorTo(*object, kDotLight, tweenTime).SetEase(kEase);
            }
            co_await Seconds(dot < 2 ? dotTime : 0.05f);
        }
        for (int dot = 0; dot < 3; ++dot) {
            if (Object* object = ChildOf(LoadingDotGroup.Get(), dot)) {
                MoveAnchoredY(*object, -25, tweenTime).SetEase(kEase);
                ColorTo(*object, kDotDark, tweenTime).SetEase(kEase);
            }
            co_await Seconds(dot < 2 ? dotTime : 5 * dotTime);
        }
    }
    Show(LoadingDotGroup.Get(), false);
    co_await EndOfFrame();
}

// ---- The script ----

Routine IntroScene::ShowQuestionAnimation1() {
    co_await Seconds(0.9f);
    ShowBubble(Bubble(0, 0));
    co_await Seconds(0.6f);
    Rise(0, 0.3f);
    co_await Seconds(0.3f);
}

// Starts at bubble 1 because bubble 0 of this block is the reply of branch B. It then raises row
// 2, passing over row 1.
Routine IntroScene::ShowQuestion2AndAnswer1AnimationA() {
    Show(Row(0), false);
    ShowBubble(Answer(0, 0));
    co_await Seconds(0.5f);
    for (int k = 1; k <= 3; ++k) {
        DotsAt(1, k, 1);
        co_await Seconds(DotsWait(1));
        ShowBubble(Bubble(1, k));
        if (k == 3) MoveDialogUp(195);
        co_await Seconds(0.3f);
    }
    // The skip button and the third question's row come in one step.
    if (SkipBtn) {
        SkipBtn->SetLocalPosition(Vec2(SkipBtn->LocalPosition().x, float(skipBtnPosiY)));
        SkipBtn->SetActive(true);
    }
    Rise(2, 0.3f);
    co_await Seconds(0.3f);
}

// The short branch: one reply without typing dots, then straight to the final button in row 3.
Routine IntroScene::ShowQuestion2AndAnswer1Animation2B() {
    Show(Row(0), false);
    ShowBubble(Answer(0, 1));
    co_await Seconds(0.5f);
    ShowBubble(Bubble(1, 0));
    co_await Seconds(1);
    Rise(3, 0.5f);
    co_await Seconds(0.5f);
}

// Nothing raises row 1, so neither answer to question 2 is offered; the script stands whole.
Routine IntroScene::ShowQuestion3AndAnswer2Animation3A() {
    Show(Row(1), false);
    MoveDialogUp(250);
    co_await Seconds(0.1f);
    ShowBubble(Answer(1, 0));
    // These blocks go to a fixed height, while the answer block below moves 250 up from where it
    // stands. The 0.5 s wait that follows lets the moves finish before the dots read block 2's
    // position.
    for (int block : {2, 3}) {
        if (Object* object = ChildOf(QuestionsGroup.Get(), block))
            MoveAnchoredY(*object, 250, 0.01f).SetEase(kEase);
    }
    if (Object* answers = ChildOf(AnswersGroup.Get(), 2))
        MoveAnchoredY(*answers, answers->AnchoredPosition().y + 250, 0.01f).SetEase(kEase);
    co_await Seconds(0.5f);
    Routine typed = TypeBubbles(2, 1, {{1, 250}, {2, 550}, {1, 250}}, 0.5f);
    co_await typed;
    Rise(2, 0.5f);
    co_await Seconds(0.5f);
}

Routine IntroScene::TypeBubbles(int block, int first, std::vector<std::pair<int, float>> steps,
                                float after) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const int k = first + int(i);
        const auto [jumps, up] = steps[i];
        DotsAt(block, k, jumps);
        co_await Seconds(DotsWait(jumps));
        MoveDialogUp(up);
        // Matches the default time of MoveDialogUp, so the dialog is at rest when the bubble shows
        // and when the next dots are placed.
        co_await Seconds(0.1f);
        ShowBubble(Bubble(block, k));
        co_await Seconds(after);
    }
}

// Unlike branch A, this one types block 2 from bubble 0, so it has four steps instead of three.
Routine IntroScene::ShowQuestion3AndAnswer2Animation3B() {
    Show(Row(1), false);
    MoveDialogUp(100);
    co_await Seconds(0.1f);
    ShowBubble(Answer(1, 1));
    co_await Seconds(0.4f);
    Routine typed = TypeBubbles(2, 0, {{1, 300}, {1, 300}, {2, 650}, {1, 250}}, 0.5f);
    co_await typed;
    Rise(2, 0.5f);
    co_await Seconds(0.5f);
}

Routine IntroScene::ShowQuestion4AndAnswer3Animation4A() {
    log::Info("ShowQuestion4AndAnswer3Animation4A");
    Show(Row(2), false);
    MoveDialogUp(250, 0.3f);
    co_await Seconds(0.1f);
    ShowBubble(Answer(2, 0));
    co_await Seconds(1.2f);
    // This branch ends the chat without another tap. If the player has already started the fade,
    // ending_ keeps this call from starting it again.
    EndIntroStartStage();
}

// Does not end the chat itself: after three replies of about 1.4 s each it raises the final button
// and leaves the ending to the player.
Routine IntroScene::ShowQuestion4AndAnswer3Animation4B() {
    Show(Row(2), false);
    MoveDialogUp(250);
    co_await Seconds(0.1f);
    ShowBubble(Answer(2, 1));
    co_await Seconds(0.4f);
    Routine typed = TypeBubbles(3, 0, {{1, 200}, {1, 200}, {1, 250}}, 0.3f);
    co_await typed;
    // Row 2 went at the start of this answer; its move shows nothing.
    Rise(2, 0.3f);
    co_await Seconds(0.3f);
    co_await Seconds(1);
    Rise(3, 0.3f);
    co_await Seconds(0.3f);
}

WIMBLY_COMPONENT(IntroScene);

}  // namespace wimbly
