/*
 * Lets the user edit a text kept as UTF-8 in value_. Typed text, SetValue and the template's value
 * all pass through Append, which filters and limits them, and Refresh then brings the value,
 * placeholder and caret on screen up to date. Activate and Deactivate begin and end the editing,
 * taking and giving back the pointer focus and the device's typing. Callbacks run last in their
 * methods, because they may destroy the field.
 */
#include "engine/widgets/InputField.h"

#include <cctype>
#include <cmath>

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

using utf8::CountCharacters;
size_t CodePointLength(unsigned char lead) {
    return utf8::CharacterLength(lead);
}

}  // namespace

void InputField::Bind(Binder& b) {
    b.Optional("valueText", valueText_);
    b.Optional("placeholderText", placeholderText_);
    b.Field("value", value_);
    b.Field("placeholder", placeholder_);
    b.Field("limit", characterLimit);
    b.Field("content", contentName_);
    b.Field("multiline", multiline);
    b.HandlerField("onEndEdit", endEditHandler_);
    b.HandlerField("onSubmit", submitHandler_);
    b.TextHandlerField("onValueChanged", valueChangedHandler_);
    if (contentName_ == "integer")
        content = Content::Integer;
    else if (contentName_ == "password")
        content = Content::Password;
    else if (contentName_ == "standard")
        content = Content::Standard;
    else
        b.Fail(nullptr, "content is standard, integer or password, not \"" + contentName_ + "\"");
}

void InputField::Awake() {
    Object& object = GetObject();
    // Children only fill what the template's fields left unset; of several other Texts the first
    // shows the value.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.Child(i);
        auto* text = child->Get<Text>();
        if (!text) continue;
        if (child->Name() == "Placeholder") {
            if (!placeholderText_) placeholderText_ = text;
        } else if (!valueText_) {
            valueText_ = text;
        }
    }
    if (!valueText_) {
        log::Warning("InputField {} has no Text for its value", object.Path());
        return;
    }
    Object& caret = GetWorld().Create("Caret", &valueText_->GetObject());
    caret.Add<Image>().SetColor(valueText_->GetColor());
    // Keeps the caret from catching taps meant for the field.
    caret.Get<Image>()->SetRaycastTarget(false);
    caret.SetActive(false);
    caret_ = &caret;
    // Bind wrote the template's value straight into value_. It is taken out and appended again to
    // be filtered: with a limit of 3, "hello" becomes "hel".
    const std::string initial = std::move(value_);
    value_.clear();
    Append(initial);
    if (!placeholder_.empty() && placeholderText_) placeholderText_->SetText(placeholder_);
    Refresh();
}

void InputField::SetValue(std::string value) {
    value_.clear();
    Append(value);
    Refresh();
}

void InputField::SetPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    if (placeholderText_) placeholderText_->SetText(placeholder_);
}

std::string InputField::Shown() const {
    if (content != Content::Password) return value_;
    std::string dots;
    // One dot per character, not per byte: "né" is three bytes but two dots.
    for (size_t i = CountCharacters(value_); i > 0; --i) dots += kMask;
    return dots;
}

bool InputField::CaretVisible() const {
    if (!editing_) return false;
    // Shown for the first half of each one-second period: visible 1.2 s after blinkStart_, hidden
    // at 0.7 s. Typing resets blinkStart_, so the caret stays visible while keys come.
    const double phase = std::fmod(GetWorld().RealTime() - blinkStart_, 2.0 * kBlinkSeconds);
    return phase < kBlinkSeconds - 1e-9;
}

void InputField::Activate() {
    if (editing_ || !IsActiveAndEnabled()) return;
    editing_ = true;
    blinkStart_ = GetWorld().RealTime();
    GetWorld().Pointers().SetFocus(this, Ref<Component>(this));
    GetWorld().GetPlatform().device.SetTyping(true);
    Refresh();
}

void InputField::Deactivate(bool submitted) {
    // Cleared before any callback runs, so the end is told once even if a callback or OnDisable
    // comes here again.
    if (!editing_) return;
    editing_ = false;
    World& world = GetWorld();
    // Another target may already have the focus, and it must not lose it here.
    if (world.Pointers().Focus() == this) world.Pointers().SetFocus(nullptr, nullptr);
    world.GetPlatform().device.SetTyping(false);
    Refresh();
    // A callback may destroy the field; what it needs is copied first.
    const std::string value = value_;
    const auto endEdit = onEndEdit, submit = onSubmit;
    const auto endEditHandler = endEditHandler_, submitHandler = submitHandler_;
    if (endEdit) endEdit(value);
    if (endEditHandler) endEditHandler();
    if (!submitted) return;
    if (submit) submit(value);
    if (submitHandler) submitHandler();
}

void InputField::Update() {
    if (!editing_) return;
    // Somebody else took the focus, or a press landed elsewhere.
    if (GetWorld().Pointers().Focus() != this) return Deactivate(false);
    if (CaretVisible() != caretShown_) Refresh();
}

void InputField::OnDisable() {
    Deactivate(false);
}

void InputField::OnPointer(PointerKind kind, PointerEvent&) {
    if (kind == kPointerClick) Activate();
}

void InputField::OnTextTyped(const std::string& text) {
    if (!editing_) return;
    const std::string before = value_;
    Append(text);
    // Text that was filtered out entirely, such as "a" in an integer field, is no change and calls
    // no handler.
    if (value_ == before) return;
    blinkStart_ = GetWorld().RealTime();
    Refresh();
    Changed();
}

void InputField::Changed() {
    // A handler may destroy the field; what it needs is copied first.
    const std::string value = value_;
    const auto changed = onValueChanged;
    const auto handler = valueChangedHandler_;
    if (changed) changed(value);
    if (handler) handler(value);
}

void InputField::OnKeyTyped(KeyInput key) {
    if (!editing_) return;
    switch (key) {
        case KeyInput::Backspace: {
            if (value_.empty()) return;
            // Back over any continuation bytes to the start of the last character.
            size_t cut = value_.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(value_[cut]) & 0xC0) == 0x80) --cut;
            value_.erase(cut);
            blinkStart_ = GetWorld().RealTime();
            Refresh();
            Changed();
            return;
        }
        case KeyInput::Enter:
            // Taken as typed text, so the line break counts towards the limit and is told as a
            // change.
            if (multiline) return OnTextTyped("\n");
            return Deactivate(true);
        case KeyInput::Back: return Deactivate(false);
        case KeyInput::Help: return;
    }
}

// Adds what fits and is allowed, character by character. Refused characters use up none of the
// limit: an integer field with limit 3 turns "1a234" into "123".
void InputField::Append(std::string_view text) {
    size_t count = CountCharacters(value_);
    for (size_t i = 0; i < text.size();) {
        // A character cut off at the end of the text is taken as far as it goes.
        const size_t length = std::min(CodePointLength(text[i]), text.size() - i);
        const std::string_view character = text.substr(i, length);
        i += length;
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        if (character == "\r" || (character == "\n" && !multiline)) continue;
        // Only plain digits pass, so a minus sign is refused too.
        if (content == Content::Integer &&
            !(character.size() == 1 && std::isdigit(static_cast<unsigned char>(character[0]))))
            continue;
        value_ += character;
        ++count;
    }
}

void InputField::Refresh() {
    if (valueText_) valueText_->SetText(Shown());
    if (placeholderText_) placeholderText_->GetObject().SetActive(value_.empty());
    // Remembered so that Update refreshes only when the blink turns.
    caretShown_ = CaretVisible();
    if (Object* caret = caret_.Get()) {
        caret->SetActive(caretShown_);
        // Needs the new text already set above, as the caret's place is read from the value text.
        if (caretShown_) PlaceCaret();
    }
}

void InputField::PlaceCaret() {
    Object* caret = caret_.Get();
    if (!caret || !valueText_) return;
    const Rect at = valueText_->CaretRect();
    const float height = at.Size().y * 0.8f;
    // The width is 6% of the drawn text size but at least 4: size 100 gives 6, and size 50 gives 4
    // instead of 3.
    caret->SetSize({std::max(4.f, valueText_->DrawnSize() * 0.06f), height});
    caret->SetLocalPosition(at.Centre());
}

}  // namespace wimbly
