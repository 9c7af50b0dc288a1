/*
 * Carries a stage's answers to the play screen and runs the polls and delays that stages share. An
 * answer passes the stage-over guard, and a wrong one the lives guard too; it then goes to the
 * listener if one is set, or else to the play screen found through the current world. The flag
 * isGameOver_ ties this together: StartStage clears it, a right answer or EndStage sets it, and
 * guarded polls end on it.
 */
#include "game/BaseStage.h"

#include <charconv>
#include <utility>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Canvas.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuPlatform.h"
#include "game/Audios.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/SceneMgr.h"
#include "game/StageScene.h"
#include "stages/components/StageReaction.h"

namespace wimbly {

namespace {

PlayScreenAnswers::Listener& ListenerSlot() {
    static PlayScreenAnswers::Listener listener;
    return listener;
}

// Looked up anew on each call, so that no pointer is kept past its world; null when there is no
// world, no registry or no such screen.
StageScene* PlayScreen() {
    World* world = World::CurrentOrNull();
    auto* registry = world ? world->FindComponent<SceneMgr>() : nullptr;
    return registry ? registry->GetScene<StageScene>() : nullptr;
}

}  // namespace

void PlayScreenAnswers::Correct() {
    if (const auto& listener = ListenerSlot(); listener.correct) return listener.correct();
    if (StageScene* screen = PlayScreen()) screen->AnswerCorrect();
}

void PlayScreenAnswers::Wrong(Vec2 imgPos, AnswerWrongCallback callback) {
    // A listener takes the answer whole: it gets the position alone, and the callback is dropped.
    if (const auto& listener = ListenerSlot(); listener.wrong) return listener.wrong(imgPos);
    if (StageScene* screen = PlayScreen()) screen->AnswerWrong(imgPos, std::move(callback));
}

PlayScreenAnswers::Listener PlayScreenAnswers::SetListener(Listener listener) {
    return std::exchange(ListenerSlot(), std::move(listener));
}

void BaseStage::Bind(Binder& b) {
    b.Field("m_view", m_view);
    b.Handler("OnPointerDownStageItem", &BaseStage::OnPointerDownStageItem);
}

void BaseStage::StartStage() {
    isGameOver_ = false;
    if (m_view) m_view->SetActive(true);
}

void BaseStage::EndStage() {
    isGameOver_ = true;
    // Ends the polls and also a delayed pass that is still waiting.
    StopAllRoutines();
}

void BaseStage::ContinueStage() {
    PrepareView();
    StartStage();
    // Repeats what the base StartStage does, so that the view is shown and answers are open even
    // when an override leaves that out.
    if (m_view) m_view->SetActive(true);
    isGameOver_ = false;
}

void BaseStage::AnswerRight(Vec2) {
    if (isGameOver_) return;
    // Set before the play screen hears of it, so that a second right answer, even one raised from
    // within the call, is ignored.
    isGameOver_ = true;
    PlayScreenAnswers::Correct();
}

void BaseStage::AnswerRight(const PointerEvent& data) {
    AnswerRight(GameHelper::ToCanvasPoint(data.position));
}

// Unlike a right answer, a wrong one leaves the stage open for further tries. With no lives left
// it is dropped, callback included.
void BaseStage::AnswerWrong(Vec2 imgPos, AnswerWrongCallback answerWrongCallback) {
    if (isGameOver_) return;
    auto* game = GM::GameMgr();
    if (game && game->Lives <= 0) return;
    PlayScreenAnswers::Wrong(imgPos, std::move(answerWrongCallback));
}

void BaseStage::AnswerWrong(const PointerEvent& data) {
    AnswerWrong(GameHelper::ToCanvasPoint(data.position), nullptr);
}

void BaseStage::Do_vibration() {
    auto* app = App::CurrentOrNull();
    if (app && app->Preferences().GetInt("vibrateStatus", 0) == 1)
        GetWorld().GetPlatform().device.Vibrate(0.25f);
}

// Reads the three characters after the first five: "Stage094" has eight, and "094" gives 94. A
// shorter name gives 0, and so does one whose sixth character starts no number, since from_chars
// then leaves `number` as it was.
int BaseStage::StageNum() const {
    const std::string& name = GetObject().Name();
    if (name.size() < 8) return 0;
    int number = 0;
    std::from_chars(name.data() + 5, name.data() + 8, number);
    return number;
}

void BaseStage::OnPointerDownStageItem(PointerEvent& eventData) {
    if (Object* item = eventData.hovered.Get()) StageReaction::New(*item)->OnClick();
}

bool BaseStage::KeepPolling(PollGuard guard) const {
    // The view's own switch is asked, so a hidden parent does not end a poll; a missing view
    // counts as hidden.
    const bool shown = m_view && m_view->ActiveSelf();
    switch (guard) {
        case PollGuard::Guarded: return shown && !isGameOver_;
        case PollGuard::ViewGuarded: return shown;
        case PollGuard::GuardedAtStart:
        case PollGuard::Unguarded: break;
    }
    return true;
}

bool BaseStage::IsPausing() {
    const GameMgr* game = GM::GameMgr();
    return game && game->IsPausing();
}

Routine BaseStage::Poll(std::function<void()> cycle, PollGuard guard, bool skipWhilePausing,
                        PollWait wait) {
    if (guard == PollGuard::GuardedAtStart && !KeepPolling(PollGuard::Guarded)) co_return;
    while (KeepPolling(guard)) {
        if (!skipWhilePausing || !IsPausing()) cycle();
        if (wait == PollWait::NextFrame) {
            // The engine resumes a next-frame wait begun before its routine pass (during input
            // or an update, where StartStage runs) later in that same frame; wait on until the
            // frame has turned, so that each frame has one cycle.
            const int64_t frame = GetWorld().FrameCount();
            // Begun during the update of frame 100, the first wait can come back still in frame
            // 100; the loop then waits again, and the next cycle runs in frame 101.
            do {
                co_await NextFrame();
            } while (GetWorld().FrameCount() == frame);
        } else {
            co_await EndOfFrame();
        }
    }
}

void BaseStage::DelayPass(float seconds, bool onlyWhileShown) {
    RestartRoutine(&BaseStage::DelayedPass, seconds, onlyWhileShown);
}

Routine BaseStage::DelayedPass(float seconds, bool onlyWhileShown) {
    co_await Seconds(seconds);
    // Tested after the wait, so that a view hidden in the meantime cancels the pass.
    if (onlyWhileShown && !(m_view && m_view->ActiveSelf())) co_return;
    AnswerRight();
}

Vec3 BaseStage::Acceleration() const {
    return GetWorld().GetInput().Acceleration();
}

void BaseStage::PlayClick() {
    GameMgr* game = GM::GameMgr();
    ZuAudioMgr* audio = ZuAudioMgr::Instance();
    if (game && game->Audios && audio) audio->PlaySfx(game->Audios->BtnClickSFX);
}

bool BaseStage::InEditor() {
    return ZuPlatform::IsEditor;
}

// Goes from the screen to the world through the camera that draws the canvas, or the main one, and
// then through the inverse of the canvas's transform into its units.
Vec2 GameHelper::ToCanvasPoint(Vec2 point) {
    StageScene* screen = PlayScreen();
    Object* canvas = screen && screen->m_canvasRect ? screen->m_canvasRect.Get()
                     : screen                       ? screen->m_canvas.Get()
                                                    : nullptr;
    if (!canvas) return Vec2(0);
    World& world = canvas->GetWorld();
    auto* drawn = canvas->GetInParent<Canvas>();
    const Camera& camera = drawn && drawn->GetCamera() ? *drawn->GetCamera() : world.MainCamera();
    const Affine toWorld = canvas->LocalToWorld();
    // A canvas scaled to nothing has no inverse to go through.
    if (toWorld.IsCollapsed()) return Vec2(0);
    return toWorld.Inverse() * camera.ScreenToWorld(point);
}

bool GameHelper::IsOldUser(const std::vector<std::string>& versions) {
    const GameDb* db = GameDb::instance;
    return db && ZuGameKey::IsOldUser(db->userVersionHistory, versions);
}

}  // namespace wimbly
