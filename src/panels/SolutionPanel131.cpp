#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// The three moves: three dots mark where the corners go, then a ring is drawn round each corner
// orange and an arrow from it to its dot.
class SolutionPanel131 : public PanelFamily {
public:
    SolutionPanel131() : PanelFamily("131") {}

    WIMBLY_FIELD(Ref<Object>, m_solutionObjectGroup);
    WIMBLY_FIELD(Ref<Image>, m_circle01Image);
    WIMBLY_FIELD(Ref<Image>, m_circle02Image);
    WIMBLY_FIELD(Ref<Image>, m_circle03Image);
    WIMBLY_FIELD(Ref<Image>, m_arrow01Image);
    WIMBLY_FIELD(Ref<Image>, m_arrow02Image);
    WIMBLY_FIELD(Ref<Image>, m_arrow03Image);
    WIMBLY_FIELD(Ref<Image>, m_dot01Image);
    WIMBLY_FIELD(Ref<Image>, m_dot02Image);
    WIMBLY_FIELD(Ref<Image>, m_dot03Image);

    // Rings and arrows undrawn, dots hidden: the first picture of the loop.
    void ResetValue() {
        for (Image* image : {m_circle01Image.Get(), m_circle02Image.Get(), m_circle03Image.Get(),
                             m_arrow01Image.Get(), m_arrow02Image.Get(), m_arrow03Image.Get()})
            image->SetFillAmount(0);
        for (Image* dot : {m_dot01Image.Get(), m_dot02Image.Get(), m_dot03Image.Get()})
            dot->GetObject().SetActive(false);
    }

    Routine PlayAnimation() override {
        co_await NextFrame();
        m_solutionObjectGroup->SetActive(true);
        Show(m_dot01Image);
        co_await Seconds(0.5f);
        for (;;) {
            Show(m_dot02Image);
            co_await Seconds(0.5f);
            Show(m_dot03Image);
            co_await Seconds(0.5f);
            co_await FillInSixths(m_circle01Image);
            co_await Seconds(0.5f);
            co_await FillInSixths(m_circle02Image);
            co_await Seconds(0.5f);
            co_await FillInSixths(m_circle03Image);
            co_await Seconds(0.3f);
            co_await FillInSixths(m_arrow01Image);
            co_await Seconds(0.5f);
            co_await FillInSixths(m_arrow02Image);
            co_await Seconds(0.5f);
            co_await FillInSixths(m_arrow03Image);
            co_await Seconds(0.5f);
            co_await Seconds(1);
            ResetValue();
            co_await Seconds(0.3f);
            Show(m_dot01Image);
            co_await Seconds(0.5f);
        }
    }

private:
    static void Show(const Ref<Image>& image) { image->GetObject().SetActive(true); }

    // Six steps of a sixth, each a timed sixtieth of a second apart.
    Routine FillInSixths(Ref<Image> image) {
        while (image && image->FillAmount() < 1) {
            image->SetFillAmount(image->FillAmount() + 0.16666667f);
            co_await Seconds(0.016666668f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel131);

}  // namespace wimbly
