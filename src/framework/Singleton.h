#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

// The framework's persistent root object, under which the services live.
inline constexpr std::string_view kFrameworkRootName = "ReZuzivarirozi";

// The one component of type T: found in the scene, or made on an object "~T" under
// "ReZuzivarirozi/Singletons". Once it has been destroyed (the application is quitting) there is
// none. T names itself with `static constexpr std::string_view kTypeName`.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        World* world = World::CurrentOrNull();
        if (!world) return nullptr;
        State& state = StateOf();
        if (state.world != world->Id()) state = State{world->Id()};
        if (state.quitting) return nullptr;
        std::lock_guard guard(state.lock);
        if (T* found = state.instance.Get()) return found;
        std::vector<T*> found;
        world->Root().GetAllInChildren(found);
        if (found.size() > 1)
            log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopenning the scene might fix it.");
        if (!found.empty()) {
            state.instance = found.front();
            return found.front();
        }
        Object* root = world->Root().Find(kFrameworkRootName);
        if (!root || !root->ActiveInHierarchy())
            root = &world->Create(std::string(kFrameworkRootName));
        Object* holder = root->Find("Singletons");
        if (!holder || !holder->ActiveInHierarchy()) holder = &world->Create("Singletons", root);
        Object& object = world->Create("~" + std::string(T::kTypeName), holder);
        T& created = object.Add<T>();
        state.instance = &created;
        return &created;
    }

    void OnDestroy() override {
        State& state = StateOf();
        if (state.instance.Get() == this || !state.instance) state.quitting = true;
    }

private:
    struct State {
        uint64_t world = 0;
        Ref<T> instance;
        bool quitting = false;
        std::mutex lock;
        State() = default;
        explicit State(uint64_t id) : world(id) {}
        State& operator=(State&& other) noexcept {
            world = other.world;
            instance = other.instance;
            quitting = other.quitting;
            return *this;
        }
    };
    static State& StateOf() {
        static State state;
        return state;
    }
};

}  // namespace wimbly
