#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"
#include "stages/DiceRoll.h"

namespace wimbly {

// "Roll three sixes!" with two dice. Shaking rolls them (every third shake a double six), but a
// phone can do better than a pair: a long press on a die showing six offers Copy, a long press on
// the table then offers Paste, and the pasted six joins the table. Done passes with a copy on the
// table and the last roll a double six; a later shake can still spoil the pair.
class Stage126 : public DiceStage {
public:
    enum class CountdownType { None = 0, FromDices = 1, FromOther = 2 };

    WIMBLY_FIELD(Ref<Object>, m_optionsGroup);
    WIMBLY_FIELD(Ref<Image>, m_copyDiceImage);
    WIMBLY_FIELD(Ref<Image>, m_copyButtonPressImage);
    WIMBLY_FIELD(Ref<Image>, m_pasteButtonPressImage);
    bool m_isPass = false;
    bool m_isPressOverTime = false;
    bool m_canTouch = false;
    bool m_isCopyButtonPress = false;
    bool m_isPasteButtonPress = false;
    Vec2 m_fingerPosition{0};

    Stage126() : DiceStage(2) {}

    // The picture of a die that a long press can copy.
    static constexpr std::string_view kSixPicture = "121-Dice6Point";

    void PrepareView() override {
        m_canTouch = true;
        m_isPass = m_isPressOverTime = false;
        PrepareDice();
        m_isCopyButtonPress = m_isPasteButtonPress = false;
        m_fingerPosition = Vec2(0);
        m_copyDiceImage->GetObject().SetActive(false);
        m_optionsGroup->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage126::DetectShake);
    }

    // A press on a die (the object under the finger is a child of the die's image): only a six
    // can be copied.
    WIMBLY_HANDLER(OnShowOptionPointerDown)(PointerEvent& eventData) {
        if (m_isPasteButtonPress || m_isPass) return;
        Object* pressed = eventData.pressed.Get();
        Image* die = pressed && pressed->Parent() ? pressed->Parent()->Get<Image>() : nullptr;
        if (!die || !ShowsSix(*die)) return;
        BeginCountdown(eventData, CountdownType::FromDices);
    }

    WIMBLY_HANDLER(OnShowOptionPointerUp)(PointerEvent&) {
        if (m_isPasteButtonPress || m_isPass) return;
        StopRoutine(&Stage126::CountdownTimer);
    }

    WIMBLY_HANDLER(OnTouchPanelPointerDown)(PointerEvent& eventData) {
        if (m_isPasteButtonPress || m_isPass) return;
        BeginCountdown(eventData, CountdownType::FromOther);
    }

    WIMBLY_HANDLER(OnTouchPanelPointerUp)() {
        if (m_isPasteButtonPress || m_isPass) return;
        StopRoutine(&Stage126::CountdownTimer);
    }

    WIMBLY_HANDLER(OnOptionsPointerDown)(Object& image) {
        if (m_isAnimation || !m_canTouch || m_isPass) return;
        if (image.Name() == "Copy Button Image") {
            m_isCopyButtonPress = true;
        } else {
            m_isPasteButtonPress = true;
            Object& copy = m_copyDiceImage->GetObject();
            copy.SetLocalPosition(m_fingerPosition);
            copy.SetActive(true);
        }
        StartRoutine(&Stage126::OptionsPressAnimation, Ref<Object>(&image));
    }

    WIMBLY_HANDLER(OnOptionsPointerUp)(Object&) {
        if (!m_isAnimation && m_canTouch && !m_isPass)
            StopRoutine(&Stage126::OptionsPressAnimation);
    }

    WIMBLY_HANDLER(OnDoneButtonPointerDown)() {
        if (m_isPass) return;
        if (m_isPasteButtonPress && m_isTwoDicesAreSix) {
            m_isPass = true;
            AnswerRight();
        } else {
            AnswerWrong();
        }
    }

private:
    static bool ShowsSix(const Image& die) {
        const std::string& name = die.PictureName();
        const size_t slash = name.rfind('/');
        return std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1) ==
               kSixPicture;
    }

    void BeginCountdown(const PointerEvent& eventData, CountdownType type) {
        m_fingerPosition = kit::CanvasPoint(eventData.position);
        if (m_isPressOverTime) {
            m_isPressOverTime = false;
            m_optionsGroup->SetActive(false);
        }
        RestartRoutine(&Stage126::CountdownTimer, type);
    }

    // The long press: after 1 s, Copy above a six before anything was copied, Paste above the
    // table once something was.
    Routine CountdownTimer(CountdownType countdownType) {
        co_await Seconds(1);
        m_isPressOverTime = true;
        Object& menu = *m_optionsGroup;
        auto show = [&menu](const char* name, bool shown) {
            if (Object* child = menu.Find(name)) child->SetActive(shown);
        };
        const bool copy = countdownType == CountdownType::FromDices && !m_isCopyButtonPress;
        const bool paste = countdownType == CountdownType::FromOther && m_isCopyButtonPress;
        if (copy || paste) {
            show("Copy Button Image", copy);
            show("Paste Button Image", paste);
            show("Copy Button Press Image", false);
            show("Paste Button Press Image", false);
            menu.SetLocalPosition(Vec2(m_fingerPosition.x, m_fingerPosition.y + 250));
            menu.SetActive(true);
        }
        log::Info("手指位置Ｙ：{}", m_fingerPosition.y);
    }

    Routine OptionsPressAnimation(Ref<Object> image) {
        m_isAnimation = true;
        if (Object* button = image.Get()) {
            button->SetActive(false);
            const bool copy = button->Name() == "Copy Button Image";
            (copy ? m_copyButtonPressImage : m_pasteButtonPressImage)->GetObject().SetActive(true);
        }
        co_await Seconds(0.1f);
        m_isAnimation = false;
        m_optionsGroup->SetActive(false);
    }
};
WIMBLY_COMPONENT(Stage126);

}  // namespace wimbly
