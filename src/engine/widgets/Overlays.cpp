/*
 * Alerts, the text keyboard and the help card are instantiated from templates under one root
 * object that has its own canvas, and their answers travel back through callbacks. Alert and
 * keyboard follow the same path: opening one destroys the old card, raises a generation number and
 * builds anew; a press marks the card answered and queues work for the end of the frame; that work
 * clears the state, destroys the card and then calls back. The generation ties each press and each
 * queued closing to the card it came from. The help card has no answer to deliver, so it closes at
 * once.
 */
#include "engine/widgets/Overlays.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/InputField.h"

namespace wimbly {

namespace {

// Set by a constructor that finds it null and cleared by the destructor of the instance it points
// at, so a second Overlays neither replaces the first nor clears it on the way out.
Overlays* current = nullptr;

}  // namespace

// The parts of the alert card, by id.
class AlertCard : public Component {
public:
    Ref<Object> card;
    Ref<Text> title, message, negativeLabel, positiveLabel;
    Ref<Button> negative, positive;
    // The card's height besides the message: the header and the button row.
    float frame = 480;

    void Bind(Binder& b) override {
        b.Field("card", card);
        b.Field("title", title);
        b.Field("message", message);
        b.Field("negative", negative);
        b.Field("positive", positive);
        b.Field("negativeLabel", negativeLabel);
        b.Field("positiveLabel", positiveLabel);
        b.Field("frame", frame);
    }
    // The card grows with its message.
    void Fit() {
        if (!card || !message) return;
        // A message measuring less than one font size still gets a box that high. With the default
        // frame of 480 and a font size of 40, a preferred height of 0 gives a card of 520, and one
        // of 200 gives 680. The widths stay as the template has them.
        const float height = std::max(message->PreferredHeight(), message->FontSize());
        message->GetObject().SetSize({message->GetObject().Size().x, height});
        card->SetSize({card->Size().x, frame + height});
    }
};

class KeyboardCard : public Component {
public:
    Ref<InputField> field;
    Ref<Button> ok;
    void Bind(Binder& b) override {
        b.Field("field", field);
        b.Field("ok", ok);
    }
};

// Closes the help card from its button or its dim.
class HelpCard : public Component {
public:
    std::function<void()> close;
    void Bind(Binder& b) override { b.Handler("Close", &HelpCard::Close); }
    void Close() {
        // The callback is copied first, so the closure being run stays alive even if the call
        // replaces this member or destroys the card. Until ShowHelp sets it, closing does nothing.
        if (auto call = close) call();
    }
};

// The card classes are defined in this source file and not in the header, so RegisterWidgets
// reaches them through this function.
void RegisterOverlayCards() {
    ComponentTypes::Add<AlertCard>("AlertCard");
    ComponentTypes::Add<KeyboardCard>("KeyboardCard");
    ComponentTypes::Add<HelpCard>("HelpCard");
}

Overlays::Overlays(World& world, Templates& templates) : world_(world), templates_(templates) {
    Object& root = world.Create("Overlays");
    auto& canvas = root.Add<Canvas>();
    canvas.SetCamera(&world.TopCamera());
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kSortingOrder);
    root_ = &root;
    if (!current) current = this;
    // F1 opens and closes the help card, and the back key closes it, as the card says; a back key
    // that closes it goes no further. F1 still reaches the input, which the first start's hint
    // listens for.
    Ref<Overlays> self(this);
    world.SetKeyHandler([self](KeyInput key) {
        Overlays* overlays = self.Get();
        if (!overlays) return false;
        if (key == KeyInput::Help) {
            overlays->ShowHelp();
        } else if (key == KeyInput::Back && overlays->IsShowingHelp()) {
            overlays->HideHelp();
            return true;
        }
        return false;
    });
}

Overlays::~Overlays() {
    world_.SetKeyHandler(nullptr);
    if (current == this) current = nullptr;
    // The root can be destroyed before this object, hence the lookup through the Ref. The world
    // itself must still be alive here, as it is used without a check.
    if (Object* root = root_.Get()) world_.Destroy(*root);
}

Overlays* Overlays::CurrentOrNull() {
    return current;
}

// Puts a card under the root, or returns null when the root is gone or the template yields
// nothing. On null the callers return before storing a card or a callback, so nothing counts as
// showing and the caller's callback never runs.
Object* Overlays::Build(const char* path) {
    Object* root = root_.Get();
    if (!root) {
        log::Error("the overlays' root object is gone");
        return nullptr;
    }
    Object* made = templates_.Instantiate(path, root);
    if (made) world_.MarkChanged();
    return made;
}

void Overlays::ShowAlert(std::string title, std::string message, std::string negative,
                         std::string positive, std::function<void(int)> dismissed) {
    if (Object* old = alert_.Get()) world_.Destroy(*old);
    alert_ = nullptr;
    alertDismissed_ = nullptr;
    // Raised even if the build below fails, which cuts off whatever the old alert still has
    // queued. If alert 4 is pressed and replaced by 5 within the same frame, the queued closing
    // carries 4, finds 5 and leaves the new card alone.
    ++alertGeneration_;
    Object* made = Build("Prefabs/Engine/Alert");
    AlertCard* card = made ? made->Get<AlertCard>() : nullptr;
    if (!card) return;
    alert_ = made;
    alertDismissed_ = std::move(dismissed);
    alertAnswered_ = false;
    // Must be read before the text is moved into the label below. PressAlertButton also relies on
    // it to refuse index 0 on a one-button alert.
    hasNegative_ = !negative.empty();
    if (positive.empty())
        positive = Localization::Current().Get("Alert_OkButtonText").value_or("OK");
    card->title->SetText(std::move(title));
    card->message->SetText(std::move(message));
    card->positiveLabel->SetText(std::move(positive));
    card->negativeLabel->SetText(std::move(negative));
    Object& negativeButton = card->negative->GetObject();
    Object& positiveButton = card->positive->GetObject();
    negativeButton.SetActive(hasNegative_);
    // A lone button moves to x 0 instead of staying beside the hidden one's gap. Each alert gets a
    // newly built card, so the move never has to be undone.
    if (!hasNegative_) positiveButton.SetAnchoredPosition({0, positiveButton.AnchoredPosition().y});
    // The click handlers carry this number by value, so a late click from a replaced card no
    // longer matches and is ignored in AlertPressed.
    const int generation = alertGeneration_;
    Ref<Overlays> self(this);
    card->negative->AddClick([self, generation] {
        if (self) self->AlertPressed(generation, 0);
    });
    card->positive->AddClick([self, generation] {
        if (self) self->AlertPressed(generation, 1);
    });
    // Comes after the texts are set, because it measures the message.
    card->Fit();
}

bool Overlays::IsShowingAlert() const {
    return alert_.Get() != nullptr;
}

// True means the press was accepted, not that the callback has run: the card stays up, and
// IsShowingAlert stays true, until the end of the frame. A second press in that time returns
// false.
bool Overlays::PressAlertButton(int index) {
    if (!alert_ || alertAnswered_ || index < 0 || index > 1) return false;
    if (index == 0 && !hasNegative_) return false;
    AlertPressed(alertGeneration_, index);
    return true;
}

void Overlays::AlertPressed(int generation, int index) {
    if (generation != alertGeneration_ || alertAnswered_) return;
    // The first press wins: with both buttons hit in one frame, the second finds this flag set and
    // its index is dropped.
    alertAnswered_ = true;
    Ref<Overlays> self(this);
    world_.AtEndOfFrame([self, generation, index] {
        Overlays* overlays = self.Get();
        // Replaced in the meantime: the new alert's callback is not this one's.
        if (!overlays || generation != overlays->alertGeneration_) return;
        // The callback is moved out and the alert's state cleared before the call, because the
        // callback may show another alert, whose card and callback would otherwise be wiped here.
        // Nothing of the overlays is touched after the call, so it may also destroy them.
        auto dismissed = std::move(overlays->alertDismissed_);
        overlays->alertDismissed_ = nullptr;
        if (Object* alert = overlays->alert_.Get()) overlays->world_.Destroy(*alert);
        overlays->alert_ = nullptr;
        if (dismissed) dismissed(index);
    });
}

void Overlays::OpenKeyboard(std::string text, std::string placeholder, bool secure,
                            std::function<void(std::string)> done) {
    if (Object* old = keyboard_.Get()) world_.Destroy(*old);
    keyboard_ = nullptr;
    keyboardDone_ = nullptr;
    // Works as in ShowAlert, with a counter of its own, so opening a keyboard does not disturb an
    // alert that is waiting to close.
    ++keyboardGeneration_;
    Object* made = Build("Prefabs/Engine/Keyboard");
    KeyboardCard* card = made ? made->Get<KeyboardCard>() : nullptr;
    if (!card) return;
    keyboard_ = made;
    keyboardDone_ = std::move(done);
    keyboardAnswered_ = false;
    InputField& field = *card->field;
    if (secure) field.content = InputField::Content::Password;
    field.SetValue(std::move(text));
    field.SetPlaceholder(std::move(placeholder));
    const int generation = keyboardGeneration_;
    Ref<Overlays> self(this);
    // The submitted string is ignored: KeyboardDone reads the field itself, so Enter, the OK
    // button and SubmitKeyboard all deliver the text in the same way.
    field.onSubmit = [self, generation](const std::string&) {
        if (self) self->KeyboardDone(generation);
    };
    card->ok->AddClick([self, generation] {
        if (self) self->KeyboardDone(generation);
    });
    field.Activate();
}

bool Overlays::IsShowingKeyboard() const {
    return keyboard_.Get() != nullptr;
}

bool Overlays::SubmitKeyboard() {
    if (!keyboard_ || keyboardAnswered_) return false;
    KeyboardDone(keyboardGeneration_);
    return true;
}

void Overlays::KeyboardDone(int generation) {
    if (generation != keyboardGeneration_ || keyboardAnswered_) return;
    Object* keyboard = keyboard_.Get();
    KeyboardCard* card = keyboard ? keyboard->Get<KeyboardCard>() : nullptr;
    if (!card || !card->field) return;
    // Set before Deactivate, so that if leaving the field were to submit it again, the nested call
    // would stop at the generation and answered check.
    keyboardAnswered_ = true;
    // The text as it stands at the press; the card goes with the callback.
    std::string text = card->field->Value();
    card->field->Deactivate(false);
    Ref<Overlays> self(this);
    world_.AtEndOfFrame([self, generation, text] {
        Overlays* overlays = self.Get();
        if (!overlays || generation != overlays->keyboardGeneration_) return;
        // Same order as for the alert: state cleared first, callback last, so that `done` may open
        // another keyboard.
        auto done = std::move(overlays->keyboardDone_);
        overlays->keyboardDone_ = nullptr;
        if (Object* keyboard = overlays->keyboard_.Get()) overlays->world_.Destroy(*keyboard);
        overlays->keyboard_ = nullptr;
        if (done) done(text);
    });
}

void Overlays::ShowHelp() {
    // The Ref tests false once the card is gone, so this both toggles the card and keeps a second
    // one from being built.
    if (help_) return HideHelp();
    Object* made = Build("Prefabs/Engine/Help");
    HelpCard* card = made ? made->Get<HelpCard>() : nullptr;
    if (!card) return;
    help_ = made;
    Ref<Overlays> self(this);
    card->close = [self] {
        if (self) self->HideHelp();
    };
}

// Does nothing harmful when no card is shown, so the key handler, the card's own Close and
// ShowHelp can all end here.
void Overlays::HideHelp() {
    if (Object* help = help_.Get()) world_.Destroy(*help);
    help_ = nullptr;
}

bool Overlays::IsShowingHelp() const {
    return help_.Get() != nullptr;
}

}  // namespace wimbly
