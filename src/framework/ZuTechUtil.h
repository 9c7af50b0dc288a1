#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "engine/data/Model.h"
#include "engine/data/Xml.h"

namespace wimbly {

namespace detail {
// Gathers the scalar members of a model as their stored text.
struct CollectScalars {
    std::map<std::string, std::string>& out;
    template <class V>
    void operator()(std::string_view name, V& value) {
        if constexpr (data::Scalar<V>) out[std::string(name)] = data::ScalarText(value);
    }
    template <class V>
    void operator()(std::string_view, std::vector<V>&, std::string_view) {}
};
}  // namespace detail

// The framework's small helpers: brace lists, the show-timing rule, dumps and number texts.
//
// A brace list is a text of integers separated by commas, normally in braces: "{60,300,-1}".
// Braces anywhere are ignored and empty items dropped; an item of blanks is not empty, and
// fails. Numbers always read with "." as the decimal point, whatever the locale.
struct ZuTechUtil {
    // Set once the data-damaged alert has been shown in this run, so that it shows once.
    static inline bool IsShowDecryptErrorAlert = false;

    // Nothing, with "ConvertStringtoIntArray exception: ..." logged, for a missing text or an
    // item that is not a 32-bit decimal integer.
    static std::optional<std::vector<int>> ConvertStringtoIntArray(
        std::optional<std::string_view> value);
    static std::optional<std::vector<double>> ConvertStringtoDoubleArray(
        std::optional<std::string_view> value);
    // With toTrim, kept items lose their surrounding blanks (an item of blanks becomes "").
    static std::optional<std::vector<std::string>> ConvertStringtoStringArray(
        std::optional<std::string_view> value, bool toTrim);

    // Show timing. Item k of the list is the app time in seconds that must pass after the k-th
    // show before the next; item 0 counts from app time 0. A negative last item repeats the
    // interval before it: -1 for ever, -N N more times. Ask, show if due, then record the show.
    static bool CheckTimeInSecondsReached(std::optional<std::string_view> showTimingString,
                                          const std::string& identifier, bool showLog);
    static void SetTimeInSecondsReached(const std::string& identifier);
    static bool __ProcessTimingString(std::optional<std::string_view> showTimingString,
                                      std::string_view identifier, int appTime, int lastShowTime,
                                      int showCount, bool showLog);

    // The model as XML without its declaration; logged with showDebugLog.
    template <data::Model T>
    static std::string ConvertObjectToXmlString(const T& obj, std::string_view instanceName,
                                                bool showDebugLog) {
        std::string text = data::ToXml(obj, T::kModelName);
        static constexpr std::string_view kDeclaration =
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
        if (auto at = text.find(kDeclaration); at != std::string::npos)
            text.erase(at, kDeclaration.size());
        if (showDebugLog) {
            if (instanceName.empty())
                log::Info("ZuUtil.DumpObjectAsXml :: Printing Content for [ {} ] = \n\n{}\n\n",
                          T::kModelName, text);
            else
                log::Info("ZuUtil.DumpObjectAsXml :: Printing Content for [ ({}) {} ] = \n\n{}\n\n",
                          T::kModelName, instanceName, text);
        }
        return text;
    }

    // The first entry not below value; the last when all are (0 for none).
    static int RoundUpToNearestNumber(float value, std::span<const int> roundNumbers);
    // Value rounded up to a multiple of nearestNumber, never 0.
    static int RoundUpToNearestNumber(float value, int nearestNumber);
    // At least numOfCharacters digits: (5, 4) is "0005", (-5, 4) is "-0005".
    static std::string PadZero(int number, int numOfCharacters);
    static std::string Ordinal(int number);

    // "[ key ] = value\n" per entry; empty for an empty map.
    static std::string ConvertDictionaryToString(const std::map<std::string, std::string>& map,
                                                 bool showDebugLog);
    // The scalar members of a model by name, as their stored text.
    template <data::Model T>
    static std::map<std::string, std::string> ConvertObjectToDictionary(const T& obj) {
        std::map<std::string, std::string> out;
        detail::CollectScalars collect{out};
        const_cast<T&>(obj).Visit(collect);
        return out;
    }
    // Entries of `me`, then of each further map; a later key wins.
    template <class Map, class... Maps>
    static Map MergeDictionaries(const Map& me, const Maps&... others) {
        Map merged(me);
        auto add = [&merged](const auto& other) {
            for (const auto& [key, value] : other) merged.insert_or_assign(key, value);
        };
        (add(others), ...);
        return merged;
    }

    // Pairs of hex digits as bytes; an odd last character is ignored, a bad pair reads as 0.
    static std::vector<unsigned char> StringToByte(std::string_view str);
    // False when the text is plainly one of our XML files.
    static bool IsStringEncrypted(std::string_view content);
};

}  // namespace wimbly
