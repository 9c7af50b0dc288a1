#include <array>
#include <string>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageKit.h"

namespace wimbly {

// "Tap 1, 2, 3 and 4 in order." The shelf holds the blocks 1, 2, 4 and a few others; where the
// 3 should stand hangs a note: "Back in a minute!"
//   Tempting: 1, 2, 4, or any block that could pass for a 3. Each is wrong.
//   Trick: the minutes live in the play screen's top-right corner, by the stopwatch. A touch
//   there is the third entry, and the counter writes the minutes down for it.
//   Clue: 3 left a note. Where does this screen keep its minutes?
//   Solution: 1, 2, the minutes in the top-right corner, then 4.
// A wrong entry shows what was hit for 1.5 s, then everything starts over.
class Stage102 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Text>, m_counterText);
    WIMBLY_FIELD(Ref<Object>, m_number01Image);
    WIMBLY_FIELD(Ref<Object>, m_number02Image);
    WIMBLY_FIELD(Ref<Object>, m_number03Image);
    WIMBLY_FIELD(Ref<Object>, m_number04Image);
    bool m_isPass = false;
    bool m_isWrongAnimation = false;
    int m_index = 0;
    // Entry i is the name fragment that the (i + 1)-th tap must hit. The fifth is never asked
    // for: the fourth right entry passes.
    std::array<std::string, 5> m_orderString{"01", "02", "03", "04", "05"};

    // The top-right corner of the play screen, where it shows the minutes played.
    static constexpr Vec2 kCorner{450, 946};

    void PrepareView() override {
        m_isPass = false;
        m_isWrongAnimation = false;
        m_index = 0;
    }

    void StartStage() override {
        BaseStage::StartStage();
        RestartRoutine(&Stage102::DetectTouch);
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& event) {
        if (m_isPass || m_isWrongAnimation) return;
        Object* item = event.pressed ? event.pressed.Get() : event.hovered.Get();
        if (!item) return;
        const std::string& expected = m_orderString[size_t(m_index)];
        if (item->Name().find(expected) != std::string::npos) {
            log::Info("if called");
            ++m_index;
            RestartRoutine(&Stage102::ScaleAnimation, Ref<Object>(item));
            Append(ItemText(*item), m_index == 1);
            RestartRoutine(&Stage102::TextScaleAnimation, Ref<Object>(&m_counterText->GetObject()));
            if (m_index > 3) {
                m_isPass = true;
                AnswerRight();
            }
            return;
        }
        log::Info("else called");
        Append(ItemText(*item), m_index == 0);
        ++m_index;
        m_isWrongAnimation = true;
        RestartRoutine(&Stage102::TextScaleAnimation, Ref<Object>(&m_counterText->GetObject()));
        RestartRoutine(&Stage102::DelayWrong);
    }

    void WrongAnswerReset() {
        m_isWrongAnimation = false;
        m_index = 0;
        m_counterText->SetText("");
        for (Object* number : {m_number01Image.Get(), m_number02Image.Get(), m_number03Image.Get(),
                               m_number04Image.Get()}) {
            if (number) number->SetActive(true);
        }
        RestartRoutine(&Stage102::DetectTouch);
    }

    // What the counter shows for an item: the text of its child "Text", or nothing when it has
    // none.
    static std::string ItemText(Object& item) {
        Object* child = item.Find("Text");
        const Text* text = child ? child->Get<Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }

    // The minutes part of the time played, 0 to 59.
    static int MinutesPlayed(GameMgr& game, double now) {
        GameDb* db = GameMgr::Db();
        const double seconds = (db ? db->gameTimeInSecond : 0.f) + (now - game.TimerStartTime);
        return (int(seconds) / 60) % 60;
    }

private:
    void Append(const std::string& text, bool first) {
        m_counterText->SetText(first ? text : m_counterText->GetText() + ", " + text);
    }

    // One touch in the play screen's top-right corner, where it was in the previous frame, is
    // an entry: the minutes stand in for the 3, and at any other moment it is wrong and enters
    // the IQ figure. The corner is taken once per start of the watch.
    Routine DetectTouch() {
        for (;;) {
            if (m_isPass) co_return;
            const Input& input = GetWorld().GetInput();
            GameMgr* game = GM::GameMgr();
            if (!IsPausing() && input.TouchCount() == 1 && game) {
                const Touch& touch = input.GetTouch(0);
                const Vec2 canvas = kit::CanvasPoint(touch.position - touch.deltaPosition);
                if (canvas.x >= kCorner.x && canvas.y >= kCorner.y) {
                    const int before = m_index++;
                    Object& counter = m_counterText->GetObject();
                    if (m_orderString[size_t(before)].find("03") != std::string::npos) {
                        Append(std::to_string(MinutesPlayed(*game, GetWorld().GameTime())), false);
                        RestartRoutine(&Stage102::TextScaleAnimation, Ref<Object>(&counter));
                    } else {
                        Append(std::to_string(game->curIq()), before == 0);
                        m_isWrongAnimation = true;
                        RestartRoutine(&Stage102::TextScaleAnimation, Ref<Object>(&counter));
                        RestartRoutine(&Stage102::DelayWrong);
                    }
                    co_return;
                }
            }
            co_await EndOfFrame();
        }
    }

    Routine DelayWrong() {
        AnswerWrong();
        co_await Seconds(1.5f);
        WrongAnswerReset();
    }

    // A bounce restarted on another object first puts the one it leaves back at its size.
    void Bounce(Ref<Object>& last, Object& target) {
        if (last && last.Get() != &target) {
            KillTweens(*last);
            last->SetScale(Vec3(1));
        }
        last = Ref<Object>(&target);
        KillTweens(target);
        target.SetScale(Vec3(1));
        kit::Scale(target, 1.2f, 0.1f, Ease::OutSine);
    }
    Routine ScaleAnimation(Ref<Object> scaleObject) {
        if (!scaleObject) co_return;
        Bounce(lastItem_, *scaleObject);
        co_await Seconds(0.1f);
        if (scaleObject) kit::Scale(*scaleObject, 1, 0.1f, Ease::OutSine);
    }
    Routine TextScaleAnimation(Ref<Object> scaleObject) {
        if (!scaleObject) co_return;
        Bounce(lastText_, *scaleObject);
        co_await Seconds(0.1f);
        if (scaleObject) kit::Scale(*scaleObject, 1, 0.1f, Ease::OutSine);
    }

    Ref<Object> lastItem_, lastText_;
};
WIMBLY_COMPONENT(Stage102);

}  // namespace wimbly
