/*
 * Drives a family of solution panels from one constant table, so that a panel differs from its
 * siblings by its row and, where needed, its own routine. The constructor looks the row up once by
 * sku and keeps the pointer; text, position and animation are then chosen from it on each call.
 * Starting and stopping both name the same virtual routine, which a derived panel may replace.
 */
#include "panels/PanelFamily.h"

#include <array>

#include "base/Log.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "screens/SolutionScene.h"

namespace wimbly {

namespace {

using T = PanelRow::Text;
using P = PanelRow::Place;
using K = PanelRow::Kind;

// Every panel of the stages outside the play order. The five stages 000, 072, 122, 124 and 125
// have none: the pop-up then shows an empty holder and no text.
constexpr std::array kRows{
    PanelRow{"003"},
    PanelRow{"009"},
    PanelRow{"010"},
    PanelRow{"011"},
    PanelRow{"012"},
    PanelRow{"013"},
    PanelRow{"015"},
    PanelRow{"018"},
    PanelRow{"019"},
    PanelRow{"020", T::Term, "", P::High, K::NoRoutine},
    PanelRow{"022"},
    PanelRow{"023"},
    PanelRow{"024"},
    PanelRow{"025"},
    PanelRow{"026", T::Term, "", P::High, K::Still},
    PanelRow{"027"},
    PanelRow{"028"},
    PanelRow{"030"},
    PanelRow{"034"},
    PanelRow{"035", T::Fixed, "7 + (7÷7) + (7×7) - 7 = 50", P::Centre, K::Still},
    PanelRow{"037", T::Term, "", P::Unchanged, K::Still},
    PanelRow{"038"},
    PanelRow{"039"},
    PanelRow{"040"},
    PanelRow{"042", T::Term, "", P::Unchanged, K::NoRoutine},
    PanelRow{"043"},
    PanelRow{"045"},
    PanelRow{"047"},
    PanelRow{"048", T::Fixed, "51181", P::Unchanged, K::NoRoutine},
    PanelRow{"049", T::Term, "", P::Unchanged, K::NoRoutine},
    PanelRow{"050", T::Empty},
    PanelRow{"051"},
    PanelRow{"052", T::Term, "", P::High, K::Still},
    PanelRow{"053", T::Term, "", P::High, K::Still},
    PanelRow{"054"},
    PanelRow{"056"},
    PanelRow{"059"},
    PanelRow{"061", T::Term, "", P::High, K::Still},
    PanelRow{"062", T::Empty, "", P::Unchanged, K::ShownFirst},
    PanelRow{"063", T::Term, "", P::High, K::Still},
    PanelRow{"064", T::Term, "", P::High, K::Still},
    PanelRow{"065"},
    PanelRow{"066"},
    PanelRow{"067"},
    PanelRow{"068", T::Empty, "", P::Unchanged, K::NoRoutine},
    PanelRow{"069"},
    PanelRow{"070"},
    PanelRow{"071"},
    PanelRow{"074", T::Term, "", P::High, K::Still},
    PanelRow{"076"},
    PanelRow{"079"},
    PanelRow{"080", T::Term, "", P::Unchanged, K::Still},
    PanelRow{"082"},
    PanelRow{"084", T::Fixed,
             "Power off your screen for a short while. This way, the owl cannot be seen."},
    PanelRow{"085", T::Term, "", P::Unchanged, K::NoRoutine},
    PanelRow{"086", T::Term, "", P::Unchanged, K::NoRoutine},
    PanelRow{"087", T::Term, "", P::High, K::Still},
    PanelRow{"089", T::Term, "", P::High, K::Still},
    PanelRow{"090", T::Term, "", P::High, K::NoRoutine},
    PanelRow{"092", T::Term, "", P::High, K::Still},
    PanelRow{"093", T::Term, "", P::High, K::Still},
    PanelRow{"095", T::Term, "", P::High, K::Still},
    PanelRow{"098", T::Term, "", P::High, K::Still},
    PanelRow{"102", T::Term, "", P::High, K::Still},
    PanelRow{"103", T::Term, "", P::High, K::Still},
    PanelRow{"105"},
    PanelRow{"107", T::Term, "", P::High, K::Still},
    PanelRow{"108"},
    PanelRow{"110", T::Term, "", P::High, K::Still},
    PanelRow{"111", T::Term, "", P::High, K::Still},
    PanelRow{"112", T::Term, "", P::High, K::Still},
    PanelRow{"113"},
    PanelRow{"114", T::Term, "", P::High, K::Still},
    PanelRow{"115", T::Term, "", P::High, K::Still},
    PanelRow{"116", T::Term, "", P::High, K::Still},
    PanelRow{"117"},
    PanelRow{"118", T::Term, "", P::Unchanged, K::ShownAfter},
    PanelRow{"119"},
    PanelRow{"120"},
    PanelRow{"121"},
    PanelRow{"123", T::Term, "", P::High, K::NoRoutine},
    PanelRow{"126"},
    PanelRow{"127"},
    PanelRow{"129"},
    PanelRow{"130"},
    PanelRow{"131"},
    PanelRow{"132", T::Term, "", P::High, K::NoRoutine},
};

}  // namespace

// Scans the table for an exact match, leading zeros included: "20" does not find "020". The
// pointer leads into constant static data, so it stays valid for the whole run and nobody frees
// it.
const PanelRow* PanelRow::Find(std::string_view sku) {
    for (const PanelRow& row : kRows) {
        if (row.sku == sku) return &row;
    }
    return nullptr;
}

int PanelRow::Count() {
    return int(kRows.size());
}

// An unknown sku is logged and leaves the row null, but the panel is still built. The methods that
// read the row therefore test it first.
PanelFamily::PanelFamily(std::string_view sku) : row_(PanelRow::Find(sku)) {
    if (!row_) log::Error("No panel row for the stage \"{}\"", sku);
}

std::string PanelFamily::GetSolutionText() {
    if (!row_) return {};
    switch (row_->text) {
        case PanelRow::Text::Term:
            // The key is built from the sku: row "020" asks for "Solution020_SolutionText".
            return Term("Solution" + std::string(row_->sku) + "_SolutionText");
        // Fixed text skips the term lookup; row "048" gives "51181" as it stands.
        case PanelRow::Text::Fixed: return std::string(row_->fixed);
        case PanelRow::Text::Empty: break;
    }
    return {};
}

void PanelFamily::SetSolutionTextPosition() {
    // Unchanged leaves before the scene is looked up, so the text keeps whatever position it
    // already has.
    if (!row_ || row_->place == PanelRow::Place::Unchanged) return;
    World* world = World::CurrentOrNull();
    auto* scene = world ? world->FindComponent<SolutionScene>(true) : nullptr;
    if (!scene || !scene->SolutionText) return;
    Object& text = scene->SolutionText->GetObject();
    const float y = row_->place == PanelRow::Place::High ? 45.f : 0.f;
    // Only x is kept: a text at (12, 80) goes to (12, 45) for High and (12, 0) for Centre, with z
    // set to 0.
    text.SetLocalPosition(Vec3(text.LocalPosition().x, y, 0));
}

void PanelFamily::PlaySolutionAnimation() {
    // A missing row is treated like NoRoutine: nothing starts.
    if (!row_ || row_->kind == PanelRow::Kind::NoRoutine) return;
    // The member pointer names a virtual method, so calling through it runs the derived panel's
    // override. Stopping passes the same pointer, so an override needs no start or stop code of
    // its own.
    StartRoutine(&PanelFamily::PlayAnimation);
}

void PanelFamily::StopSolutionAnimation() {
    // No check of the row here: the stop is requested even for a panel whose kind started nothing.
    StopRoutine(&PanelFamily::PlayAnimation);
}

Routine PanelFamily::PlayAnimation() {
    if (!row_) co_return;
    // Row "062" takes this path: its object is switched on before the routine first waits.
    if (row_->kind == PanelRow::Kind::ShownFirst && shown) shown->SetActive(true);
    co_await NextFrame();
    // Row "118" shows its object here, one frame later. The reference is tested after the wait, so
    // an object lost during that frame is skipped. Still rows match neither test and only wait.
    if (row_->kind == PanelRow::Kind::ShownAfter && shown) shown->SetActive(true);
}

}  // namespace wimbly
