/*
 * Checks button presses against a fixed order while a stopwatch runs beside it. A fitting press
 * moves AnswerIndex on; a wrong one ends the run, and half a second later PrepareView sets it back
 * to the first press. The last step also waits for CanAnswer, which the routine started by the
 * fourth yellow press sets when it ends.
 */
#include "stages/Stage032.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace wimbly {

namespace {

// Null when the badge, its child or the Text is absent; callers then leave the number alone.
Text* BadgeNumber(Object& button) {
    Object* badge = button.Child(0);
    Object* number = badge ? badge->Child(0) : nullptr;
    return number ? number->Get<Text>() : nullptr;
}

}  // namespace

void Stage032::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("YellowButton", YellowButton);
    b.Field("TimeText1", TimeText1);
    b.Field("TimeText2", TimeText2);
    b.Field("errorImage", errorImage);
    b.Handler("OnClickUpButton", &Stage032::OnClickUpButton);
}

void Stage032::PrepareView() {
    for (const auto& child : m_view->Children()) {
        const std::string& name = child->Name();
        if (name.find("Green Button") == std::string::npos &&
            name.find("Yellow Button") == std::string::npos)
            continue;
        if (Text* number = BadgeNumber(*child)) number->SetText("0");
    }
    // Left running, it would set CanAnswer during the new run, and the last yellow could then pass
    // before its own error had gone.
    StopRoutine(&Stage032::ChangeYellowButton);
    // A reset during the error picture stops the routine that would hide it.
    errorImage->SetActive(false);
    CanAnswer = false;
    Counting = true;
    AnswerIndex = 1;
    isPlaying = true;
    TimeText1->SetText("00");
    TimeText2->SetText("00");
}

void Stage032::StartStage() {
    BaseStage::StartStage();
    // PrepareView leaves this alone, so after a wrong press the clock runs on instead of starting
    // over.
    startTime = GetWorld().GameTime();
}

void Stage032::Update() {
    if (!m_view || !m_view->ActiveInHierarchy() || IsGameOver() || !Counting) return;
    const double elapsed = std::max(0.0, GetWorld().GameTime() - startTime);
    const auto whole = static_cast<long long>(elapsed);
    // Minutes are dropped: 75.25 s reads as 15 and 25.
    const int seconds = static_cast<int>(whole % 60);
    const int millis = static_cast<int>((elapsed - double(whole)) * 1000);
    TimeText1->SetText(fmt::format("{:02}", seconds));
    // Three digits of milliseconds, of which the clock shows the first two.
    TimeText2->SetText(fmt::format("{:03}", millis).substr(0, 3).substr(0, 2));
}

void Stage032::OnClickUpButton(PointerEvent& event) {
    if (!isPlaying) return;
    Object* button = event.pressed.Get();
    if (!button) return;
    const std::string& name = button->Name();
    const bool green = name == "Green Button", yellow = name == "Yellow Button";
    if (!green && !yellow) return;
    if (Object* badge = button->Child(0)) badge->SetActive(true);
    if (Text* number = BadgeNumber(*button)) {
        const std::string& shown = number->GetText();
        int count = 0;
        // Text that is no number leaves count at 0, so the press shows 1.
        std::from_chars(shown.data(), shown.data() + shown.size(), count);
        number->SetText(fmt::format("{}", count + 1));
    }
    if (AnswerIndex >= 1 && AnswerIndex <= 3 && green) {
        ++AnswerIndex;
        return;
    }
    if (AnswerIndex >= 4 && AnswerIndex <= 7 && yellow) {
        if (++AnswerIndex == 8) RestartRoutine(&Stage032::ChangeYellowButton);
        return;
    }
    if (AnswerIndex == 8 && yellow && CanAnswer) {
        isPlaying = false;
        AnswerRight(event);
        Counting = false;
        return;
    }
    // A yellow press while the error still shows ends up here too. With isPlaying false, further
    // presses are ignored until PrepareView sets it again.
    isPlaying = false;
    Do_vibration();
    AnswerWrong(GameHelper::ToCanvasPoint(event.position));
    // Dies with the stage, so leaving for home meanwhile resets nothing that is gone.
    Delay(0.5f, [this] { PrepareView(); });
}

Routine Stage032::ChangeYellowButton() {
    errorImage->SetActive(true);
    co_await Seconds(2);
    errorImage->SetActive(false);
    CanAnswer = true;
}

WIMBLY_COMPONENT(Stage032);

}  // namespace wimbly
