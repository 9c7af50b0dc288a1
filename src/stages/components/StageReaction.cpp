/*
 * Plays a bounce from a holder object of its own, so several items can bounce at once. New builds
 * the holder and records the item's scale, OnClick takes over from a bounce already running on the
 * same item, and OnClickItem runs the tweens, then the callback, then destroys the holder. A
 * static map shared between reactions lists the running ones.
 */
#include "stages/components/StageReaction.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace wimbly {

std::map<StageReaction*, Ref<StageReaction>>& StageReaction::Coroutines() {
    static std::map<StageReaction*, Ref<StageReaction>> running;
    return running;
}

StageReaction* StageReaction::New(Object& item) {
    Object& holder = item.GetWorld().Create("ItemReaction_" + item.Name());
    auto& reaction = holder.Add<StageReaction>();
    reaction.obj = &item;
    reaction.localScale = item.Scale();
    return &reaction;
}

StageReaction* StageReaction::OnClick() {
    auto& running = Coroutines();
    // Reactions destroyed elsewhere leave empty handles; they must go first, because the loop
    // below dereferences what it finds.
    std::erase_if(running, [](const auto& entry) { return !entry.second; });
    for (auto it = running.begin(); it != running.end(); ++it) {
        StageReaction* other = it->second.Get();
        if (other == this || other->obj != obj) continue;
        other->StopRoutine(&StageReaction::OnClickItem);
        // New may have read the scale mid-bounce, say 1.1 for an item of size 1; the older
        // reaction still holds the 1, so copy it before that reaction is destroyed.
        localScale = other->localScale;
        running.erase(it);
        GetWorld().Destroy(other->GetObject());
        break;
    }
    running[this] = this;
    bouncing_ = true;
    RestartRoutine(&StageReaction::OnClickItem);
    return this;
}

StageReaction* StageReaction::SetOnClickFinish(ReactionCallback reactionCallback) {
    ClickCallback = std::move(reactionCallback);
    return this;
}

void StageReaction::Update() {
    if (!bouncing_ || obj) return;
    Coroutines().erase(this);
    GetWorld().Destroy(GetObject());
}

Routine StageReaction::OnClickItem() {
    if (Object* item = obj.Get()) {
        item->SetScale(localScale);
        ScaleTo(*item, localScale * 1.2f, 0.1f);
    }
    co_await Seconds(0.1f);
    if (Object* item = obj.Get()) ScaleTo(*item, localScale, 0.1f);
    co_await Seconds(0.1f);
    // An item gone with its stage takes the stage's callback with it.
    if (ClickCallback && obj) ClickCallback();
    Coroutines().erase(this);
    GetWorld().Destroy(GetObject());
}

WIMBLY_COMPONENT(StageReaction);

}  // namespace wimbly
