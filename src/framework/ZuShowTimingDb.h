#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wimbly {

// When a recurring prompt was last shown, in app time, and how often.
struct ShowTimingData {
    std::string identifier;
    int lastShowTime = 0;
    int showCount = 0;

    template <class V>
    void Visit(V& v) {
        v("identifier", identifier);
        v("lastShowTime", lastShowTime);
        v("showCount", showCount);
    }
};

// The show-timing rule's records, one per prompt identifier, kept by the datastore in
// "Datastores/ZuShowTimingDb.xml".
struct ZuShowTimingDb {
    static constexpr std::string_view kModelName = "ZuShowTimingDb";
    // The schema of this program; never stored.
    static constexpr int AppDbSchemaVersion = 1;

    std::vector<ShowTimingData> dataList;
    int dbSchemaVersion = 0;

    template <class V>
    void Visit(V& v) {
        v("dataList", dataList, "ShowTimingData");
        v("dbSchemaVersion", dbSchemaVersion);
    }

    // The model in use, loaded once per run (and again for a new world).
    static ZuShowTimingDb& Db();
    // The record of `identifier` (case-sensitive); a missing one is made with zeros and saved.
    // The reference holds until the next record is made.
    static ShowTimingData& GetData(const std::string& identifier);
    // Records a show at this app time.
    static void SaveData(const std::string& identifier, int lastShowTime);
    static void Save();
};

}  // namespace wimbly
