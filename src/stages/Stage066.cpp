#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "What colour is the dot, really?" Wrong answer: yellow, as it looks at rest, or the colour it
// showed last time. Trick: only while it is held does the dot show its real colour (red, green
// or blue, dealt anew at every press) and the colour buttons, which vanish as the finger lifts.
// Clue: don't let go to answer. Solution: keep holding the dot and tap the button of its colour
// with another finger.
class Stage066 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_questionText01);
    WIMBLY_FIELD(Ref<Text>, m_questionText02);
    WIMBLY_FIELD(Ref<Object>, m_buttonGroup);
    WIMBLY_FIELD(Ref<Image>, m_dotImage);
    WIMBLY_FIELD(Ref<Image>, m_frameImage);
    bool m_isPass = false, m_isPressDot = false, m_isOverDistance = false;
    std::string m_currentCorrectAnswer;
    Vec3 m_dotPointerDownPosition{0};

    void PrepareView() override {
        m_isPass = m_isPressDot = m_isOverDistance = false;
        m_currentCorrectAnswer.clear();
        m_dotPointerDownPosition = Vec3(0);
    }

    void ShowExplain() override {
        for (const auto& [answer, term] : kExplains) {
            if (m_currentCorrectAnswer.find(answer) == std::string::npos) continue;
            m_explainText->SetTerm(term);
            break;
        }
        kit::FadeInExplain(m_explainText);
    }

    WIMBLY_HANDLER(OnDotPointerDown)(PointerEvent& event) {
        if (m_isPass) return;
        ShowChoice(true);
        const int r = GetWorld().RandomRange(0, 1000);
        const char* colour = r >= 666 ? "D63A3A" : r >= 333 ? "83C037" : "1D53DB";
        m_currentCorrectAnswer = r >= 666 ? "01" : r >= 333 ? "02" : "03";
        Paint(colour);
        m_isPressDot = true;
        const Object* under = event.hovered.Get();
        if (under && under->Parent())
            m_dotPointerDownPosition = Vec3(under->Parent()->AnchoredPosition(), 0);
    }

    // A finger that slides off the dot hides the choice until the dot is pressed again.
    WIMBLY_HANDLER(OnDotDrag)(PointerEvent& event) {
        const Vec2 point = kit::CanvasPoint(event.position);
        if (glm::length(point - Vec2(m_dotPointerDownPosition)) <= 50 || m_isOverDistance) return;
        m_isOverDistance = true;
        ShowChoice(false);
        Paint(kRestColour);
    }

    WIMBLY_HANDLER(OnDotPointerUp)(PointerEvent&) {
        if (m_isPass) return;
        m_isOverDistance = false;
        ShowChoice(false);
        Paint(kRestColour);
        // The buttons that a wrong press put away come back for the next hold.
        std::vector<Image*> images;
        m_buttonGroup->GetAllInChildren(images, true);
        for (Image* image : images) image->GetObject().SetActive(true);
    }

    WIMBLY_HANDLER(OnButtonPointerDown)(PointerEvent& event) {
        if (m_isPass || !m_isPressDot) return;
        Object* button = event.pressed.Get();
        if (!button) return;
        if (button->Name().find(m_currentCorrectAnswer) != std::string::npos) {
            m_isPass = true;
            AnswerRight();
        } else {
            AnswerWrong();
        }
        SetDisableButton(*button);
    }

    // Every other shown button goes, leaving the one pressed.
    void SetDisableButton(const Object& button) {
        std::vector<Image*> images;
        m_buttonGroup->GetAllInChildren(images, false);
        for (Image* image : images) {
            Object& shown = image->GetObject();
            if (shown.Name().find(button.Name()) == std::string::npos) shown.SetActive(false);
        }
    }

    WIMBLY_HANDLER(OnMissTouchPanelPointerDown)(PointerEvent&) {
        if (!m_isPass) m_frameImage->GetObject().SetActive(true);
    }
    WIMBLY_HANDLER(OnMissTouchPanelPointerUp)(PointerEvent&) {
        if (!m_isPass) m_frameImage->GetObject().SetActive(false);
    }

private:
    static constexpr const char* kRestColour = "FBBC05";
    static constexpr std::pair<const char*, const char*> kExplains[] = {
        {"01", "Stage066_RedText"}, {"02", "Stage066_GreenText"}, {"03", "Stage066_BlueText"}};

    void ShowChoice(bool shown) {
        m_buttonGroup->SetActive(shown);
        m_questionText02->GetObject().SetActive(shown);
    }
    void Paint(const char* hex) {
        m_dotImage->SetColor(ZuGameUtil::HexToColor(hex).value_or(palette::white));
    }
};
WIMBLY_COMPONENT(Stage066);

}  // namespace wimbly
