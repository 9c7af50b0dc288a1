/*
 * Keeps an object lying over a word of a label. Awake places it once and LateUpdate calls Follow
 * each frame, which asks Word for the string, the label for its rectangle, and then moves the
 * object. The private fields remember the last placement, so an unchanged frame writes nothing.
 */
#include "engine/widgets/WordAnchor.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void WordAnchor::Bind(Binder& b) {
    b.Field("text", text);
    b.Field("term", term);
    b.Field("word", word);
    b.Field("margin", margin);
    if (term.empty() && word.empty()) b.Fail(nullptr, "WordAnchor needs a term or a word");
    // A given term must exist in the current language even when a word is there to fall back on.
    if (!term.empty() && !Localization::Current().Has(term))
        b.Fail(nullptr, "no text for the term \"" + term + "\"");
}

void WordAnchor::Awake() {
    // Placed by its centre, whatever pivot the template gave.
    GetObject().SetPivot(Vec2(0.5f));
    Follow();
}

std::string WordAnchor::Word() const {
    if (!term.empty()) {
        if (auto found = Localization::Current().Get(term)) return *found;
    }
    return word;
}

bool WordAnchor::Follow() {
    Text* label = text.Get();
    if (!label) return false;
    const std::string wanted = Word();
    // An empty string is never searched for; it counts as not found.
    const auto rect = wanted.empty() ? std::nullopt : label->WordRect(wanted);
    if (!rect) {
        // One warning per loss, not one per frame; a later success rearms it.
        if (!warned_) {
            warned_ = true;
            log::Warning("WordAnchor {}: no \"{}\" in \"{}\"", GetObject().Path(), wanted,
                         label->GetText());
        }
        return false;
    }
    warned_ = false;
    Object& object = GetObject();
    // The word's rectangle in the units of this object's parent.
    const Affine toParent =
        (object.Parent() ? object.Parent()->LocalToWorld().Inverse() : Affine{}) *
        label->GetObject().LocalToWorld();
    // The margin is added after the conversion, so it is in the parent's units and a scaled label
    // does not scale it.
    const Rect inParent = toParent.Bounds(*rect).Grown(margin);
    // Unchanged, and nobody moved the object since: nothing to do, and nothing to redraw.
    if (placed_ && *placed_ == inParent && object.Size() == placedSize_ &&
        Vec2(object.LocalPosition()) == placedAt_)
        return true;
    placed_ = inParent;
    object.SetSize(inParent.Size());
    object.SetLocalPosition(inParent.Centre());
    // Read back from the object, so the next comparison is with what it reports.
    placedSize_ = object.Size();
    placedAt_ = Vec2(object.LocalPosition());
    return true;
}

}  // namespace wimbly
