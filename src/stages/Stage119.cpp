/*
 * Runs a copy and paste puzzle through pointer handlers, timed routines and a few shared flags. A
 * press starts a countdown that a release or a long enough drag stops; if it runs out, an options
 * menu opens above the pressed picture. Copy and Paste flip one flag that decides which pictures
 * answer the next hold, and Paste also swaps the held outline for its donut. The pressed button's
 * routine then closes the menu and reports the pass once both donuts show. PrepareView has to run
 * first, because dragging and snapping back use the positions it records.
 */
#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Two donuts, please!" One donut sits on its plate beside an empty one marked with a dotted
// outline. Carrying the donut over still leaves one: dragged more than 150 units it is wrong on
// release and goes back. Held for a second the donut offers Copy; then the outline, held, offers
// Paste, and the second donut passes.
class Stage119 : public BaseStage {
public:
    Stage119() : countdownTime(1), m_canTouch(true) {}

    WIMBLY_FIELD(Ref<Object>, m_optionsGroup);
    WIMBLY_FIELD(Ref<Image>, m_donutRightImage);
    WIMBLY_FIELD(Ref<Image>, m_donutLeftImage);
    WIMBLY_FIELD(Ref<Image>, m_rightDottedLineImage);
    WIMBLY_FIELD(Ref<Image>, m_leftDottedLineImage);
    WIMBLY_FIELD(Ref<Image>, m_copyButtonImage);
    WIMBLY_FIELD(Ref<Image>, m_pasteButtonImage);
    WIMBLY_FIELD(Ref<Image>, m_copyButtonPressImage);
    WIMBLY_FIELD(Ref<Image>, m_pasteButtonPressImage);
    // The picture whose hold last opened the menu, or the left donut before that; Paste reads it
    // to pick the outline to fill.
    Ref<Image> m_currentClickImage;
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    float countdownTime;
    // True for the 0.1 s a menu button shows as pressed; drags and further menu presses are
    // ignored meanwhile.
    bool m_isAnimation = false;
    // Set when the menu opens and cleared by a button or a cancel, so that lifting the holding
    // finger leaves the menu open.
    bool m_isShowOptions = false;
    bool m_isClickCopy = false;
    bool m_canTouch;
    bool m_isDrag = false;
    Vec2 m_originalRightDonutImagePostion{0};
    Vec2 m_originalLeftDonutImagePostion{0};

    void PrepareView() override {
        countdownTime = 1;
        m_canTouch = true;
        m_isAnimation = m_isShowOptions = m_isClickCopy = m_isDrag = false;
        m_donutRightImage->GetObject().SetActive(false);
        m_donutLeftImage->GetObject().SetActive(true);
        m_rightDottedLineImage->GetObject().SetActive(true);
        m_leftDottedLineImage->GetObject().SetActive(false);
        m_optionsGroup->SetActive(false);
        m_copyButtonImage->GetObject().SetActive(true);
        m_pasteButtonImage->GetObject().SetActive(false);
        m_copyButtonPressImage->GetObject().SetActive(false);
        m_pasteButtonPressImage->GetObject().SetActive(false);
        m_currentClickImage = m_donutLeftImage;
        // Read while both donuts are in their places: these points are both the origin of the drag
        // distance and the spot a wrong answer returns to.
        m_originalRightDonutImagePostion = Vec2(m_donutRightImage->GetObject().LocalPosition());
        m_originalLeftDonutImagePostion = Vec2(m_donutLeftImage->GetObject().LocalPosition());
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    // On the donuts and the outlines. An outline answers only once something was copied.
    WIMBLY_HANDLER(OnPointerDown)(Object& image) {
        if (!m_canTouch) return;
        const bool outline = IsOutline(image);
        if (!outline || m_isClickCopy)
            RestartRoutine(&Stage119::DonutScaleAnimation, Ref<Object>(&image));
        // Before Copy the flag is false and only a donut starts the countdown; after Copy it is
        // true and only an outline does.
        if (outline == m_isClickCopy)
            StartRoutine(&Stage119::StartDonutCountDown, Ref<Image>(image.Get<Image>()));
    }

    WIMBLY_HANDLER(OnPointerUp)(Object& image) {
        if (!m_canTouch || m_isShowOptions) return;
        StopRoutine(&Stage119::StartDonutCountDown);
        if (!m_isDrag) return;
        m_isDrag = false;
        AnswerWrong();
        if (image.Name() == "Donut Left Image")
            image.SetLocalPosition(m_originalLeftDonutImagePostion);
        else if (image.Name() == "Donut Right Image")
            image.SetLocalPosition(m_originalRightDonutImagePostion);
    }

    // A donut carried more than 150 units from its place counts as moved, even if brought back.
    WIMBLY_HANDLER(OnObjectDrag)(PointerEvent& eventData) {
        if (m_isAnimation || !m_canTouch) return;
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        const Vec2 point = kit::CanvasPoint(eventData.position);
        Vec2 from(0);
        if (dragged->Name() == "Donut Left Image") from = m_originalLeftDonutImagePostion;
        if (dragged->Name() == "Donut Right Image") from = m_originalRightDonutImagePostion;
        // Measured from the donut's recorded place to the finger, not from where the press began.
        // A finger 90 across and 120 up is exactly 150 away and does not count; 120 and 160 make
        // 200 and do. Below the limit the countdown keeps running, so a slightly unsteady hold
        // still opens the menu.
        if (glm::length(point - from) > 150)
            m_isDrag = true;
        else if (!m_isDrag)
            return;
        StopRoutine(&Stage119::StartDonutCountDown);
        kit::FollowPointer(*dragged, eventData);
    }

    WIMBLY_HANDLER(OnCancelOptionsPointerDown)() {
        // Only the Copy menu can be dismissed this way; once something is copied, the Paste menu
        // stays up.
        if (!m_canTouch || m_isClickCopy) return;
        m_isShowOptions = false;
        m_optionsGroup->SetActive(false);
    }

    WIMBLY_HANDLER(OnOptionsPointerDown)(Object& image) {
        if (m_isAnimation || !m_canTouch) return;
        m_isShowOptions = false;
        StartRoutine(&Stage119::OptionsPressAnimation, Ref<Object>(&image));
        if (image.Name() == "Copy Button Image") {
            m_isClickCopy = true;
        } else if (image.Name() == "Paste Button Image") {
            m_isClickCopy = false;
            Object* current = m_currentClickImage ? &m_currentClickImage->GetObject() : nullptr;
            // Fills an outline only if it was the one held and is still showing. This happens well
            // before the press routine, 0.1 s later, looks for two donuts.
            const auto fill = [current](Image& outline, Image& donut, const char* name) {
                if (!current || current->Name() != name || !outline.GetObject().ActiveSelf())
                    return;
                outline.GetObject().SetActive(false);
                donut.GetObject().SetActive(true);
            };
            fill(*m_rightDottedLineImage, *m_donutRightImage, "Right Dotted Line Image");
            fill(*m_leftDottedLineImage, *m_donutLeftImage, "Left Dotted Line Image");
        }
    }

    WIMBLY_HANDLER(OnOptionsPointerUp)(Object&) {
        // While the press routine runs, m_isAnimation is true and a release leaves it alone;
        // stopped halfway, it would leave that flag set and the menu open.
        if (!m_isAnimation && m_canTouch) StopRoutine(&Stage119::OptionsPressAnimation);
    }

private:
    // Goes by the object's name: "Right Dotted Line Image" is an outline, "Donut Left Image" is
    // not, so renaming the objects changes which pictures answer.
    static bool IsOutline(const Object& image) {
        return image.Name().find("Dotted Line") != std::string::npos;
    }

    Routine DonutScaleAnimation(Ref<Object> image) {
        if (!image) co_return;
        // A restart can cut the last press short, so its tweens end and the scale returns to 1
        // before shrinking again.
        KillTweens(*image);
        image->SetScale(Vec3(1));
        kit::Scale(*image, 0.9f, 0.05f, Ease::InOutSine);
        co_await Seconds(0.05f);
        if (!image) co_return;
        kit::Scale(*image, 1, 0.05f, Ease::InOutSine);
        co_await Seconds(0.05f);
    }

    // The long press: after `countdownTime`, the menu above the pressed picture, with Copy until
    // something was copied and Paste after.
    Routine StartDonutCountDown(Ref<Image> image) {
        co_await Seconds(countdownTime);
        if (!image) co_return;
        m_isShowOptions = true;
        m_copyButtonImage->GetObject().SetActive(!m_isClickCopy);
        m_pasteButtonImage->GetObject().SetActive(m_isClickCopy);
        // The last press left its pressed picture switched on inside the hidden menu, so both are
        // cleared before it shows again.
        m_copyButtonPressImage->GetObject().SetActive(false);
        m_pasteButtonPressImage->GetObject().SetActive(false);
        m_currentClickImage = image;
        const Vec3 at = image->GetObject().LocalPosition();
        // Sits 158 units above the picture: one at y = 40 puts the menu at 198. Both are local
        // positions, so they must share a parent space.
        m_optionsGroup->SetLocalPosition(Vec2(at.x, at.y + 158));
        m_optionsGroup->SetActive(true);
    }

    Routine OptionsPressAnimation(Ref<Object> image) {
        m_isAnimation = true;
        if (Object* button = image.Get()) {
            button->SetActive(false);
            if (button->Name() == "Copy Button Image")
                m_copyButtonPressImage->GetObject().SetActive(true);
            else if (button->Name() == "Paste Button Image")
                m_pasteButtonPressImage->GetObject().SetActive(true);
        }
        co_await Seconds(0.1f);
        m_isAnimation = false;
        m_optionsGroup->SetActive(false);
        // After Copy only the left donut shows and play goes on; after Paste both do, and touch is
        // shut off before the pass.
        if (m_donutLeftImage->GetObject().ActiveSelf() &&
            m_donutRightImage->GetObject().ActiveSelf()) {
            m_canTouch = false;
            AnswerRight();
        }
    }
};
WIMBLY_COMPONENT(Stage119);

}  // namespace wimbly
