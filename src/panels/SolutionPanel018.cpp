#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// A circle marks the word "gap" of the question, and an arrow grows from it down into the gap of
// the sign. One pass.
class SolutionPanel018 : public PanelFamily {
public:
    SolutionPanel018() : PanelFamily("018") {}

    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);

private:
    Routine PlayAnimation() override {
        Object& circle = m_circleImage->GetObject();
        Object& arrow = m_arrowImage->GetObject();
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos) {
            circle.SetLocalPosition(Vec2(179, 106));
            arrow.SetLocalPosition(Vec2(161, -37));
            arrow.SetScale(Vec3(0.5f, 1, 1));
        }
        co_await Seconds(0.5f);
        circle.SetActive(true);
        co_await Seconds(0.3f);
        while (m_arrowImage->FillAmount() < 1) {
            m_arrowImage->SetFillAmount(m_arrowImage->FillAmount() + 0.05f);
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel018);

}  // namespace wimbly
