#pragma once

#include "engine/Binder.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"

namespace wimbly {

// A stage whose template gives the answers: the right element's press calls "AnswerRight" and
// the wrong ones' call "AnswerWrong" (the wrong mark at the finger), the base's own answers
// taking the pointer event. Which element is right is then the template's alone, so a puzzle of
// this kind is fair only if its template wires the element that truly answers its question.
class TemplateAnswers : public BaseStage {
public:
    void Bind(Binder& b) override {
        BaseStage::Bind(b);
        b.Handler("AnswerRight", &TemplateAnswers::AnswerRightAtPointer);
        b.Handler("AnswerWrong", &TemplateAnswers::AnswerWrongAtPointer);
    }

private:
    void AnswerRightAtPointer(PointerEvent& event) { AnswerRight(event); }
    void AnswerWrongAtPointer(PointerEvent& event) { AnswerWrong(event); }
};

}  // namespace wimbly
