#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Object.h"

namespace wimbly {

class Component;
class Object;
class World;

// The component classes that templates can name, by class name.
class ComponentTypes {
public:
    using Factory = std::function<Component&(Object&)>;

    template <class T>
    static bool Add(std::string name) {
        Register(std::move(name), typeid(T),
                 [](Object& object) -> Component& { return object.template Add<T>(); });
        return true;
    }
    static void Register(std::string name, std::type_index type, Factory factory);
    static const Factory* Find(std::string_view name);
    // The registered name of a class, or empty.
    static std::string NameOf(std::type_index type);
    static std::vector<std::string> Names();
};

// Makes a component class available to templates under its own name. Put it in the class's
// source file, at namespace scope.
#define WIMBLY_COMPONENT(Type) \
    [[maybe_unused]] static const bool Type##Registered = ::wimbly::ComponentTypes::Add<Type>(#Type)

// Builds objects from the XML templates of the assets. "Prefabs/Stages/Stage017" is the file
// assets/Prefabs/Stages/Stage017.xml. A template holds layout, pictures, texts and wiring; every
// unknown attribute, unbound field, missing handler, picture or text term is an error naming the
// file and line, and then nothing is made.
class Templates {
public:
    Templates(World& world, std::filesystem::path assetFolder);
    ~Templates();

    static Templates* CurrentOrNull();

    // The new object, inactive parts as the template says, under `parent` (the root when null);
    // null, with the reason in `error`, when the template is missing or wrong.
    Object* Instantiate(std::string_view path, Object* parent = nullptr,
                        std::string* error = nullptr);
    bool Exists(std::string_view path) const;
    // The template paths in a folder, such as "Prefabs/Stages".
    std::vector<std::string> List(std::string_view folder) const;
    const std::filesystem::path& AssetFolder() const { return assets_; }
    // Forgets the parsed files, so that a changed file is read again.
    void Clear();

    struct Document;
    // The parsed file, kept for further instances.
    const Document* Load(std::string_view path, std::string* error);

private:
    World& world_;
    std::filesystem::path assets_;
    std::map<std::string, std::unique_ptr<Document>, std::less<>> documents_;
    std::unique_ptr<Document> styles_;
    bool stylesLoaded_ = false;
};

}  // namespace wimbly
