#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace wimbly {

struct PointerEvent;

// An element of a template inside a component's element, as plain data, for a component that
// reads a small tree of its own (an animator's clips and keys).
struct TemplateElement {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<TemplateElement> children;
    int line = 0;

    const std::string* Find(std::string_view name) const {
        for (const auto& [key, value] : attributes) {
            if (key == name) return &value;
        }
        return nullptr;
    }
};

// What a component declares to the template that makes it: its fields, which the template sets
// by attribute or, for references, by the id of an object; and its handlers, which the
// template's events call by name. A reference that the template leaves unset is an error unless
// declared optional; a plain value keeps its default.
//
// Most components declare each field and handler where it stands, with the macros at the end of
// this file, so that no name is written twice:
//
//   WIMBLY_FIELD(Ref<Image>, m_pigImage);
//   WIMBLY_FIELD(float, m_speed) = 0.01f;
//   WIMBLY_HANDLER(OnPigFacePointerDown)(PointerEvent& event) { ... }
//
// A component may also override Bind and declare them there, as a base class does for the
// fields it shares:
//
//   void Bind(Binder& b) override {
//       BaseStage::Bind(b);
//       b.Field("m_pigImage", m_pigImage);
//       b.Handler("OnPigFacePointerDown", &Stage097::OnPigFacePointerDown);
//   }
class Binder {
public:
    using Setter = std::function<bool(std::string_view text)>;
    using ObjectSetter = std::function<std::string(Object* object)>;  // an error, or empty
    using HandlerCall = std::function<void(PointerEvent* event, Object* argument)>;

    virtual ~Binder() = default;

    template <class T>
    void Field(std::string_view name, T& field) {
        Declare(name, field, false);
    }
    template <class T>
    void Optional(std::string_view name, T& field) {
        Declare(name, field, true);
    }

    template <class C>
    void Handler(std::string_view name, void (C::*method)()) {
        C* self = Self<C>();
        BindHandler(name, [self, method](PointerEvent*, Object*) { (self->*method)(); });
    }
    template <class C>
    void Handler(std::string_view name, void (C::*method)(PointerEvent&)) {
        C* self = Self<C>();
        BindHandler(name, [self, method](PointerEvent* event, Object*) {
            PointerEvent none;
            (self->*method)(event ? *event : none);
        });
    }
    // The template names the object to pass, or else the object that raised the event.
    template <class C>
    void Handler(std::string_view name, void (C::*method)(Object&)) {
        C* self = Self<C>();
        BindHandler(name, [self, method](PointerEvent*, Object* argument) {
            if (argument) (self->*method)(*argument);
        });
    }
    // Takes the text of a TextHandlerField's call (an input field's new value); empty when a
    // pointer event calls it.
    template <class C>
    void Handler(std::string_view name, void (C::*method)(const std::string&)) {
        C* self = Self<C>();
        BindHandler(name, [self, method](PointerEvent*, Object*) {
            (self->*method)(handlerText_ ? *handlerText_ : std::string());
        });
    }

    // The component being bound.
    virtual Component& Target() = 0;

    // The child elements of the component's element. A component that never asks leaves them to
    // be reported as unknown. Empty outside templates.
    virtual const std::vector<TemplateElement>& Children() {
        static const std::vector<TemplateElement> none;
        return none;
    }
    // Reports a problem with the component's element, or with one of its children, naming the
    // file and line.
    virtual void Fail(const TemplateElement* /*element*/, std::string /*message*/) {}
    // The object that a template id names, seen as fields see ids; null when none.
    virtual Object* Lookup(std::string_view /*id*/) { return nullptr; }
    // The template's handler of this name, found as an event attribute finds it (on the nearest
    // component, from this object up, that declares it), handed to `found` once every component
    // is bound. No such handler is an error.
    virtual void RequestHandler(std::string /*name*/, std::function<void(HandlerCall)> /*found*/) {}
    // An attribute naming a handler, `onSubmit="SaveName"`: `call` then calls it.
    void HandlerField(std::string_view attribute, std::function<void()>& call) {
        Ref<Object> object(&Target().GetObject());
        BindValue(attribute, [this, &call, object](std::string_view name) {
            RequestHandler(std::string(name), [&call, object](HandlerCall handler) {
                call = [handler, object] { handler(nullptr, object.Get()); };
            });
            return true;
        });
    }

    // An attribute naming a handler that takes a text, `onValueChanged="NameTyped"`:
    // `call(text)` calls it with the text. A handler that takes nothing or the object may be
    // named too, and is called as for an event.
    void TextHandlerField(std::string_view attribute,
                          std::function<void(const std::string&)>& call) {
        Ref<Object> object(&Target().GetObject());
        BindValue(attribute, [this, &call, object](std::string_view name) {
            RequestHandler(std::string(name), [&call, object](HandlerCall handler) {
                call = [handler, object](const std::string& text) {
                    // The handler's signature is erased; the text travels beside the call.
                    const std::string* outer = std::exchange(handlerText_, &text);
                    handler(nullptr, object.Get());
                    handlerText_ = outer;
                };
            });
            return true;
        });
    }

    // The same for a handler that takes the pointer event, which `call` passes on.
    void HandlerField(std::string_view attribute, std::function<void(PointerEvent&)>& call) {
        Ref<Object> object(&Target().GetObject());
        BindValue(attribute, [this, &call, object](std::string_view name) {
            RequestHandler(std::string(name), [&call, object](HandlerCall handler) {
                call = [handler, object](PointerEvent& event) { handler(&event, object.Get()); };
            });
            return true;
        });
    }

protected:
    virtual void BindValue(std::string_view name, Setter set) = 0;
    virtual void BindObject(std::string_view name, ObjectSetter set, bool optional) = 0;
    virtual void BindObjects(std::string_view name, std::function<std::string(Object*)> add,
                             bool optional) = 0;
    virtual void BindHandler(std::string_view name, HandlerCall call) = 0;

private:
    // The text of the TextHandlerField call under way, if any.
    static inline const std::string* handlerText_ = nullptr;

    template <class C>
    C* Self() {
        return static_cast<C*>(&Target());
    }

    template <class T>
    static std::string SetReference(Ref<T>& field, Object* object) {
        if constexpr (std::is_same_v<T, Object>) {
            field = object;
            return {};
        } else {
            T* component = object ? object->Get<T>() : nullptr;
            if (object && !component) return "has no such component";
            field = component;
            return {};
        }
    }

    template <class T>
    void Declare(std::string_view name, Ref<T>& field, bool optional) {
        BindObject(
            name, [&field](Object* object) { return SetReference(field, object); }, optional);
    }
    template <class T>
    void Declare(std::string_view name, std::vector<Ref<T>>& field, bool optional) {
        BindObjects(
            name,
            [&field](Object* object) {
                Ref<T> item;
                std::string error = SetReference(item, object);
                if (error.empty()) field.push_back(item);
                return error;
            },
            optional);
    }
    void Declare(std::string_view name, bool& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, int& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, float& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, std::string& field, bool) {
        BindValue(name, ParseInto(field));
    }
    void Declare(std::string_view name, Vec2& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, Vec3& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, Color& field, bool) { BindValue(name, ParseInto(field)); }
    void Declare(std::string_view name, std::vector<int>& field, bool) {
        BindValue(name, ParseInto(field));
    }
    void Declare(std::string_view name, std::vector<std::string>& field, bool) {
        BindValue(name, ParseInto(field));
    }
    // A value that stays unset unless the template gives it.
    template <class T>
    void Declare(std::string_view name, std::optional<T>& field, bool) {
        BindValue(name, [&field](std::string_view text) {
            T value{};
            if (!ParseInto(value)(text)) return false;
            field = value;
            return true;
        });
    }
    template <class E>
    requires std::is_enum_v<E>
    void Declare(std::string_view name, E& field, bool) {
        BindValue(name, [&field](std::string_view text) {
            int value = 0;
            if (!ParseInto(value)(text)) return false;
            field = static_cast<E>(value);
            return true;
        });
    }

public:
    // Readers of attribute text, shared with the template loader.
    static Setter ParseInto(bool& field);
    static Setter ParseInto(int& field);
    static Setter ParseInto(float& field);
    static Setter ParseInto(std::string& field);
    static Setter ParseInto(Vec2& field);
    static Setter ParseInto(Vec3& field);
    static Setter ParseInto(Color& field);
    static Setter ParseInto(std::vector<int>& field);
    static Setter ParseInto(std::vector<std::string>& field);
};

// One declaration of a field or handler, made by the macros below as a member of the component:
// it hands the component a call that binds it, which Component::BindAll makes after Bind.
struct Declaration {
    template <class Declare>
    Declaration(Component* owner, Declare declare) {
        owner->AddDeclaration(std::move(declare));
    }
};

}  // namespace wimbly

// A field that the template sets, declared once. A default value may follow:
//   WIMBLY_FIELD(bool, m_isLocked) = true;
#define WIMBLY_FIELD(Type, name)                                                      \
    [[no_unique_address]] ::wimbly::Declaration name##Declaration_{                   \
        this, [this](::wimbly::Binder& binder) { binder.Field(#name, this->name); }}; \
    Type name

// A reference that the template may leave unset.
#define WIMBLY_OPTIONAL(Type, name)                                                      \
    [[no_unique_address]] ::wimbly::Declaration name##Declaration_{                      \
        this, [this](::wimbly::Binder& binder) { binder.Optional(#name, this->name); }}; \
    Type name

// A handler that the template's events call by name; the member function's parameters follow:
//   WIMBLY_HANDLER(OnLampClick)() { ... }
//   WIMBLY_HANDLER(OnWordDrag)(PointerEvent& event) { ... }
#define WIMBLY_HANDLER(name)                                                     \
    [[no_unique_address]] ::wimbly::Declaration name##Declaration_{              \
        this, [this](::wimbly::Binder& binder) {                                 \
            binder.Handler(#name, &std::remove_pointer_t<decltype(this)>::name); \
        }};                                                                      \
    void name
