#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The shorts' inside view comes up beside them, and their five holes are numbered one by one.
class SolutionPanel024 : public PanelFamily {
public:
    SolutionPanel024() : PanelFamily("024") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionGroup);
    WIMBLY_FIELD(Ref<Object>, m_numberGroup);

    void PlaySolutionAnimation() override {
        for (Image* image : Listed<Image>()) image->GetObject().SetActive(false);
        PanelFamily::PlaySolutionAnimation();
    }

private:
    // Every image (or text) on the number group and under it, hidden ones included.
    template <class T>
    std::vector<T*> Listed() const {
        std::vector<T*> found;
        m_numberGroup->GetAllInChildren(found, true);
        return found;
    }

    Routine PlayAnimation() override {
        m_solutionGroup->SetActive(true);
        co_await Seconds(0.3f);
        for (;;) {
            for (Text* text : Listed<Text>()) text->GetObject().SetActive(true);
            co_await Seconds(0.3f);
            for (Image* image : Listed<Image>()) {
                image->GetObject().SetActive(true);
                co_await Seconds(0.3f);
            }
            co_await Seconds(3);
            for (Image* image : Listed<Image>()) image->GetObject().SetActive(false);
            for (Text* text : Listed<Text>()) text->GetObject().SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel024);

}  // namespace wimbly
