/*
 * Keeps typed key and value pairs in memory and mirrors them in one JSON file. The constructor
 * loads the file, the setters and deletions change only the map and raise changed_, and nothing
 * reaches the disk until Save. A file that cannot be read or parsed is treated as damaged: the
 * store starts empty, and keepPending_ carries a failed attempt to keep the old file over to Save,
 * which must manage it before writing.
 */
#include "engine/data/Preferences.h"

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Model.h"

namespace wimbly::data {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    // A missing file is the normal first start, not damage.
    if (IsMissing(file_)) return;
    std::string why;
    const std::optional<std::string> text = ReadFile(file_, &why);
    nlohmann::json json;
    if (text) {
        json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) why = "they are not a JSON object";
    }
    // A reason from either step, reading or parsing, marks the file as damaged.
    if (!why.empty()) {
        // Kept beside the file before the next save replaces it, so that nothing is lost.
        log::Warning("the preferences {} are damaged ({}); starting empty", file_.string(), why);
        damaged_ = true;
        if (std::string error; !KeepDamagedCopy(file_, text ? &*text : nullptr, &error)) {
            log::Error("the damaged preferences are not kept: {}", error);
            keepPending_ = true;
        }
        return;
    }
    // Values go straight into the map, not through Set, so loading does not count as a change.
    for (const auto& [key, value] : json.items()) {
        // The JSON form decides the stored type: 42 becomes an int and 42.0 a float. 3000000000
        // does not fit an int and falls through to float.
        if (value.is_number_integer() && std::in_range<int>(value.get<int64_t>())) {
            values_.emplace(key, value.get<int>());
        } else if (value.is_number()) {
            values_.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            log::Warning("skipping the preference \"{}\" of type {}", key, value.type_name());
        }
    }
}

// There is no conversion between types: a key that holds a float gives the fallback here, just as
// an absent key does.
int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

// Storing an equal value leaves changed_ alone, so the next Save can skip the write. The type is
// part of the comparison: replacing int 1 with float 1.0 is a change.
void Preferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    changed_ = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

// Removing an absent key is no change and causes no write.
void Preferences::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    changed_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

// Returns true when there is nothing to write. After a failure changed_ stays set, so a later call
// tries again.
bool Preferences::Save() {
    if (!changed_) return true;
    JsonWriter writer;
    writer.OpenObject();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            writer.Literal(key, FormatInteger(*number));
        } else if (const float* real = std::get_if<float>(&value)) {
            // "INF" and "NaN" are not JSON and would make the whole file unreadable at the next
            // start. The value in memory stays as it is.
            if (!std::isfinite(*real)) {
                log::Warning("the preference \"{}\" is not a finite number; saved as 0", key);
            }
            // 5 is formatted as "5" and needs the suffix to become "5.0"; "1e+10" already reads
            // back as a float. The "0" that stands in for a non-finite value is saved as "0.0".
            std::string text = std::isfinite(*real) ? FormatFloat(*real) : "0";
            // A float must read back as a float, not as an int.
            if (text.find_first_of(".e") == std::string::npos) text += ".0";
            writer.Literal(key, text);
        } else {
            writer.String(key, std::get<std::string>(value));
        }
    }
    std::string error;
    // A damaged file that could not be copied aside is moved aside before it is replaced.
    if (keepPending_ && !KeepDamagedCopy(file_, nullptr, &error)) {
        log::Error("cannot save the preferences over the damaged ones: {}", error);
        return false;
    }
    // Cleared before the write: the damaged file is out of the way by now, so a failed write must
    // not make the next Save move it again.
    keepPending_ = false;
    // Finish also closes the root object, which is still open here.
    if (!WriteFileAtomically(file_, writer.Finish(), &error)) {
        log::Error("cannot save the preferences: {}", error);
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace wimbly::data
