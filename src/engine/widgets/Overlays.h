#pragma once

#include <functional>
#include <string>

#include "engine/Handle.h"

namespace wimbly {

class Object;
class Templates;
class World;

// Alerts, the text keyboard and the F1 help card, drawn over everything in the game's look by the
// world's top camera. None of them blocks: the game runs on underneath while the overlay's dim
// takes the touches. Owned by whoever owns the world; its root object must outlive scene changes.
// Built from Prefabs/Engine/Alert, Keyboard and Help.
class Overlays : public Lifetime {
public:
    static constexpr int kSortingOrder = 30000;

    Overlays(World& world, Templates& templates);
    ~Overlays();
    Overlays(const Overlays&) = delete;
    Overlays& operator=(const Overlays&) = delete;

    // The first one made and still alive, for code that has no owner at hand.
    static Overlays* CurrentOrNull();

    // One alert at a time: a new one replaces the old, whose callback is dropped. `dismissed`
    // gets 0 for the negative button, 1 for the positive, at the end of the frame of the press,
    // and may show another alert. No negative text makes a one-button alert; no positive text
    // says OK.
    void ShowAlert(std::string title, std::string message, std::string negative,
                   std::string positive, std::function<void(int)> dismissed);
    bool IsShowingAlert() const;
    // Presses a button as a finger would; false when there is no alert or no such button.
    bool PressAlertButton(int index);

    // A card with a text box and OK; `done` gets the final text once, at the end of the frame in
    // which OK or Enter was pressed. A second call replaces the first, dropping its callback.
    void OpenKeyboard(std::string text, std::string placeholder, bool secure,
                      std::function<void(std::string)> done);
    bool IsShowingKeyboard() const;
    // Presses OK, as the scripted player does.
    bool SubmitKeyboard();

    // Shows the card of the mouse and keyboard controls, or hides it when shown. F1 does this.
    void ShowHelp();
    void HideHelp();
    bool IsShowingHelp() const;

    Object* Root() const { return root_.Get(); }

private:
    Object* Build(const char* path);
    void AlertPressed(int generation, int index);
    void KeyboardDone(int generation);

    World& world_;
    Templates& templates_;
    Ref<Object> root_, alert_, keyboard_, help_;
    std::function<void(int)> alertDismissed_;
    std::function<void(std::string)> keyboardDone_;
    int alertGeneration_ = 0, keyboardGeneration_ = 0;
    bool alertAnswered_ = false, keyboardAnswered_ = false;
    bool hasNegative_ = false;
};

}  // namespace wimbly
