/*
 * Keeps one process-wide slot for each of the three probes; a setter replaces what its slot holds,
 * and a getter hands out a reference to the slot itself, so a caller that keeps the reference sees
 * a later registration.
 */
#include "engine/PlayHooks.h"

namespace wimbly {

namespace {
// Function statics, so that a probe registered from a static initialiser finds them made.
PlayHooks::AnswerProbe& AnswerSlot() {
    static PlayHooks::AnswerProbe probe;
    return probe;
}
PlayHooks::RecordProbe& RecordSlot() {
    static PlayHooks::RecordProbe probe;
    return probe;
}
PlayHooks::ProblemProbe& ProblemSlot() {
    static PlayHooks::ProblemProbe probe;
    return probe;
}
}  // namespace

void PlayHooks::SetProblemProbe(ProblemProbe probe) {
    ProblemSlot() = std::move(probe);
}
// Test the probe before calling it, since calling an empty std::function throws.
const PlayHooks::ProblemProbe& PlayHooks::Problem() {
    return ProblemSlot();
}
void PlayHooks::SetAnswerProbe(AnswerProbe probe) {
    AnswerSlot() = std::move(probe);
}
void PlayHooks::SetRecordProbe(RecordProbe probe) {
    RecordSlot() = std::move(probe);
}
const PlayHooks::AnswerProbe& PlayHooks::Answers() {
    return AnswerSlot();
}
const PlayHooks::RecordProbe& PlayHooks::Record() {
    return RecordSlot();
}

}  // namespace wimbly
