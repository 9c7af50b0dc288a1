/*
 * Fills a board at start: each child gets a random picture and a click handler that carries its
 * index, then one index is drawn as the right one. A click compares its index with the drawn one
 * and reports the outcome to the stage.
 */
#include "stages/components/PickRandomRightAnswer.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "stages/components/Lookup.h"
#include "stages/nStage23.h"

namespace wimbly {

void PickRandomRightAnswer::Bind(Binder& b) {
    b.Field("sprites", sprites);
    b.Field("mailIcon", mailIcon);
    b.Handler("CircleGenerator", &PickRandomRightAnswer::CircleGenerator);
}

void PickRandomRightAnswer::Start() {
    _nStage23 = FindStage<nStage23>(*this);
    Object& board = GetObject();
    const int icons = int(board.ChildCount());
    // The handler holds a Ref and tests it, so a click that comes after this component is gone
    // does nothing.
    Ref<PickRandomRightAnswer> self(this);
    for (int i = 0; i < icons; ++i) {
        Object& icon = *board.Child(size_t(i));
        const int sprite = DrawButLast(int(sprites.size()));
        if (auto* image = icon.Get<Image>(); image && sprite >= 0)
            image->SetPicture(sprites[sprite]);
        icon.Add<EventTrigger>().Add(kPointerClick, [self, i](PointerEvent&) {
            if (self) self->Clicked(i);
        });
    }
    // Drawn after the loop, so that the mail icon replaces the random picture already set there.
    rightIndex_ = DrawButLast(icons);
    if (rightIndex_ < 0) {
        log::Warning("{} has no icons to hide the right one among", board.Name());
        return;
    }
    if (auto* image = board.Child(size_t(rightIndex_))->Get<Image>()) image->SetPicture(mailIcon);
}

void PickRandomRightAnswer::CircleGenerator(Object&) {}

void PickRandomRightAnswer::Clicked(int index) {
    nStage23* stage = _nStage23.Get();
    if (!stage) return;
    if (index == rightIndex_) {
        stage->RightAnswer();
    } else {
        stage->WrongAnswer();
    }
}

int PickRandomRightAnswer::DrawButLast(int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // The upper bound is excluded: a count of 5 gives 0 to 3.
    return GetWorld().RandomRange(0, count - 1);
}

WIMBLY_COMPONENT(PickRandomRightAnswer);

}  // namespace wimbly
