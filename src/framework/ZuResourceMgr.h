#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Templates.h"
#include "framework/Singleton.h"

namespace wimbly {

class Picture;

// Loads the app's built-in resources by path: templates ("Prefabs/Scenes/HomeScene"), sounds
// ("click") and pictures ("ui/coin"), and keeps the pictures of picture sheets by name. A sheet
// is a folder of pictures: "stage/fruit" holds "stage/fruit/apple" and the rest.
class ZuResourceMgr : public Singleton<ZuResourceMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuResourceMgr";
    using Sprite = std::shared_ptr<const Picture>;

    // The parsed template, not copied; null when there is none.
    const Templates::Document* LoadPrefab(std::string_view path);
    // The sound's name when there is such a sound.
    std::optional<std::string> LoadAudioClip(std::string_view path);
    // A new copy of the template; null when there is none.
    Object* LoadPrefabAsGameObject(std::string_view path);
    Sprite LoadSprite(std::string_view path);
    // A new object named after the path, showing the picture at its natural size.
    Object* LoadSpriteObj(std::string_view path);

    // Caches every picture of the sheet by its name; the first of a name wins, across sheets
    // too, until the cache is cleared.
    void InitSpritesheet(std::string_view path);
    void ClearSpritesheetCache();
    Sprite LoadSpriteFromSpritesheet(std::string_view name);
    // A new object of that name showing the cached picture; no picture when it is not cached.
    Object* LoadSpriteObjFromSpritesheet(std::string_view name);

private:
    // Absent until the first sheet is read.
    std::optional<std::map<std::string, Sprite, std::less<>>> m_spritesCache;
};

}  // namespace wimbly
