/*
 * Parses JSON text into a document that is local to one call, and builds indented JSON text by
 * hand. On the way in, Parse accepts only an object as the root, and readers walk it through
 * JsonValue handles, which are bare pointers into that document. On the way out, JsonWriter
 * appends to a single string and keeps a stack of open containers, from which Key works out the
 * comma, line break and indentation due before each value.
 */
#include "engine/data/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wimbly::data {

using Json = nlohmann::json;

struct JsonAccess {
    static JsonValue Wrap(const Json* json) { return JsonValue(json); }
    // Dereferences without a check, so callers must first know that the handle is not null.
    static const Json& Of(const JsonValue& value) {
        return *static_cast<const Json*>(value.handle_);
    }
};

namespace {

std::optional<Json> Parse(std::string_view text, std::string* error) {
    // Settings files are sometimes saved by editors that add a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        // Parse again for the message only: the first pass must not throw.
        if (error) {
            try {
                const Json again = Json::parse(text);
                *error = "not valid JSON";
            } catch (const Json::exception& e) {
                *error = e.what();
            }
        }
        return std::nullopt;
    }
    if (!json.is_object()) {
        if (error) *error = fmt::format("expected a JSON object, found {}", json.type_name());
        return std::nullopt;
    }
    return json;
}

// Numbers go through dump, so 42 gives "42" and 0.5 gives "0.5", while a string comes back without
// its quotes. Null, arrays and objects give nothing.
std::optional<std::string> TextOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::string: return json.get<std::string>();
        case Json::value_t::boolean: return json.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return json.dump();
        default: return std::nullopt;
    }
}

// Appends a JSON string literal; bytes that are not UTF-8 become U+FFFD so the file stays valid.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20)
                        out += fmt::format("\\u{:04x}", c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The lead byte tells the length. 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1
        // could only start overlong forms, and 0xF5 and up would pass U+10FFFF, so all of these
        // get 0.
        const size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        bool valid = length != 0 && i + length <= text.size();
        // Keeps the payload bits of the lead byte, then adds six from each continuation byte. For
        // C3 A9 the mask is 0x1F: 0x03 shifted by six, joined with 0x29, gives 0xE9.
        char32_t code = c & (0xFF >> (length + 1));
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        // E0 80 80 has the right shape but decodes to 0, below the 0x800 that three bytes must
        // reach, so it is refused here.
        valid = valid && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so that valid text right after a broken lead byte
            // survives. A sequence E2 82 cut off by the end of the text gives two replacement
            // characters.
            ++i;
        }
    }
    out += '"';
}

}  // namespace

bool JsonValue::IsObject() const {
    return handle_ && JsonAccess::Of(*this).is_object();
}
bool JsonValue::IsArray() const {
    return handle_ && JsonAccess::Of(*this).is_array();
}

// Anything but an object yields an empty value, so lookups can be chained without checking each
// step.
JsonValue JsonValue::Member(std::string_view name) const {
    if (!IsObject()) return {};
    const Json& json = JsonAccess::Of(*this);
    const auto found = json.find(name);
    return found == json.end() ? JsonValue() : JsonAccess::Wrap(&*found);
}

// The handles point at the elements inside the document, in array order; nothing is copied.
std::vector<JsonValue> JsonValue::Items() const {
    std::vector<JsonValue> items;
    if (!IsArray()) return items;
    for (const Json& item : JsonAccess::Of(*this)) items.push_back(JsonAccess::Wrap(&item));
    return items;
}

std::optional<std::string> JsonValue::ScalarText() const {
    if (!handle_) return std::nullopt;
    return TextOf(JsonAccess::Of(*this));
}

// The document dies when this function returns, so `read` must not keep a JsonValue. It runs once,
// before the return, and not at all when parsing fails.
bool ParseJsonObject(std::string_view text, const std::function<void(JsonValue)>& read,
                     std::string* error) {
    const std::optional<Json> json = Parse(text, error);
    if (!json) return false;
    read(JsonAccess::Wrap(&*json));
    return true;
}

std::optional<std::map<std::string, std::string>> ReadFlatJsonObject(std::string_view text) {
    const std::optional<Json> json = Parse(text, nullptr);
    if (!json) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json->items()) {
        // Members without a scalar text are left out rather than failing the whole read.
        if (auto converted = TextOf(value)) values.emplace(key, std::move(*converted));
    }
    return values;
}

JsonWriter::JsonWriter() = default;

// Must run before every value. The second member "b" of the root object gets a comma, a line
// break, two spaces and then "b": with its space. With no container open it writes nothing, which
// is how the root value starts.
void JsonWriter::Key(std::string_view key) {
    if (open_.empty()) return;
    Level& level = open_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
    if (level.isObject) {
        AppendQuoted(out_, key);
        out_ += ": ";
    }
}

void JsonWriter::OpenObject(std::string_view key) {
    Key(key);
    out_ += '{';
    // Pushed only after Key has run, since the key belongs to the parent level and is indented by
    // its depth.
    open_.push_back({true});
}

void JsonWriter::OpenArray(std::string_view key) {
    Key(key);
    out_ += '[';
    open_.push_back({false});
}

// The level is popped before indenting, so the bracket lines up with the line that opened it. An
// empty container stays on one line as {} or []. A call with nothing open is ignored.
void JsonWriter::Close() {
    if (open_.empty()) return;
    const Level level = open_.back();
    open_.pop_back();
    if (!level.empty) {
        out_ += '\n';
        out_.append(2 * open_.size(), ' ');
    }
    out_ += level.isObject ? '}' : ']';
}

void JsonWriter::String(std::string_view key, std::string_view value) {
    Key(key);
    AppendQuoted(out_, value);
}

void JsonWriter::Literal(std::string_view key, std::string_view text) {
    Key(key);
    // Appended as it is, without escaping, so the caller must pass text that is already a JSON
    // value.
    out_ += text;
}

// Closes whatever is still open, then moves the buffer out, so the writer is spent after this
// call.
std::string JsonWriter::Finish() {
    while (!open_.empty()) Close();
    out_ += '\n';
    return std::move(out_);
}

}  // namespace wimbly::data
