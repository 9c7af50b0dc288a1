/*
 * Turns XML templates into trees of objects. Load parses a file and caches it; Instantiate hands
 * the document to a Builder, which walks the elements, creates objects, applies their attributes
 * and makes components, and queues the bindings and events. Once the tree stands, Wire binds the
 * components through an ElementBinder and then connects the events, as both may refer to objects
 * or handlers that come later in the file. Mistakes in a template are gathered in a list, and one
 * of them is enough to discard the instance. Activating the root is the last step.
 */
#include "engine/Templates.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/widgets/Widgets.h"

namespace wimbly {

namespace {

// The first Templates made holds this until it is destroyed, and others made meanwhile leave it
// alone. When that one goes, this turns null even if another is still alive.
Templates* current = nullptr;

// Component factories by element name, and the names by C++ type for the way back. `std::less<>`
// lets the factories be searched with a string_view without building a string.
struct Registry {
    std::map<std::string, ComponentTypes::Factory, std::less<>> factories;
    std::map<std::type_index, std::string> names;
};
// Made on first use, so that a type can be registered from a static initialiser in another source
// file, whatever the order of initialisation.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// Registering a name or a type again replaces the earlier entry. The name is copied into `names`
// before it is moved into `factories`; the other way round, `names` would store a moved-from
// string.
void ComponentTypes::Register(std::string name, std::type_index type, Factory factory) {
    auto& registry = GetRegistry();
    registry.names.insert_or_assign(type, name);
    registry.factories.insert_or_assign(std::move(name), std::move(factory));
}

// The pointer stays good while other types are registered, because a std::map does not move its
// entries; registering the same name again changes the factory it points to.
const ComponentTypes::Factory* ComponentTypes::Find(std::string_view name) {
    auto& factories = GetRegistry().factories;
    auto it = factories.find(name);
    return it == factories.end() ? nullptr : &it->second;
}

// An unregistered type gives an empty string.
std::string ComponentTypes::NameOf(std::type_index type) {
    auto& names = GetRegistry().names;
    auto it = names.find(type);
    return it == names.end() ? std::string() : it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : GetRegistry().factories) names.push_back(name);
    return names;
}

// A parsed file together with its text. The text is kept so that a node's byte offset can be
// turned into a line number for messages; load_buffer parses a copy of its own, which leaves
// `source` as it was read.
struct Templates::Document {
    std::string file;  // for messages: "Prefabs/Stages/Stage017.xml"
    std::string source;
    pugi::xml_document xml;

    int Line(const pugi::xml_node& node) const {
        const auto offset = std::min<size_t>(node.offset_debug(), source.size());
        return 1 + int(std::count(source.begin(), source.begin() + offset, '\n'));
    }
    std::string Where(const pugi::xml_node& node) const {
        return file + ":" + std::to_string(Line(node));
    }
};

namespace {

// ---- Reading attribute text ----

std::vector<float> Numbers(std::string_view text) {
    // Spaces and commas both separate, in any mix: "10, 20" and "10 20" give the same two numbers.
    // Blank text and bad text both give an empty list, so callers need only check the count.
    std::vector<float> numbers;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        float value = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // A number with a tail fails too: "12px" yields 12, then the next turn stops at the p and
        // the whole list is dropped.
        if (error != std::errc()) return {};
        numbers.push_back(value);
        i = end - text.data();
    }
    return numbers;
}

// One number fills both parts, so "40" reads as (40, 40).
std::optional<Vec2> ReadVec2(std::string_view text) {
    const auto n = Numbers(text);
    if (n.size() == 1) return Vec2(n[0]);
    if (n.size() == 2) return Vec2(n[0], n[1]);
    return std::nullopt;
}

std::optional<float> ReadFloat(std::string_view text) {
    const auto n = Numbers(text);
    if (n.size() == 1) return n[0];
    return std::nullopt;
}

std::optional<bool> ReadBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Splits on white space only, so "a,b" is one word here, though Numbers would take the comma as a
// separator.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace

// The setters made by ParseInto hold a reference to the field, so they must not outlive it. On
// text that cannot be read they return false and leave the field as it was; the message is up to
// the caller.
Binder::Setter Binder::ParseInto(bool& field) {
    return [&field](std::string_view text) {
        auto value = ReadBool(text);
        if (value) field = *value;
        return value.has_value();
    };
}
Binder::Setter Binder::ParseInto(int& field) {
    return [&field](std::string_view text) {
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the second test is what
        // refuses "3.5", which would otherwise pass as 3. A leading space or plus sign is refused
        // as well.
        if (error != std::errc() || end != text.data() + text.size()) return false;
        field = value;
        return true;
    };
}
Binder::Setter Binder::ParseInto(float& field) {
    return [&field](std::string_view text) {
        auto value = ReadFloat(text);
        if (value) field = *value;
        return value.has_value();
    };
}
Binder::Setter Binder::ParseInto(std::string& field) {
    return [&field](std::string_view text) {
        field = std::string(text);
        return true;
    };
}
Binder::Setter Binder::ParseInto(Vec2& field) {
    return [&field](std::string_view text) {
        auto value = ReadVec2(text);
        if (value) field = *value;
        return value.has_value();
    };
}
Binder::Setter Binder::ParseInto(Vec3& field) {
    return [&field](std::string_view text) {
        // One number sets all three parts. Two set z to 0 rather than keeping the field's old z.
        const auto n = Numbers(text);
        if (n.size() == 1)
            field = Vec3(n[0]);
        else if (n.size() == 2)
            field = Vec3(n[0], n[1], 0);
        else if (n.size() == 3)
            field = Vec3(n[0], n[1], n[2]);
        else
            return false;
        return true;
    };
}
Binder::Setter Binder::ParseInto(Color& field) {
    return [&field](std::string_view text) {
        auto value = Color::Parse(text);
        if (value) field = *value;
        return value.has_value();
    };
}
Binder::Setter Binder::ParseInto(std::vector<int>& field) {
    return [&field](std::string_view text) {
        // Filled aside and copied at the end, so that a bad third word does not leave the field
        // with just the first two.
        std::vector<int> values;
        for (const auto& word : Words(text)) {
            int value = 0;
            if (!ParseInto(value)(word)) return false;
            values.push_back(value);
        }
        field = values;
        return true;
    };
}
Binder::Setter Binder::ParseInto(std::vector<std::string>& field) {
    return [&field](std::string_view text) {
        field = Words(text);
        return true;
    };
}

namespace {

using Document = Templates::Document;

// The objects of one file of an instance, by id; an included file has a scope of its own that
// sees the ids of the files around it.
struct Scope {
    const Document* document;
    Scope* outer = nullptr;
    std::unordered_map<std::string, Object*> ids;

    // Searches outwards only. An id in an included file hides the same id further out, and the
    // outer file does not see the ids declared inside the include, apart from the one given on the
    // Include element itself.
    Object* Find(const std::string& id) const {
        for (const Scope* scope = this; scope; scope = scope->outer) {
            auto it = scope->ids.find(id);
            if (it != scope->ids.end()) return it->second;
        }
        return nullptr;
    }
};

// A component that exists but is not bound yet, with what its binding needs. `node` is a light
// handle into the template's document and `scope` points into the Builder, so an entry is of use
// only while both last.
struct PendingComponent {
    Component* component;
    Object* object;
    pugi::xml_node node;
    Scope* scope;
};

// An event attribute met while building, kept until every handler table exists. `argument` stays
// empty when the attribute names none.
struct PendingEvent {
    Object* object;
    std::string kind;  // the attribute: "onClick", "onDown", ...
    std::string handler, argument;
    pugi::xml_node node;
    Scope* scope;
};

using HandlerTable = std::map<std::string, Binder::HandlerCall, std::less<>>;

// The event attributes and the pointer kinds they stand for. IsEvent decides by this table what is
// queued as an event, and Wire takes the kind from it, so a new event needs one entry here.
const std::pair<std::string_view, PointerKind> kEvents[] = {
    {"onDown", kPointerDown},    {"onUp", kPointerUp},       {"onClick", kPointerClick},
    {"onBeginDrag", kBeginDrag}, {"onDrag", kDrag},          {"onEndDrag", kEndDrag},
    {"onDrop", kDrop},           {"onEnter", kPointerEnter}, {"onExit", kPointerExit},
};

bool IsEvent(std::string_view name) {
    return std::any_of(std::begin(kEvents), std::end(kEvents),
                       [&](const auto& entry) { return entry.first == name; });
}

// Binds one component's declarations against its element.
class ElementBinder : public Binder {
public:
    ElementBinder(PendingComponent& pending, std::vector<std::string>& errors)
        : pending_(pending), errors_(errors) {}

    Component& Target() override { return *pending_.component; }
    HandlerTable handlers;
    // The names the component asked for, whether or not the attribute was there. Wire reports
    // attributes missing from this list, so a new Bind function has to add its name or valid
    // attributes will be refused.
    std::vector<std::string> used;
    // Handlers asked for by name, resolved once every component is bound.
    std::vector<std::pair<std::string, std::function<void(HandlerCall)>>> requests;
    bool childrenRead = false;

    // Calling this marks the child elements as understood; for a component that never does, Wire
    // reports each of them. They are converted once, so references to them stay good while the
    // binder lives.
    const std::vector<TemplateElement>& Children() override {
        if (!childrenRead) {
            childrenRead = true;
            for (auto& child : pending_.node.children()) {
                if (child.type() == pugi::node_element) children_.push_back(Convert(child));
            }
        }
        return children_;
    }
    // With an element the message gets that element's line, otherwise the line of the component's
    // own element.
    void Fail(const TemplateElement* element, std::string message) override {
        if (!element) return Error(std::move(message));
        errors_.push_back(
            fmt::format("{}:{}: {}", pending_.scope->document->file, element->line, message));
    }
    Object* Lookup(std::string_view id) override { return pending_.scope->Find(std::string(id)); }
    // Kept until Wire has all the tables, because the handler may belong to a component bound
    // after this one.
    void RequestHandler(std::string name, std::function<void(HandlerCall)> found) override {
        requests.emplace_back(std::move(name), std::move(found));
    }

protected:
    void BindValue(std::string_view name, Setter set) override {
        used.emplace_back(name);
        // A string_view need not end in a zero, hence the string made for the lookup. An absent
        // attribute leaves the field as it stands and is no error.
        auto attribute = pending_.node.attribute(std::string(name).c_str());
        if (!attribute) return;
        if (!set(attribute.value()))
            Error(fmt::format("\"{}\" is no value for {}", attribute.value(), name));
    }
    void BindObject(std::string_view name, ObjectSetter set, bool optional) override {
        used.emplace_back(name);
        auto attribute = pending_.node.attribute(std::string(name).c_str());
        // Without the attribute, the field's own name serves as the id: a field called title binds
        // to the object with the id "title". An attribute that is present must name a real object
        // even when the field is optional; only the fallback may fail quietly, and only for an
        // optional field.
        const std::string id = attribute ? attribute.value() : std::string(name);
        if (attribute && id.empty()) return;  // left empty on purpose
        Object* object = pending_.scope->Find(id);
        if (!object) {
            if (!optional && !attribute) {
                Error(fmt::format("field {} is not bound: no object has the id \"{}\"", name, id));
            } else if (attribute) {
                Error(
                    fmt::format("field {} names \"{}\", which no object has as its id", name, id));
            }
            return;
        }
        // `set` answers with a text when the object does not suit the field, and with an empty one
        // when it was taken.
        if (std::string error = set(object); !error.empty())
            Error(fmt::format("field {}: the object \"{}\" {}", name, id, error));
    }
    void BindObjects(std::string_view name, std::function<std::string(Object*)> add,
                     bool optional) override {
        used.emplace_back(name);
        auto attribute = pending_.node.attribute(std::string(name).c_str());
        // Lists have no fallback to the field's name, so a required one needs its attribute.
        if (!attribute) {
            if (!optional) Error(fmt::format("field {} is not bound", name));
            return;
        }
        // A bad id is reported and the rest still go on, so one attempt shows all the mistakes.
        // Objects are added in the order written.
        for (const auto& id : Words(attribute.value())) {
            Object* object = pending_.scope->Find(id);
            if (!object) {
                Error(
                    fmt::format("field {} names \"{}\", which no object has as its id", name, id));
                continue;
            }
            if (std::string error = add(object); !error.empty())
                Error(fmt::format("field {}: the object \"{}\" {}", name, id, error));
        }
    }
    // If a component declares the same name twice, the later call is kept.
    void BindHandler(std::string_view name, HandlerCall call) override {
        handlers.insert_or_assign(std::string(name), std::move(call));
    }

private:
    void Error(std::string message) {
        errors_.push_back(pending_.scope->document->Where(pending_.node) + ": " + message);
    }
    // Copies an element and its descendants into plain structures that carry their line numbers.
    // Text and comments between the elements are left out.
    TemplateElement Convert(const pugi::xml_node& node) const {
        TemplateElement element{node.name(), {}, {}, pending_.scope->document->Line(node)};
        for (auto& attribute : node.attributes())
            element.attributes.emplace_back(attribute.name(), attribute.value());
        for (auto& child : node.children()) {
            if (child.type() == pugi::node_element) element.children.push_back(Convert(child));
        }
        return element;
    }
    PendingComponent& pending_;
    std::vector<std::string>& errors_;
    std::vector<TemplateElement> children_;
};

// Makes one instance. The queues are filled while the tree is built and are not emptied
// afterwards, so a Builder serves a single Build; a second would wire the first tree again.
class Builder {
public:
    Builder(World& world, Templates& templates, const Document* styles)
        : world_(world), templates_(templates), styles_(styles) {}

    std::vector<std::string> errors;

    Object* Build(const Document& document, Object* parent) {
        scopes_.push_back(std::make_unique<Scope>(Scope{&document, nullptr, {}}));
        pugi::xml_node root = document.xml.document_element();
        Object* object = BuildObject(root, parent, *scopes_.back(), true);
        // Included files add to the same queues, so this one call covers them too. It runs even
        // when errors were recorded, so that binding mistakes show up in the same attempt.
        if (object) Wire();
        return object;
    }

private:
    static bool IsObjectTag(std::string_view tag) {
        return tag == "Object" || tag == "Image" || tag == "Text" || tag == "Button" ||
               tag == "Canvas" || tag == "Include";
    }

    void Error(const Scope& scope, const pugi::xml_node& node, std::string message) {
        errors.push_back(scope.document->Where(node) + ": " + message);
    }

    // The element's attributes, with those of its style beneath them.
    std::vector<std::pair<std::string, std::string>> Attributes(const Scope& scope,
                                                                const pugi::xml_node& node) {
        // The order of this list matters, because attributes are applied in it. The style's go in
        // first; an attribute of the element removes the style's one of the same name and joins at
        // the end. A style with size and color, on an element with its own size, gives color and
        // then the element's size.
        std::vector<std::pair<std::string, std::string>> attributes;
        if (auto style = node.attribute("style")) {
            bool found = false;
            if (styles_) {
                for (auto& entry : styles_->xml.document_element().children("Style")) {
                    if (std::string_view(entry.attribute("name").value()) != style.value())
                        continue;
                    found = true;
                    for (auto& attribute : entry.attributes()) {
                        if (std::string_view(attribute.name()) != "name")
                            attributes.emplace_back(attribute.name(), attribute.value());
                    }
                }
            }
            // This is also the outcome when no styles could be loaded at all.
            if (!found) Error(scope, node, fmt::format("no style \"{}\"", style.value()));
        }
        for (auto& attribute : node.attributes()) {
            if (std::string_view(attribute.name()) == "style") continue;
            std::erase_if(attributes, [&](const auto& a) { return a.first == attribute.name(); });
            attributes.emplace_back(attribute.name(), attribute.value());
        }
        return attributes;
    }

    // Makes the object and then everything beneath it. `isRoot` is true just for the element that
    // Build passes in; the root of an included file is built as an ordinary child.
    Object* BuildObject(const pugi::xml_node& node, Object* parent, Scope& scope, bool isRoot) {
        const std::string tag = node.name();
        if (tag == "Include") return BuildInclude(node, parent, scope);
        auto attributes = Attributes(scope, node);
        auto value = [&](std::string_view name) -> const std::string* {
            for (const auto& [key, text] : attributes) {
                if (key == name) return &text;
            }
            return nullptr;
        };
        // `name` wins, then `id`, then the tag: a Button with only the id "ok" is called "ok", and
        // one with neither is called "Button".
        std::string name = value("name") ? *value("name") : value("id") ? *value("id") : "";
        if (name.empty()) name = std::string(tag);
        Object& object = world_.Create(name, parent);
        // Built inactive, so that nothing wakes before every field is bound.
        if (isRoot) object.SetActive(false);
        if (const auto* id = value("id")) {
            object.SetId(*id);
            if (scope.ids.count(*id))
                Error(scope, node, fmt::format("the id \"{}\" is taken", *id));
            // emplace leaves an existing entry alone, so a repeated id goes on meaning the first
            // object while the rest of the template is checked.
            scope.ids.emplace(*id, &object);
        }
        // Components come before attributes, since Apply picks the meaning of a key by what the
        // object has: `color` needs an Image or a Text, `interactable` a Button. A Button gets an
        // Image as well, and so takes the picture attributes too.
        if (tag == "Image" || tag == "Button") object.Add<Image>();
        if (tag == "Text") object.Add<Text>();
        if (tag == "Canvas") object.Add<Canvas>();
        if (tag == "Button") object.Add<Button>();
        for (const auto& [key, text] : attributes) Apply(object, scope, node, key, text);
        // The root's own `active` is left to Instantiate, which reads it after everything is
        // bound.
        if (!isRoot && value("active") && *value("active") == "false") object.SetActive(false);
        for (auto& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view childTag = child.name();
            // Tags outside the object set are components of this object, looked up by their
            // registered names. Tween is a short form of TweenPlayer.
            if (IsObjectTag(childTag)) {
                BuildObject(child, &object, scope, false);
            } else if (childTag == "Tween") {
                AddComponent(object, scope, child, "TweenPlayer");
            } else {
                AddComponent(object, scope, child, childTag);
            }
        }
        return &object;
    }

    Object* BuildInclude(const pugi::xml_node& node, Object* parent, Scope& scope) {
        std::string error;
        const Document* included = templates_.Load(node.attribute("src").value(), &error);
        if (!included) {
            Error(scope, node, error);
            return nullptr;
        }
        // The new scope links to the including one, which lets the included file bind to ids
        // around it.
        scopes_.push_back(std::make_unique<Scope>(Scope{included, &scope, {}}));
        Scope& inner = *scopes_.back();
        Object* object = BuildObject(included->xml.document_element(), parent, inner, false);
        if (!object) return nullptr;
        // The include's own attributes place and name the included root.
        for (auto& attribute : node.attributes()) {
            const std::string key = attribute.name();
            if (key == "src") continue;
            if (key == "id") {
                object->SetId(attribute.value());
                object->SetName(attribute.value());
                // Goes into the outer scope, so that the including file can refer to the included
                // root. An id that the root has in its own file still finds it from inside that
                // file.
                scope.ids.emplace(attribute.value(), object);
                continue;
            }
            if (key == "active") {
                // Set either way, so "true" here turns on a root that its own file has switched
                // off.
                object->SetActive(std::string_view(attribute.value()) != "false");
                continue;
            }
            // Applied after the root's own attributes, so a `pos` given here replaces the one in
            // the included file. The outer scope goes along, so that an event argument written
            // here is looked up among the including file's ids.
            Apply(*object, scope, node, key, attribute.value());
        }
        return object;
    }

    void AddComponent(Object& object, Scope& scope, const pugi::xml_node& node,
                      std::string_view type) {
        const auto* factory = ComponentTypes::Find(type);
        if (!factory) {
            Error(scope, node, fmt::format("unknown element <{}>", node.name()));
            return;
        }
        // Made now but bound later in Wire, as its fields may name objects that have not been
        // built yet.
        Component& component = (*factory)(object);
        components_.push_back({&component, &object, node, &scope});
    }

    // The attributes that every object element has.
    void Apply(Object& object, Scope& scope, const pugi::xml_node& node, const std::string& key,
               const std::string& text) {
        // Records the error and returns nothing, which lets a key below end in one return whether
        // or not its value could be read.
        auto bad = [&] { Error(scope, node, fmt::format("\"{}\" is no value for {}", text, key)); };
        auto* image = object.Get<Image>();
        auto* label = object.Get<Text>();
        // BuildObject reads these itself.
        if (key == "name" || key == "id" || key == "active") return;
        if (IsEvent(key)) {
            const size_t open = text.find('(');
            // The text Pick(left) gives the handler Pick and the argument left. With no bracket,
            // `open` is npos and substr takes the whole text as the handler.
            PendingEvent event{&object, key, text.substr(0, open), "", node, &scope};
            if (open != std::string::npos) {
                const size_t close = text.find(')', open);
                event.argument = text.substr(open + 1, close - open - 1);
            }
            events_.push_back(event);
            return;
        }
        if (key == "pos") {
            auto v = ReadVec2(text);
            return v ? object.SetAnchoredPosition(*v) : bad();
        }
        if (key == "z") {
            auto v = ReadFloat(text);
            // Reads x and y back so that only the depth changes.
            return v ? object.SetLocalPosition(
                           Vec3(object.LocalPosition().x, object.LocalPosition().y, *v))
                     : bad();
        }
        if (key == "size") {
            auto v = ReadVec2(text);
            // This sets the difference from the anchored span, not the final size. With the
            // anchors at one point the two are the same; with anchors across a parent 200 wide, a
            // width of -20 makes the object 180 wide.
            return v ? object.SetSizeDelta(*v) : bad();
        }
        if (key == "pivot") {
            auto v = ReadVec2(text);
            return v ? object.SetPivot(*v) : bad();
        }
        if (key == "anchor") return ApplyAnchor(object, text) ? void() : bad();
        if (key == "stretch") {
            // Stretching along one axis keeps the anchors of the other, so it can be combined with
            // an earlier `anchor`.
            const Vec2 min = object.AnchorMin(), max = object.AnchorMax();
            if (text == "all")
                object.SetAnchors(Vec2(0), Vec2(1));
            else if (text == "x")
                object.SetAnchors({0, min.y}, {1, max.y});
            else if (text == "y")
                object.SetAnchors({min.x, 0}, {max.x, 1});
            else
                return bad();
            // With a difference of 0 the rectangle is exactly as large as the part of the parent
            // it spans: 200 wide across a parent of 200.
            if (!node.attribute("size")) object.SetSizeDelta(Vec2(0));
            return;
        }
        if (key == "rot") {
            auto v = ReadFloat(text);
            return v ? object.SetRotation(*v) : bad();
        }
        if (key == "rotX") {
            auto v = ReadFloat(text);
            return v ? object.SetRotationX(*v) : bad();
        }
        if (key == "scale") {
            const auto n = Numbers(text);
            // One number scales z too, two leave it at 1: "2" gives (2, 2, 2) and "2 3" gives (2,
            // 3, 1).
            if (n.size() == 1) return object.SetScale(Vec3(n[0]));
            if (n.size() == 2) return object.SetScale(Vec3(n[0], n[1], 1));
            return bad();
        }
        if (key == "layer") {
            int layer = 0;
            return Binder::ParseInto(layer)(text) ? object.SetLayer(layer) : bad();
        }
        if (key == "tag") return object.SetTag(text);
        if (key == "mask") {
            if (text == "true") object.Add<Mask>();
            return;
        }
        if (key == "groupAlpha" || key == "blocksRaycasts") {
            auto* group = object.Get<CanvasGroup>();
            // Both keys share one CanvasGroup, made by whichever is applied first.
            if (!group) group = &object.Add<CanvasGroup>();
            if (key == "groupAlpha") {
                auto v = ReadFloat(text);
                return v ? void(group->alpha = *v) : bad();
            }
            auto v = ReadBool(text);
            return v ? void(group->blocksRaycasts = *v) : bad();
        }
        // A key that one of these blocks does not know falls through to the blocks below, and in
        // the end to the error for unknown attributes.
        if (auto* canvas = object.Get<Canvas>()) {
            if (key == "order") {
                int order = 0;
                return Binder::ParseInto(order)(text) ? canvas->SetSortingOrder(order) : bad();
            }
            if (key == "override") return canvas->SetOverrideSorting(text == "true");
            if (key == "camera") {
                if (text == "top") return canvas->SetCamera(&world_.TopCamera());
                if (text == "main") return canvas->SetCamera(&world_.MainCamera());
                return bad();
            }
        }
        if (auto* button = object.Get<Button>()) {
            if (key == "interactable") return button->SetInteractable(text != "false");
            if (key == "sink") {
                auto v = ReadFloat(text);
                return v ? void(button->sink = *v) : bad();
            }
        }
        // An Image is preferred to a Text when an object has both. On an object with neither this
        // is null, and the colour keys count as unknown.
        Graphic* graphic = image ? static_cast<Graphic*>(image) : label;
        if (graphic) {
            if (key == "color") {
                auto c = Color::Parse(text);
                // The alpha set so far stays as a factor: after an alpha of 0.5, a colour whose
                // own alpha is 0.5 ends at 0.25.
                return c ? graphic->SetColor(c->WithAlpha(graphic->Alpha() * c->a)) : bad();
            }
            if (key == "alpha") {
                auto v = ReadFloat(text);
                return v ? graphic->SetAlpha(*v) : bad();
            }
            if (key == "raycast") return graphic->SetRaycastTarget(text == "true");
        }
        if (image) {
            if (key == "picture") {
                image->SetPicture(text);
                // Loaded at once to learn whether it can be, so that a bad picture name fails the
                // template while it is being made.
                if (!world_.GetPlatform().display.LoadPicture(text))
                    Error(scope, node, fmt::format("no picture \"{}\"", text));
                return;
            }
            if (key == "radius") {
                auto v = ReadFloat(text);
                return v ? image->SetCornerRadius(*v) : bad();
            }
            if (key == "preserveAspect") return image->SetPreserveAspect(text == "true");
            if (key == "native") {
                auto v = ReadFloat(text);
                return v ? image->SetNativeSize(*v) : bad();
            }
            if (key == "fill") {
                auto v = ReadFloat(text);
                if (!v) return bad();
                // `fill` and `fillMethod` both switch the type, so either may be written first or
                // stand alone.
                image->SetType(Image::Type::Filled);
                return image->SetFillAmount(*v);
            }
            if (key == "fillMethod") {
                image->SetType(Image::Type::Filled);
                if (text == "horizontal")
                    return image->SetFillMethod(Image::FillMethod::Horizontal);
                if (text == "vertical") return image->SetFillMethod(Image::FillMethod::Vertical);
                if (text == "radial") return image->SetFillMethod(Image::FillMethod::Radial360);
                return bad();
            }
            if (key == "fillOrigin") {
                int origin = 0;
                return Binder::ParseInto(origin)(text) ? image->SetFillOrigin(origin) : bad();
            }
            if (key == "fillClockwise") return image->SetFillClockwise(text != "false");
            if (key == "slice") {
                const auto n = Numbers(text);
                if (n.size() != 8) return bad();
                return image->SetSlice(glm::vec4(n[0], n[1], n[2], n[3]),
                                       glm::vec4(n[4], n[5], n[6], n[7]));
            }
            if (key == "scroll") {
                auto v = ReadVec2(text);
                return v ? image->SetScroll(*v) : bad();
            }
            if (key == "uv") {
                const auto n = Numbers(text);
                if (n.size() != 4) return bad();
                return image->SetUv({{n[0], n[1]}, {n[2], n[3]}});
            }
        }
        if (label) {
            if (key == "text") return label->SetText(text);
            if (key == "term") {
                // The term is looked up in the localization current at this moment, so that has to
                // be in place before templates are made.
                if (!Localization::Current().Has(text))
                    Error(scope, node, fmt::format("no text for the term \"{}\"", text));
                return label->SetTerm(text);
            }
            if (key == "fontSize") {
                auto v = ReadFloat(text);
                return v ? label->SetFontSize(*v) : bad();
            }
            if (key == "font") {
                const bool known = std::find(std::begin(kFontNames), std::end(kFontNames), text) !=
                                   std::end(kFontNames);
                return known ? label->SetFont(std::string(text)) : bad();
            }
            if (key == "align" || key == "valign") {
                const Text::Align align = (text == "left" || text == "top") ? Text::Align::Start
                                          : (text == "right" || text == "bottom")
                                              ? Text::Align::End
                                              : Text::Align::Centre;
                // The choice above falls back to Centre for any other word, so an unknown word has
                // to be caught here before it is used.
                if (text != "left" && text != "right" && text != "top" && text != "bottom" &&
                    text != "center")
                    return bad();
                // SetAlignment takes both directions at once, so the one not being set is
                // remembered for each label. An `align` of "left" gives Start and Centre; a
                // `valign` of "top" after it gives Start and Start. Without the maps, the second
                // call would put the first direction back to Centre.
                auto horizontal =
                    horizontal_.count(label) ? horizontal_[label] : Text::Align::Centre;
                auto vertical = vertical_.count(label) ? vertical_[label] : Text::Align::Centre;
                (key == "align" ? horizontal : vertical) = align;
                horizontal_[label] = horizontal;
                vertical_[label] = vertical;
                return label->SetAlignment(horizontal, vertical);
            }
            if (key == "wrap") return label->SetWrap(text != "false");
            // The limit is half of the font size at this moment, so `fontSize` has to be applied
            // first: 40 gives 20. `minSize` turns fitting on by itself, and the later of the two
            // keys sets the limit.
            if (key == "fit") return label->SetFit(text != "false", label->FontSize() * 0.5f);
            if (key == "minSize") {
                auto v = ReadFloat(text);
                return v ? label->SetFit(true, *v) : bad();
            }
            if (key == "lineSpacing") {
                auto v = ReadFloat(text);
                return v ? label->SetLineSpacing(*v) : bad();
            }
        }
        // Also reached when the key is a known one but the object lacks the component for it, such
        // as `fontSize` on an Image.
        Error(scope, node, fmt::format("unknown attribute {} on <{}>", key, node.name()));
    }

    static bool ApplyAnchor(Object& object, std::string_view text) {
        // Each entry holds the lower and the upper anchor as fractions of the parent, with y
        // growing upwards: "topStretch" runs from (0, 1) to (1, 1), the whole top edge.
        static const std::pair<std::string_view, std::pair<Vec2, Vec2>> kNamed[] = {
            {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"top", {{0.5f, 1}, {0.5f, 1}}},
            {"bottom", {{0.5f, 0}, {0.5f, 0}}},       {"left", {{0, 0.5f}, {0, 0.5f}}},
            {"right", {{1, 0.5f}, {1, 0.5f}}},        {"topLeft", {{0, 1}, {0, 1}}},
            {"topRight", {{1, 1}, {1, 1}}},           {"bottomLeft", {{0, 0}, {0, 0}}},
            {"bottomRight", {{1, 0}, {1, 0}}},        {"topStretch", {{0, 1}, {1, 1}}},
            {"bottomStretch", {{0, 0}, {1, 0}}},      {"all", {{0, 0}, {1, 1}}},
        };
        for (const auto& [name, anchors] : kNamed) {
            if (name == text) {
                object.SetAnchors(anchors.first, anchors.second);
                return true;
            }
        }
        // Two numbers put both anchors on one point, so "0 1" equals "topLeft". Four give the two
        // corners, so "0 0 1 1" equals "all". An unknown word gives no numbers and ends in false.
        const auto n = Numbers(text);
        if (n.size() == 2) {
            object.SetAnchors({n[0], n[1]}, {n[0], n[1]});
            return true;
        }
        if (n.size() == 4) {
            object.SetAnchors({n[0], n[1]}, {n[2], n[3]});
            return true;
        }
        return false;
    }

    // Binds every component, then connects the events to the handlers they name.
    void Wire() {
        // Works in passes: first every component is bound and its handlers are collected, then the
        // handlers asked for by name, the tween ends and the events are resolved. A lookup made
        // during the first pass could miss a handler of a component further down the list.
        std::map<Component*, HandlerTable> tables;
        struct Request {
            Object* object;
            pugi::xml_node node;
            Scope* scope;
            std::string name;
            std::function<void(Binder::HandlerCall)> found;
        };
        std::vector<Request> requests;
        for (auto& pending : components_) {
            ElementBinder binder(pending, errors);
            // The component declares its fields to the binder here, which fills `used`, `handlers`
            // and `requests`; the checks below rely on that and must come after.
            pending.component->BindAll(binder);
            for (auto& attribute : pending.node.attributes()) {
                const std::string_view name = attribute.name();
                // An attribute that the component did not ask for is an error, so a misspelt field
                // name is reported rather than ignored.
                if (std::find(binder.used.begin(), binder.used.end(), name) == binder.used.end())
                    Error(*pending.scope, pending.node,
                          fmt::format("unknown attribute {} on <{}>", name, pending.node.name()));
            }
            if (!binder.childrenRead) {
                for (auto& child : pending.node.children()) {
                    if (child.type() == pugi::node_element)
                        Error(*pending.scope, child,
                              fmt::format("unknown element <{}> in <{}>", child.name(),
                                          pending.node.name()));
                }
            }
            // The binder ends with this turn of the loop, so what the later passes need is taken
            // out of it now.
            tables[pending.component] = std::move(binder.handlers);
            for (auto& [name, found] : binder.requests)
                requests.push_back({pending.object, pending.node, pending.scope, name, found});
        }
        for (auto& request : requests) {
            if (auto call = FindHandler(tables, *request.object, request.name)) {
                request.found(call);
            } else {
                Error(*request.scope, request.node,
                      fmt::format("no handler {} for <{}>", request.name, request.node.name()));
            }
        }
        // Tween ends call handlers too.
        for (auto& pending : components_) {
            auto* player = dynamic_cast<TweenPlayer*>(pending.component);
            if (!player) continue;
            if (auto attribute = pending.node.attribute("onComplete")) {
                auto call = FindHandler(tables, *pending.object, attribute.value());
                if (!call) {
                    Error(*pending.scope, pending.node,
                          fmt::format("no handler {} for onComplete", attribute.value()));
                    continue;
                }
                // Held by a Ref and not a bare pointer, as the tween may end long after this. The
                // handler gets a null event here, so one that also serves pointer events must
                // allow for that.
                Ref<Object> object(pending.object);
                player->onComplete = [call, object] { call(nullptr, object.Get()); };
            }
        }
        for (auto& event : events_) {
            auto call = FindHandler(tables, *event.object, event.handler);
            if (!call) {
                Error(*event.scope, event.node,
                      fmt::format("no handler {} for {}", event.handler, event.kind));
                continue;
            }
            // The argument is the object that carries the event unless brackets name another. That
            // id is searched for from the file in which the attribute is written, then outwards.
            Ref<Object> argument(event.object);
            if (!event.argument.empty()) {
                Object* named = event.scope->Find(event.argument);
                if (!named) {
                    Error(*event.scope, event.node,
                          fmt::format("{} names \"{}\", which no object has as its id", event.kind,
                                      event.argument));
                    continue;
                }
                argument = named;
            }
            auto* button = event.object->Get<Button>();
            // A click on a Button goes to the button's own list. A click on other objects, and the
            // other events on any object, go to an EventTrigger.
            if (event.kind == "onClick" && button) {
                // A button's click has no pointer of its own; its handler still learns which
                // object was pressed.
                Ref<Object> source(event.object);
                button->AddClick([call, argument, source] {
                    PointerEvent click;
                    click.pressed = source;
                    call(&click, argument.Get());
                });
                continue;
            }
            // One trigger serves all the events of an object, so an existing one is used again.
            auto* trigger = event.object->Get<EventTrigger>();
            if (!trigger) trigger = &event.object->Add<EventTrigger>();
            // The starting value is always replaced below, since only names found in kEvents are
            // queued as events.
            PointerKind kind = kPointerClick;
            for (const auto& [name, value] : kEvents) {
                if (name == event.kind) kind = value;
            }
            trigger->Add(kind, [call, argument](PointerEvent& e) { call(&e, argument.Get()); });
        }
    }

    // A handler of that name on the object or the nearest object above it that declares one.
    static Binder::HandlerCall FindHandler(const std::map<Component*, HandlerTable>& tables,
                                           Object& from, const std::string& name) {
        // Starts at the object itself and goes upwards, so the nearest declaration wins, and on
        // one object the earliest component. Only components made from this template's elements
        // have a table: the walk passes over the Image or Button that a tag brings along, and
        // finds nothing above the template's root.
        for (Object* object = &from; object; object = object->Parent()) {
            for (const auto& component : object->Components()) {
                auto table = tables.find(component.get());
                if (table == tables.end()) continue;
                auto handler = table->second.find(name);
                if (handler != table->second.end()) return handler->second;
            }
        }
        return nullptr;
    }

    World& world_;
    Templates& templates_;
    const Document* styles_;
    // Held by pointer because the queues below keep the address of a scope, which must not move
    // when this vector grows.
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<PendingComponent> components_;
    std::vector<PendingEvent> events_;
    std::map<Text*, Text::Align> horizontal_, vertical_;
};

}  // namespace

Templates::Templates(World& world, std::filesystem::path assetFolder)
    : world_(world), assets_(std::move(assetFolder)) {
    RegisterWidgets();
    // A static local, so the type is registered once however many Templates are made.
    [[maybe_unused]] static const bool tweens = ComponentTypes::Add<TweenPlayer>("TweenPlayer");
    if (!current) current = this;
}

Templates::~Templates() {
    if (current == this) current = nullptr;
}

Templates* Templates::CurrentOrNull() {
    return current;
}

// The next Load reads its file again, and the next Instantiate the styles as well. Documents
// handed out by earlier calls are destroyed, so this must not run while a template is being built.
void Templates::Clear() {
    documents_.clear();
    styles_.reset();
    stylesLoaded_ = false;
}

bool Templates::Exists(std::string_view path) const {
    std::error_code error;
    // The overload with an error_code answers false where the other would throw.
    return std::filesystem::is_regular_file(assets_ / (std::string(path) + ".xml"), error);
}

std::vector<std::string> Templates::List(std::string_view folder) const {
    // The results have no extension and can be passed to Load: the folder "Prefabs/Stages" gives
    // "Prefabs/Stages/Stage017". Folders inside it are not searched.
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, since the iterator then starts at its
    // end.
    for (const auto& entry : std::filesystem::directory_iterator(assets_ / folder, error)) {
        if (entry.path().extension() == ".xml")
            paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // The file system lists entries in no fixed order; sorting makes the result the same each
    // time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// `path` is relative to the asset folder and has no extension. The cache owns the document, and
// the pointer is good until Clear or the end of this Templates. A failure is not cached, so the
// next call tries the file again.
const Templates::Document* Templates::Load(std::string_view path, std::string* error) {
    if (auto it = documents_.find(path); it != documents_.end()) return it->second.get();
    auto document = std::make_unique<Document>();
    document->file = std::string(path) + ".xml";
    std::ifstream stream(assets_ / document->file, std::ios::binary);
    if (!stream) {
        if (error) *error = fmt::format("no template \"{}\"", path);
        return nullptr;
    }
    document->source.assign(std::istreambuf_iterator<char>(stream), {});
    const auto result = document->xml.load_buffer(document->source.data(), document->source.size(),
                                                  pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (error) {
            // There is no node to ask for its line when parsing fails, so the parser's offset is
            // counted the same way as in Document::Line.
            const auto offset = std::min<size_t>(result.offset, document->source.size());
            const int line = 1 + int(std::count(document->source.begin(),
                                                document->source.begin() + offset, '\n'));
            *error = fmt::format("{}:{}: {}", document->file, line, result.description());
        }
        return nullptr;
    }
    if (!document->xml.document_element()) {
        if (error) *error = document->file + ":1: the template is empty";
        return nullptr;
    }
    return documents_.emplace(std::string(path), std::move(document)).first->second.get();
}

Object* Templates::Instantiate(std::string_view path, Object* parent, std::string* error) {
    if (!stylesLoaded_) {
        // Set before the attempt, so that a missing or broken styles file is not tried again for
        // every instance, only after Clear. The reason for a failure is dropped here; an element
        // that names a style then reports that it is not found.
        stylesLoaded_ = true;
        std::string ignored;
        if (Exists("Prefabs/Styles")) {
            if (const Document* styles = Load("Prefabs/Styles", &ignored)) {
                styles_ = std::make_unique<Document>();
                styles_->file = styles->file;
                styles_->source = styles->source;
                // A deep copy, so `styles_` owns its tree apart from the cached document.
                styles_->xml.reset(styles->xml);
            }
        }
    }
    std::string reason;
    const Document* document = Load(path, &reason);
    if (!document) {
        log::Error("{}", reason);
        if (error) *error = reason;
        return nullptr;
    }
    Builder builder(world_, *this, styles_.get());
    Object* object = builder.Build(*document, parent);
    // Callers get either a complete object or null, never a partly bound one. The returned message
    // holds all the errors, a line for each, while the log gets them as separate entries.
    if (!builder.errors.empty()) {
        reason = builder.errors.front();
        for (size_t i = 1; i < builder.errors.size(); ++i) reason += "\n" + builder.errors[i];
        for (const auto& line : builder.errors) log::Error("{}", line);
        if (error) *error = reason;
        if (object) world_.Destroy(*object);
        return nullptr;
    }
    const auto root = document->xml.document_element();
    const std::string_view active = root.attribute("active").value();
    // `object` cannot be null here, because a build that yields no root has recorded an error. A
    // missing `active` reads as empty text, so only "false" keeps the root inactive.
    object->SetActive(active != "false");
    return object;
}

}  // namespace wimbly
