#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;
class nStage23;

// A board of icons, each given a random picture and a wrong answer, but for one, drawn at random,
// that shows the mail icon and is the right answer. The last picture of `sprites` and the last
// icon are never drawn (the mail icon is never among the decoys), unless there is only one.
class PickRandomRightAnswer : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;
    void CircleGenerator(Object& g);

    // Picture names.
    std::vector<std::string> sprites;
    std::string mailIcon;
    Ref<nStage23> _nStage23;

    // The icon that is the right answer, or -1 while there is none.
    int RightIndex() const { return rightIndex_; }

private:
    void Clicked(int index);
    // An index from 0 to count - 2, or 0 when there is only one; -1 when there is none.
    int DrawButLast(int count);
    int rightIndex_ = -1;
};

}  // namespace wimbly
