#pragma once

#include <optional>
#include <string>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Text;

// Keeps its object over one word of another object's Text, sized to the word plus `margin`, so
// that an invisible button placed by it covers the word in every language. The word is the
// current language's text of `term`, or the literal `word` when the term is empty or unknown. It
// follows every frame, after the updates, and moves the object only when the word moved.
//
//   <Text id="question" term="Stage0042_Question" .../>
//   <Image id="wordButton" color="#00000000" onClick="WordTapped">
//     <WordAnchor text="question" term="Stage0042_Word" margin="20 10"/>
//   </Image>
class WordAnchor : public Component {
public:
    Ref<Text> text;
    std::string term, word;
    Vec2 margin{16, 8};

    // The word being looked for now.
    std::string Word() const;
    // Places the object now; false when the word is not in the text (the object then stays).
    bool Follow();

    void Bind(Binder& b) override;
    void Awake() override;
    void LateUpdate() override { Follow(); }

private:
    std::optional<Rect> placed_;
    Vec2 placedSize_{0}, placedAt_{0};
    bool warned_ = false;
};

}  // namespace wimbly
