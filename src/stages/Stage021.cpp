#include "stages/Stage021.h"

#include <algorithm>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"

namespace wimbly {

namespace {

// Raises a filled picture by `step` a frame until it is full.
bool StepFill(Image& image, float step) {
    if (image.FillAmount() >= 1) return false;
    image.SetFillAmount(std::min(1.f, image.FillAmount() + step));
    return true;
}

}  // namespace

void Stage021::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_highLightCloudImage", m_highLightCloudImage);
    b.Field("m_highLightUSImage", m_highLightUSImage);
    b.Field("m_arrowImage", m_arrowImage);
    b.Field("m_distanceText", m_distanceText);
    b.Field("m_questionText", m_questionText);
    b.Field("m_sunImage", m_sunImage);
    b.Field("m_moonImage", m_moonImage);
    b.Handler("OnWrongBtnClicked", &Stage021::OnWrongBtnClicked);
    // The right choice calls the base's answer straight from the template.
    b.Handler("AnswerRight", static_cast<void (BaseStage::*)()>(&BaseStage::AnswerRight));
}

void Stage021::PrepareView() {
    m_sunImage->GetObject().SetActive(true);
    m_moonImage->GetObject().SetActive(true);
}

void Stage021::OnWrongBtnClicked(PointerEvent& event) {
    Do_vibration();
    AnswerWrong(GameHelper::ToCanvasPoint(event.position));
}

Routine Stage021::ExplainAni() {
    m_sunImage->GetObject().SetActive(false);
    m_moonImage->GetObject().SetActive(false);
    // The Chinese question is one short line, so its word sits higher and reads smaller.
    if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
        std::string_view::npos) {
        Object& word = m_highLightUSImage->GetObject();
        word.SetScale(2);
        word.SetLocalPosition(Vec2(3, 812));
        Object& arrow = m_arrowImage->GetObject();
        arrow.SetLocalPosition(Vec2(arrow.LocalPosition().x, 220));
    }
    while (StepFill(*m_highLightUSImage, 0.06f)) co_await NextFrame();
    while (StepFill(*m_arrowImage, 0.05f)) co_await NextFrame();
    m_distanceText->GetObject().SetActive(true);
    while (StepFill(*m_highLightCloudImage, 0.04f)) co_await NextFrame();
}

WIMBLY_COMPONENT(Stage021);

}  // namespace wimbly
