#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The sum is told two texts at a time, then the answer in two stages: the one that tempts, and
// the true one in its place.
class SolutionPanel040 : public PanelFamily {
public:
    SolutionPanel040() : PanelFamily("040") {}

    WIMBLY_FIELD(Ref<Object>, m_textAndOperationGroup);
    WIMBLY_FIELD(Ref<Object>, m_textAndAnswerGroup);

    Routine PlayAnimation() override {
        for (;;) {
            // Listed afresh each pass, hidden ones included, in the order of the hierarchy.
            const std::vector<Text*> operation = TextsOf(*m_textAndOperationGroup);
            const std::vector<Text*> answer = TextsOf(*m_textAndAnswerGroup);
            int shown = 0;
            for (Text* text : operation) {
                text->GetObject().SetActive(true);
                if (++shown % 2 == 0) co_await Seconds(0.5f);
            }
            if (answer.size() >= 4) {
                ShowAnswer(answer, 0, true);
                co_await Seconds(0.5f);
                ShowAnswer(answer, 0, false);
                ShowAnswer(answer, 2, true);
            }
            co_await Seconds(3);
            for (Text* text : operation) text->GetObject().SetActive(false);
            for (Text* text : answer) text->GetObject().SetActive(false);
            co_await Seconds(0.5f);
        }
    }

private:
    static std::vector<Text*> TextsOf(Object& group) {
        std::vector<Text*> texts;
        group.GetAllInChildren(texts, true);
        return texts;
    }
    // A pair of answer texts, from `first` on.
    static void ShowAnswer(const std::vector<Text*>& answer, size_t first, bool shown) {
        answer[first]->GetObject().SetActive(shown);
        answer[first + 1]->GetObject().SetActive(shown);
    }
};
WIMBLY_COMPONENT(SolutionPanel040);

}  // namespace wimbly
