#include <string>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "stages/CountingStage.h"

namespace wimbly {

// "How many chicks?" A counter as in the corners stage, and a haystack that hides two of them:
// a plain tap on the hay is a wrong answer, a push that moves it reports nothing.
class nStage6 : public CountingStage {
public:
    Vec2 _startPos{0}, _endPos{0};

    WIMBLY_HANDLER(Down)(PointerEvent& event) { _startPos = event.position; }
    WIMBLY_HANDLER(Up)(PointerEvent& event) {
        _endPos = event.position;
        if (_startPos == _endPos) WrongAnswer();
    }
};
WIMBLY_COMPONENT(nStage6);

}  // namespace wimbly
