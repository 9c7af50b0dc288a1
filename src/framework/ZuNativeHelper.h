#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// A stand-in for where alerts and the keyboard are drawn, for tests and tools; when none is
// installed they go to the engine's overlays. Both report back once, with the pressed button
// (0 negative, 1 positive) or the final text.
struct NativeSurface {
    std::function<void(const std::string& title, const std::string& message,
                       const std::string& negative, const std::string& positive,
                       std::function<void(int)> dismissed)>
        showAlert;
    std::function<void(const std::string& text, const std::string& placeholder, bool secure,
                       std::function<void(std::string)> done)>
        openKeyboard;

    // The one the program installed.
    static NativeSurface& Installed();
};

// The bridge to what the phone offers beyond the engine: alerts with one or two buttons, the
// on-screen keyboard, store pages and links, installed sibling apps, and screenshots to share.
//
// Alerts share one callback slot: every alert replaces it, and a dismissal goes, at the end of its
// frame, to whatever the slot holds then. Alerts raised before Init, or during start-up before
// the game has chosen its language, are held and shown at the end of the frame in which Init ran;
// ShowLocalizedAlert looks its terms up only then, so that they come in the player's language.
class ZuNativeHelper : public Singleton<ZuNativeHelper> {
public:
    static constexpr std::string_view kTypeName = "ZuNativeHelper";

    using OnAlertDismissedDelegate = std::function<void(int buttonIndex)>;
    using OnAppStoreCloseDelegate = std::function<void()>;
    using OnKeyboardDoneEvent = std::function<void(std::string text)>;
    enum class KeyboardType { Default, NumberPad };

    std::string screenshotFilePath;
    bool isAppStoreOpened = false;
    // Raised on the first resume after a store page was opened.
    Event<> onAppStoreCloseDelegate;
    bool LogEnabled = false;

    void Init();
    bool IsInitialized() const { return m_native; }

    void ShowAlert(const std::string& title, const std::string& message,
                   const std::string& positiveButtonTitle, OnAlertDismissedDelegate callback);
    void ShowAlert(const std::string& title, const std::string& message,
                   const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                   OnAlertDismissedDelegate callback);
    // Takes terms, looked up when the alert is shown; an empty negative term makes one button.
    void ShowLocalizedAlert(const std::string& titleTerm, const std::string& messageTerm,
                            const std::string& negativeTerm, const std::string& positiveTerm,
                            OnAlertDismissedDelegate callback);
    // The native side's message: the button index as decimal text.
    void OnAlertDismissed(const std::string& buttonStr);
    bool HasHeldAlerts() const { return !m_held.empty(); }

    // Opens the store's page of a package; onAppStoreCloseDelegate fires when the player is back.
    void OpenDeviceAppStore(const std::string& appleAppId, const std::string& androidPackageName);
    void OnAppStoreClose(const std::string& message);
    // Opens an http or https address, or a store link "market://details?id=PKG" as the store's
    // web page; anything else is refused. Whether a link was handed to the device.
    bool OpenUrl(const std::string& url);
    // The web address a link opens as, or nothing when it may not be opened.
    static std::optional<std::string> WebAddressOf(std::string_view url);
    // The maker's deep-link test page on the server of ZuKey::ZuServerApiPath, asked to open
    // this game's scheme; empty without a server address.
    static std::string DeepLinkTestPage();
    // Letters, digits, "_" and "." only, so that a name can never be a path, option or command.
    static bool IsPackageName(std::string_view name);

    bool DetectApp(const std::string& iOSDeepLink, const std::string& androidPackageName);
    void OpenApp(const std::string& iOSDeepLink, const std::string& androidPackageName);
    // An iOS matter: nothing to do here.
    bool ExcludeFilePathFromICloudBackup(const std::string&) { return false; }

    // The callback runs once, at the end of a frame, with the final text, unless another
    // OpenKeyboard replaces it first.
    void OpenKeyboard(const std::string& text, OnKeyboardDoneEvent callback,
                      KeyboardType keyboardType = KeyboardType::Default, bool autocorrection = true,
                      bool multiline = false, bool secure = false, bool alert = false,
                      const std::string& textPlaceholder = {});

    Routine TakeScreenshot();
    Routine ShareWithLastScreenshot(std::string message, std::string link);
    Routine TakeScreenshotAndShare(std::string message, std::string link);
    void ShareCustomImage(const std::string& message, const std::string& link,
                          const std::string& imageFilePath);

    void _OnApplicationPause(bool pauseStatus);
    void _RegisterBackdoor();

private:
    struct HeldAlert {
        std::string title, message, negative, positive;
        bool localized = false;
        OnAlertDismissedDelegate callback;
    };
    struct Keyboard {
        bool done = false;
        std::string text;
    };

    void Show(HeldAlert alert);
    bool ReadyForAlerts() const;
    Routine ShowHeldAlerts();
    Routine PerformAlertDismissedCallBack(int buttonIndex);
    void DeliverDismissal(int buttonIndex);
    Routine OnOpenKeyboard();
    Routine TakeScreenshotImplement();
    Routine ShareImage(std::string message, std::string link, std::string imageFilePath);

    OnAlertDismissedDelegate onAlertDismissedDelegate;
    OnKeyboardDoneEvent m_onKeyboardDoneEvent;
    std::shared_ptr<Keyboard> m_keyboard;
    bool m_native = false;     // Init has run: the native side is there
    bool m_startedUp = false;  // the frame of Init is over, so the language is settled
    std::vector<HeldAlert> m_held;
};

}  // namespace wimbly
