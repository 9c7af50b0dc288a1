#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace wimbly::data {

// Small typed values under arbitrary string keys, kept in one JSON file that is read on
// construction and replaced atomically by Save. A damaged file (or one that is no regular file,
// or too large) is logged, kept beside as "Preferences.json.damaged", and counts as empty.
// Keys are only ever JSON keys, so any text a player types is a safe key.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // A value stored under another type reads as the default, as if the key were absent.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file if anything changed since it was read or last saved; false (logged) on
    // failure, and the changes stay pending for the next Save.
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    // Whether the file was there but could not be read, so that the player can be told.
    bool WasDamaged() const { return damaged_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool changed_ = false;
    bool damaged_ = false, keepPending_ = false;
};

}  // namespace wimbly::data
