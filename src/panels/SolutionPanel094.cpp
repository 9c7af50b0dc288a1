/*
 * Runs one endless routine that draws an arrow and a circle by raising their fill, then slides the
 * corner and the balloon group and swaps the whole balloon for the broken one.
 * PlaySolutionAnimation and StopSolutionAnimation name the same member function, which ties the
 * stop to the routine that was started. The end of each pass undoes every change of that pass,
 * since the next one starts from that state.
 */
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

// The balloons' panel: "Sharp!" and an arrow point out the pins below, the pins slide in,
// a balloon comes down on them and bursts, and "x3" says how often; then again.
class SolutionPanel094 : public SolutionStagePanel {
public:
    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Object>, m_balloonGroup);
    WIMBLY_FIELD(Ref<Image>, m_clueCornerImage);
    WIMBLY_FIELD(Ref<Image>, m_arrowImage);
    WIMBLY_FIELD(Ref<Image>, m_circleImage);
    WIMBLY_FIELD(Ref<Image>, m_balloonImage);
    WIMBLY_FIELD(Ref<Image>, m_balloonBrokenImage);
    WIMBLY_FIELD(Ref<Text>, m_wordSharpText);
    WIMBLY_FIELD(Ref<Text>, m_wordX3Text);

    std::string GetSolutionText() override { return Term("Solution094_SolutionText"); }
    void PlaySolutionAnimation() override { StartRoutine(&SolutionPanel094::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel094::PlayAnimation); }

private:
    static void Show(const Ref<Image>& image, bool shown) { image->GetObject().SetActive(shown); }

    Routine PlayAnimation() {
        m_solutionObjectGroup->SetActive(true);
        Object& corner = m_clueCornerImage->GetObject();
        for (;;) {
            m_wordSharpText->GetObject().SetActive(true);
            co_await Seconds(0.1f);
            // Adds 0.03 a frame, so from empty it takes 34 steps: 33 give 0.99, still below 1. The
            // time follows the frame rate, about 0.57 s at 60 frames a second.
            while (m_arrowImage->FillAmount() < 1) {
                m_arrowImage->SetFillAmount(m_arrowImage->FillAmount() + 0.03f);
                co_await NextFrame();
            }
            while (m_circleImage->FillAmount() < 1) {
                m_circleImage->SetFillAmount(m_circleImage->FillAmount() + 0.03f);
                co_await NextFrame();
            }
            co_await Seconds(0.5f);
            Show(m_arrowImage, false);
            Show(m_circleImage, false);
            m_wordSharpText->GetObject().SetActive(false);
            MoveLocal(corner, Vec3(-271, -92, 0), 0.3f).SetEase(Ease::OutSine);
            co_await Seconds(0.3f);
            m_balloonGroup->SetActive(true);
            co_await Seconds(0.1f);
            MoveLocal(*m_balloonGroup, Vec3(-156.5f, -43.7f, 0), 0.3f).SetEase(Ease::OutSine);
            co_await Seconds(0.3f);
            // The wait before this equals the 0.3 s slide, so the balloon bursts as it arrives.
            Show(m_balloonImage, false);
            Show(m_balloonBrokenImage, true);
            co_await Seconds(0.3f);
            m_wordX3Text->GetObject().SetActive(true);
            co_await Seconds(2.5f);
            // Both fills must return to 0, or the two while loops would be skipped on the next
            // pass and the shapes would appear fully drawn. No wait lies between here and the last
            // reset, so the picture changes back in one go.
            m_arrowImage->SetFillAmount(0);
            m_circleImage->SetFillAmount(0);
            corner.SetLocalPosition(Vec3(0));
            m_balloonGroup->SetLocalPosition(Vec3(0));
            m_balloonGroup->SetActive(false);
            Show(m_arrowImage, true);
            Show(m_circleImage, true);
            Show(m_balloonImage, true);
            Show(m_balloonBrokenImage, false);
            m_wordX3Text->GetObject().SetActive(false);
            co_await Seconds(0.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel094);

}  // namespace wimbly
