#include <charconv>
#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"

namespace wimbly {

// "How many jack-o'-lanterns are on the screen?" Five lanterns turn slowly in the graveyard;
// over them, the player's lives stand in a bar, each life a little lantern.
//   Tempting: 5, the lanterns of the graveyard.
//   Trick: the lives are lanterns on the screen too, five of them: 5 + 5 = 10.
//   Clue: count everything on the screen, not only what stands in the graveyard.
//   Solution: set the counter to 10 and press OK.
// The answer is the lives left plus five, for one to five lives; the lives bar is drawn with
// its five lanterns, which is what a player who has lost none holds.
class Stage110 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainGroup);
    WIMBLY_FIELD(Ref<Object>, GameGroup);
    WIMBLY_FIELD(Ref<Text>, m_numberText);
    WIMBLY_FIELD(Ref<Text>, ExplainText);
    bool isPassing = false;
    int m_numberCount = 0;

    void PrepareView() override {
        isPassing = false;
        GameGroup->SetActive(true);
        ExplainGroup->SetActive(false);
    }

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage110::RotaItems);
    }

    void EndStage() override { BaseStage::EndStage(); }

    void ShowExplain() override {
        BaseStage::ShowExplain();
        const std::string pattern =
            Localization::Current().Get("Stage110_ExplainText").value_or("{0}");
        ExplainText->SetText(Localization::Current().Format(pattern, Lives()));
        GameGroup->SetActive(false);
        ExplainGroup->SetActive(true);
    }

    WIMBLY_HANDLER(OnMinusButton)(PointerEvent&) {
        if (m_numberCount == 0) return;
        Show(m_numberCount - 1);
    }

    WIMBLY_HANDLER(OnPlusButton)(PointerEvent&) { Show(m_numberCount + 1); }

    WIMBLY_HANDLER(OnOKButton)(PointerEvent& data) {
        const Vec2 at = GameHelper::ToCanvasPoint(data.position);
        // Every press judges on its own: none is stopped by the next.
        if (IsRight(Lives(), Shown())) {
            StartRoutine(&Stage110::DelayToPass, at);
        } else {
            StartRoutine(&Stage110::DelayToFail, at);
        }
    }

    // Right is the lives left plus five, for one to five lives; with any other count of lives
    // no number is right.
    static bool IsRight(int lives, int number) {
        return lives >= 1 && lives <= 5 && number == lives + 5;
    }

private:
    static int Lives() {
        const GameMgr* game = GM::GameMgr();
        return game ? game->Lives : 0;
    }

    int Shown() const {
        const std::string text = m_numberText->GetText();
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    void Show(int number) {
        m_numberCount = number;
        m_numberText->SetText(std::to_string(number));
    }

    Routine DelayToPass(Vec2 at) {
        co_await Seconds(0.2f);
        AnswerRight(at);
    }

    Routine DelayToFail(Vec2 at) {
        co_await Seconds(0.2f);
        AnswerWrong(at, [this] { Show(0); });
    }

    // The graveyard's lanterns turn clockwise, once every ten seconds, until the stage ends.
    Routine RotaItems() {
        for (;;) {
            for (const auto& child : GameGroup->Children()) kit::Turn(*child, -360, 10);
            co_await Seconds(10);
        }
    }
};
WIMBLY_COMPONENT(Stage110);

}  // namespace wimbly
