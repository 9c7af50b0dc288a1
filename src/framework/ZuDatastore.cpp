#include "framework/ZuDatastore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/App.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/widgets/Overlays.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

constexpr std::string_view kTitleTerm = "Alert_DataCorruptedTitleText";
constexpr std::string_view kMessageTerm = "Alert_DataCorruptedMessageText";
constexpr std::string_view kSaveFailedTitleTerm = "Alert_SaveFailedTitleText";
constexpr std::string_view kSaveFailedMessageTerm = "Alert_SaveFailedMessageText";
constexpr std::string_view kOkTerm = "Alert_OkButtonText";

// Less room than this is a full disk: a record is some tens of KiB.
constexpr uint64_t kLeastFreeBytes = 256 << 10;

// Why the datastore's folder cannot keep anything, or nothing when it looks usable: a file where
// it or its data folder should be, a folder the game may not read or write, or a full disk. A
// folder still to be made counts by the nearest one that is there.
std::optional<std::string> UnusableBecause(const std::filesystem::path& folder) {
    std::filesystem::path at = folder;
    struct stat info {};
    while (::stat(at.c_str(), &info) != 0) {
        if (errno != ENOENT || at == "." || at.parent_path() == at)
            return fmt::format("{}: {}", at.string(), std::strerror(errno));
        // A relative folder still to be made is made in the working folder.
        at = at.has_parent_path() ? at.parent_path() : std::filesystem::path(".");
    }
    if (!S_ISDIR(info.st_mode)) return at.string() + " is not a folder";
    if (::faccessat(AT_FDCWD, at.c_str(), R_OK | W_OK | X_OK, AT_EACCESS) != 0)
        return fmt::format("{}: {}", at.string(), std::strerror(errno));
    struct statvfs disk {};
    if (::statvfs(at.c_str(), &disk) == 0 &&
        static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < kLeastFreeBytes)
        return at.string() + " is on a full disk";
    return std::nullopt;
}

}  // namespace

void ZuDatastore::Init() {
    directory_ = GetWorld().GetPlatform().device.DataFolder() / kFolderName;
    initialised_ = true;
    // Told at the start rather than at the first save that fails, which may be the one at quit.
    if (auto why = UnusableBecause(directory_)) {
        log::Error("[ZuDatastore] progress cannot be saved: {}", *why);
        RaiseSaveFailedAlert();
    }
    if (App* app = App::CurrentOrNull(); app && app->Preferences().WasDamaged())
        RaiseDamagedAlert();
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
    if (IsMissing(path)) {
        // Reaches its file with the next save.
        slot.Reset();
    } else {
        std::string why, error;
        const auto text = ReadFile(path, &why);
        bool damaged = false;
        if (!text) {
            log::Error("Failed to deserialize DB. Cannot decrypt. Error:\n{} cannot be read: {}",
                       path.string(), why);
            damaged = true;
        } else if (!slot.Read(*text, error)) {
            log::Error(
                "Failed to deserialize DB. Probably db XML contains type that cannot be cast to "
                "type in Model.\nCheck if you have changed your data type for your db schema. "
                "Error:\n{}",
                error);
            damaged = true;
        }
        if (damaged) {
            // The player starts afresh, and the old file is kept beside the new one: a copy of
            // what was read, or the file itself moved aside when it could not be read at all.
            slot.Reset();
            if (std::string failure; !KeepDamagedCopy(path, text ? &*text : nullptr, &failure)) {
                log::Error("[ZuDatastore] the damaged {} is not kept yet: {}", slot.name, failure);
                slot.keepPending = true;
            }
            RaiseDamagedAlert();
        }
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
    const auto path = PathOf(slot.name);
    if (ec) {
        error = "cannot create " + directory_.string() + ": " + ec.message();
    } else if (slot.keepPending && !IsMissing(path) && !KeepDamagedCopy(path, nullptr, &error)) {
        // A damaged file that could not be kept when it was read is moved aside first; nothing
        // is written over it before that succeeds.
        error = "the damaged file stays as it is: " + error;
    } else {
        slot.keepPending = false;
        if (!WriteFileAtomically(path, slot.Xml(), &error) && error.empty())
            error = "the file could not be written";
    }
    if (!error.empty()) {
        log::Error("[ZuDatastore] SaveModelToDisk() :: Unable to serialize model [ {} ], error={}",
                   slot.name, error);
        RaiseSaveFailedAlert();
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

void ZuDatastore::RaiseSaveFailedAlert() {
    // Once a run: the player knows after the first time, and every later save would fail too.
    if (saveFailedRaised_) return;
    saveFailedRaised_ = true;
    saveFailedPending_ = true;
}

bool ZuDatastore::DeliverSaveFailedAlert() {
    const Localization& texts = Localization::Current();
    auto title = texts.Get(kSaveFailedTitleTerm);
    auto message = texts.Get(kSaveFailedMessageTerm);
    auto ok = texts.Get(kOkTerm);
    auto* helper = Singleton<ZuNativeHelper>::Instance();
    if (!title || !message || !ok || !helper) return false;
    if (!alertOverride) {
        // Alerts replace one another: this one waits until no other is up or on its way, so
        // that neither goes unread.
        const Overlays* overlays = Overlays::CurrentOrNull();
        if (!helper->IsInitialized() || helper->HasHeldAlerts() ||
            (overlays && overlays->IsShowingAlert()))
            return false;
    }
    saveFailedPending_ = false;
    if (alertOverride)
        alertOverride(*title, *message, *ok);
    else
        helper->ShowAlert(*title, *message, *ok, {});
    return true;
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
    if (alertPending_)
        DeliverDamagedAlert();
    else if (saveFailedPending_)
        DeliverSaveFailedAlert();
}

void ZuDatastore::OnDestroy() {
    // The world ends with the program: whatever changed since the last pause is kept.
    if (initialised_) SaveAllModelsToDisk();
    Singleton<ZuDatastore>::OnDestroy();
}

}  // namespace wimbly
