#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// Put me in the box!
//   Tempting: put a toy in. None of them moves, whichever seems to be asking.
//   Trick: "me" is the word of the question itself.
//   Clue: Who is "me"? None of the toys said a word.
//   Solution: drag the word "me" from the question into the box.
// The word follows the finger and passes as soon as it is over the box, released or not; let go
// elsewhere, it goes back. There is no wrong answer.
class Stage039 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_answerText);
    WIMBLY_FIELD(Ref<Object>, m_passPanel);
    bool m_isInThePanel = false;
    Vec2 m_answerTextPosition{0};

    void PrepareView() override {
        m_isInThePanel = false;
        Object& word = m_answerText->GetObject();
        if (std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
            std::string_view::npos)
            word.SetLocalPosition(Vec2(-166, 796));
        m_answerTextPosition = Vec2(word.LocalPosition());
    }

    WIMBLY_HANDLER(OnDragWord)(PointerEvent& eventData) {
        if (m_isInThePanel) return;
        Object* word = eventData.dragged.Get();
        if (!word) return;
        // Canvas-point follow. The word lies under the holder that keeps it on the question, so
        // it is put under the finger in the world rather than by its anchored position.
        word->SetWorldPosition(GetWorld().MainCamera().ScreenToWorld(eventData.position));
        if (IsWordIncameraFrame(*m_passPanel, InParentOf(*m_passPanel, *word))) {
            m_isInThePanel = true;
            RestartRoutine(&Stage039::DelayPassAnimation);
        }
    }

    // Bound to the end of the word's drag: the word moves only by dragging.
    WIMBLY_HANDLER(OnWordPointUp)() {
        if (!m_isInThePanel) m_answerText->GetObject().SetLocalPosition(m_answerTextPosition);
    }

    // The half-open point test, the point in the panel's parent's units.
    static bool IsWordIncameraFrame(const Object& panel, Vec2 pos) {
        return kit::HalfOpenContains(panel, pos);
    }

private:
    // Where `object` stands in the units of `frame`'s parent.
    static Vec2 InParentOf(const Object& frame, const Object& object) {
        return frame.Parent()->LocalToWorld().Inverse() * Vec2(object.WorldPosition());
    }

    Routine DelayPassAnimation() {
        Object& word = m_answerText->GetObject();
        // The middle of the view, where the box stands, in the word's own parent.
        kit::MoveLocal(word, InParentOf(word, *m_view), 0.1f, Ease::OutSine);
        co_await Seconds(0.4f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage039);

}  // namespace wimbly
