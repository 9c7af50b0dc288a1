#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Pointer.h"

namespace wimbly {

class Image;
class Text;

// A text box over an Image. A tap gives it the keyboard; typed text appends, Backspace takes off
// the last character, Enter ends the editing (or breaks the line, when multiline), and so does a
// press anywhere else. `onValueChanged` names a handler that hears each change made by typing,
// with the new text (`void NameTyped(const std::string& text)`). The value shows in one Text and,
// while it is empty, a placeholder in another: the fields `valueText` and `placeholderText`, or
// else the children named "Placeholder" and the other Text child.
//
//   <Image id="nameBox" size="800 140" radius="30" color="white">
//     <InputField limit="12" content="standard" placeholder="Your name" onSubmit="NameDone"
//                 onValueChanged="NameTyped"/>
//     <Text name="Value" stretch="all" align="left"/>
//     <Text name="Placeholder" stretch="all" align="left" color="grey"/>
//   </Image>
class InputField : public Component, public TextTarget {
public:
    enum class Content { Standard, Integer, Password };
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr const char* kMask = "\u2022";

    InputField() { TakePointerEvents(kPointerClick); }

    const std::string& Value() const { return value_; }
    // Filtered and cut to the limit as typing would be.
    void SetValue(std::string value);
    bool IsEditing() const { return editing_; }
    // Takes the keyboard, as a tap does.
    void Activate();
    // Ends the editing as a press elsewhere does; `submitted` as Enter does.
    void Deactivate(bool submitted = false);

    // In characters, not bytes; 0 for none.
    int characterLimit = 0;
    Content content = Content::Standard;
    bool multiline = false;
    void SetPlaceholder(std::string text);
    // Whenever the editing ends, and, after it, when Enter ended it; with the value.
    std::function<void(std::string)> onEndEdit, onSubmit;
    // After each change by typing (not by SetValue), with the new value; before the template's
    // handler.
    std::function<void(std::string)> onValueChanged;

    // What the value text shows: the value, or as many dots for a password.
    std::string Shown() const;
    bool CaretVisible() const;

    void Bind(Binder& b) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointer(PointerKind kind, PointerEvent& event) override;
    void OnTextTyped(const std::string& text) override;
    void OnKeyTyped(KeyInput key) override;

private:
    void Append(std::string_view text);
    void Changed();
    void Refresh();
    void PlaceCaret();

    std::string value_, placeholder_, contentName_ = "standard";
    Ref<Text> valueText_, placeholderText_;
    Ref<Object> caret_;
    bool editing_ = false, caretShown_ = false;
    double blinkStart_ = 0;
    std::function<void()> endEditHandler_, submitHandler_;
    std::function<void(const std::string&)> valueChangedHandler_;
};

}  // namespace wimbly
