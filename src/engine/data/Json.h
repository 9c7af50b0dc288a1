#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Model.h"

// JSON for settings files, server replies and the remote config, through the same model visitor
// as the XML serialiser: models become objects, lists arrays. Reading is as forgiving as the XML
// one: missing members keep their defaults, unknown ones are skipped, and a number may also come
// as a string ("42").
namespace wimbly::data {

// A flat object's members as text: numbers and bools become "42", "0.5", "true"; nested objects,
// arrays and nulls are skipped. Nothing when the text is not a JSON object.
std::optional<std::map<std::string, std::string>> ReadFlatJsonObject(std::string_view text);

template <Model T>
std::string ToJson(const T& model);
// False, with the parser's message in `error`, when the text is not a JSON object.
template <Model T>
bool FromJson(std::string_view text, T& model, std::string* error = nullptr);

// What the templates are built on; the JSON library stays out of sight.

// One value of a parsed document, valid while the parse callback runs; empty when absent.
class JsonValue {
public:
    JsonValue() = default;
    explicit operator bool() const { return handle_ != nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    JsonValue Member(std::string_view name) const;
    std::vector<JsonValue> Items() const;
    // A string's content, or a number's or bool's text; nothing for the other kinds.
    std::optional<std::string> ScalarText() const;

private:
    friend struct JsonAccess;
    explicit JsonValue(const void* handle) : handle_(handle) {}
    const void* handle_ = nullptr;
};

// Hands the parsed root to `read` if it is an object.
bool ParseJsonObject(std::string_view text, const std::function<void(JsonValue)>& read,
                     std::string* error);

// Writes indented JSON. Keys are ignored inside arrays; invalid UTF-8 becomes U+FFFD.
class JsonWriter {
public:
    JsonWriter();
    void OpenObject(std::string_view key = {});
    void OpenArray(std::string_view key = {});
    void Close();
    void String(std::string_view key, std::string_view value);
    // A number or bool already in JSON form.
    void Literal(std::string_view key, std::string_view text);
    std::string Finish();

private:
    void Key(std::string_view key);
    std::string out_;
    struct Level {
        bool isObject;
        bool empty = true;
    };
    std::vector<Level> open_;
};

namespace detail {

class JsonSaver {
public:
    explicit JsonSaver(JsonWriter& writer) : writer_(writer) {}
    template <class T>
    void operator()(std::string_view name, T& value) {
        Write(name, value);
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view) {
        Write(name, values);
    }

private:
    template <class T>
    void Write(std::string_view name, const T& value) {
        if constexpr (IsVector<T>::value) {
            writer_.OpenArray(name);
            for (const auto& item : value) Write<typename T::value_type>({}, item);
            writer_.Close();
        } else if constexpr (Model<T>) {
            writer_.OpenObject(name);
            const_cast<T&>(value).Visit(*this);
            writer_.Close();
        } else if constexpr (std::is_same_v<T, std::string>) {
            writer_.String(name, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            // JSON has no infinities.
            writer_.Literal(name, std::isfinite(value) ? ScalarText(value) : "null");
        } else {
            writer_.Literal(name, ScalarText(value));
        }
    }
    JsonWriter& writer_;
};

class JsonLoader {
public:
    explicit JsonLoader(JsonValue object) : object_(object) {}
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (JsonValue member = object_.Member(name)) Read(member, value);
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view) {
        if (JsonValue member = object_.Member(name)) Read(member, values);
    }

    template <class T>
    static void Read(JsonValue json, T& value) {
        if constexpr (IsVector<T>::value) {
            if (!json.IsArray()) return;
            value.clear();
            for (JsonValue item : json.Items()) {
                typename T::value_type element{};
                Read(item, element);
                value.push_back(std::move(element));
            }
        } else if constexpr (Model<T>) {
            if (!json.IsObject()) return;
            JsonLoader inner(json);
            value.Visit(inner);
        } else if (auto text = json.ScalarText()) {
            ReadScalar(*text, value);
        }
    }

private:
    JsonValue object_;
};

}  // namespace detail

template <Model T>
std::string ToJson(const T& model) {
    JsonWriter writer;
    writer.OpenObject();
    detail::JsonSaver saver(writer);
    const_cast<T&>(model).Visit(saver);
    writer.Close();
    return writer.Finish();
}

template <Model T>
bool FromJson(std::string_view text, T& model, std::string* error) {
    return ParseJsonObject(
        text, [&model](JsonValue root) { detail::JsonLoader::Read(root, model); }, error);
}

}  // namespace wimbly::data
