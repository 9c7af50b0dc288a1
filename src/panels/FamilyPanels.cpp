#include "engine/Binder.h"
#include "engine/Templates.h"
#include "panels/PanelFamily.h"

// The panels outside the play order that only show their template: a still picture, or nothing
// to start. Each is its row in the family's table and its template.

namespace wimbly {

WIMBLY_FAMILY_PANEL(020);
WIMBLY_FAMILY_PANEL(026);
WIMBLY_FAMILY_PANEL(035);
WIMBLY_FAMILY_PANEL(037);
WIMBLY_FAMILY_PANEL(042);
WIMBLY_FAMILY_PANEL(048);
WIMBLY_FAMILY_PANEL(049);
WIMBLY_FAMILY_PANEL(052);
WIMBLY_FAMILY_PANEL(053);
WIMBLY_FAMILY_PANEL(061);
WIMBLY_FAMILY_PANEL(063);
WIMBLY_FAMILY_PANEL(064);
WIMBLY_FAMILY_PANEL(068);
WIMBLY_FAMILY_PANEL(074);
WIMBLY_FAMILY_PANEL(080);
WIMBLY_FAMILY_PANEL(085);
WIMBLY_FAMILY_PANEL(086);
WIMBLY_FAMILY_PANEL(087);
WIMBLY_FAMILY_PANEL(089);
WIMBLY_FAMILY_PANEL(090);
WIMBLY_FAMILY_PANEL(092);
WIMBLY_FAMILY_PANEL(093);
WIMBLY_FAMILY_PANEL(095);
WIMBLY_FAMILY_PANEL(098);
WIMBLY_FAMILY_PANEL(102);
WIMBLY_FAMILY_PANEL(103);
WIMBLY_FAMILY_PANEL(107);
WIMBLY_FAMILY_PANEL(110);
WIMBLY_FAMILY_PANEL(111);
WIMBLY_FAMILY_PANEL(112);
WIMBLY_FAMILY_PANEL(114);
WIMBLY_FAMILY_PANEL(115);
WIMBLY_FAMILY_PANEL(116);
WIMBLY_FAMILY_PANEL(123);
WIMBLY_FAMILY_PANEL(132);

// A still picture that shows its solution first.
class SolutionPanel062 final : public PanelFamily {
public:
    SolutionPanel062() : PanelFamily("062") {}
    void Bind(Binder& b) override { b.Field("m_solutionObject", shown); }
};
WIMBLY_COMPONENT(SolutionPanel062);

// A still picture that shows the matches a frame after it opens.
class SolutionPanel118 final : public PanelFamily {
public:
    SolutionPanel118() : PanelFamily("118") {}
    void Bind(Binder& b) override { b.Field("m_matchGroup", shown); }
};
WIMBLY_COMPONENT(SolutionPanel118);

}  // namespace wimbly
