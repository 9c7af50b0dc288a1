#include "game/SceneMgr.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace wimbly {

namespace {

// Exactly the class of that name: a subclass registers a name of its own.
BaseScene* OfName(const std::vector<Ref<BaseScene>>& scenes, const std::string& name) {
    for (const auto& scene : scenes) {
        if (scene && ComponentTypes::NameOf(typeid(*scene.Get())) == name) return scene.Get();
    }
    return nullptr;
}

// The object that a screen's template made: the child of the registry above the screen.
Object* TemplateRoot(BaseScene& scene, Object& registry) {
    Object* object = &scene.GetObject();
    while (object->Parent() && object->Parent() != &registry) object = object->Parent();
    return object;
}

Canvas* CanvasOf(BaseScene& scene) {
    return scene.m_canvas ? scene.m_canvas->GetInChildren<Canvas>(true) : nullptr;
}

// The first T on an object that the template left active, whatever its parents are now.
template <class T>
T* ActiveInTemplate(Object& object) {
    if (!object.ActiveSelf()) return nullptr;
    if (T* found = object.Get<T>()) return found;
    for (const auto& child : object.Children()) {
        if (child->IsDestroying()) continue;
        if (T* found = ActiveInTemplate<T>(*child)) return found;
    }
    return nullptr;
}

}  // namespace

BaseScene* SceneMgr::Get(const std::string& name) {
    std::erase_if(m_scenes, [](const Ref<BaseScene>& scene) { return !scene; });
    if (name.empty()) return nullptr;
    if (BaseScene* scene = OfName(m_scenes, name)) return scene;
    return Load(name);
}

BaseScene* SceneMgr::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = "Prefabs/Scenes/" + name;
    log::Info("{}", path);
    auto* templates = Templates::CurrentOrNull();
    Object* root = templates ? templates->Instantiate(path, &GetObject()) : nullptr;
    if (!root) return nullptr;
    root->SetName(name);
    // The template's own first canvas draws with the main camera until a verb says otherwise.
    std::vector<Canvas*> canvases;
    root->GetAllInChildren(canvases, true);
    if (!canvases.empty()) canvases.front()->SetCamera(&GetWorld().MainCamera());
    // Active objects only, as the template has them; while the registry itself is still waking
    // (the game scene starts the game from its first wake), the whole instance reads inactive.
    BaseScene* scene = root->ActiveInHierarchy() ? root->GetInChildren<BaseScene>()
                                                 : ActiveInTemplate<BaseScene>(*root);
    if (!scene) {
        log::Error("{} holds no screen", path);
        GetWorld().Destroy(*root);
        return nullptr;
    }
    if (scene->m_canvas) scene->m_canvas->SetActive(false);
    m_scenes.emplace_back(scene);
    return scene;
}

BaseScene* SceneMgr::Show(const std::string& name, Camera* camera) {
    BaseScene* scene = Get(name);
    if (!scene) return nullptr;
    scene->SetViewActive(true);
    if (Canvas* canvas = CanvasOf(*scene)) canvas->SetCamera(camera);
    return scene;
}

void SceneMgr::Close(const std::string& name) {
    BaseScene* scene = Get(name);
    if (!scene) return;
    scene->SetViewActive(false);
    if (!scene->IsKeepInscene()) Release(*scene);
}

void SceneMgr::CloseAllScene() {
    const auto scenes = m_scenes;
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        BaseScene* scene = it->Get();
        if (!scene) continue;
        scene->SetViewActive(false);
        if (!scene->IsKeepInscene()) Release(*scene);
    }
}

void SceneMgr::Release(BaseScene& scene) {
    std::erase_if(m_scenes, [&](const Ref<BaseScene>& held) { return held.Get() == &scene; });
    GetWorld().Destroy(*TemplateRoot(scene, GetObject()));
}

void SceneMgr::Init() {
    for (size_t i = 0; i < GetObject().ChildCount(); ++i) GetWorld().Destroy(*GetObject().Child(i));
    m_scenes.clear();
}

WIMBLY_COMPONENT(SceneMgr);

}  // namespace wimbly
