#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuBackdoorPanelScript;
class ZuBackdoorKnobScript;
struct PointerEvent;

// Where the version-text knob sits on the screen.
enum class BackdoorKnobPosition {
    TopRight = 0,
    TopMiddle = 1,
    TopLeft = 2,
    BottomRight = 3,
    BottomMiddle = 4,
    BottomLeft = 5,
};

// Whether this device may open the developer panel; kept in "Datastores/ZuBackdoorDb.xml".
struct ZuBackdoorDb {
    static constexpr std::string_view kModelName = "ZuBackdoorDb";
    // The schema of this program; never stored.
    static constexpr int AppDbSchemaVersion = 1;

    int dbSchemaVersion = 0;
    // The server accepted a developer password here; from then on the panel opens without one.
    bool backdoorAllowed = false;

    template <class V>
    void Visit(V& v) {
        v("dbSchemaVersion", dbSchemaVersion);
        v("backdoorAllowed", backdoorAllowed);
    }
};

// One section of the panel: its title row, and the rows added after it, which a tap on the
// title shows or hides together.
class ZuBackdoorTitleScript : public Component {
public:
    void Bind(Binder& b) override;
    void OnTitleClick();

    Ref<Text> label;
    std::vector<Ref<Object>> m_objs;
};

// The developer panel itself: a scrolling list of sections, a close control and a status line.
class ZuBackdoorPanelScript : public Component {
public:
    using OnClickEvent = std::function<void()>;

    void Bind(Binder& b) override;

    void Show();
    // Bound to the close control.
    void Hide();
    void AddTitle(const std::string& label);
    void AddButton(const std::string& label, OnClickEvent onClickMethod);
    void AddSpacing();
    void SetStatus(const std::string& text);
    // The text form of the last IPv4 unicast address of any interface; empty when there is none.
    static std::string GetLocalIPv4();

    Ref<Object> canvas;
    Ref<Object> contentPanel;
    Ref<Object> view;
    Ref<Text> statusText;
    Ref<ZuBackdoorTitleScript> m_currTitle;

private:
    Object* MakeRow(const char* templateName);
    void Relayout();
};

// The hidden developer panel: every service adds its section of buttons to it through AddTitle,
// AddButton, AddSpacing and SetStatus when the panel is first made (onBackdoorAuthorizedDelegate).
// The way in is the knob on the settings screen: rubbing it asks for a password, which the
// maker's server must accept; a device that once had one accepted opens the panel by moving a
// finger over the knob.
class ZuBackdoor : public Singleton<ZuBackdoor> {
public:
    static constexpr std::string_view kTypeName = "ZuBackdoor";
    using BackdoorKnobPosition = wimbly::BackdoorKnobPosition;
    using OnClickEvent = ZuBackdoorPanelScript::OnClickEvent;
    // How long the password check may take.
    static constexpr float kRequestTimeoutSeconds = 15;
    static constexpr float kStatusSeconds = 4;

    bool LogEnabled = false;

    void Init(BackdoorKnobPosition knobPosition);
    void SetKnobTextColor(Color textColor);
    void SetRemoteConfigVersion(const std::string& remoteConfigSource, int remoteConfigVersion);
    void ShowKnob();
    void HideKnob();

    void AddTitle(const std::string& label);
    void AddButton(const std::string& label, OnClickEvent onClickMethod);
    void AddSpacing();
    // Shows the text on the status line for 4 s from the last call; nothing before the panel.
    void SetStatus(const std::string& text);

    // Opens the panel with no password, whatever the stored permission; a developer's shortcut.
    void _OpenBackdoorWithoutAuthenication();
    // The panel when the device may open it, else the password keyboard.
    void _TryToOpenBackdoor();
    void OnKeyboardDone(std::string text);
    // Asks the maker's server whether the password is right, and opens the panel if it is.
    Routine OpenBackdoorCoroutine(std::string password);
    void OnBackdoorPanelHide();
    void _RegisterBackdoor();

    // The stored permission, brought up to date on first use.
    ZuBackdoorDb& Db();

    ZuBackdoorPanelScript* Panel() const { return m_panel.Get(); }
    ZuBackdoorKnobScript* Knob() const { return knobScript.Get(); }
    bool IsPanelShown() const;
    bool IsCheckingPassword() const { return m_isCheckingPassword; }

    Event<> onBackdoorAuthorizedDelegate, onBackdoorShowDelegate, onBackdoorHideDelegate;

    Ref<ZuBackdoorKnobScript> knobScript;

private:
    Routine ShowBackdoorCoroutine();
    Routine ClearStatusAfterDelay();

    Ref<Object> m_panelObject;
    Ref<ZuBackdoorPanelScript> m_panel;
    ZuBackdoorDb* m_db = nullptr;
    uint64_t m_dbWorld = 0;
    bool m_isCheckingPassword = false;
};

// The version text at the edge of the settings screen. Rubbing it sideways far enough asks for
// the developer password; once the device may open the panel, any movement over it does.
class ZuBackdoorKnobScript : public Component {
public:
    static constexpr std::string_view PointerDownString = "#";
    // Screen pixels of sideways rubbing before the password is asked.
    static constexpr float totalDistanceMovedRequired = 3000;

    void Bind(Binder& b) override;
    void Start() override;

    void SetViewPanelPosition(BackdoorKnobPosition knobPosition);
    void SetViewActive(bool active);
    void SetTextColor(Color color);
    void SetRemoteConfigVersion(const std::string& remoteConfigSource, int remoteConfigVersion);
    void AddText(const std::string& addedText);
    // The version text without marks or configuration suffix.
    static std::string VersionText();

    void OnPointerDown();
    void OnPointerUp();
    void OnClicked();
    void OnMoved(PointerEvent& event);

    float TotalDistanceMoved() const { return totalDistanceMoved; }

    Ref<Text> text;
    Ref<Object> knobButton;
    Ref<Object> viewPanel;
    Ref<Object> canvas;

private:
    void RemoveMarks();
    float totalDistanceMoved = 0;
};

}  // namespace wimbly
