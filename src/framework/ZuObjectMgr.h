#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "framework/Singleton.h"

namespace wimbly {

// Pools of copies of a template, made in advance, inactive, and handed out in turn whether or not
// an earlier copy is still in use. Templates come from "Prefabs/" + folder + name.
class ZuObjectMgr : public Singleton<ZuObjectMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuObjectMgr";

    std::map<std::string, std::vector<Ref<Object>>> objectContainer;
    std::map<std::string, int32_t> objectCountContainer;

    std::vector<Ref<Object>>& CreateContainer(const std::string& name);
    void AddNewObject(const std::string& name, const std::string& folder, uint32_t capacity,
                      std::string_view parentName, Object* parentObject);
    void AddNewObject(const std::string& name, uint32_t capacity, Object* parentObject) {
        AddNewObject(name, "", capacity, "", parentObject);
    }
    void AddNewObject(const std::string& name, uint32_t capacity, std::string_view parentName) {
        AddNewObject(name, "", capacity, parentName, nullptr);
    }
    // The pool named after the object, filled from "Prefabs/" + its name.
    void AddNewObject(const Object& templateObject, uint32_t capacity, std::string_view parentName);

    // The next copy at this local position, at rest and active. Null, with a warning, when the
    // pool is missing or empty or its copy has been destroyed.
    Object* Spawn3D(const std::string& name, Vec3 position);
    Object* Spawn2D(const std::string& name, Vec2 position) {
        return Spawn3D(name, Vec3(position, 0));
    }
    // The next copy under a new parent; with enable also at local zero and active.
    Object* ChangeParent(const std::string& name, Object* parent, bool enable);
    Object* ChangeParent(const std::string& name, std::string_view parentName, bool enable);

    void DestroyAll();
    // Every copy inactive; the pools and where they hand out next stay.
    void ResetAll();

private:
    void Fill(const std::string& name, const std::string& path, uint32_t capacity, Object* parent,
              bool logEachCopy, std::string_view missingMessage);
    Object* Next(const std::string& name);
};

}  // namespace wimbly
