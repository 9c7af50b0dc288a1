#include <string>
#include <string_view>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "Make the sum add up!" A picture sum of three empty slots, _ + _ = _, over six pictures: a
// fish, a star, a candy, a jellyfish, a wad of bucks and a jelly. The sum is one of words: jelly
// + fish = jellyfish, in either order. An item dragged onto an empty slot drops into it; a press
// on a filled slot sends its item home. Once the third slot fills, the sum is judged: right, the
// jelly and the fish take their places and the stage passes; wrong, the wrong mark shows and all
// six go home.
class Stage062 : public BaseStage {
public:
    std::string m_round01String, m_round02String, m_round03String;
    WIMBLY_FIELD(Ref<Text>, m_explainText01);
    WIMBLY_FIELD(Ref<Text>, m_explainText02);
    WIMBLY_FIELD(Ref<Text>, m_explainText03);
    WIMBLY_FIELD(Ref<Text>, m_explainText04);
    WIMBLY_FIELD(Ref<Text>, m_explainText05);
    WIMBLY_FIELD(Ref<Image>, m_fishImage);
    WIMBLY_FIELD(Ref<Image>, m_starImage);
    WIMBLY_FIELD(Ref<Image>, m_candyImage);
    WIMBLY_FIELD(Ref<Image>, m_jellyFishImage);
    WIMBLY_FIELD(Ref<Image>, m_bucksImage);
    WIMBLY_FIELD(Ref<Image>, m_jellyImage);
    WIMBLY_FIELD(Ref<Object>, m_subtrahendZonePanel);
    WIMBLY_FIELD(Ref<Object>, m_minuendZonePanel);
    WIMBLY_FIELD(Ref<Object>, m_diffrenceZonePanel);
    bool m_hasItemInRoundOne = false, m_hasItemInRoundTwo = false, m_hasItemInRoundThree = false;
    bool m_isFishInZone = false, m_isStarInZone = false, m_isCandyInZone = false,
         m_isJellyFishInZone = false, m_isBucksInZone = false, m_isJellyInZone = false;
    bool m_isCanAnswer = false;
    bool m_isPass = false;
    bool m_isItemInTheRound = false;
    int m_count = 0;
    Vec3 m_originalFishImagePosition{0}, m_originalStarImagePosition{0},
        m_originalCandyImagePosition{0}, m_originalJellyFishImagePosition{0},
        m_originalBucksImagePosition{0}, m_originalJellyImagePosition{0};

    void PrepareView() override {
        ClearSlots();
        m_isCanAnswer = m_isPass = m_isItemInTheRound = false;
        m_originalFishImagePosition = Item(m_fishImage).LocalPosition();
        m_originalStarImagePosition = Item(m_starImage).LocalPosition();
        m_originalCandyImagePosition = Item(m_candyImage).LocalPosition();
        m_originalJellyFishImagePosition = Item(m_jellyFishImage).LocalPosition();
        m_originalBucksImagePosition = Item(m_bucksImage).LocalPosition();
        m_originalJellyImagePosition = Item(m_jellyImage).LocalPosition();
    }

    void ShowExplain() override {
        for (Text* text : {m_explainText01.Get(), m_explainText02.Get(), m_explainText03.Get()})
            kit::Fade(text->GetObject(), 1, 0.3f, Ease::InOutSine);
        for (Text* text : {m_explainText04.Get(), m_explainText05.Get()})
            kit::Fade(text->GetObject(), 1, 0.3f, Ease::InOutSine).SetDelay(0.5f);
    }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (m_isPass || m_isCanAnswer) return;
        Object* item = eventData.dragged ? eventData.dragged->Parent() : nullptr;
        if (!item || IsPlaced(item->Name())) return;
        kit::CanvasDrag(*item, eventData);
        CheckIsInTheZone(*item);
        if (m_count > 2) {
            m_isCanAnswer = true;
            CheckAnswer();
        }
    }

    // An item let go anywhere but in a slot jumps home.
    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& eventData) {
        if (m_isPass || m_isCanAnswer) return;
        Object* item = eventData.dragged ? eventData.dragged->Parent() : nullptr;
        if (!item) return;
        if (!m_isItemInTheRound) {
            if (const Vec3* home = Home(item->Name())) item->SetLocalPosition(*home);
        }
        m_isItemInTheRound = false;
    }

    // A press on a filled slot sends its item home. A press on an empty one does nothing: it
    // used to lower the count of placed items too, so that a full, right filling was never
    // judged and the stage jammed.
    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& eventData) {
        if (m_isPass || m_isCanAnswer) return;
        Object* hit = eventData.pressHit.Get();
        Object* slot = hit ? hit->Parent() : nullptr;
        if (!slot) return;
        const std::string& name = slot->Name();
        bool* filled = nullptr;
        std::string* held = nullptr;
        if (name.find("Subtrahend") != std::string::npos) {
            filled = &m_hasItemInRoundOne;
            held = &m_round01String;
        } else if (name.find("Minuend") != std::string::npos) {
            filled = &m_hasItemInRoundTwo;
            held = &m_round02String;
        } else if (name.find("Diffrence") != std::string::npos) {
            filled = &m_hasItemInRoundThree;
            held = &m_round03String;
        }
        if (!filled || !*filled) return;
        ResetCurrentPosition(*held);
        *filled = false;
        held->clear();
        if (m_count > 0) --m_count;
    }

    // The submit: it judges only while the three slots are full.
    WIMBLY_HANDLER(OnSubmitPointerDown)() { CheckAnswer(); }

    void CheckAnswer() {
        if (!m_isCanAnswer) return;
        const auto half = [](const std::string& name) {
            return name == "Jelly Image" || name == "Fish Image";
        };
        if (half(m_round01String) && half(m_round02String) &&
            m_round03String == "Jellyfish Image") {
            m_isPass = true;
            RestartRoutine(&Stage062::PassAnimation);
        } else {
            RestartRoutine(&Stage062::DelayWrong);
        }
    }

    // The first empty slot, in order, whose zone the item overlaps takes it.
    void CheckIsInTheZone(Object& item) {
        struct Slot {
            Object* zone;
            bool* filled;
            std::string* held;
        };
        for (const Slot& slot :
             {Slot{m_subtrahendZonePanel.Get(), &m_hasItemInRoundOne, &m_round01String},
              Slot{m_minuendZonePanel.Get(), &m_hasItemInRoundTwo, &m_round02String},
              Slot{m_diffrenceZonePanel.Get(), &m_hasItemInRoundThree, &m_round03String}}) {
            if (*slot.filled || !IsInTheZone(*slot.zone, item, 0.01f)) continue;
            m_isItemInTheRound = true;
            item.SetSiblingIndex(0);
            *slot.filled = true;
            SetTrueInZone(item.Name());
            *slot.held = item.Name();
            MoveWorld(item, slot.zone->WorldPosition(), 0.1f).SetEase(Ease::OutSine);
            ++m_count;
            return;
        }
    }

    // World overlap, each half-size taken as size x 0.5 x `scaleSize`.
    static bool IsInTheZone(const Object& passZone, const Object& trans, float scaleSize) {
        return kit::WorldOverlap(passZone, trans, scaleSize);
    }

    void SetTrueInZone(std::string_view name) {
        if (bool* placed = PlacedFlag(name)) *placed = true;
    }

    // The item of that name home at once, no longer placed.
    void ResetCurrentPosition(std::string_view imageName) {
        Object* item = ItemNamed(imageName);
        const Vec3* home = Home(imageName);
        if (item && home) item->SetLocalPosition(*home);
        if (bool* placed = PlacedFlag(imageName)) *placed = false;
    }

    void ResetAllPosition() {
        Item(m_fishImage).SetLocalPosition(m_originalFishImagePosition);
        Item(m_starImage).SetLocalPosition(m_originalStarImagePosition);
        Item(m_candyImage).SetLocalPosition(m_originalCandyImagePosition);
        Item(m_jellyFishImage).SetLocalPosition(m_originalJellyFishImagePosition);
        Item(m_bucksImage).SetLocalPosition(m_originalBucksImagePosition);
        Item(m_jellyImage).SetLocalPosition(m_originalJellyImagePosition);
        ClearSlots();
    }

private:
    static Object& Item(const Ref<Image>& image) { return image->GetObject(); }

    void ClearSlots() {
        m_count = 0;
        m_hasItemInRoundOne = m_hasItemInRoundTwo = m_hasItemInRoundThree = false;
        m_isFishInZone = m_isStarInZone = m_isCandyInZone = false;
        m_isJellyFishInZone = m_isBucksInZone = m_isJellyInZone = false;
        m_round01String.clear();
        m_round02String.clear();
        m_round03String.clear();
    }

    // The placed flag of an item, told by the whole item name inside its object's name, in
    // this order; "Jellyfish Image" holds neither "Fish Image" nor "Jelly Image".
    bool* PlacedFlag(std::string_view name) {
        const auto has = [name](std::string_view part) {
            return name.find(part) != std::string_view::npos;
        };
        if (has("Fish Image")) return &m_isFishInZone;
        if (has("Star Image")) return &m_isStarInZone;
        if (has("Candy Image")) return &m_isCandyInZone;
        if (has("Jellyfish Image")) return &m_isJellyFishInZone;
        if (has("Bucks Image")) return &m_isBucksInZone;
        if (has("Jelly Image")) return &m_isJellyInZone;
        return nullptr;
    }
    bool IsPlaced(std::string_view name) {
        const bool* placed = PlacedFlag(name);
        return placed && *placed;
    }

    // Which item a name means, told by the first of these words in it: 0 fish, 1 star, 2 candy,
    // 3 jellyfish, 4 bucks, 5 jelly; -1 for none.
    static int ItemIndex(std::string_view name) {
        static constexpr std::string_view kWords[] = {"Fish",      "Star",  "Candy",
                                                      "Jellyfish", "Bucks", "Jelly"};
        for (int i = 0; i < 6; ++i) {
            if (name.find(kWords[i]) != std::string_view::npos) return i;
        }
        return -1;
    }
    const Vec3* Home(std::string_view name) const {
        const Vec3* homes[] = {&m_originalFishImagePosition,  &m_originalStarImagePosition,
                               &m_originalCandyImagePosition, &m_originalJellyFishImagePosition,
                               &m_originalBucksImagePosition, &m_originalJellyImagePosition};
        const int index = ItemIndex(name);
        return index < 0 ? nullptr : homes[index];
    }
    Object* ItemNamed(std::string_view name) const {
        const Ref<Image>* items[] = {&m_fishImage,      &m_starImage,  &m_candyImage,
                                     &m_jellyFishImage, &m_bucksImage, &m_jellyImage};
        const int index = ItemIndex(name);
        return index < 0 ? nullptr : &Item(*items[index]);
    }

    // The jelly takes the first place and the fish the second, whichever way they went in.
    Routine PassAnimation() {
        co_await Seconds(0.1f);
        Object& jelly = Item(m_jellyImage);
        Object& fish = Item(m_fishImage);
        kit::MoveLocal(jelly, Vec2(-400, jelly.LocalPosition().y), 0.1f, Ease::OutSine);
        kit::MoveLocal(fish, Vec2(0, fish.LocalPosition().y), 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        AnswerRight();
    }

    Routine DelayWrong() {
        co_await Seconds(0.3f);
        AnswerWrong();
        co_await Seconds(0.3f);
        m_isCanAnswer = false;
        m_isItemInTheRound = false;
        ResetAllPosition();
    }
};
WIMBLY_COMPONENT(Stage062);

}  // namespace wimbly
