#pragma once

#include <string>

#include "stages/SecondSetStage.h"

namespace wimbly {

class Image;
class Text;

// Drag the sun onto the tree: the tree's TreeSense (or the sun's BoundaryCollision) passes it,
// and the owl changes its picture as it does.
class nStage7 : public SecondSetStage {
public:
    void Bind(Binder& b) override;

    // Once: the owl's new picture, then the right answer.
    void RightAnswer() override;
    void ChangeSprite();
    // Fades the explanation in.
    void ShowExplain() override;

    Ref<Image> OwlObject;
    // The picture the owl takes on the pass.
    std::string OwlOff;
    Ref<Text> m_explainText;
};

}  // namespace wimbly
