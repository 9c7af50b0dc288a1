#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/CountingStage.h"

namespace wimbly {

// "How many corners?" A counter with +, -, clear and OK; the template's `answer` is right. The
// explanation puts a dot on each corner, one after another.
class nStage4 : public CountingStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainTObj);
    WIMBLY_FIELD(Ref<Object>, pentagon);

    void ShowExplain() override {
        pentagon->SetActive(false);
        StartRoutine(&nStage4::wait);
    }

private:
    Routine wait() {
        m_explainTObj->SetActive(true);
        co_await Seconds(1);
        for (size_t i = 0; i < 4; ++i) {
            if (Object* child = m_explainTObj->Child(i)) child->SetActive(true);
            co_await Seconds(0.2f);
        }
        if (Object* child = m_explainTObj->Child(4)) child->SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage4);

}  // namespace wimbly
