#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Model.h"

// Saves and loads models (see Model.h) as XML in the layout stored files already have:
//     <?xml version="1.0" encoding="utf-16"?>
//     <GameDb xmlns:xsi="..." xmlns:xsd="...">
//       <version>6</version>
//       <stages>
//         <Stage>
//           <order>3</order>
// The declaration says utf-16 although the bytes are UTF-8; readers ignore it. Missing elements
// keep the model's defaults, unknown ones are skipped, a malformed number keeps its default.
namespace wimbly::data {

// What becomes of a number that its member cannot hold (2147483648 or 777.0 in an int): kept at
// the member's default, as suits replies and configurations, or a failed read, as suits stored
// records, where a default saved over the file would lose the player's value for good.
enum class Numbers { Forgiving, Strict };

template <Model T>
std::string ToXml(const T& model, std::string_view rootName);
// False, with the line in `error`, when the text is not well-formed or its root is not rootName;
// with Numbers::Strict also, naming the element, when a number does not fit its member.
template <Model T>
bool FromXml(std::string_view text, std::string_view rootName, T& model,
             std::string* error = nullptr, Numbers numbers = Numbers::Forgiving);

// What the templates are built on; the XML library stays out of sight.

// One element of a parsed document, valid while the parse callback runs; empty when absent.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return handle_ != nullptr; }
    std::string_view Name() const;
    // The first child element with this name.
    XmlElement Child(std::string_view name) const;
    std::vector<XmlElement> Children(std::string_view name) const;
    // All character data directly inside, entities decoded.
    std::string Text() const;

private:
    friend struct XmlAccess;
    explicit XmlElement(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// Parses UTF-8 (with or without a byte order mark) or UTF-16, checks the root's name (any name
// when rootName is empty) and hands the root to `read`.
bool ParseXml(std::string_view text, std::string_view rootName,
              const std::function<void(XmlElement)>& read, std::string* error);

// Writes indented elements after the declaration; text is escaped here.
class XmlWriter {
public:
    explicit XmlWriter(std::string_view rootName);
    void Open(std::string_view name);
    void Close();
    void Value(std::string_view name, std::string_view text);
    std::string Finish();

private:
    void EndPendingTag();
    void Indent();
    std::string out_;
    std::vector<std::string> open_;
    bool pending_ = false;
};

namespace detail {

// The element name of a list item when the model gives none.
template <class T>
constexpr std::string_view XmlItemName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_enum_v<T>)
        return "int";
    else if constexpr (Integer<T> && sizeof(T) > 4)
        return std::is_signed_v<T> ? "long" : "unsignedLong";
    else if constexpr (Integer<T>)
        return std::is_signed_v<T> ? "int" : "unsignedInt";
    else
        static_assert(Scalar<T>, "name the items of a list of models or of lists");
}

class XmlSaver {
public:
    explicit XmlSaver(XmlWriter& writer) : writer_(writer) {}
    template <class T>
    void operator()(std::string_view name, T& value) {
        Write(name, value);
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view item) {
        WriteList(name, values, item);
    }

private:
    template <class T>
    void Write(std::string_view name, const T& value) {
        if constexpr (IsVector<T>::value) {
            WriteList(name, value, XmlItemName<typename T::value_type>());
        } else if constexpr (Model<T>) {
            writer_.Open(name);
            // Visit is not const, but saving only reads.
            const_cast<T&>(value).Visit(*this);
            writer_.Close();
        } else {
            writer_.Value(name, ScalarText(value));
        }
    }
    template <class T>
    void WriteList(std::string_view name, const std::vector<T>& values, std::string_view item) {
        writer_.Open(name);
        for (const auto& value : values) Write<T>(item, value);
        writer_.Close();
    }
    XmlWriter& writer_;
};

class XmlLoader {
public:
    // `unfit`, when given, gets the first number that did not fit its member.
    explicit XmlLoader(XmlElement element, std::string* unfit = nullptr)
        : element_(element), unfit_(unfit) {}
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (XmlElement child = element_.Child(name)) Read(child, value, unfit_);
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view item) {
        if (XmlElement child = element_.Child(name)) ReadList(child, values, item, unfit_);
    }

    template <class T>
    static void Read(XmlElement element, T& value, std::string* unfit = nullptr) {
        if constexpr (IsVector<T>::value) {
            ReadList(element, value, XmlItemName<typename T::value_type>(), unfit);
        } else if constexpr (Model<T>) {
            XmlLoader inner(element, unfit);
            value.Visit(inner);
        } else {
            const std::string text = element.Text();
            if (ReadScalar(text, value) == ScalarRead::Unfit && unfit && unfit->empty()) {
                constexpr size_t kShown = 40;
                *unfit = "<" + std::string(element.Name()) + "> holds " + text.substr(0, kShown) +
                         (text.size() > kShown ? "..." : "") + ", which does not fit its field";
            }
        }
    }

private:
    template <class T>
    static void ReadList(XmlElement element, std::vector<T>& values, std::string_view item,
                         std::string* unfit) {
        values.clear();
        for (XmlElement child : element.Children(item)) {
            T value{};
            Read(child, value, unfit);
            values.push_back(std::move(value));
        }
    }
    XmlElement element_;
    std::string* unfit_;
};

}  // namespace detail

template <Model T>
std::string ToXml(const T& model, std::string_view rootName) {
    XmlWriter writer(rootName);
    detail::XmlSaver saver(writer);
    const_cast<T&>(model).Visit(saver);
    return writer.Finish();
}

template <Model T>
bool FromXml(std::string_view text, std::string_view rootName, T& model, std::string* error,
             Numbers numbers) {
    std::string unfit;
    std::string* sink = numbers == Numbers::Strict ? &unfit : nullptr;
    const bool parsed = ParseXml(
        text, rootName,
        [&model, sink](XmlElement root) { detail::XmlLoader::Read(root, model, sink); }, error);
    if (parsed && !unfit.empty()) {
        if (error) *error = std::move(unfit);
        return false;
    }
    return parsed;
}

}  // namespace wimbly::data
