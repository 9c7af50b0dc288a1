#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

class Object;

// A stage's code to run once the play screen's wrong mark is gone: stages reset themselves here.
using AnswerWrongCallback = std::function<void()>;

// The play screen's answer entries, the one way every stage's answer reaches it. The second
// stage set and the stage components call them straight, past BaseStage's stage-over and lives
// guards; BaseStage calls them once its guards let an answer through.
struct PlayScreenAnswers {
    static void Correct();
    // The position is in units of the play screen's canvas; `callback` runs once the play
    // screen's wrong mark is gone.
    static void Wrong(Vec2 imgPos, AnswerWrongCallback callback = nullptr);

    // Takes the answers in the play screen's place while set, as a test's stand-in does.
    struct Listener {
        std::function<void()> correct;
        std::function<void(Vec2)> wrong;
    };
    // Returns the listener that was set before.
    static Listener SetListener(Listener listener);
};

struct IBaseStage {
    virtual ~IBaseStage() = default;
    virtual void PrepareView() = 0;
    virtual void StartStage() = 0;
    virtual void AnswerRight() = 0;
    virtual void AnswerWrong() = 0;
    virtual void AnswerWrong(Vec2 imgPos) = 0;
};

// The contract between the play screen and a puzzle. The play screen makes a fresh stage from
// the template "Prefabs/Stages/Stage" + sku for every play, calls PrepareView, StartStage when
// play begins, EndStage when it stops, and ShowExplain after a right answer. The stage answers
// through AnswerRight and AnswerWrong, which ignore late and repeated answers.
class BaseStage : public Component, public IBaseStage {
public:
    void Bind(Binder& b) override;

    void PrepareView() override = 0;
    void StartStage() override;
    virtual void EndStage();
    virtual void ResumeStage() {}
    virtual void ShowExplain() {}
    void ContinueStage();

    // Positions are in the units of the play screen's canvas.
    void AnswerRight(Vec2 imgPos);
    void AnswerRight() override { AnswerRight(Vec2(0)); }
    void AnswerRight(const PointerEvent& data);
    void AnswerWrong(Vec2 imgPos, AnswerWrongCallback answerWrongCallback);
    void AnswerWrong() override { AnswerWrong(Vec2(0), nullptr); }
    void AnswerWrong(AnswerWrongCallback callback) { AnswerWrong(Vec2(0), std::move(callback)); }
    void AnswerWrong(const PointerEvent& data);
    void AnswerWrong(Vec2 imgPos) override { AnswerWrong(imgPos, nullptr); }

    // A short buzz before a wrong answer, when the player has vibration on.
    void Do_vibration();
    // The number in the stage's name, "Stage094..." giving 94; 0 for the second set.
    int StageNum() const;
    // The tap bounce of the item under the finger.
    void OnPointerDownStageItem(PointerEvent& eventData);

    bool IsGameOver() const { return isGameOver_; }

    // ---- The mechanics the stages share (more in game/StageKit.h) ----

    // The guards of a per-frame poll. Guarded ends it once the view is hidden or the stage is
    // over; GuardedAtStart tests that only before the first cycle; ViewGuarded ends it once the
    // view is hidden; Unguarded runs until it is stopped.
    enum class PollGuard { Guarded, GuardedAtStart, ViewGuarded, Unguarded };
    // Whether a poll with this guard goes on.
    bool KeepPolling(PollGuard guard = PollGuard::Guarded) const;
    // While a pausing screen is over play, or the right-answer sequence runs.
    static bool IsPausing();
    // Where a poll waits between its cycles: to the end of the frame, or to the next frame, so
    // that a poll started during input or an update runs its second cycle a frame later.
    enum class PollWait { EndOfFrame, NextFrame };
    // A per-frame poll, for a routine of the stage to return: each frame, while the guard holds,
    // `cycle` runs (not while the game is pausing, when `skipWhilePausing`), then the poll waits
    // for the end of the frame (or the next frame). It ends with its guard, when stopped by the
    // name of the routine that returned it, and at EndStage.
    //
    //   Routine DetectTilt() { return Poll([this] { ... }); }
    Routine Poll(std::function<void()> cycle, PollGuard guard = PollGuard::Guarded,
                 bool skipWhilePausing = false, PollWait wait = PollWait::EndOfFrame);
    // The delayed pass: the right answer after `seconds`, and then only while the view is shown
    // when `onlyWhileShown`. A further call starts the wait again; EndStage stops it.
    void DelayPass(float seconds, bool onlyWhileShown = false);
    // The accelerometer reading in g: x toward the screen's right edge, y toward its top, z out
    // of the screen; it points where gravity pulls, so a phone lying face up reads (0, 0, -1).
    Vec3 Acceleration() const;
    // The click sound, with which a stage acknowledges what a sensor saw.
    static void PlayClick();
    // Whether the game runs inside the development editor: never on a device or the desktop.
    static bool InEditor();

    Ref<Object> m_view;
    bool IsShowPassAnimation = false;

private:
    Routine DelayedPass(float seconds, bool onlyWhileShown);

    bool isGameOver_ = false;
};

// Small helpers that stage code shares.
struct GameHelper {
    // A screen point as a point of the play screen's canvas; (0, 0) when there is none.
    static Vec2 ToCanvasPoint(Vec2 point);
    static Color SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }
    // Whether the player's version history holds any of these version texts.
    static bool IsOldUser(const std::vector<std::string>& versions);
};

}  // namespace wimbly
