#include <array>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuGameUtil.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// A digit block, dragged onto the grid.
class Stage086Block : public Component {
public:
    WIMBLY_FIELD(int, Num) = 0;
    // The panel it sits on; empty while it is free.
    Ref<Object> PutPanel;
    Vec2 OriginAnchoredPosition{0};
    bool isInit = false;

    // Home is where the template puts it, taken once.
    void Start() override {
        if (isInit) return;
        isInit = true;
        OriginAnchoredPosition = GetObject().AnchoredPosition();
    }
};
WIMBLY_COMPONENT(Stage086Block);

// One of the grid's nine places.
class Stage086Panel : public Component {
public:
    bool HaveBlock = false;
    // The digit of the last block put here; it stays when the block leaves.
    int Num = 0;
};
WIMBLY_COMPONENT(Stage086Panel);

// "Make the sum true." Nine blocks, 1 to 9, go onto a grid of three rows of three: the first
// two rows are added, and the third is their sum. Submit is pressable once every place holds a
// block; reset sends every block home. A hand shows the drag until the first block is touched.
//   Tempting: any nine digits in a row; the sum has to be true.
//   Trick: none beyond the sum itself; any true sum passes; 238 + 419 = 657 keeps the tutorial's 1.
//   Clue: any true sum will do; the 1 goes where the tutorial puts it, 2 3 8 on top.
//   Solution: 238 + 419 = 657.
// After a wrong sum the blocks stay and submit stays grey until a block is lifted and put back.
class Stage086 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, ExplainGroup);
    WIMBLY_FIELD(Ref<Object>, BlockGroup);
    WIMBLY_FIELD(Ref<Object>, PanelGroup);
    WIMBLY_FIELD(Ref<Image>, CapsuleBtnImage);
    WIMBLY_FIELD(Ref<Object>, TutorialGroup);
    WIMBLY_FIELD(Ref<Image>, HandImage);
    WIMBLY_FIELD(Ref<Object>, HandPressImage);
    WIMBLY_FIELD(Ref<Object>, BlockImage);
    bool isPassing = false;

    // Nothing is put back: the reset button is the one reset.
    void PrepareView() override {}

    void StartStage() override {
        BaseStage::StartStage();
        StartRoutine(&Stage086::ShowTurtial);
    }

    void ShowExplain() override { ExplainGroup->SetActive(true); }

    WIMBLY_HANDLER(OnPointerDownBlockImage)(PointerEvent& eventData) {
        if (isPassing) return;
        TutorialGroup->SetActive(false);
        // The block itself: its label takes no hits, so the finger lands on the block.
        Object* blockObject = eventData.hovered.Get();
        auto* block = blockObject ? blockObject->Get<Stage086Block>() : nullptr;
        if (!block) return;
        blockObject->SetAsLastSibling();
        if (!block->PutPanel) return;
        // Lifted off its place, home at once; it stays bound to the place until the release, so
        // that this press does not drag it.
        blockObject->SetAnchoredPosition(block->OriginAnchoredPosition);
        if (auto* panel = block->PutPanel->Get<Stage086Panel>()) panel->HaveBlock = false;
        SetSubmitReady(false);
    }

    WIMBLY_HANDLER(OnDragBlockImage)(PointerEvent& eventData) {
        if (isPassing || !eventData.dragged) return;
        auto* block = eventData.dragged->Get<Stage086Block>();
        if (block && !block->PutPanel) kit::FollowPointer(*eventData.dragged, eventData);
    }

    WIMBLY_HANDLER(OnPointerUpBlockImage)(PointerEvent& eventData) {
        if (isPassing || !eventData.pressed) return;
        Object& blockObject = *eventData.pressed;
        auto* block = blockObject.Get<Stage086Block>();
        if (!block) return;
        if (block->PutPanel) {
            const auto* panel = block->PutPanel->Get<Stage086Panel>();
            if (panel && !panel->HaveBlock) block->PutPanel = nullptr;
            return;
        }
        for (const auto& child : PanelGroup->Children()) {
            auto* panel = child->Get<Stage086Panel>();
            if (!panel || panel->HaveBlock) continue;
            if (!kit::ContainsScreenPoint(*child, eventData.position)) continue;
            panel->HaveBlock = true;
            panel->Num = block->Num;
            block->PutPanel = child.get();
            blockObject.SetAnchoredPosition(child->AnchoredPosition());
            CheckAnswer();
            return;
        }
        blockObject.SetAnchoredPosition(block->OriginAnchoredPosition);
    }

    WIMBLY_HANDLER(OnPointerDownRoundBtnImage)(PointerEvent&) {
        if (isPassing) return;
        for (const auto& child : PanelGroup->Children()) {
            if (auto* panel = child->Get<Stage086Panel>()) panel->HaveBlock = false;
        }
        for (const auto& child : BlockGroup->Children()) {
            auto* block = child->Get<Stage086Block>();
            if (!block) continue;
            child->SetAnchoredPosition(block->OriginAnchoredPosition);
            block->PutPanel = nullptr;
        }
        SetSubmitReady(false);
    }

    WIMBLY_HANDLER(OnPointerDownCapsuleBtnImage)(PointerEvent&) {
        if (isPassing) return;
        isPassing = true;
        std::array<int, 9> p{};
        for (size_t i = 0; i < p.size(); ++i) {
            const Object* child = PanelGroup->Child(i);
            const auto* panel = child ? child->Get<Stage086Panel>() : nullptr;
            p[i] = panel ? panel->Num : 0;
        }
        const int sum = 100 * (p[0] + p[3]) + 10 * (p[1] + p[4]) + (p[2] + p[5]);
        if (sum == 100 * p[6] + 10 * p[7] + p[8]) {
            AnswerRight();
            return;
        }
        AnswerWrong();
        isPassing = false;
        SetSubmitReady(false);
    }

    // Submit can be pressed only while every place holds a block.
    void CheckAnswer() {
        for (const auto& child : PanelGroup->Children()) {
            const auto* panel = child->Get<Stage086Panel>();
            if (panel && !panel->HaveBlock) {
                SetSubmitReady(false);
                return;
            }
        }
        SetSubmitReady(true);
    }

private:
    // Grey, the button takes no hits; ready, it does again.
    void SetSubmitReady(bool ready) {
        const Color look = ZuGameUtil::HexToColor(ready ? "FFFFFF" : "444444").value_or(Color{});
        CapsuleBtnImage->SetColor(look);
        if (Object* label = CapsuleBtnImage->GetObject().Child(0)) {
            if (auto* text = label->Get<Text>()) text->SetColor(look);
        }
        CapsuleBtnImage->SetRaycastTarget(ready);
    }

    // A hand presses the first block and carries it up to the grid, over and over, until the
    // player touches a block.
    Routine ShowTurtial() {
        while (TutorialGroup->ActiveSelf()) {
            kit::Fade(HandImage->GetObject(), 1, 0.3f);
            co_await Seconds(0.3f);
            HandImage->GetObject().SetActive(false);
            HandPressImage->SetActive(true);
            co_await Seconds(0.3f);
            BlockImage->SetActive(true);
            kit::Move(*TutorialGroup, Vec2(380, 440), 0.3f);
            co_await Seconds(0.6f);
            HandImage->GetObject().SetActive(true);
            HandPressImage->SetActive(false);
            kit::Fade(HandImage->GetObject(), 0, 0.3f);
            co_await Seconds(1.3f);
            BlockImage->SetActive(false);
            TutorialGroup->SetAnchoredPosition(Vec2(0, 0));
        }
    }
};
WIMBLY_COMPONENT(Stage086);

}  // namespace wimbly
