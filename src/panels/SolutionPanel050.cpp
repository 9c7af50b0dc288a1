#include <algorithm>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The three fractions are ringed in turn with the letters they take coloured, and then the
// panel's own answer fades in: CHI + CA + GO, Chicago. One pass.
class SolutionPanel050 : public PanelFamily {
public:
    SolutionPanel050() : PanelFamily("050") {}

    WIMBLY_FIELD(Ref<Text>, m_stamtement01Text);
    WIMBLY_FIELD(Ref<Text>, m_stamtement02Text);
    WIMBLY_FIELD(Ref<Text>, m_stamtement03Text);
    WIMBLY_FIELD(Ref<Image>, m_circle01Image);
    WIMBLY_FIELD(Ref<Image>, m_circle02Image);
    WIMBLY_FIELD(Ref<Image>, m_circle03Image);
    WIMBLY_FIELD(Ref<Text>, m_solutionText);

private:
    // The blanks are as the statements are shown: three before each colour tag, two after the
    // third slash.
    Routine PlayAnimation() override {
        m_stamtement01Text->SetText("3 / 7   <color=#FFB607FF>C H I</color> C K E N");
        co_await Ring(m_circle01Image);
        co_await Seconds(0.3f);
        m_stamtement02Text->SetText("2 / 3   <color=#FFB607FF>C A</color> T");
        co_await Ring(m_circle02Image);
        co_await Seconds(0.3f);
        m_stamtement03Text->SetText("1 /  2   <color=#FFB607FF>G O</color> A T");
        co_await Ring(m_circle03Image);
        co_await Seconds(0.3f);
        FadeTexts(m_solutionText->GetObject(), 1, 0.5f).SetEase(Ease::InSine);
    }

    // Fills the ring by 0.05 a frame until it is full.
    Routine Ring(Ref<Image> ring) {
        while (ring && ring->FillAmount() < 1) {
            ring->SetFillAmount(std::min(1.f, ring->FillAmount() + 0.05f));
            co_await NextFrame();
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel050);

}  // namespace wimbly
