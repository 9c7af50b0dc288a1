/*
 * Runs a debug panel that services fill with titles and buttons, and the hidden way into it.
 * Rubbing the knob's version text sideways adds up distance until the service asks for a password;
 * the server's answer sets a flag in the datastore, and from then on a movement on the knob is
 * enough to open the panel. The panel is made at the first opening, and only then does the
 * authorized delegate let subscribers add their rows; rows added earlier are dropped. The service
 * runs the status timer, while the panel and knob scripts hold the widgets.
 */
#include "services/ZuBackdoor.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/Binder.h"
#include "engine/BusyFlag.h"
#include "engine/Templates.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "engine/widgets/ScrollList.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuPlatform.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Gives null without an engine, so callers have to test the result.
Object* Instantiate(World& world, const std::string& name) {
    if (ZuEngine* engine = Singleton<ZuEngine>::Instance())
        return engine->InstantiateEnginePrefab(name);
    (void)world;
    return nullptr;
}

std::string Lowered(std::string text) {
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Title

void ZuBackdoorTitleScript::Bind(Binder& b) {
    b.Field("label", label);
    b.Handler("OnTitleClick", &ZuBackdoorTitleScript::OnTitleClick);
}

// Flips each row's own state. Buttons are added hidden, so the first click unfolds the group and
// the next one folds it. Rows that no longer exist are skipped, and the list is rebuilt to close
// or open the gaps.
void ZuBackdoorTitleScript::OnTitleClick() {
    for (const Ref<Object>& row : m_objs) {
        if (Object* object = row.Get()) object->SetActive(!object->ActiveSelf());
    }
    if (auto* list = GetObject().GetInParent<ScrollList>()) list->Rebuild();
}

// ---------------------------------------------------------------------------------------------
// Panel

void ZuBackdoorPanelScript::Bind(Binder& b) {
    b.Field("canvas", canvas);
    b.Field("contentPanel", contentPanel);
    b.Field("view", view);
    b.Field("statusText", statusText);
    b.Handler("Hide", &ZuBackdoorPanelScript::Hide);
}

void ZuBackdoorPanelScript::Show() {
    if (Object* shown = view.Get()) shown->SetActive(true);
    Relayout();
}

// Only deactivates the view, so the rows survive and the next opening need not fill the panel
// again. The service then raises the hide delegate.
void ZuBackdoorPanelScript::Hide() {
    if (Object* shown = view.Get()) shown->SetActive(false);
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance()) backdoor->OnBackdoorPanelHide();
}

// Each row goes to the end of the content, so rows stand in the order of the calls. Null means
// there is no content or no template, and the caller then adds nothing.
Object* ZuBackdoorPanelScript::MakeRow(const char* templateName) {
    Object* content = contentPanel.Get();
    if (!content) return nullptr;
    Object* row = Instantiate(GetWorld(), templateName);
    if (!row) return nullptr;
    row->SetParent(content, false);
    row->SetAsLastSibling();
    return row;
}

void ZuBackdoorPanelScript::Relayout() {
    if (Object* content = contentPanel.Get()) {
        if (auto* list = content->GetInParent<ScrollList>()) list->Rebuild();
    }
}

void ZuBackdoorPanelScript::AddTitle(const std::string& label) {
    Object* row = MakeRow("ZuBackdoorTitle");
    if (!row) return;
    ZuBackdoorTitleScript* title = row->GetInChildren<ZuBackdoorTitleScript>(true);
    if (title && title->label) title->label->SetText(label);
    // Rows added from now on belong to this title, until another AddTitle replaces it.
    m_currTitle = title;
    Relayout();
}

// Adds a hidden row that the current title unfolds, so a title has to be added first.
void ZuBackdoorPanelScript::AddButton(const std::string& label, OnClickEvent onClickMethod) {
    Object* row = MakeRow("ZuBackdoorButton");
    if (!row) return;
    if (Text* caption = row->GetInChildren<Text>(true)) caption->SetText(label);
    if (Button* button = row->GetInChildren<Button>(true)) {
        // The service is looked up at click time, so a click after it is gone does nothing.
        // "Command Sent" is set before the command runs, which gives a command with a status of
        // its own, such as a log switch, the last word.
        button->AddClick([onClickMethod = std::move(onClickMethod)] {
            ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
            if (!backdoor) return;
            if (ZuBackdoorPanelScript* panel = backdoor->Panel(); panel && panel->statusText)
                panel->statusText->SetText("");
            backdoor->SetStatus("Command Sent");
            if (onClickMethod) onClickMethod();
        });
    }
    row->SetActive(false);
    if (ZuBackdoorTitleScript* title = m_currTitle.Get()) title->m_objs.emplace_back(row);
    Relayout();
}

void ZuBackdoorPanelScript::AddSpacing() {
    Object* row = MakeRow("ZuBackdoorSpacing");
    if (!row) return;
    // A spacer folds with its group. With no title yet, nothing could unfold it, so it stays
    // visible.
    if (ZuBackdoorTitleScript* title = m_currTitle.Get()) {
        title->m_objs.emplace_back(row);
        row->SetActive(false);
    }
    Relayout();
}

void ZuBackdoorPanelScript::SetStatus(const std::string& text) {
    if (Text* status = statusText.Get()) status->SetText(text);
}

// Each match overwrites the one before, so the last IPv4 entry wins, and the loopback interface is
// not left out. The text is empty when the call fails or no IPv4 address exists.
std::string ZuBackdoorPanelScript::GetLocalIPv4() {
    std::string found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        log::Error("in GetLocalIPv4: Exception = getifaddrs failed");
        return found;
    }
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Service

ZuBackdoorDb& ZuBackdoor::Db() {
    // A new world (a restart in tests) has a datastore of its own.
    if (m_db && m_dbWorld == GetWorld().Id()) return *m_db;
    ZuDatastore* datastore = Singleton<ZuDatastore>::Instance();
    if (!datastore) {
        // Without a datastore callers still get a record to read and write, but it is not saved.
        // It is not cached in m_db either, so the next call looks for the datastore again.
        static ZuBackdoorDb detached;
        return detached;
    }
    ZuBackdoorDb& db = datastore->GetModel<ZuBackdoorDb>();
    // The new version number is saved with the flag, so this step is not repeated at the next
    // launch. Only a record still at 0 takes over the backdoorAllowed preference, where a nonzero
    // value counts as allowed.
    if (db.dbSchemaVersion < ZuBackdoorDb::AppDbSchemaVersion) {
        App* app = App::CurrentOrNull();
        if (db.dbSchemaVersion == 0 && app && app->Preferences().GetInt("backdoorAllowed", 0) != 0)
            db.backdoorAllowed = true;
        db.dbSchemaVersion = ZuBackdoorDb::AppDbSchemaVersion;
        datastore->SaveModelToDisk<ZuBackdoorDb>();
    }
    // The pointer is kept with the world's id, so a call in a world with another id fetches the
    // record again.
    m_db = &db;
    m_dbWorld = GetWorld().Id();
    return db;
}

void ZuBackdoor::Init(BackdoorKnobPosition knobPosition) {
    Object* knob = GetWorld().Find("ZuBackdoorKnob");
    if (!knob) knob = Instantiate(GetWorld(), "ZuBackdoorKnob");
    knobScript = knob ? knob->GetInChildren<ZuBackdoorKnobScript>(true) : nullptr;
    if (!knobScript) {
        log::Error(
            "[ZuBackdoor] :: Init() :: Knob not found. Please place the ZuBackdoorKnob template at "
            "the bottom of the settings screen; the panel opens after rubbing the version text for "
            "about 20 seconds.");
        return;
    }
    knobScript->SetViewPanelPosition(knobPosition);
    if (LogEnabled) log::Info("ZuBackdoor Init successful!\n\n");
    // Init leaves the knob hidden; ShowKnob has to be called to make it visible.
    HideKnob();
}

void ZuBackdoor::SetKnobTextColor(Color textColor) {
    if (ZuBackdoorKnobScript* knob = knobScript.Get()) knob->SetTextColor(textColor);
}

void ZuBackdoor::SetRemoteConfigVersion(const std::string& remoteConfigSource,
                                        int remoteConfigVersion) {
    if (ZuBackdoorKnobScript* knob = knobScript.Get())
        knob->SetRemoteConfigVersion(remoteConfigSource, remoteConfigVersion);
}

void ZuBackdoor::ShowKnob() {
    if (ZuBackdoorKnobScript* knob = knobScript.Get()) knob->SetViewActive(true);
}

void ZuBackdoor::HideKnob() {
    if (ZuBackdoorKnobScript* knob = knobScript.Get()) knob->SetViewActive(false);
}

// A closed panel still exists, so the view's activity decides, not the panel's presence.
bool ZuBackdoor::IsPanelShown() const {
    const ZuBackdoorPanelScript* panel = m_panel.Get();
    return panel && panel->view && panel->view->ActiveInHierarchy();
}

void ZuBackdoor::AddTitle(const std::string& label) {
    ZuBackdoorPanelScript* panel = m_panel.Get();
    if (!panel) return;
    // The spacer is added while the old title is still current, and so folds with the group above
    // the new title. Before the first title there is no such group, and the spacer stays visible.
    AddSpacing();
    panel->AddTitle(label);
}

void ZuBackdoor::AddButton(const std::string& label, OnClickEvent onClickMethod) {
    if (ZuBackdoorPanelScript* panel = m_panel.Get())
        panel->AddButton(label, std::move(onClickMethod));
}

void ZuBackdoor::AddSpacing() {
    if (ZuBackdoorPanelScript* panel = m_panel.Get()) panel->AddSpacing();
}

void ZuBackdoor::SetStatus(const std::string& text) {
    ZuBackdoorPanelScript* panel = m_panel.Get();
    if (!panel) return;
    panel->SetStatus(text);
    // Restarting drops the timer of the previous status, which would otherwise clear this text too
    // early.
    RestartRoutine(&ZuBackdoor::ClearStatusAfterDelay);
}

Routine ZuBackdoor::ClearStatusAfterDelay() {
    co_await Seconds(kStatusSeconds);
    if (ZuBackdoorPanelScript* panel = m_panel.Get()) panel->SetStatus("");
}

Routine ZuBackdoor::ShowBackdoorCoroutine() {
    if (!m_panel) {
        Object* made = Instantiate(GetWorld(), "ZuBackdoorPanel");
        m_panelObject = made;
        // m_panel has to be set before the delegate is raised, because subscribers add their rows
        // through AddTitle and AddButton, which do nothing while it is null.
        m_panel = made ? made->GetInChildren<ZuBackdoorPanelScript>(true) : nullptr;
        // The subscribers fill the panel once, in the frame it is made.
        if (m_panel && !onBackdoorAuthorizedDelegate.Empty()) onBackdoorAuthorizedDelegate.Raise();
    }
    // Raised at every opening, before the panel's Show, unlike the delegate above, which is raised
    // only when a panel is made.
    if (!onBackdoorShowDelegate.Empty()) onBackdoorShowDelegate.Raise();
    if (ZuBackdoorPanelScript* panel = m_panel.Get()) panel->Show();
    co_await NextFrame();
}

// Leaves backdoorAllowed untouched, so opening the panel this way grants nothing for the next
// time.
void ZuBackdoor::_OpenBackdoorWithoutAuthenication() {
    StartRoutine(&ZuBackdoor::ShowBackdoorCoroutine);
}

// An allowed device goes straight to the panel. Otherwise this only opens the keyboard, and the
// attempt goes on in OnKeyboardDone.
void ZuBackdoor::_TryToOpenBackdoor() {
    if (Db().backdoorAllowed) {
        StartRoutine(&ZuBackdoor::ShowBackdoorCoroutine);
        return;
    }
    ZuNativeHelper* helper = Singleton<ZuNativeHelper>::Instance();
    if (!helper) return;
    // Typed masked: the password never shows on the screen or in a capture of it.
    helper->OpenKeyboard(
        "",
        [](std::string typed) {
            if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
                backdoor->OnKeyboardDone(std::move(typed));
        },
        ZuNativeHelper::KeyboardType::Default, true, false, true, false, "");
}

void ZuBackdoor::OnKeyboardDone(std::string text) {
    if (text.empty()) return;
    StartRoutine(&ZuBackdoor::OpenBackdoorCoroutine, std::move(text));
}

// Takes the password by value, since the routine goes on after its caller has returned.
Routine ZuBackdoor::OpenBackdoorCoroutine(std::string password) {
    if (LogEnabled)
        log::Info(
            "In ZuBackdoor.AuthenicateWithServer () :: Check password with ZUSERVER ... [ START ]");
    const std::string& base = ZuKey::ZuServerApiPath;
    if (password.empty() || base.empty()) {
        if (LogEnabled)
            log::Warning("[ZuBackdoor] :: No password or no server address; nothing sent.");
        co_return;
    }
    HttpRequest request;
    request.url = base + "/backdoor/authenticate";
    request.body = FormEncode({{"password", password}});
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!ZuKey::ZuServerApiKey.empty())
        request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
    request.sensitiveHeaders = {"api_key"};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    // From here on the password is needed only in the encoded body. Assigning as many zero bytes
    // as it had characters overwrites it at the same length: 8 characters become 8 zeros.
    password.assign(password.size(), '\0');

    // The panel's test button may stop a check under way: the flag is cleared then too.
    BusyFlag busy(*this, &ZuBackdoor::m_isCheckingPassword);
    std::shared_ptr<const HttpTransfer> transfer = servicenet::NetworkOf(GetWorld()).Send(request);
    // The encoded body contains the password as well, so it is blanked too. This has to come after
    // the call to Send, which would otherwise be handed zeros.
    request.body->assign(request.body->size(), '\0');
    auto arrived = [transfer] { return transfer->isDone; };
    co_await Until(arrived);
    // Cleared once the reply is there, not held until busy is destroyed at the end of the routine.
    m_isCheckingPassword = false;

    const HttpReply& reply = transfer->reply;
    if (!reply.Ok()) {
        if (LogEnabled) log::Warning("[ZuBackdoor] :: Password check failed: {}", reply.error);
        co_return;
    }
    // The letter case of the reply does not matter here, so "SUCCESS" is accepted too. Saving the
    // flag spares the user the password on later launches.
    if (Lowered(reply.body).find("success") != std::string::npos) {
        Db().backdoorAllowed = true;
        if (ZuDatastore* datastore = Singleton<ZuDatastore>::Instance())
            datastore->SaveModelToDisk<ZuBackdoorDb>();
    } else if (ZuBackdoorKnobScript* knob = knobScript.Get()) {
        // The version text shows a refusal: " ~" when the body contains "password failed" in
        // exactly these lower-case letters, " x" for other replies.
        knob->AddText(reply.body.find("password failed") != std::string::npos ? " ~" : " x");
    }
    if (LogEnabled)
        log::Info(
            "In ZuBackdoor.AuthenicateWithServer () :: Check password with ZUSERVER ... SUCCESS [ "
            "DONE ], Server Response: {}",
            reply.body);
    if (Db().backdoorAllowed) StartRoutine(&ZuBackdoor::ShowBackdoorCoroutine);
}

void ZuBackdoor::OnBackdoorPanelHide() {
    if (!onBackdoorHideDelegate.Empty()) onBackdoorHideDelegate.Raise();
}

void ZuBackdoor::_RegisterBackdoor() {
    AddTitle("[ ZuBackdoor ]");
    AddButton("Enable/Disable Logs", [this] {
        LogEnabled = !LogEnabled;
        SetStatus(std::string("Backdoor Log Enabled = ") + TrueFalse(LogEnabled));
    });
    AddButton("backdoor api test", [this] {
        // Only the editor fills in the build's test password; elsewhere the field starts empty
        // and the check is refused without a request.
        const std::string initial = ZuPlatform::IsEditor ? ZuKey::ZuBackdoorTestPassword : "";
        ZuNativeHelper* helper = Singleton<ZuNativeHelper>::Instance();
        if (!helper) return;
        helper->OpenKeyboard(
            initial,
            [initial](std::string) {
                ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
                if (!backdoor) return;
                // The status is set here because the check, started with an empty password, ends
                // early and sets none itself.
                if (initial.empty()) backdoor->SetStatus("No test password in this build.");
                backdoor->RestartRoutine(&ZuBackdoor::OpenBackdoorCoroutine, initial);
            },
            ZuNativeHelper::KeyboardType::Default, true, false, true, false, "");
    });
    AddSpacing();
}

// ---------------------------------------------------------------------------------------------
// Knob

namespace {

constexpr std::string_view kEngineProductName = "Wimbly Engine";

// Searches on from the point of the last erase, so neighbouring marks go as well: with the mark
// "*", "v1**" loses the star at index 2, then the next one, now also at 2, and ends as "v1". The
// mark must not be empty, as an empty one is found again at each step and the loop would not end.
void EraseAll(std::string& text, std::string_view mark) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.erase(at, mark.size());
}

}  // namespace

void ZuBackdoorKnobScript::Bind(Binder& b) {
    b.Field("text", text);
    b.Field("knobButton", knobButton);
    b.Field("viewPanel", viewPanel);
    b.Field("canvas", canvas);
    b.Handler("OnPointerDown", &ZuBackdoorKnobScript::OnPointerDown);
    b.Handler("OnPointerUp", &ZuBackdoorKnobScript::OnPointerUp);
    b.Handler("OnClicked", &ZuBackdoorKnobScript::OnClicked);
    b.Handler("OnMoved", &ZuBackdoorKnobScript::OnMoved);
}

std::string ZuBackdoorKnobScript::VersionText() {
    std::string version = ZuKey::IsDevMode ? "[IN DEV] :" : "";
    version += fmt::format("{} (Unknown Version), App v{},\nZuEngine-v{}", kEngineProductName,
                           ZuKey::AppVersion, ZuEngine::EngineVersion);
    return version;
}

void ZuBackdoorKnobScript::Start() {
    if (Text* label = text.Get()) label->SetText(VersionText());
}

void ZuBackdoorKnobScript::SetViewPanelPosition(BackdoorKnobPosition knobPosition) {
    struct Place {
        Text::Align align;
        Vec2 point;
    };
    Place place{Text::Align::End, {1, 1}};
    switch (knobPosition) {
        case BackdoorKnobPosition::TopRight: place = {Text::Align::End, {1, 1}}; break;
        case BackdoorKnobPosition::TopMiddle: place = {Text::Align::Centre, {0.5f, 1}}; break;
        case BackdoorKnobPosition::TopLeft: place = {Text::Align::Start, {0, 1}}; break;
        case BackdoorKnobPosition::BottomRight: place = {Text::Align::End, {1, 0}}; break;
        case BackdoorKnobPosition::BottomMiddle: place = {Text::Align::Centre, {0.5f, 0}}; break;
        case BackdoorKnobPosition::BottomLeft: place = {Text::Align::Start, {0, 0}}; break;
    }
    if (Text* label = text.Get()) label->SetAlignment(place.align, Text::Align::Centre);
    // Pivot and both anchors share one point, so the knob's own corner sits on the same corner of
    // its parent. BottomMiddle gives (0.5, 0): centred on the lower edge.
    if (Object* button = knobButton.Get()) {
        button->SetPivot(place.point);
        button->SetAnchors(place.point, place.point);
    }
}

void ZuBackdoorKnobScript::SetViewActive(bool active) {
    if (Object* panel = viewPanel.Get()) panel->SetActive(active);
}

void ZuBackdoorKnobScript::SetTextColor(Color color) {
    if (Text* label = text.Get()) label->SetColor(color);
}

// Builds the text anew, so a second call replaces the first and marks added since are dropped.
// Source "cdn" with version 12 ends the text in ", Config cdn-v12".
void ZuBackdoorKnobScript::SetRemoteConfigVersion(const std::string& remoteConfigSource,
                                                  int remoteConfigVersion) {
    if (Text* label = text.Get())
        label->SetText(VersionText() +
                       fmt::format(", Config {}-v{}", remoteConfigSource, remoteConfigVersion));
}

void ZuBackdoorKnobScript::AddText(const std::string& addedText) {
    if (Text* label = text.Get()) label->SetText(label->GetText() + addedText);
}

void ZuBackdoorKnobScript::RemoveMarks() {
    Text* label = text.Get();
    if (!label) return;
    std::string current = label->GetText();
    EraseAll(current, PointerDownString);
    label->SetText(std::move(current));
}

void ZuBackdoorKnobScript::OnPointerDown() {
    // Old marks go first, so two presses without a release between them still leave a single mark.
    RemoveMarks();
    AddText(std::string(PointerDownString));
}

void ZuBackdoorKnobScript::OnPointerUp() {
    RemoveMarks();
}

void ZuBackdoorKnobScript::OnClicked() {
    // The shortcut past the password belongs to the editor and developer builds only; the
    // desktop is neither, so a click here never opens the panel.
    if (ZuPlatform::IsEditor || ZuKey::IsDevMode) {
        if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
            backdoor->_OpenBackdoorWithoutAuthenication();
    }
}

void ZuBackdoorKnobScript::OnMoved(PointerEvent& event) {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    // An allowed device opens the panel on the first movement, with no distance needed.
    if (backdoor->Db().backdoorAllowed) {
        backdoor->_TryToOpenBackdoor();
        return;
    }
    // Adds the size of each sideways step, so rubbing back and forth counts in full: +30 and -30
    // add 60, not 0. Vertical movement adds nothing. Past the limit the total stops growing but is
    // not reset here, so a further move asks again.
    if (totalDistanceMoved <= totalDistanceMovedRequired)
        totalDistanceMoved += std::abs(event.delta.x);
    if (totalDistanceMoved > totalDistanceMovedRequired) backdoor->_TryToOpenBackdoor();
}

WIMBLY_COMPONENT(ZuBackdoorTitleScript);
WIMBLY_COMPONENT(ZuBackdoorPanelScript);
WIMBLY_COMPONENT(ZuBackdoorKnobScript);

}  // namespace wimbly
