/*
 * Builds the default configuration record, writes it as XML and reads it back. Both directions run
 * through RemoteConfig::Visit: ToXml passes it a Saver, FromXml a StrictLoader, and the visitor
 * decides whether a field is read or filled. Nested records and lists recurse through the same
 * visitors, sharing one writer or one error string.
 */
#include "framework/RemoteConfig.h"

#include <fmt/format.h>

#include "engine/data/Model.h"
#include "engine/data/Xml.h"
#include "framework/ZuGameKey.h"
#include "framework/ZuKey.h"

namespace wimbly {

// Asks ZuGameKey for the limit each time, so every FromXml call asks too, even when the XML
// carries its own limit.
RemoteConfig::RemoteConfig() : RemoteConfig(ZuGameKey::GeniusTimeLimitInMinute()) {}

RemoteConfig::RemoteConfig(int totalTimeLimitMinutes)
    : Sku(ZuKey::Sku),
      InReviewAppVersionsIOS("{" + ZuKey::IOSAppVersion + "}"),
      InReviewAppVersionsAndroid("{" + ZuKey::AndroidAppVersion + "}"),
      TotalTimeLimitMinutes(totalTimeLimitMinutes),
      CurrentInReviewIOSAppVersion(ZuKey::IOSAppVersion) {}

bool RemoteConfig::InReview() const {
    return InReviewAppVersionsAndroid.find(ZuKey::AndroidAppVersion) != std::string::npos ||
           AndroidInReview;
}

namespace {

// Writes each visited field as an element. Nested records are visited with this same object, so
// their children land between the Open and Close of their parent.
class Saver {
public:
    explicit Saver(data::XmlWriter& writer) : writer_(writer) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        if constexpr (data::Model<T>) {
            writer_.Open(name);
            value.Visit(*this);
            writer_.Close();
        } else {
            writer_.Value(name, data::ScalarText(value));
        }
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view item) {
        writer_.Open(name);
        // Goes back through the two-argument overload, so an item may be a scalar or a record.
        for (T& value : values) (*this)(item, value);
        writer_.Close();
    }
    // An absent list is left out; an empty one is written empty.
    template <class T>
    void operator()(std::string_view name, std::optional<std::vector<T>>& values,
                    std::string_view item) {
        if (values) (*this)(name, *values, item);
    }

private:
    data::XmlWriter& writer_;
};

// Unlike the lenient model reader, a value of the wrong form fails the whole record: a reply
// that says "abc" where a number belongs is not a configuration to act on.
class StrictLoader {
public:
    StrictLoader(data::XmlElement element, std::string& error) : element_(element), error_(error) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        // A missing element leaves the field untouched, which is how defaults survive a partial
        // reply.
        if (data::XmlElement child = element_.Child(name)) Read(child, value);
    }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& values, std::string_view item) {
        if (data::XmlElement child = element_.Child(name)) ReadList(child, values, item);
    }
    template <class T>
    void operator()(std::string_view name, std::optional<std::vector<T>>& values,
                    std::string_view item) {
        if (data::XmlElement child = element_.Child(name)) {
            // Set before any item is read, so an element without items gives an empty list and not
            // an absent one.
            values.emplace();
            ReadList(child, *values, item);
        }
    }

private:
    template <class T>
    void Read(data::XmlElement element, T& value) {
        if constexpr (data::Model<T>) {
            // A new loader is needed because lookups start at its own element; the error string is
            // the same one, so a fault deep inside still fails the record.
            StrictLoader inner(element, error_);
            value.Visit(inner);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = element.Text();
        } else {
            const std::string text = element.Text();
            bool good = false;
            if constexpr (std::is_same_v<T, bool>) {
                good = data::ParseBool(text).has_value();
            } else if constexpr (std::is_same_v<T, float>) {
                good = data::ParseFloat(text).has_value();
            } else {
                auto parsed = data::ParseInteger(text);
                // Rejects a number too large for the field instead of wrapping it: 3000000000 does
                // not fit a 32-bit int.
                good = parsed && std::in_range<T>(*parsed);
            }
            if (good) {
                // Only the first fault is kept. Reading goes on after it with the old value in
                // place, which does no harm because FromXml then drops the record.
                data::ReadScalar(text, value);
            } else if (error_.empty()) {
                error_ = fmt::format("<{}> holds \"{}\", which is not a {}", element.Name(), text,
                                     std::is_same_v<T, bool> ? "boolean" : "number");
            }
        }
    }
    template <class T>
    void ReadList(data::XmlElement element, std::vector<T>& values, std::string_view item) {
        values.clear();
        for (data::XmlElement child : element.Children(item)) {
            T value{};
            Read(child, value);
            values.push_back(std::move(value));
        }
    }

    data::XmlElement element_;
    std::string& error_;
};

}  // namespace

std::string RemoteConfig::ToXml() const {
    data::XmlWriter writer("RemoteConfig");
    Saver saver(writer);
    // Visit is not const, but saving only reads.
    const_cast<RemoteConfig*>(this)->Visit(saver);
    return writer.Finish();
}

std::optional<RemoteConfig> RemoteConfig::FromXml(std::string_view text, std::string* error) {
    RemoteConfig config;
    std::string problem;
    const bool parsed = data::ParseXml(
        text, "RemoteConfig",
        [&](data::XmlElement root) {
            StrictLoader loader(root, problem);
            config.Visit(loader);
        },
        &problem);
    // Both tests are needed: well-formed XML with a bad value parses, yet leaves its message in
    // problem.
    if (!parsed || !problem.empty()) {
        if (error) *error = problem.empty() ? "not a remote configuration" : problem;
        return std::nullopt;
    }
    return config;
}

}  // namespace wimbly
