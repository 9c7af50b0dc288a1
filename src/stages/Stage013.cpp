#include <string>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The value of one money button of the shop's till.
class Stage013Price : public Component {
public:
    WIMBLY_FIELD(int, Price) = 0;
};
WIMBLY_COMPONENT(Stage013Price);

// "Buy the teddy bear!" Question: pay for the bear with the money buttons. Wrong answer: the
// tag says $42, and paying it goes past $24, which the till refuses. Trick: the corner of a
// second tag peeks out from under the first; pulled with one finger, the tag only drags the bear
// about, but with a second finger down (holding the bear, or spreading on the tag) it tears off
// and shows the real price, $24. Clue: hold the bear still while you pull. Solution: tear the tag
// with two fingers and pay exactly $24 (the sum may also be paid first: the tear then passes).
class Stage013 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_priceRImage);
    WIMBLY_FIELD(Ref<Object>, m_priceText);
    WIMBLY_FIELD(Ref<Object>, PricePicePanel);
    WIMBLY_FIELD(Ref<Object>, m_tagGroup);
    WIMBLY_FIELD(std::string, CashBtnSprite);
    WIMBLY_FIELD(std::string, CashPressBtnSprite);
    WIMBLY_FIELD(Ref<Image>, m_TouchPanel);
    kit::StartPosition m_priceRImageInitPos;
    bool isInit = false, isPriceTeared = false;
    int priceCount = 0;
    bool isPassing = false;

    void PrepareView() override {
        kit::PrepareStartPositions(isInit, {{&m_priceRImageInitPos, m_priceRImage.Get()}});
        if (auto* tag = m_priceRImage->Get<Image>()) tag->SetColor(palette::white);
        m_priceRImage->SetActive(true);
        PricePicePanel->SetActive(false);
        m_TouchPanel->SetRaycastTarget(true);
        m_priceRImage->SetRotation(0);
        kit::Fade(*m_priceRImage, 1, 0.01f);
        priceCount = 0;
        ShowSum();
        isPriceTeared = false;
        StopRoutine(&Stage013::DelayShowPass);
        isPassing = false;
    }

    // Two fingers tear the tag away; one finger only drags the bear that wears it.
    WIMBLY_HANDLER(OnPriceImageDrag)(PointerEvent& event) {
        if (isPassing) return;
        if (GetWorld().GetInput().TouchCount() == 2) {
            if (!isPriceTeared) {
                m_TouchPanel->SetRaycastTarget(false);
                kit::CanvasDrag(*m_priceRImage, event);
                isPriceTeared = true;
                kit::Move(*m_priceRImage, PricePicePanel->AnchoredPosition(), 0.3f);
                kit::Turn(*m_priceRImage, -30, 0.3f);
                kit::Fade(*m_priceRImage, 0, 0.3f);
            }
            if (isPriceTeared && priceCount == 24) RestartRoutine(&Stage013::DelayShowPass);
            return;
        }
        if (Object* wearer = Wearer(event)) kit::CanvasDrag(*wearer, event, kBearBounds);
    }

    WIMBLY_HANDLER(OnPriceImagePointerUp)(PointerEvent& event) {
        if (isPassing) return;
        if (Object* wearer = Wearer(event)) Clamp(*wearer);
    }

    WIMBLY_HANDLER(OnPriceTextDown)(PointerEvent& event) {
        Object* button = event.pressed.Get();
        if (!button) return;
        // The note sinks into its lip, also while the stage passes.
        Press(*button, true);
        if (isPassing) return;
        if (const auto* price = button->Get<Stage013Price>()) priceCount += price->Price;
        if (priceCount == 24 && isPriceTeared) RestartRoutine(&Stage013::DelayShowPass);
        if (priceCount > 24) {
            AnswerWrong();
            RestartRoutine(&Stage013::FailAnimation);
        }
        ShowSum();
    }

    WIMBLY_HANDLER(OnPriceTextUp)(PointerEvent& event) {
        if (Object* button = event.pressed.Get()) Press(*button, false);
    }

private:
    // Where the bear may be dragged: its anchored position stays within these.
    static constexpr kit::DragRule kBearBounds{.clampX = std::pair(-800.f, 500.f),
                                               .clampY = std::pair(-770.f, 700.f)};

    // The bear is the tag's parent: what one finger on the tag moves.
    static Object* Wearer(const PointerEvent& event) {
        Object* dragged = event.dragged.Get();
        return dragged ? dragged->Parent() : nullptr;
    }
    static void Clamp(Object& wearer) {
        Vec2 at = wearer.AnchoredPosition();
        at.x = std::clamp(at.x, kBearBounds.clampX->first, kBearBounds.clampX->second);
        at.y = std::clamp(at.y, kBearBounds.clampY->first, kBearBounds.clampY->second);
        wearer.SetAnchoredPosition(at);
    }

    void Press(Object& button, bool down) const {
        if (auto* note = button.Get<Image>())
            note->SetPicture(down ? CashPressBtnSprite : CashBtnSprite);
        if (auto* label = button.GetInChildren<Text>(true))
            label->GetObject().SetAnchoredPosition(down ? Vec2(0, -23) : Vec2(0));
    }

    Text* Sum() const { return m_priceText->Get<Text>(); }
    void ShowSum() {
        if (Text* sum = Sum()) sum->SetText(std::to_string(priceCount));
    }

    Routine FailAnimation() {
        if (Text* sum = Sum()) sum->SetColor(palette::red);
        co_await Seconds(1);
        if (Text* sum = Sum()) sum->SetColor(palette::white);
        priceCount = 0;
        ShowSum();
    }

    Routine DelayShowPass() {
        isPassing = true;
        co_await Seconds(0.75f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage013);

}  // namespace wimbly
