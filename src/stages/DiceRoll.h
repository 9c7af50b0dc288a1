#pragma once

#include <glm/geometric.hpp>

#include <string>

#include "engine/Binder.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

// The dice roll that stages 121 and 126 share: a shake deals the two dice by the count of rolls,
// and they wobble for 0.96 s.
namespace wimbly::dice {

// The faces of the roll numbered `shakeCount`, by the count mod 3: 1 gives five on the right and
// six on the left, 2 the other way round, 0 a double six. True for the double six.
inline bool DealRoll(int shakeCount, Image& left, Image& right, const std::string& five,
                     const std::string& six) {
    switch (shakeCount % 3) {
        case 1:
            right.SetPicture(five);
            left.SetPicture(six);
            return false;
        case 2:
            right.SetPicture(six);
            left.SetPicture(five);
            return false;
        default:
            right.SetPicture(six);
            left.SetPicture(six);
            return true;
    }
}

// Eight rocks of t = 0.06 s: the left die turns by 10, -20 and 10 degrees and the right one the
// other way, in t / 2, t and t / 2, with a sine in and out; a net turn of nothing. A die gone
// with its stage ends the wobble.
inline Routine Wobble(Ref<Object> left, Ref<Object> right) {
    constexpr float t = 0.06f;
    const struct { float degrees, seconds; } steps[] = {{10, t / 2}, {-20, t}, {10, t / 2}};
    for (int rock = 0; rock < 8; ++rock) {
        for (const auto& step : steps) {
            if (!left || !right) co_return;
            kit::Turn(*left, step.degrees, step.seconds, Ease::InOutSine);
            kit::Turn(*right, -step.degrees, step.seconds, Ease::InOutSine);
            co_await Seconds(step.seconds);
        }
    }
}

}  // namespace wimbly::dice

namespace wimbly {

// A stage whose two dice a shake rolls (121, 126): a reading above `m_maxMagnitude` g while no
// roll is under way deals the next roll, and the dice wobble until it is over.
class DiceStage : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Image>, m_rightDiceImage);
    WIMBLY_FIELD(Ref<Image>, m_leftDiceImage);
    WIMBLY_FIELD(std::string, m_dice5PointSprite);
    WIMBLY_FIELD(std::string, m_dice6PointSprite);
    bool m_isAnimation = false;       // a roll under way
    bool m_isTwoDicesAreSix = false;  // the last roll a double six
    float m_maxMagnitude;
    int m_shakeCount = 0;

    explicit DiceStage(float maxMagnitude)
        : m_maxMagnitude(maxMagnitude), maxMagnitude_(maxMagnitude) {}

    // For PrepareView: no roll yet.
    void PrepareDice() {
        m_isAnimation = m_isTwoDicesAreSix = false;
        m_maxMagnitude = maxMagnitude_;
        m_shakeCount = 0;
    }

    // Started with the stage, for as long as it plays.
    Routine DetectShake() {
        return Poll(
            [this] {
                if (m_isAnimation || glm::length(Acceleration()) <= m_maxMagnitude) return;
                m_isAnimation = true;
                ++m_shakeCount;
                m_isTwoDicesAreSix =
                    dice::DealRoll(m_shakeCount, *m_leftDiceImage, *m_rightDiceImage,
                                   m_dice5PointSprite, m_dice6PointSprite);
                StartRoutine(&DiceStage::DiceAnimation);
            },
            PollGuard::Unguarded);
    }

    Routine DiceAnimation() {
        co_await dice::Wobble(m_leftDiceImage->GetObject(), m_rightDiceImage->GetObject());
        m_isAnimation = false;
    }

private:
    float maxMagnitude_;
};

}  // namespace wimbly
