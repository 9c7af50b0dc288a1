/*
 * Fills named pools with inactive copies of templates and hands them out in rotation by a counter
 * per name. Both full AddNewObject forms create the pool and pass it to Fill, while Spawn3D and
 * ChangeParent draw through Next and so share one turn per name. Nothing records that a copy is in
 * use, so a pool needs as many copies as are wanted at one time. A pool entry may outlive its
 * object, so each is checked for null before use.
 */
#include "framework/ZuObjectMgr.h"

#include "engine/Templates.h"
#include "engine/physics/Body.h"

namespace wimbly {

std::vector<Ref<Object>>& ZuObjectMgr::CreateContainer(const std::string& name) {
    // Leaves an existing counter alone, so adding to a pool already in use does not restart its
    // turn.
    objectCountContainer.try_emplace(name, 0);
    return objectContainer[name];
}

void ZuObjectMgr::AddNewObject(const std::string& name, const std::string& folder,
                               uint32_t capacity, std::string_view parentName,
                               Object* parentObject) {
    Object* parent = parentObject;
    if (!parent && !parentName.empty()) parent = GetWorld().Find(parentName);
    CreateContainer(name);
    Fill(name, "Prefabs/" + folder + name, capacity, parent, true,
         " ObjectMgr : Error Instantiating Prefab, please put your prefab to Resources/Prefabs "
         "folder, Name : ");
}

void ZuObjectMgr::AddNewObject(const Object& templateObject, uint32_t capacity,
                               std::string_view parentName) {
    // The object lends only its name; the copies come from the template stored under it, not from
    // the object's present state.
    const std::string name = templateObject.Name();
    Object* parent = parentName.empty() ? nullptr : GetWorld().Find(parentName);
    CreateContainer(name);
    Fill(name, "Prefabs/" + name, capacity, parent, false,
         " ObjectMgr : Error Instantiating Prefab, pls fix your prefab object > Name : ");
}

void ZuObjectMgr::Fill(const std::string& name, const std::string& path, uint32_t capacity,
                       Object* parent, bool logEachCopy, std::string_view missingMessage) {
    Templates* templates = Templates::CurrentOrNull();
    if (!templates || !templates->Exists(path)) {
        log::Error("{}{}", missingMessage, name);
        return;
    }
    // Copies are appended: adding 3 and later 3 more gives a pool of 6, with the number suffixes 0
    // to 2 occurring twice.
    std::vector<Ref<Object>>& pool = objectContainer[name];
    for (uint32_t i = 0; i < capacity; ++i) {
        Object* copy = templates->Instantiate(path);
        if (!copy) {
            log::Error("{}{}", missingMessage, name);
            // Copies made before the failure stay in the pool and can be handed out.
            return;
        }
        copy->SetActive(false);
        copy->SetName(copy->Name() + std::to_string(i));
        if (logEachCopy) log::Info("Create Prefab : {}", copy->Name());
        if (parent) copy->SetParent(parent);
        // Set after the parent, so that the copy ends at the world's origin wherever the parent
        // is.
        copy->SetWorldPosition(Vec3(0));
        pool.emplace_back(copy);
    }
}

Object* ZuObjectMgr::Next(const std::string& name) {
    auto pool = objectContainer.find(name);
    if (pool == objectContainer.end() || pool->second.empty()) {
        log::Warning("Prefab Missing , Please add object to list via AddObject, Name : {}", name);
        return nullptr;
    }
    int32_t& next = objectCountContainer[name];
    // Wraps to the first copy: with 3 copies the counter runs 0, 1, 2, and the 3 it then holds
    // becomes 0 here.
    if (next < 0 || size_t(next) >= pool->second.size()) next = 0;
    Object* copy = pool->second[size_t(next)].Get();
    // Moves on before the null check, so a destroyed copy costs one turn and does not block those
    // after it.
    ++next;
    if (!copy) log::Warning("[ZuObjectMgr] :: a copy of {} has been destroyed", name);
    return copy;
}

Object* ZuObjectMgr::Spawn3D(const std::string& name, Vec3 position) {
    Object* copy = Next(name);
    if (!copy) return nullptr;
    // A copy handed out again must not fly off with the speed it had when last used.
    if (Body* body = copy->Get<Body>()) body->SetVelocity(Vec2(0));
    copy->SetLocalPosition(position);
    copy->SetActive(true);
    return copy;
}

Object* ZuObjectMgr::ChangeParent(const std::string& name, Object* parent, bool enable) {
    Object* copy = Next(name);
    if (!copy) return nullptr;
    // A null parent leaves the copy under the parent it has; the copy is still handed out and its
    // turn used.
    if (parent) copy->SetParent(parent);
    if (enable) {
        copy->SetLocalPosition(Vec3(0));
        copy->SetActive(true);
    }
    return copy;
}

Object* ZuObjectMgr::ChangeParent(const std::string& name, std::string_view parentName,
                                  bool enable) {
    return ChangeParent(name, GetWorld().Find(parentName), enable);
}

void ZuObjectMgr::DestroyAll() {
    for (auto& [name, pool] : objectContainer) {
        for (Ref<Object>& copy : pool) {
            if (Object* object = copy.Get()) GetWorld().Destroy(*object);
        }
    }
    // The pools go together with their counters, so a name has to be added again before it can be
    // spawned.
    objectContainer = {};
    objectCountContainer = {};
}

void ZuObjectMgr::ResetAll() {
    for (auto& [name, pool] : objectContainer) {
        for (Ref<Object>& copy : pool) {
            if (Object* object = copy.Get()) object->SetActive(false);
        }
    }
}

}  // namespace wimbly
