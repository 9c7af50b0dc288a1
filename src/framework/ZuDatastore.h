#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "engine/Event.h"
#include "engine/data/Xml.h"
#include "framework/Singleton.h"
#include "game/GameDb.h"

namespace wimbly {

// Keeps every persisted model as one XML file, "Datastores/<kModelName>.xml" in the data folder.
// A model is read on first use and cached for the run; everyone who asks gets the same instance
// and changes it in place. Files are replaced atomically, so a kill or a full disk leaves the old
// file or the new one. A file that cannot be read (damaged, holding a number its field cannot
// hold, no regular file, or too large) gives a model of defaults and, once a run, the
// data-damaged alert; the file is kept beside as "<model>.xml.damaged" (the latest one) before
// anything replaces it. A folder that cannot keep anything is told once a run as well.
//
// References handed out stay valid for the whole run: deleting a model's data resets the cached
// object to its defaults in place instead of freeing it.
class ZuDatastore : public Singleton<ZuDatastore> {
public:
    static constexpr std::string_view kTypeName = "ZuDatastore";
    static constexpr std::string_view kFolderName = "Datastores";

    ZuDatastore() = default;

    bool LogEnabled = false;

    // Takes the folder from the device's data folder; reads nothing and creates nothing. Before
    // it no file is read or written: a model asked for then holds its defaults, is not cached,
    // and is filled from its file (in place) on the first use after Init.
    void Init();
    bool IsInitialised() const { return initialised_; }
    const std::filesystem::path& DsDirectory() const { return directory_; }
    std::filesystem::path PathOf(std::string_view modelName) const;

    wimbly::GameDb& GameDb() { return GetModel<wimbly::GameDb>(); }
    // One write ZuKey::SaveGameDBToDiskDelayBySecond (3 s) of game time after the first request;
    // requests meanwhile add nothing.
    void SaveGameDbToDisk();
    // Writes now. A deferred save already waiting still writes when its time comes.
    void SaveGameDbToDiskImmediately();
    bool IsGoingToSaveGameDB() const { return isGoingToSaveGameDB_; }

    template <data::Model T>
    T& GetModel();
    template <data::Model T>
    T& LoadModelFromDisk();
    // Writes T when it is cached; nothing otherwise.
    template <data::Model T>
    void SaveModelToDisk();
    // Every cached model, in the order they were cached.
    void SaveAllModelsToDisk();

    template <data::Model T>
    std::optional<std::string> __ReadModelFromDiskAsXmlString() const;
    // All files of the folder, joined by three line breaks; empty when there are none.
    std::string _ReadAllModelsFromDiskAsXmlString() const;
    // Deletes the folder and every preference, and resets every cached model to its defaults in
    // place; then tells onAllModelsDeletedDelegate, so that the record can be prepared again.
    void __DeleteAllModelsFromDisk();
    // Deletes T's file and resets a cached T to its defaults; T is read anew on its next use.
    template <data::Model T>
    void __DeleteModelFromDisk();

    template <data::Model T>
    void _PrintModelFromCache() const;
    void _PrintAllData();
    void _DeleteAllData();
    void _RegisterBackdoor();
    void _OnApplicationPause(bool pauseStatus);

    double maxDiskAccessTimeInMs() const { return maxDiskAccessTimeInMs_; }
    const std::string& maxDiskAccessModelName() const { return maxDiskAccessModelName_; }
    bool maxDiskAccessIsWrite() const { return maxDiskAccessIsWrite_; }
    int WriteToDiskCount() const { return writeToDiskCount_; }

    // Raised after __DeleteAllModelsFromDisk.
    Event<> onAllModelsDeletedDelegate;

    // Where the data-damaged alert goes instead of the native helper's alert (tests use it):
    // title, message, button.
    static inline std::function<void(const std::string&, const std::string&, const std::string&)>
        alertOverride;
    // The alert waits for the native helper and the texts; true while it waits.
    bool IsDamagedAlertPending() const { return alertPending_; }
    // The progress-cannot-be-saved alert, raised when the folder looks unusable at Init or a
    // save fails; it also waits until no other alert is up. True while it waits.
    bool IsSaveFailedAlertPending() const { return saveFailedPending_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void* Get() = 0;
        virtual std::string Xml() const = 0;
        // False, with the reason, when the text does not give a model; the model is then left
        // as it was.
        virtual bool Read(std::string_view text, std::string& error) = 0;
        virtual void Reset() = 0;
        std::string name;
        bool cached = false;
        // The file was damaged and could not be kept aside yet.
        bool keepPending = false;
    };
    template <class T>
    struct TypedSlot final : Slot {
        T model;
        void* Get() override { return &model; }
        std::string Xml() const override { return data::ToXml(model, name); }
        bool Read(std::string_view text, std::string& error) override {
            T read;
            if (!data::FromXml(text, name, read, &error, data::Numbers::Strict)) return false;
            if constexpr (requires { read.OnLoaded(); }) read.OnLoaded();
            model = std::move(read);
            return true;
        }
        void Reset() override { model = T(); }
    };

    template <class T>
    static std::string NameOf() {
        return std::string(T::kModelName);
    }
    Slot* FindSlot(std::string_view name) const;
    // Puts a slot at the end of the cache order.
    void Cache(Slot& slot);
    void Load(Slot& slot);
    bool Write(Slot& slot);
    void NoteAccess(double startedMs, const std::string& name, bool isWrite);
    static double NowMs();
    void RaiseDamagedAlert();
    bool DeliverDamagedAlert();
    void RaiseSaveFailedAlert();
    bool DeliverSaveFailedAlert();
    Routine DelayToSaveGameDBToDisk();

    std::vector<std::unique_ptr<Slot>> slots_;  // cache order
    std::filesystem::path directory_;
    bool initialised_ = false;
    bool isGoingToSaveGameDB_ = false;
    bool alertPending_ = false;
    bool saveFailedPending_ = false, saveFailedRaised_ = false;
    bool maxDiskAccessIsWrite_ = true;
    double maxDiskAccessTimeInMs_ = 0;
    std::string maxDiskAccessModelName_;
    int writeToDiskCount_ = 0;
};

template <data::Model T>
T& ZuDatastore::GetModel() {
    Slot* slot = FindSlot(NameOf<T>());
    if (slot && slot->cached) return *static_cast<T*>(slot->Get());
    return LoadModelFromDisk<T>();
}

template <data::Model T>
T& ZuDatastore::LoadModelFromDisk() {
    const std::string name = NameOf<T>();
    Slot* slot = FindSlot(name);
    if (!slot) {
        auto made = std::make_unique<TypedSlot<T>>();
        made->name = name;
        slot = made.get();
        slots_.push_back(std::move(made));
    }
    Load(*slot);
    return *static_cast<T*>(slot->Get());
}

template <data::Model T>
void ZuDatastore::SaveModelToDisk() {
    Slot* slot = FindSlot(NameOf<T>());
    if (slot && slot->cached) Write(*slot);
}

template <data::Model T>
std::optional<std::string> ZuDatastore::__ReadModelFromDiskAsXmlString() const {
    std::error_code ec;
    const auto path = PathOf(NameOf<T>());
    if (!initialised_ || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return ReadFile(path);
}

template <data::Model T>
void ZuDatastore::__DeleteModelFromDisk() {
    std::error_code ec;
    const auto path = PathOf(NameOf<T>());
    if (initialised_ && std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
    if (ec) log::Error("[ZuDatastore] could not delete {}: {}", path.string(), ec.message());
    if (Slot* slot = FindSlot(NameOf<T>())) {
        slot->Reset();
        slot->cached = false;
    }
}

template <data::Model T>
void ZuDatastore::_PrintModelFromCache() const {
    Slot* slot = FindSlot(NameOf<T>());
    if (slot && slot->cached) log::Info("{}", slot->Xml());
}

}  // namespace wimbly
