#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "game/BaseScene.h"

namespace wimbly {

struct Camera;

// The registry of screens: loads each from its template on first use, shows, lays over and
// closes them. A closed screen is destroyed unless it is pinned.
class SceneMgr : public Component {
public:
    // The first registered screen of exactly class T, loaded when there is none; null when its
    // template is missing or wrong (which is logged).
    template <class T>
    T* GetScene() {
        return dynamic_cast<T*>(Get(typeid(T)));
    }
    template <class T>
    T* LoadScene() {
        return dynamic_cast<T*>(Load(typeid(T)));
    }
    // Hides and releases every other screen, then shows T with the camera.
    template <class T>
    T* GoToScene(Camera* camera) {
        CloseAllScene();
        return dynamic_cast<T*>(Show(typeid(T), camera));
    }
    // Shows T over the others.
    template <class T>
    T* PopUpScene(Camera* camera) {
        return dynamic_cast<T*>(Show(typeid(T), camera));
    }
    template <class T>
    void CloseScene() {
        Close(typeid(T));
    }
    // The same by class name, for code that does not see the screen's class.
    BaseScene* GetScene(const std::string& name) { return Get(name); }
    BaseScene* GoToScene(const std::string& name, Camera* camera) {
        CloseAllScene();
        return Show(name, camera);
    }
    BaseScene* PopUpScene(const std::string& name, Camera* camera) { return Show(name, camera); }
    void CloseScene(const std::string& name) { Close(name); }
    void CloseAllScene();
    // Removes every screen object.
    void Init();

    const std::vector<Ref<BaseScene>>& Scenes() const { return m_scenes; }

private:
    BaseScene* Get(std::type_index type) { return Get(ComponentTypes::NameOf(type)); }
    BaseScene* Load(std::type_index type) { return Load(ComponentTypes::NameOf(type)); }
    BaseScene* Show(std::type_index type, Camera* camera) {
        return Show(ComponentTypes::NameOf(type), camera);
    }
    void Close(std::type_index type) { Close(ComponentTypes::NameOf(type)); }
    BaseScene* Get(const std::string& name);
    BaseScene* Load(const std::string& name);
    BaseScene* Show(const std::string& name, Camera* camera);
    void Close(const std::string& name);
    void Release(BaseScene& scene);

    std::vector<Ref<BaseScene>> m_scenes;
};

}  // namespace wimbly
