#include <string>

#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle:
//   question  "How many dolls can you find?"
//   tempting  1, the one doll in sight; and 2 is wrong too while the doll is shut.
//   trick     it is a nesting doll: two fingers spread on it pull its halves apart, and it opens
//             on a smaller doll.
//   clue      "Look inside before you count."
//   solution  "Pull the doll apart with two fingers: a smaller doll sits inside. Answer 2."
//
// The halves follow the spread frame by frame: whenever exactly two fingers are down and have
// moved apart, the upper half rises and the lower half sinks by three times the growth of the
// distance between them. Fingers closing leave them where they are. Once the upper half is 100
// up, the doll opens by itself.
class Stage053 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_smallDollImage);
    WIMBLY_FIELD(Ref<Image>, m_upperHalfDollImage);
    WIMBLY_FIELD(Ref<Image>, m_lowerHalfDollImage);
    bool m_isDrag = false;
    float m_moveSpeed = 3;

    void PrepareView() override { m_moveSpeed = 3; }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage053::DetectTouch);
    }

    // Each answer button passes itself; the right one has a "2" in its name.
    WIMBLY_HANDLER(CheckIsAnswerRight)(Object& button) {
        if (m_isDrag && button.Name().find('2') != std::string::npos) {
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    // Runs until the doll has opened; does nothing while a pop-up holds the game paused.
    Routine DetectTouch() {
        Object& upper = m_upperHalfDollImage->GetObject();
        Object& lower = m_lowerHalfDollImage->GetObject();
        while (!m_isDrag) {
            if (!IsPausing()) {
                const Input& input = GetWorld().GetInput();
                if (input.TouchCount() == 2) {
                    const Touch& a = input.GetTouch(0);
                    const Touch& b = input.GetTouch(1);
                    const float d = glm::length(a.position - b.position) -
                                    glm::length((a.position - a.deltaPosition) -
                                                (b.position - b.deltaPosition));
                    if (d >= 0) {
                        const Vec2 up(upper.LocalPosition());
                        const Vec2 down(lower.LocalPosition());
                        kit::MoveLocal(upper, {up.x, up.y + d * m_moveSpeed}, 0.01f, Ease::OutSine);
                        kit::MoveLocal(lower, {down.x, down.y - d * m_moveSpeed}, 0.01f,
                                       Ease::OutSine);
                    } else {
                        KillTweens(upper);
                        KillTweens(lower);
                    }
                }
                if (upper.LocalPosition().y >= 100) {
                    m_isDrag = true;
                    StopRoutine(&Stage053::DetectTouch);
                    StartRoutine(&Stage053::DollOpenAnimation);
                }
            }
            co_await EndOfFrame();
        }
    }

    // The halves fly apart, the small doll steps out to the right, and the big one closes again
    // beside it.
    Routine DollOpenAnimation() {
        Object& upper = m_upperHalfDollImage->GetObject();
        Object& lower = m_lowerHalfDollImage->GetObject();
        Object& small = m_smallDollImage->GetObject();
        constexpr Ease kEase = Ease::OutSine;
        kit::MoveLocal(upper, {upper.LocalPosition().x, 400}, 0.3f, kEase);
        kit::MoveLocal(lower, {lower.LocalPosition().x, -350}, 0.3f, kEase);
        co_await Seconds(0.3f);
        kit::MoveLocal(small, {200, small.LocalPosition().y}, 0.3f, kEase);
        co_await Seconds(0.3f);
        kit::MoveLocal(upper, {-200, upper.LocalPosition().y}, 0.3f, kEase);
        kit::MoveLocal(lower, {-200, lower.LocalPosition().y}, 0.3f, kEase);
        co_await Seconds(0.3f);
        kit::MoveLocal(upper, {upper.LocalPosition().x, -5}, 0.3f, kEase);
        kit::MoveLocal(lower, {lower.LocalPosition().x, 0}, 0.3f, kEase);
    }
};
WIMBLY_COMPONENT(Stage053);

}  // namespace wimbly
