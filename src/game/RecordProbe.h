#pragma once

#include <optional>
#include <string>

namespace wimbly {

struct GameDb;

// A field of the player record as its file writes it, by its XML name ("curStageNum",
// "totalCoinsEarned", "hasShownNoCoinAlert"); "TotalCoins" for the balance; and
// "stages.ORDER.FIELD" for a field of the record of one order ("stages.3.isSolved"). Nothing for
// a name the record lacks.
std::optional<std::string> RecordField(GameDb& db, const std::string& field);

}  // namespace wimbly
