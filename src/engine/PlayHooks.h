#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wimbly {

// What the scripted player may ask of the game beyond what is on screen. The game registers the
// probes once it knows the answers; the engine and the player only carry them.
class PlayHooks {
public:
    // "right" or "wrong" for the answer given since the last call, or nothing while none has been.
    using AnswerProbe = std::function<std::optional<std::string>()>;
    // A field of the player's record as text, or nothing for a field that the record lacks.
    using RecordProbe = std::function<std::optional<std::string>(const std::string& field)>;

    // Why the game could not show what it was asked to (a stage whose template did not load),
    // or nothing while all is well.
    using ProblemProbe = std::function<std::optional<std::string>()>;

    static void SetAnswerProbe(AnswerProbe probe);
    static void SetRecordProbe(RecordProbe probe);
    static void SetProblemProbe(ProblemProbe probe);
    // Empty until registered.
    static const AnswerProbe& Answers();
    static const RecordProbe& Record();
    static const ProblemProbe& Problem();
};

}  // namespace wimbly
