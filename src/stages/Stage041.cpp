/*
 * Runs a cutting puzzle in which presses split and number the items and OK judges the result. A
 * press climbs from the touched object to its group, sets that item's flag and hands the group to
 * Cut, which raises the shared count. OK decides from the flags and the count alone. A wrong OK
 * locks both handlers through m_isStagewrong until DelayWrong has restored the board with
 * PrepareView.
 */
#include "stages/Stage041.h"

#include <algorithm>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/i18n/Localization.h"

namespace wimbly {

void Stage041::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_cherryGroup", m_cherryGroup);
    b.Field("m_carrotGroup", m_carrotGroup);
    b.Field("m_pineappleGroup", m_pineappleGroup);
    b.Field("m_cherryNameText", m_cherryNameText);
    b.Field("m_carrotNameText", m_carrotNameText);
    b.Field("m_pineappleNameText", m_pineappleNameText);
    b.Field("m_explainText", m_explainText);
    b.Field("m_explainCircleImage", m_explainCircleImage);
    b.Handler("OnObjectPointerDown", &Stage041::OnObjectPointerDown);
    b.Handler("OnOKButtonPointerDown", &Stage041::OnOKButtonPointerDown);
}

void Stage041::PrepareView() {
    // A term with no translation falls back to showing its own key.
    const auto name = [](Text& text, const char* term) {
        text.SetText(Localization::Current().Get(term).value_or(term));
        text.SetFontSize(60);
    };
    name(*m_cherryNameText, "Stage041_CherryNameText");
    name(*m_carrotNameText, "Stage041_CarrotNameText");
    name(*m_pineappleNameText, "Stage041_PineappleNameText");
    for (Object* group : {m_cherryGroup.Get(), m_carrotGroup.Get(), m_pineappleGroup.Get()}) {
        for (size_t i = 0; i < 2; ++i) {
            Object* half = group->Child(i);
            if (!half) continue;
            // A cut still sliding would otherwise keep overwriting the position and angle set
            // below.
            KillTweens(*half);
            half->SetLocalPosition(Vec3(1, 1, 1));
            half->SetRotation(0);
        }
        // The cut numbers of the last try go with it.
        if (Object* badge = group->Child(2))
            if (Text* number = badge->GetInChildren<Text>(true)) number->SetText("");
    }
    m_count = 0;
    m_isCutCherry = m_isCutCarrot = m_isCutPineapple = m_isCherryCutFirst = false;
}

void Stage041::OnObjectPointerDown(PointerEvent& event) {
    if (m_isStagewrong) return;
    Object* item = event.pressed.Get();
    if (!item) return;
    // The tap may land on a half; the group's name tells the item.
    while (item && item->Parent() && item != m_cherryGroup.Get() && item != m_carrotGroup.Get() &&
           item != m_pineappleGroup.Get())
        item = item->Parent();
    const std::string& name = item ? item->Name() : std::string();
    if (name.find("Cherry") != std::string::npos && !m_isCutCherry) {
        // Must be read before Cut raises the count: 0 means nothing is cut yet. Starting with the
        // carrot or the pineapple leaves the flag false until the next reset.
        if (m_count <= 0) m_isCherryCutFirst = true;
        m_isCutCherry = true;
        Cut(*m_cherryGroup, true);
    } else if (name.find("Carrot") != std::string::npos && !m_isCutCarrot) {
        m_isCutCarrot = true;
        Cut(*m_carrotGroup, false);
    } else if (name.find("Pineapple") != std::string::npos && !m_isCutPineapple) {
        m_isCutPineapple = true;
        Cut(*m_pineappleGroup, false);
    }
}

// Callers check and set the item's flag first, so a group gets here once per round and the count
// doubles as the cut's place: cherry then pineapple writes 1 and 2.
void Stage041::Cut(Object& group, bool cherry) {
    Object* right = group.Child(0);
    Object* left = group.Child(1);
    if (right) {
        MoveAnchoredX(*right, cherry ? 100.f : 30.f, 0.5f).SetEase(Ease::OutSine);
        RotateTo(*right, cherry ? -45.f : 40.f, 0.5f).SetEase(Ease::OutSine);
    }
    if (left) {
        MoveAnchoredX(*left, -100, 0.5f).SetEase(Ease::OutSine);
        RotateTo(*left, cherry ? 45.f : 60.f, 0.5f).SetEase(Ease::OutSine);
    }
    ++m_count;
    if (Object* badge = group.Child(2)) {
        if (Text* number = badge->GetInChildren<Text>(true)) {
            number->SetText(std::to_string(m_count));
            number->SetFontSize(120);
        }
    }
}

void Stage041::OnOKButtonPointerDown() {
    if (m_isStagewrong) return;
    // An item counts once, so with the carrot whole a count above 1 can only be cherry plus
    // pineapple, and the first-cut flag fixes their order. Cutting all three gives 3 but fails on
    // the carrot.
    if (!m_isCutCarrot && m_isCherryCutFirst && m_count > 1) {
        AnswerRight();
        return;
    }
    m_isStagewrong = true;
    RestartRoutine(&Stage041::DelayWrong);
}

Routine Stage041::DelayWrong() {
    Do_vibration();
    AnswerWrong();
    co_await Seconds(0.5f);
    // PrepareView leaves m_isStagewrong alone, so presses stay blocked for another 0.1 s after the
    // board is reset.
    PrepareView();
    co_await Seconds(0.1f);
    m_isStagewrong = false;
}

Routine Stage041::ExplainAnimation() {
    Image& circle = *m_explainCircleImage;
    circle.GetObject().SetActive(true);
    // Adds a tenth per frame, so the speed follows the frame rate; the clamp stops the fill at
    // exactly 1, which ends the loop.
    while (circle.FillAmount() < 1) {
        circle.SetFillAmount(std::min(1.f, circle.FillAmount() + 0.1f));
        co_await NextFrame();
    }
    co_await Seconds(0.5f);
    FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
}

WIMBLY_COMPONENT(Stage041);

}  // namespace wimbly
