#include "stages/nStage7.h"

#include "engine/Templates.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void nStage7::Bind(Binder& b) {
    SecondSetStage::Bind(b);
    b.Field("OwlObject", OwlObject);
    b.Field("OwlOff", OwlOff);
}

void nStage7::RightAnswer() {
    if (rCallOnce) return;
    rCallOnce = true;
    ChangeSprite();
    PlayScreenAnswers::Correct();
}

void nStage7::ChangeSprite() {
    if (Image* owl = OwlObject.Get()) owl->SetPicture(OwlOff);
}

WIMBLY_COMPONENT(nStage7);

}  // namespace wimbly
