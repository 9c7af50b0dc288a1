/*
 * Looks up one player-record value by name and returns it as text for the play hooks. RecordField
 * picks the record, then Read has that record's Visit offer its fields to a FieldReader, which
 * keeps the one whose name matches.
 */
#include "game/RecordProbe.h"

#include <charconv>

#include "engine/PlayHooks.h"
#include "engine/data/Model.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "game/StageData.h"

namespace wimbly {

namespace {

struct FieldReader {
    std::string_view wanted;
    std::optional<std::string> found;

    template <class T>
    void operator()(std::string_view name, T& value) {
        if (name == wanted) found = data::ScalarText(value);
    }
    // List fields arrive with a third argument and are passed over, so naming a list finds
    // nothing.
    template <class T>
    void operator()(std::string_view, std::vector<T>&, std::string_view) {}
};

template <class Model>
std::optional<std::string> Read(Model& model, std::string_view field) {
    FieldReader reader{field, std::nullopt};
    model.Visit(reader);
    return reader.found;
}

}  // namespace

std::optional<std::string> RecordField(GameDb& db, const std::string& field) {
    if (field == "TotalCoins") return std::to_string(db.TotalCoins());
    constexpr std::string_view kStages = "stages.";
    if (field.starts_with(kStages)) {
        const std::string_view rest = std::string_view(field).substr(kStages.size());
        const size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        int order = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + dot, order);
        // The number must fill everything before the dot: "3.isSolved" gives order 3, while
        // "3x.isSolved" stops at the x and yields nothing.
        if (error != std::errc() || end != rest.data() + dot) return std::nullopt;
        GameDb::Stage* stage = StageData::Get(db, order);
        return stage ? Read(*stage, rest.substr(dot + 1)) : std::nullopt;
    }
    return Read(db, field);
}

void GameMgr::RegisterPlayProbes() {
    PlayHooks::SetRecordProbe([](const std::string& field) -> std::optional<std::string> {
        // Fetched anew for each query, so the probe can be registered before a record exists.
        GameDb* db = GameMgr::Db();
        return db ? RecordField(*db, field) : std::nullopt;
    });
}

}  // namespace wimbly
