#include <string>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// Fill the gap in the sign!
//   Tempting: look for the missing word somewhere on the platform; there is none to be found.
//   Trick: the question holds the word itself: "gap".
//   Clue: The missing word is closer than you think.
//   Solution: drag the word "gap" from the question into the gap: MIND THE GAP.
// Over the sign the word takes the sign's lettering and colour; dropped into the gap it snaps in,
// and the sign gives a little bounce. There is no wrong answer.
class Stage018 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, PassPanel);
    WIMBLY_FIELD(Ref<Object>, ChangeColorPanel);
    WIMBLY_FIELD(Ref<Object>, m_sentenceGroup);
    WIMBLY_FIELD(Ref<Text>, m_questionText2);
    WIMBLY_FIELD(Ref<Object>, m_questionText3);
    // The faces, by the names the display knows them by: the question's and the sign's.
    WIMBLY_FIELD(std::string, JosefinSansRegular);
    WIMBLY_FIELD(std::string, FORCED_SQUARE);
    bool m_canMove = false;
    kit::StartPosition m_questionTextPos;

    void PrepareView() override {
        m_canMove = true;
        Object& word = m_questionText2->GetObject();
        if (InTraditionalChinese()) {
            word.SetLocalPosition(Vec2(256, 762));
            word.SetScale(1.3f);
            m_questionText3->SetLocalPosition(Vec2(74, m_questionText3->LocalPosition().y));
        }
        m_questionTextPos.Record(word);
    }

    // On every press, the placed word's too.
    WIMBLY_HANDLER(OnPointerDownWord)(PointerEvent& eventData) {
        if (Object* word = eventData.pressed.Get())
            word->SetAnchoredPosition(word->AnchoredPosition() + Vec2(0, 80));
    }

    WIMBLY_HANDLER(OnDragWord)(PointerEvent& eventData) {
        if (!m_canMove) return;
        if (Object* word = eventData.dragged.Get()) kit::CanvasDrag(*word, eventData);
        Text& word = *m_questionText2;
        if (kit::ContainsScreenPoint(*ChangeColorPanel, eventData.position)) {
            word.SetFont(FORCED_SQUARE);
            word.SetColor(Hex("804729"));
        } else {
            word.SetFont(JosefinSansRegular);
            word.SetColor(Hex("EEEEEE"));
        }
    }

    WIMBLY_HANDLER(OnEndDragWord)(PointerEvent& eventData) {
        Object* word = eventData.dragged.Get();
        if (word && kit::ContainsScreenPoint(*PassPanel, eventData.position)) {
            m_canMove = false;
            const Vec2 offset = InTraditionalChinese() ? Vec2(16.7f, 4.2f) : Vec2(23.4f, 0);
            kit::Move(*word, PassPanel->AnchoredPosition() + offset, 0.3f);
            // The gap lies in the sign, so once the word is a part of the sign the tween lands
            // it there.
            word->SetParent(m_sentenceGroup.Get(), true);
            StartRoutine(&Stage018::WordAnimation);
        } else {
            PutWordBack();
        }
    }

    // A press lifts the word; while it is free, a release that was no drag puts it back, so
    // that plain taps do not walk it up and off the screen.
    WIMBLY_HANDLER(OnPointerUpWord)(PointerEvent& eventData) {
        if (m_canMove && !eventData.dragging) PutWordBack();
    }

private:
    static Color Hex(std::string_view hex) { return ZuGameUtil::HexToColor(hex).value(); }

    static bool InTraditionalChinese() {
        return std::string_view(Localization::Current().CurrentCode()).find("zh-TW") !=
               std::string_view::npos;
    }

    // In the question's face and colour, at scale 1 in every language.
    void PutWordBack() {
        Text& word = *m_questionText2;
        m_questionTextPos.PutBack(word.GetObject());
        word.SetFont(JosefinSansRegular);
        word.SetColor(Hex("EEEEEE"));
        word.GetObject().SetScale(1);
    }

    Routine WordAnimation() {
        co_await Seconds(0.3f);
        Object& sentence = *m_sentenceGroup;
        Vec2 at(sentence.LocalPosition());
        kit::MoveLocal(sentence, at + Vec2(0, 30), 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        at = Vec2(sentence.LocalPosition());
        kit::MoveLocal(sentence, at - Vec2(0, 30), 0.1f, Ease::InSine);
        co_await Seconds(0.5f);
        AnswerRight();
    }
};
WIMBLY_COMPONENT(Stage018);

}  // namespace wimbly
