#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace wimbly {

class Object;

// The root component of a solution panel, the template "Prefabs/SolutionScene/SolutionPanel" +
// sku. The solution pop-up places the panel in its holder, calls SetSolutionTextPosition, then
// GetSolutionText, and PlaySolutionAnimation once the page is unlocked. A panel's routines and
// tweens end when the pop-up destroys it, so StopSolutionAnimation is rarely needed.
class SolutionStagePanel : public Component {
public:
    virtual std::string GetSolutionText() { return {}; }
    virtual void PlaySolutionAnimation() {}
    virtual void StopSolutionAnimation() {}
    virtual void SetSolutionTextPosition() {}

protected:
    // The localised text of a term, or the term itself when no language has it.
    static std::string Term(std::string_view term);
    // Lifts the pop-up's solution text to y 45, for panels whose picture leaves room up there.
    static void PlaceSolutionTextHigh();
    // Plays every tween component on `root` and below it.
    static void PlayTweens(Object& root);
};

// The shape most panels take: a localised text, and after a short wait the template's tweens on
// one animated object. A member names its text and wait and binds `animated` under the field
// name its template uses.
class TweenSolutionPanel : public SolutionStagePanel {
public:
    std::string GetSolutionText() override { return Term(term_); }
    void PlaySolutionAnimation() override { StartRoutine(&TweenSolutionPanel::PlayAnimation); }
    void StopSolutionAnimation() override { StopRoutine(&TweenSolutionPanel::PlayAnimation); }
    void SetSolutionTextPosition() override {
        if (textHigh_) PlaceSolutionTextHigh();
    }

    Ref<Object> animated;

protected:
    // `delay` 0 starts the tweens at the end of the frame in which the page opened.
    TweenSolutionPanel(std::string term, float delay, bool textHigh)
        : term_(std::move(term)), delay_(delay), textHigh_(textHigh) {}
    Routine PlayAnimation();

private:
    std::string term_;
    float delay_;
    bool textHigh_;
};

}  // namespace wimbly
