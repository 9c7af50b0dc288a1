#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "game/StageKit.h"
#include "panels/PanelFamily.h"

namespace wimbly {

// Two fingers land on the $42 tag and spread: the tag jumps off, tilted, showing the $24 tag
// beneath; then fingers and tag fade, and it starts over.
class SolutionPanel013 : public PanelFamily {
public:
    SolutionPanel013() : PanelFamily("013") {}

    WIMBLY_FIELD(Ref<Object>, ZoomFinger1Image);
    WIMBLY_FIELD(Ref<Object>, Tag2Image);
    WIMBLY_FIELD(std::string, ZoomFinger1Sprite);
    WIMBLY_FIELD(std::string, ZoomFinger2Sprite);

    // A second call starts the routine again from its first step.
    void PlaySolutionAnimation() override { RestartRoutine(&SolutionPanel013::HandAction); }
    void StopSolutionAnimation() override { StopRoutine(&SolutionPanel013::HandAction); }

private:
    Routine HandAction() {
        for (;;) {
            if (auto* fingers = ZoomFinger1Image->Get<Image>()) {
                fingers->SetPicture(ZoomFinger1Sprite);
                fingers->SetColor(palette::white);
            }
            Tag2Image->SetAnchoredPosition({-2.43f, 0});
            Tag2Image->SetRotation(0);
            if (auto* tag = Tag2Image->Get<Image>()) tag->SetColor(palette::white);
            co_await Seconds(0.5f);
            if (auto* fingers = ZoomFinger1Image->Get<Image>())
                fingers->SetPicture(ZoomFinger2Sprite);
            Tag2Image->SetAnchoredPosition({145, 109});
            Tag2Image->SetRotation(-20);
            co_await Seconds(0.5f);
            kit::Fade(*ZoomFinger1Image, 0, 1);
            kit::Fade(*Tag2Image, 0, 1);
            co_await Seconds(1.5f);
        }
    }
};
WIMBLY_COMPONENT(SolutionPanel013);

}  // namespace wimbly
