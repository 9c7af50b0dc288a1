/*
 * Gives the game alerts, links, store pages, an on-screen keyboard, screenshots and sharing, on
 * top of the platform device and the engine's overlays. Alerts pass through Show, which displays
 * them or queues them in m_held until Init has run, its frame has ended and something can display
 * them. Links pass through OpenUrl, which accepts only web and store pages. Waiting work runs as
 * routines: the keyboard is polled at each frame's end, and screenshots are taken there. Init
 * comes first, as it also sets the screenshot path.
 */
#include "framework/ZuNativeHelper.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/widgets/Overlays.h"
#include "framework/ZuKey.h"
#include "framework/ZuKeyUtil.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

// Has to stay in lower case, because StartsWithNoCase folds only the text it is given and not the
// prefix.
constexpr std::string_view kStorePrefix = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";
// A sibling game the panel's tests look for.
constexpr const char* kSiblingPackage = "com.quillfern.vantle";
constexpr const char* kSiblingDeepLink = "gritty2sd";

// The cast keeps bytes above 0x7f from reaching tolower as negative numbers, for which its
// behaviour is undefined.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A term without a translation is shown as it stands, so a missing entry still leaves readable
// words. An empty term stays empty and is not looked up.
std::string Term(const std::string& term) {
    if (term.empty()) return {};
    return Localization::Current().Get(term).value_or(term);
}

// "1", " 0 ", "+1": a decimal integer with surrounding white space and a sign.
std::optional<int> ParseIndex(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // from_chars accepts neither a leading plus nor white space, so both are taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "1x" stops at the 'x' and is refused, as is a number too
    // large for int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// One shared instance, created on first use and returned by reference, so that a function
// installed in it is seen by every later alert or keyboard request.
NativeSurface& NativeSurface::Installed() {
    static NativeSurface surface;
    return surface;
}

namespace {

// An installed stand-in first, else the engine's overlays.
bool CanShowAlerts() {
    return NativeSurface::Installed().showAlert || Overlays::CurrentOrNull();
}

void SurfaceShowAlert(const std::string& title, const std::string& message,
                      const std::string& negative, const std::string& positive,
                      std::function<void(int)> dismissed) {
    if (auto& show = NativeSurface::Installed().showAlert)
        show(title, message, negative, positive, std::move(dismissed));
    else if (Overlays* overlays = Overlays::CurrentOrNull())
        overlays->ShowAlert(title, message, negative, positive, std::move(dismissed));
}

// True means that `done` has been handed on. False means that nobody will call it, and the caller
// has to finish the entry itself.
bool SurfaceOpenKeyboard(const std::string& text, const std::string& placeholder, bool secure,
                         std::function<void(std::string)> done) {
    if (auto& open = NativeSurface::Installed().openKeyboard) {
        open(text, placeholder, secure, std::move(done));
        return true;
    }
    if (Overlays* overlays = Overlays::CurrentOrNull()) {
        overlays->OpenKeyboard(text, placeholder, secure, std::move(done));
        return true;
    }
    return false;
}

}  // namespace

void ZuNativeHelper::Init() {
    screenshotFilePath = (GetWorld().GetPlatform().device.DataFolder() / "Screenshot.png").string();
    // Not the editor: the native side is there from now on.
    m_native = true;
    // The rest of start-up runs in this same frame and chooses the language; alerts raised until
    // its end wait for it.
    Ref<ZuNativeHelper> self(this);
    // The lambda holds a Ref and checks it, because the helper may be gone by the end of the
    // frame.
    GetWorld().AtEndOfFrame([self] {
        if (ZuNativeHelper* helper = self.Get()) helper->m_startedUp = true;
    });
    // Alerts raised before this point were only queued, since Show starts the waiting routine only
    // once m_native is set. Without this start they would wait until another alert came along.
    if (!m_held.empty()) RestartRoutine(&ZuNativeHelper::ShowHeldAlerts);
}

// Start-up has to be over as well as the surface present, because a localized alert is translated
// at the moment it is shown.
bool ZuNativeHelper::ReadyForAlerts() const {
    return m_native && m_startedUp && CanShowAlerts();
}

void ZuNativeHelper::ShowAlert(const std::string& title, const std::string& message,
                               const std::string& positiveButtonTitle,
                               OnAlertDismissedDelegate callback) {
    // The explicit empty string stands for the negative button and selects the overload with two
    // button titles.
    ShowAlert(title, message, std::string(), positiveButtonTitle, std::move(callback));
}

void ZuNativeHelper::ShowAlert(const std::string& title, const std::string& message,
                               const std::string& negativeButtonTitle,
                               const std::string& positiveButtonTitle,
                               OnAlertDismissedDelegate callback) {
    Show({title, message, negativeButtonTitle, positiveButtonTitle, false, std::move(callback)});
}

void ZuNativeHelper::ShowLocalizedAlert(const std::string& titleTerm,
                                        const std::string& messageTerm,
                                        const std::string& negativeTerm,
                                        const std::string& positiveTerm,
                                        OnAlertDismissedDelegate callback) {
    // The terms are stored untranslated; Show looks them up only when the alert is displayed, so a
    // held alert appears in the language chosen in the meantime.
    Show({titleTerm, messageTerm, negativeTerm, positiveTerm, true, std::move(callback)});
}

void ZuNativeHelper::Show(HeldAlert alert) {
    // Shows the alert now or appends it to the queue. A held alert comes back through here from
    // ShowHeldAlerts once everything is ready.
    if (!ReadyForAlerts() || !m_held.empty()) {
        // Also behind earlier held ones, so that they appear in the order they were raised.
        m_held.push_back(std::move(alert));
        // Restarted rather than started, so that several held alerts share one waiting routine.
        // Before Init none is started, and Init does it instead.
        if (m_native && IsAttached()) RestartRoutine(&ZuNativeHelper::ShowHeldAlerts);
        return;
    }
    if (alert.localized) {
        alert.title = Term(alert.title);
        alert.message = Term(alert.message);
        alert.negative = Term(alert.negative);
        alert.positive = Term(alert.positive);
    }
    // The slot is replaced even by an empty callback: a dismissal belongs to the latest alert.
    onAlertDismissedDelegate = std::move(alert.callback);
    Ref<ZuNativeHelper> self(this);
    // The overlays answer at the end of the frame of the press already: no further wait.
    SurfaceShowAlert(alert.title, alert.message, alert.negative, alert.positive, [self](int index) {
        if (ZuNativeHelper* helper = self.Get()) helper->DeliverDismissal(index);
    });
}

void ZuNativeHelper::DeliverDismissal(int buttonIndex) {
    // A copy: the callback may raise another alert, which replaces the slot while it runs.
    OnAlertDismissedDelegate callback = onAlertDismissedDelegate;
    // An alert raised without a callback leaves the slot empty, and its dismissal then ends here.
    if (callback) callback(buttonIndex);
}

Routine ZuNativeHelper::ShowHeldAlerts() {
    auto ready = [this] { return ReadyForAlerts(); };
    co_await Until(ready);
    // The queue has to be empty before the loop, because Show queues behind anything still in it.
    // With A and B held, A would otherwise go straight back into the queue instead of onto the
    // screen.
    std::vector<HeldAlert> held = std::move(m_held);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_held.clear();
    for (HeldAlert& alert : held) Show(std::move(alert));
}

// Takes the button index as text: "1" reaches the callback as 1 after the end of the frame, while
// text that is not an integer is ignored.
void ZuNativeHelper::OnAlertDismissed(const std::string& buttonStr) {
    if (!onAlertDismissedDelegate) return;
    const auto index = ParseIndex(buttonStr);
    if (!index) return;
    StartRoutine(&ZuNativeHelper::PerformAlertDismissedCallBack, *index);
}

Routine ZuNativeHelper::PerformAlertDismissedCallBack(int buttonIndex) {
    co_await EndOfFrame();
    DeliverDismissal(buttonIndex);
}

// Returns the address that may be opened, or nothing. Web addresses pass unchanged; a store link
// is rebuilt as the store's web page from its package name alone, so a link with extra parameters
// after the name is refused.
std::optional<std::string> ZuNativeHelper::WebAddressOf(std::string_view url) {
    for (const char c : url) {
        // Spaces and control characters could split a link or hide part of it.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    }
    if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
        // The prefix test has already matched "://", so find cannot fail here. A bare scheme ends
        // exactly at this position and is refused for want of a host.
        const size_t scheme = url.find("://") + 3;
        if (url.size() == scheme) return std::nullopt;
        return std::string(url);
    }
    if (StartsWithNoCase(url, kStorePrefix)) {
        const std::string_view package = url.substr(kStorePrefix.size());
        if (!IsPackageName(package)) return std::nullopt;
        return std::string(kStoreWebPage) + std::string(package);
    }
    return std::nullopt;
}

// Accepts 1 to 255 letters, digits, underscores and dots. Since '&', '=' and '/' are excluded, a
// name can be appended to a store address without adding anything else to it.
bool ZuNativeHelper::IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    }
    return true;
}

std::string ZuNativeHelper::DeepLinkTestPage() {
    // The page lies on the maker's server, beside its API; no user, query or fragment of the
    // configured address is carried over.
    const std::string address = ZuKeyUtil::Redact(ZuKey::ZuServerApiPath);
    const size_t scheme = address.find("://");
    // Empty when the setting was not given, has no scheme or has nothing after it; the panel's
    // button then logs a warning instead of opening a page.
    if (scheme == std::string::npos || scheme + 3 >= address.size()) return {};
    // The search starts behind the scheme's own slashes, so "/api/v4" is cut off and the host
    // stays. If no slash follows, find gives npos and substr keeps the whole address.
    const std::string origin = address.substr(0, address.find('/', scheme + 3));
    return origin + "/testdeeplink.html?deeplink=" + ZuKey::DeepLinkScheme;
}

bool ZuNativeHelper::OpenUrl(const std::string& url) {
    // The device receives the result of WebAddressOf, not the text passed in, so the conversion of
    // store links takes effect here for every caller.
    const auto address = WebAddressOf(url);
    if (!address) {
        log::Warning("[ZuNativeHelper] :: a link that is not a web or store page was not opened");
        return false;
    }
    return GetWorld().GetPlatform().device.OpenLink(*address);
}

void ZuNativeHelper::OpenDeviceAppStore(const std::string&, const std::string& androidPackageName) {
    if (!IsPackageName(androidPackageName)) {
        log::Warning("[ZuNativeHelper] :: OpenDeviceAppStore() :: not a package name");
        return;
    }
    // Set ahead of the call, so that a return reported while OpenUrl is still running already
    // counts.
    isAppStoreOpened = true;
    // No page, no return to wait for.
    if (!OpenUrl(std::string(kStorePrefix) + androidPackageName)) isAppStoreOpened = false;
}

void ZuNativeHelper::OnAppStoreClose(const std::string&) {
    // Each resume of the application arrives here, and only one that follows an opened store page
    // is passed on to the handlers.
    if (!isAppStoreOpened) return;
    if (LogEnabled)
        log::Info("<<<<< [CALLBACK] ZuNativeAppStore.OnInAppAppStoreClosed() called received");
    // Cleared first, so that a handler may open the store again and hear of that return too.
    isAppStoreOpened = false;
    // Raised over a copy of the handlers: one may remove itself.
    if (!onAppStoreCloseDelegate.Empty()) onAppStoreCloseDelegate.Raise();
}

void ZuNativeHelper::_OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) OnAppStoreClose({});
}

bool ZuNativeHelper::DetectApp(const std::string& iOSDeepLink,
                               const std::string& androidPackageName) {
    // The deep link only has to be present; the answer comes from the package name. An invalid
    // name counts as not installed.
    if (iOSDeepLink.empty() || androidPackageName.empty()) {
        if (LogEnabled)
            log::Info(
                "[ ZuDeepLink ] DetectApp() :: Unable to detect game. iOSDeepLink or "
                "androidPackageName is null.");
        return false;
    }
    if (!IsPackageName(androidPackageName)) return false;
    return GetWorld().GetPlatform().device.IsAppInstalled(androidPackageName);
}

void ZuNativeHelper::OpenApp(const std::string&, const std::string& androidPackageName) {
    if (!IsPackageName(androidPackageName)) {
        if (LogEnabled)
            log::Info(
                "[ ZuDeepLink ] OpenGame() :: Unable to open game. iOSDeepLink or "
                "androidPackageName is null.");
        return;
    }
    GetWorld().GetPlatform().device.LaunchApp(androidPackageName);
}

// Starts an entry whose result arrives later through `callback`. The unnamed options have no
// effect. A callback still waiting from an earlier entry is replaced and will not be called.
void ZuNativeHelper::OpenKeyboard(const std::string& text, OnKeyboardDoneEvent callback,
                                  KeyboardType, bool, bool, bool secure, bool,
                                  const std::string& textPlaceholder) {
    m_onKeyboardDoneEvent = std::move(callback);
    auto keyboard = std::make_shared<Keyboard>();
    m_keyboard = keyboard;
    // The surface gets only a weak handle. If another entry has replaced m_keyboard or the helper
    // is gone, lock() gives null and the late answer is dropped.
    std::weak_ptr<Keyboard> handle = keyboard;
    const bool opened =
        SurfaceOpenKeyboard(text, textPlaceholder, secure, [handle](std::string typed) {
            if (auto keyboard = handle.lock()) {
                keyboard->text = std::move(typed);
                keyboard->done = true;
            }
        });
    if (!opened) {
        // Nowhere to type: the text stands as it was given.
        log::Warning("[ZuNativeHelper] :: no on-screen keyboard; the text stays as it was");
        keyboard->text = text;
        // Marked as done so that the poller still delivers the text and the caller is not left
        // waiting.
        keyboard->done = true;
    }
    StartRoutine(&ZuNativeHelper::OnOpenKeyboard);
}

Routine ZuNativeHelper::OnOpenKeyboard() {
    for (;;) {
        // Reached when an entry finished without a callback: m_keyboard was reset below and the
        // loop came round once more.
        if (!m_keyboard) {
            StopRoutine(&ZuNativeHelper::OnOpenKeyboard);
            co_return;
        }
        if (m_keyboard->done) {
            std::string text = std::move(m_keyboard->text);
            m_keyboard.reset();
            if (m_onKeyboardDoneEvent) {
                // Taken out and the pollers stopped before the call, so that a callback that
                // opens the keyboard again keeps its new callback and its new poller.
                OnKeyboardDoneEvent callback = std::move(m_onKeyboardDoneEvent);
                // A moved-from std::function may still hold something, so the slot is cleared
                // explicitly.
                m_onKeyboardDoneEvent = nullptr;
                StopRoutine(&ZuNativeHelper::OnOpenKeyboard);
                callback(std::move(text));
                co_return;
            }
        }
        co_await EndOfFrame();
    }
}

Routine ZuNativeHelper::TakeScreenshotImplement() {
    World& world = GetWorld();
    const std::string png = world.GetPlatform().display.Capture(world.Draw(), 1920);
    std::string error;
    // An empty capture is tested first and skips the write, so an earlier screenshot file is left
    // as it was.
    if (png.empty() || !WriteFileAtomically(screenshotFilePath, png, &error))
        log::Error("[ZuNativeHelper] :: the screenshot could not be written: {}",
                   png.empty() ? "nothing captured" : error);
    else if (LogEnabled)
        log::Info("ZuNativeHelper TakeScreenshotImplement screenshotFilePath {}",
                  screenshotFilePath);
    co_await NextFrame();
}

Routine ZuNativeHelper::TakeScreenshot() {
    co_await EndOfFrame();
    co_await TakeScreenshotImplement();
}

// The strings are taken by value because the coroutine goes on after its caller's arguments may be
// gone; a reference could dangle after the first co_await.
Routine ZuNativeHelper::ShareWithLastScreenshot(std::string message, std::string link) {
    co_await EndOfFrame();
    std::error_code ignored;
    // An existing file is shared as it is, however old. TakeScreenshotAndShare is the one that
    // always captures first.
    if (!std::filesystem::exists(screenshotFilePath, ignored)) co_await TakeScreenshotImplement();
    ShareCustomImage(message, link, screenshotFilePath);
}

Routine ZuNativeHelper::TakeScreenshotAndShare(std::string message, std::string link) {
    co_await EndOfFrame();
    co_await TakeScreenshotImplement();
    ShareCustomImage(message, link, screenshotFilePath);
}

void ZuNativeHelper::ShareCustomImage(const std::string& message, const std::string& link,
                                      const std::string& imageFilePath) {
    std::error_code ignored;
    // Without the image nothing is shared at all: the message and link do not reach the clipboard
    // either.
    if (!std::filesystem::exists(imageFilePath, ignored)) {
        if (LogEnabled) log::Error("Image file not found: {}, Share Terminated", imageFilePath);
        return;
    }
    StartRoutine(&ZuNativeHelper::ShareImage, message, link, imageFilePath);
}

Routine ZuNativeHelper::ShareImage(std::string message, std::string link, std::string) {
    co_await EndOfFrame();
    // A desktop has no share sheet: the words go to the clipboard, and the player is told.
    std::string text = message;
    // The separator appears only between two non-empty parts: "Hi" and "L" give "Hi L", while an
    // empty message gives just "L".
    if (!link.empty()) text += (text.empty() ? "" : " ") + link;
    GetWorld().GetPlatform().device.CopyToClipboard(text);
    // Goes straight to the surface and not through Show, so the callback of an alert still waiting
    // for its answer stays in the slot.
    if (CanShowAlerts())
        SurfaceShowAlert(Term("Native_SharedTitleText"), Term("Native_SharedMessageText"), {},
                         Term("Alert_OkButtonText"), nullptr);
    co_await NextFrame();
}

// Adds the panel's test controls; without a ZuBackdoor instance there is nothing to add them to.
void ZuNativeHelper::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuNativeHelper ]");
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("ZuNativeHelper Log Enabled = ") +
                            (LogEnabled ? "True" : "False"));
    });
    backdoor->AddSpacing();
    backdoor->AddButton("Show Alert", [this] {
        ShowAlert("Title", "This is a sample message ★", "No, thanks", "★Let's do it!★",
                  [this](int first) {
                      // Index 1 is the positive button, and any other value is treated as the
                      // negative one. The chain of three alerts also exercises raising an alert
                      // from inside a dismissal.
                      const char* pressed = first == 1 ? "★Let's do it!★" : "No, thanks";
                      ShowAlert("Alert Callback 1",
                                fmt::format("You tap the [ {} ] button", pressed), "No", "Yes",
                                [this](int second) {
                                    ShowAlert("Alert Callback 2",
                                              fmt::format("You tap the [ {} ] button",
                                                          second == 1 ? "Yes" : "No"),
                                              "OK", nullptr);
                                });
                  });
    });
    const std::string shareMessage = "Think you can do better? Download Gritty Gauntlet 2! #Games";
    backdoor->AddSpacing();
    backdoor->AddButton("Take Screenshot", [this, backdoor] {
        // The routine waits for the end of the frame, so the status below appears before the
        // picture is written.
        StartRoutine(&ZuNativeHelper::TakeScreenshot);
        backdoor->SetStatus("Screenshot Taken");
    });
    backdoor->AddButton("Share", [this, backdoor, shareMessage] {
        StartRoutine(&ZuNativeHelper::ShareWithLastScreenshot, shareMessage,
                     std::string(kStoreWebPage) + kSiblingPackage);
        backdoor->SetStatus("Shared");
    });
    backdoor->AddButton("Take Screenshot & Share", [this, backdoor, shareMessage] {
        StartRoutine(&ZuNativeHelper::TakeScreenshotAndShare, shareMessage,
                     std::string(kStoreWebPage) + kSiblingPackage);
        backdoor->SetStatus("Screenshot Taken and Shared");
    });
    backdoor->AddSpacing();
    backdoor->AddButton("Open Device AppStore", [this] {
        OpenDeviceAppStore(
            {}, ZuKey::AppVersion == "1.0" ? std::string(kSiblingPackage) : ZuKey::BundleId);
    });
    backdoor->AddButton("Deeplink Test", [this] {
        const std::string page = DeepLinkTestPage();
        if (page.empty())
            log::Warning("[ZuNativeHelper] :: Deeplink Test needs the server's address");
        else
            OpenUrl(page);
    });
    backdoor->AddButton("Detect App Installed (Gritty2)", [this, backdoor] {
        const bool installed = DetectApp(kSiblingDeepLink, kSiblingPackage);
        backdoor->SetStatus(fmt::format("Gritty2 installed: [ {} ]", installed ? "Yes" : "No"));
    });
    backdoor->AddButton("Open App (Gritty2)",
                        [this] { OpenApp(kSiblingDeepLink, kSiblingPackage); });
    backdoor->AddSpacing();
    backdoor->AddButton("Show Keyboard", [this] {
        OpenKeyboard("Prefilled Text",
                     [this](std::string text) {
                         if (LogEnabled)
                             log::Info(
                                 "<<<<< [CALLBACK] ZuNativeHelperSample :: OnKeyboardDone callback "
                                 "received\nText=[{}]\n\n",
                                 text);
                     },
                     KeyboardType::Default, true, false, false, false, {});
    });
    backdoor->AddSpacing();
}

}  // namespace wimbly
