/*
 * Picks one of two hand images by language and makes it tap by swapping two pictures. The choice
 * is made in GetSolutionText, so that call does more than return text and should come before
 * PlaySolutionAnimation, which uses the hand it chose.
 */
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// A hand pressing the word "2nd" of the question, in the English layout or the Chinese one. The
// text is the same English sentence in every language, gap and all.
class SolutionPanel083 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, ENGroup);
    WIMBLY_FIELD(Ref<Object>, Group);
    WIMBLY_FIELD(Ref<Image>, HandENImage);
    WIMBLY_FIELD(Ref<Image>, m_HandImage);
    WIMBLY_FIELD(std::string, m_HandSprite);
    WIMBLY_FIELD(std::string, m_HandPressSprite);

    std::string GetSolutionText() override {
        ENGroup->SetActive(false);
        hand_ = m_HandImage;
        // Matches "en" anywhere in the code, so "en-US" counts as well as "en"; others keep the
        // hand set above.
        if (Localization::Current().CurrentCode().find("en") != std::string_view::npos) {
            hand_ = HandENImage;
            ENGroup->SetActive(true);
        }
        return "Since you overtook the     person, you will be the 2nd person. Tap 2nd in the "
               "question itself.";
    }
    void PlaySolutionAnimation() override {
        Group->SetActive(true);
        // Ends a run already going, so that two loops do not swap the same picture.
        StopRoutine(&SolutionPanel083::HandAction);
        // Covers a play with no hand chosen yet.
        if (!hand_) hand_ = m_HandImage;
        hand_->SetPicture(m_HandSprite);
        StartRoutine(&SolutionPanel083::HandAction);
    }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel083::HandAction); }

private:
    Routine HandAction() {
        // Pressed for 0.1 s and up for 0.6 s: a tap every 0.7 s.
        for (;;) {
            co_await Seconds(0.1f);
            hand_->SetPicture(m_HandPressSprite);
            co_await Seconds(0.1f);
            hand_->SetPicture(m_HandSprite);
            co_await Seconds(0.5f);
        }
    }

    Ref<Image> hand_;
};
WIMBLY_COMPONENT(SolutionPanel083);

}  // namespace wimbly
