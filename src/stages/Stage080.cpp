#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/TemplateAnswers.h"

namespace wimbly {

// "Which glass fills up first?" The tap runs into a tank with three outlets at three heights.
//   Tempting: the middle glass, right under the tank, on the lowest outlet.
//   Trick: the lowest outlet is corked, so the water rises to the next one: the middle-height
//   pipe on the right. The top pipe, to the left glass, is never reached first.
//   Clue: check the end of every pipe.
//   Solution: the right glass. The template wires it to the base's right answer and the other
//   two to its wrong answer; the explanation shows the water's level, its way and the cork.
class Stage080 : public TemplateAnswers {
public:
    WIMBLY_FIELD(Ref<Object>, m_explainGroup);

    void PrepareView() override {
        for (Image* picture : ExplainImages()) picture->GetObject().SetActive(false);
    }

    void ShowExplain() override { RestartRoutine(&Stage080::ExplainAni); }

private:
    std::vector<Image*> ExplainImages() const {
        std::vector<Image*> pictures;
        m_explainGroup->GetAllInChildren(pictures, true);
        return pictures;
    }

    Routine ExplainAni() {
        co_await Seconds(0.1f);
        for (Image* picture : ExplainImages()) picture->GetObject().SetActive(true);
    }
};
WIMBLY_COMPONENT(Stage080);

}  // namespace wimbly
