#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "panels/SolutionStagePanel.h"

namespace wimbly {

class Object;

// The solution panels of the stages outside the play order share one shape, kept in a table by
// sku: the text they give the pop-up, where they put the pop-up's solution text, and whether
// they animate. A panel that only shows its template is complete with the template and its row;
// an animated one derives from PanelFamily and overrides PlayAnimation, which the family starts
// and stops by that name:
//
//   class SolutionPanel047 : public PanelFamily {
//   public:
//       SolutionPanel047() : PanelFamily("047") {}
//       WIMBLY_FIELD(Ref<Image>, m_phoneImage);
//       Routine PlayAnimation() override { ... }
//   };
struct PanelRow {
    enum class Text { Term, Fixed, Empty };
    enum class Place { Unchanged, High, Centre };  // High is y 45, Centre y 0
    enum class Kind {
        Animated,    // the member's own routine
        Still,       // PlayAnimation waits a frame: the template is the picture
        ShownFirst,  // a still picture that shows one object, then waits a frame
        ShownAfter,  // a still picture that waits a frame, then shows one object
        NoRoutine,   // nothing to start
    };

    std::string_view sku;
    Text text = Text::Term;
    std::string_view fixed;  // the text for Text::Fixed, the same in every language
    Place place = Place::Unchanged;
    Kind kind = Kind::Animated;

    // The row of a sku, or null when the family has none.
    static const PanelRow* Find(std::string_view sku);
    static int Count();
};

class PanelFamily : public SolutionStagePanel {
public:
    std::string GetSolutionText() override;
    void SetSolutionTextPosition() override;
    // Starts PlayAnimation, unless the row has no routine; a member that sets its objects up
    // first does so and then calls this.
    void PlaySolutionAnimation() override;
    void StopSolutionAnimation() override;
    // The panel's routine: for a still picture, a frame's wait (showing the row's one object
    // before or after it).
    virtual Routine PlayAnimation();

    const PanelRow* Row() const { return row_; }

protected:
    explicit PanelFamily(std::string_view sku);

    // The one object a ShownFirst or ShownAfter panel shows, bound by the member.
    Ref<Object> shown;

private:
    const PanelRow* row_;
};

}  // namespace wimbly

// A member with nothing of its own beyond its row and template.
#define WIMBLY_FAMILY_PANEL(sku)                                    \
    class SolutionPanel##sku final : public ::wimbly::PanelFamily { \
    public:                                                         \
        SolutionPanel##sku() : ::wimbly::PanelFamily(#sku) {}       \
    };                                                              \
    WIMBLY_COMPONENT(SolutionPanel##sku)
