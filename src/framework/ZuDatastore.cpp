#include "framework/ZuDatastore.h"

#include <algorithm>
#include <chrono>

#include "engine/App.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

constexpr std::string_view kTitleTerm = "Alert_DataCorruptedTitleText";
constexpr std::string_view kMessageTerm = "Alert_DataCorruptedMessageText";
constexpr std::string_view kOkTerm = "Alert_OkButtonText";

}  // namespace

void ZuDatastore::Init() {
    directory_ = GetWorld().GetPlatform().device.DataFolder() / kFolderName;
    initialised_ = true;
    if (LogEnabled) log::Info("ZuDatastore :: Init() Successful!\n");
}

std::filesystem::path ZuDatastore::PathOf(std::string_view modelName) const {
    return directory_ / (std::string(modelName) + ".xml");
}

ZuDatastore::Slot* ZuDatastore::FindSlot(std::string_view name) const {
    for (const auto& slot : slots_) {
        if (slot->name == name) return slot.get();
    }
    return nullptr;
}

void ZuDatastore::Cache(Slot& slot) {
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const auto& held) { return held.get() == &slot; });
    if (it != slots_.end() && it + 1 != slots_.end()) std::rotate(it, it + 1, slots_.end());
    slot.cached = true;
}

double ZuDatastore::NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void ZuDatastore::NoteAccess(double startedMs, const std::string& name, bool isWrite) {
    const double took = NowMs() - startedMs;
    if (took <= maxDiskAccessTimeInMs_) return;
    maxDiskAccessTimeInMs_ = took;
    maxDiskAccessModelName_ = name;
    maxDiskAccessIsWrite_ = isWrite;
}

void ZuDatastore::Load(Slot& slot) {
    if (!initialised_) {
        // Not cached, so that the first use after Init reads the file into this same object
        // instead of a save putting the defaults over the player's data.
        log::Warning("[ZuDatastore] {} asked for before Init", slot.name);
        slot.Reset();
        return;
    }
    const double started = LogEnabled ? NowMs() : 0;
    const auto path = PathOf(slot.name);
    std::error_code ec;
    bool damaged = false;
    if (!std::filesystem::exists(path, ec)) {
        // Reaches its file with the next save.
        slot.Reset();
    } else if (auto text = ReadFile(path); !text) {
        log::Error("Failed to deserialize DB. Cannot decrypt. Error:\n{} cannot be read",
                   path.string());
        damaged = true;
    } else if (std::string error; !slot.Read(*text, error)) {
        log::Error(
            "Failed to deserialize DB. Probably db XML contains type that cannot be cast to type "
            "in Model.\nCheck if you have changed your data type for your db schema. Error:\n{}",
            error);
        damaged = true;
    }
    if (damaged) {
        // The damaged file stays as it is until the next save replaces it.
        slot.Reset();
        RaiseDamagedAlert();
    }
    Cache(slot);
    if (LogEnabled) NoteAccess(started, slot.name, false);
}

bool ZuDatastore::Write(Slot& slot) {
    if (!initialised_) {
        log::Error(
            "[ZuDatastore] SaveModelToDisk() :: Unable to serialize model [ {} ], "
            "error=the datastore has no folder before Init",
            slot.name);
        return false;
    }
    const double started = LogEnabled ? NowMs() : 0;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    std::string error;
    if (ec) {
        error = "cannot create " + directory_.string() + ": " + ec.message();
    } else if (!WriteFileAtomically(PathOf(slot.name), slot.Xml(), &error)) {
        if (error.empty()) error = "the file could not be written";
    }
    if (!error.empty()) {
        log::Error("[ZuDatastore] SaveModelToDisk() :: Unable to serialize model [ {} ], error={}",
                   slot.name, error);
        return false;
    }
    ++writeToDiskCount_;
    if (LogEnabled) NoteAccess(started, slot.name, true);
    return true;
}

void ZuDatastore::SaveAllModelsToDisk() {
    // A save may not add models, but be safe against a slot list that changes underneath.
    std::vector<Slot*> cached;
    for (const auto& slot : slots_) {
        if (slot->cached) cached.push_back(slot.get());
    }
    for (Slot* slot : cached) Write(*slot);
}

void ZuDatastore::SaveGameDbToDisk() {
    if (isGoingToSaveGameDB_) return;
    isGoingToSaveGameDB_ = true;
    StartRoutine(&ZuDatastore::DelayToSaveGameDBToDisk);
}

Routine ZuDatastore::DelayToSaveGameDBToDisk() {
    co_await Seconds(ZuKey::SaveGameDBToDiskDelayBySecond);
    GameDb();
    SaveModelToDisk<wimbly::GameDb>();
    // Cleared whatever the write did, so that a failed write does not block every later save.
    isGoingToSaveGameDB_ = false;
}

void ZuDatastore::SaveGameDbToDiskImmediately() {
    isGoingToSaveGameDB_ = true;
    GameDb();
    SaveModelToDisk<wimbly::GameDb>();
    isGoingToSaveGameDB_ = false;
}

std::string ZuDatastore::_ReadAllModelsFromDiskAsXmlString() const {
    std::error_code ec;
    if (!initialised_ || !std::filesystem::is_directory(directory_, ec)) return {};
    std::string all;
    bool first = true;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        // Hidden files are the temporary files of writes that a kill interrupted.
        if (!entry.is_regular_file(ec) || entry.path().filename().string().starts_with("."))
            continue;
        auto text = ReadFile(entry.path());
        if (!text) continue;
        if (!first) all += "\n\n\n";
        all += *text;
        first = false;
    }
    return all;
}

void ZuDatastore::__DeleteAllModelsFromDisk() {
    std::error_code ec;
    if (initialised_ && std::filesystem::exists(directory_, ec)) {
        std::filesystem::remove_all(directory_, ec);
        if (ec)
            log::Error("[ZuDatastore] could not delete {}: {}", directory_.string(), ec.message());
    }
    for (const auto& slot : slots_) slot->Reset();
    if (App* app = App::CurrentOrNull()) {
        app->Preferences().DeleteAll();
        app->Preferences().Save();
    }
    onAllModelsDeletedDelegate.Raise();
}

void ZuDatastore::_PrintAllData() {
    log::Info("[ZuDatastore] All Data on disk:\n\n{}\n\n", _ReadAllModelsFromDiskAsXmlString());
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("Data printed on log. See log.");
}

void ZuDatastore::_DeleteAllData() {
    __DeleteAllModelsFromDisk();
    if (auto* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("[ZuDatastore] All data reset. Please restart app.");
}

void ZuDatastore::_RegisterBackdoor() {
    auto* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuDatastore ]");
    backdoor->AddButton("Enable/Disable Logs", [this] {
        LogEnabled = !LogEnabled;
        if (auto* stats = Singleton<ZuStats>::Instance()) stats->LogEnabled = !stats->LogEnabled;
        if (auto* panel = Singleton<ZuBackdoor>::Instance())
            panel->SetStatus(std::string("Datastore Log Enabled = ") +
                             (LogEnabled ? "True" : "False"));
    });
    backdoor->AddButton("Print all Db", [this] { _PrintAllData(); });
    backdoor->AddButton("Print Zu Stats", [] {
        if (auto* stats = Singleton<ZuStats>::Instance()) stats->PrintStats();
    });
    backdoor->AddSpacing();
    backdoor->AddButton("Reset all Data", [this] { _DeleteAllData(); });
}

void ZuDatastore::_OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) return;
    SaveAllModelsToDisk();
    if (!LogEnabled) return;
    if (writeToDiskCount_ > 50) {
        log::Info(
            "[ZuDatastore] Session WriteToDiskCount = [ {} ] times\n(If this number is too large, "
            "write to disk might be called too many times.)\n\nLongest disk Access: Time=[ "
            "{:.0f}ms "
            "], Model=[ {} ], Access=[ {} ]\n",
            writeToDiskCount_, maxDiskAccessTimeInMs_, maxDiskAccessModelName_,
            maxDiskAccessIsWrite_ ? "write" : "read");
    }
    writeToDiskCount_ = 0;
}

void ZuDatastore::RaiseDamagedAlert() {
    if (ZuTechUtil::IsShowDecryptErrorAlert) return;
    ZuTechUtil::IsShowDecryptErrorAlert = true;
    // Models are first read during start-up, before the native helper and the language are
    // there; the alert waits for them and goes out from the first frame that has both.
    alertPending_ = true;
}

bool ZuDatastore::DeliverDamagedAlert() {
    if (!alertPending_) return false;
    const Localization& texts = Localization::Current();
    auto title = texts.Get(kTitleTerm);
    auto message = texts.Get(kMessageTerm);
    auto ok = texts.Get(kOkTerm);
    if (!title || !message || !ok) return false;
    auto* helper = Singleton<ZuNativeHelper>::Instance();
    if (!helper) return false;
    alertPending_ = false;
    if (alertOverride)
        alertOverride(*title, *message, *ok);
    else
        helper->ShowAlert(*title, *message, *ok, {});
    return true;
}

void ZuDatastore::Update() {
    if (alertPending_) DeliverDamagedAlert();
}

void ZuDatastore::OnDestroy() {
    // The world ends with the program: whatever changed since the last pause is kept.
    if (initialised_) SaveAllModelsToDisk();
    Singleton<ZuDatastore>::OnDestroy();
}

}  // namespace wimbly
