/*
 * Builds a board up in stages, paced partly by seconds and partly by frames, then wipes it and
 * repeats. ClearBoard is the common reset: it runs before the routine starts and again at the end
 * of each round, so each pass begins from the same empty state.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The tray appears, the two bottom corners are ringed, their new places beside the tip light up,
// and two arrows carry them there.
class SolutionPanel056 : public PanelFamily {
public:
    SolutionPanel056() : PanelFamily("056") {}

    WIMBLY_FIELD(Ref<Image>, m_boardImage);
    WIMBLY_FIELD(Ref<Image>, m_circle1Image);
    WIMBLY_FIELD(Ref<Image>, m_circle2Image);
    WIMBLY_FIELD(Ref<Image>, m_twoArrowImage);
    WIMBLY_FIELD(Ref<Image>, m_dotImage5);
    WIMBLY_FIELD(Ref<Image>, m_dotImage6);

    // A second call clears the board and starts the routine afresh.
    void PlaySolutionAnimation() override {
        // The old run has to end before the board is cleared, or it could go on filling images
        // that were just emptied.
        PanelFamily::StopSolutionAnimation();
        ClearBoard();
        PanelFamily::PlaySolutionAnimation();
    }

    Routine PlayAnimation() override {
        co_await Seconds(0.3f);
        for (;;) {
            m_boardImage->GetObject().SetActive(true);
            co_await Seconds(0.3f);
            // Filled by frames, not seconds: from 0, twelve steps give 0.96 and the thirteenth
            // ends the loop. Only the first circle is tested; the second keeps pace because both
            // are emptied together and take equal steps.
            while (m_circle1Image->FillAmount() < 1) {
                m_circle1Image->SetFillAmount(m_circle1Image->FillAmount() + 0.08f);
                m_circle2Image->SetFillAmount(m_circle2Image->FillAmount() + 0.08f);
                co_await NextFrame();
            }
            co_await Seconds(0.3f);
            m_dotImage5->GetObject().SetActive(true);
            m_dotImage6->GetObject().SetActive(true);
            co_await Seconds(0.3f);
            while (m_twoArrowImage->FillAmount() < 1) {
                m_twoArrowImage->SetFillAmount(m_twoArrowImage->FillAmount() + 0.08f);
                co_await NextFrame();
            }
            co_await Seconds(3);
            ClearBoard();
            co_await Seconds(0.5f);
        }
    }

private:
    // The fills must return to 0, not just be hidden: the loops in PlayAnimation run only while a
    // fill is below 1, so a full image would skip its drawing.
    void ClearBoard() {
        m_boardImage->GetObject().SetActive(false);
        m_dotImage5->GetObject().SetActive(false);
        m_dotImage6->GetObject().SetActive(false);
        m_circle1Image->SetFillAmount(0);
        m_circle2Image->SetFillAmount(0);
        m_twoArrowImage->SetFillAmount(0);
    }
};
WIMBLY_COMPONENT(SolutionPanel056);

}  // namespace wimbly
