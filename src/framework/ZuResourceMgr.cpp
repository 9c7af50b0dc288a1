/*
 * Turns resource paths into templates, sound names, pictures and new objects, and fills a cache of
 * sheet pictures keyed by bare name. Template calls check that the path exists first, so a missing
 * one gives null without an error in the log. Sheet pictures are found only after InitSpritesheet
 * has run for their folder, since the lookup by name loads nothing itself.
 */
#include "framework/ZuResourceMgr.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/ui/Graphic.h"
#include "platform/Platform.h"

namespace wimbly {

namespace {

Platform& PlatformOf(const Component& component) {
    return component.GetWorld().GetPlatform();
}

}  // namespace

const Templates::Document* ZuResourceMgr::LoadPrefab(std::string_view path) {
    Templates* templates = Templates::CurrentOrNull();
    if (!templates || !templates->Exists(path)) return nullptr;
    std::string error;
    // The path exists by now, so a null here means the template could not be loaded, and that is
    // logged.
    const Templates::Document* document = templates->Load(path, &error);
    if (!document) log::Error("[ZuResourceMgr] :: {}", error);
    return document;
}

std::optional<std::string> ZuResourceMgr::LoadAudioClip(std::string_view path) {
    if (path.empty() || !PlatformOf(*this).audio.Exists(path)) return std::nullopt;
    return std::string(path);
}

Object* ZuResourceMgr::LoadPrefabAsGameObject(std::string_view path) {
    Templates* templates = Templates::CurrentOrNull();
    if (!templates || !templates->Exists(path)) return nullptr;
    return templates->Instantiate(path);
}

ZuResourceMgr::Sprite ZuResourceMgr::LoadSprite(std::string_view path) {
    if (path.empty()) return nullptr;
    return PlatformOf(*this).display.LoadPicture(path);
}

Object* ZuResourceMgr::LoadSpriteObj(std::string_view path) {
    Object& object = GetWorld().Create(std::string(path));
    Image& image = object.Add<Image>();
    image.SetPicture(std::string(path));
    // The object is returned even when the picture is missing; it then keeps the size it was
    // created with.
    if (image.HasPicture()) image.SetNativeSize();
    return &object;
}

void ZuResourceMgr::InitSpritesheet(std::string_view path) {
    if (!m_spritesCache) m_spritesCache.emplace();
    const std::filesystem::path folder =
        PlatformOf(*this).device.AssetFolder() / "pictures" / std::string(path);
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and ends in the warning below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file(error) && (extension == ".svg" || extension == ".png"))
            names.push_back(entry.path().stem().string());
    }
    // The folder's order is the file system's; a sorted one is the same everywhere.
    std::sort(names.begin(), names.end());
    // apple.svg and apple.png both give "apple". unique drops only neighbouring repeats, so it
    // relies on the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names.empty()) log::Warning("[ZuResourceMgr] :: no pictures in the sheet {}", path);
    for (const std::string& name : names) {
        // Checked before loading, so a name already taken by another sheet costs no second load.
        if (m_spritesCache->count(name)) continue;
        // A picture that fails to load is not cached, so a later call for the sheet tries it
        // again.
        if (Sprite sprite = LoadSprite(std::string(path) + "/" + name))
            m_spritesCache->emplace(name, std::move(sprite));
    }
}

void ZuResourceMgr::ClearSpritesheetCache() {
    // The cache is emptied but stays present; pictures still held through a Sprite elsewhere live
    // on.
    if (m_spritesCache) m_spritesCache->clear();
}

ZuResourceMgr::Sprite ZuResourceMgr::LoadSpriteFromSpritesheet(std::string_view name) {
    if (!m_spritesCache) return nullptr;
    auto it = m_spritesCache->find(name);
    return it == m_spritesCache->end() ? nullptr : it->second;
}

Object* ZuResourceMgr::LoadSpriteObjFromSpritesheet(std::string_view name) {
    Object& object = GetWorld().Create(std::string(name));
    Image& image = object.Add<Image>();
    if (Sprite sprite = LoadSpriteFromSpritesheet(name)) {
        image.SetPicture(std::move(sprite));
        image.SetNativeSize();
    }
    return &object;
}

}  // namespace wimbly
