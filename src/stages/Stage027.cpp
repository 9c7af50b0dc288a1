#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Where is the ace of hearts?" The magician's face-down card tempts; it can be dragged about,
// but it snaps back every time and never shows its face. The napkin beside it says "Nothing
// under here", and it lies: dragged 100 units off its place it fades away over the ace, and the
// stage passes half a second later. Nothing here is wrong.
// Clue: magicians lie, and so do their props. Solution: drag the napkin aside.
class Stage027 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_pokerCardImage);
    WIMBLY_FIELD(Ref<Image>, m_answerCoverImage);
    WIMBLY_FIELD(Ref<Text>, m_textOnAnswerCoverImageText);
    Vec3 m_originalAnswerCoverImageLocalPosition{0};
    Vec3 m_originalPokerCardImageLocalPosition{0};
    bool m_isPassStage = false;

    void PrepareView() override {
        m_originalAnswerCoverImageLocalPosition = m_answerCoverImage->GetObject().LocalPosition();
        m_originalPokerCardImageLocalPosition = m_pokerCardImage->GetObject().LocalPosition();
        m_isPassStage = false;
    }

    WIMBLY_HANDLER(OnDragAnswerText)(PointerEvent& event) {
        if (m_isPassStage) return;
        Object& cover = m_answerCoverImage->GetObject();
        kit::CanvasDrag(cover, event);
        const Vec3 from = m_originalAnswerCoverImageLocalPosition;
        if (glm::distance(Vec3(from.x, from.y, 0), Vec3(cover.AnchoredPosition(), 0)) >= 100) {
            m_isPassStage = true;
            kit::Fade(cover, 0, 0.3f, Ease::OutSine);
            kit::Fade(m_textOnAnswerCoverImageText->GetObject(), 0, 0.3f, Ease::OutSine);
        }
        if (m_isPassStage) DelayPass(0.5f);
    }

    WIMBLY_HANDLER(OnDragPokerCard)(PointerEvent& event) {
        if (Object* card = event.dragged.Get()) kit::FollowPointer(*card, event);
    }

    WIMBLY_HANDLER(OnPointerUpPokerCard)() {
        m_pokerCardImage->GetObject().SetLocalPosition(m_originalPokerCardImageLocalPosition);
    }
};
WIMBLY_COMPONENT(Stage027);

}  // namespace wimbly
