#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "stages/SecondSetStage.h"
#include "stages/components/Lookup.h"

namespace wimbly {

// "Circle the 8 animals." Seven are in plain sight if you count the girl; the snake hides in the
// cloud and counts only once the cloud has been tapped and let it out. A creature is circled
// once: the ring becomes its child, so its template gives it none of its own.
class nStage18 : public SecondSetStage {
public:
    WIMBLY_FIELD(Ref<Object>, cloud);
    WIMBLY_FIELD(Ref<Object>, snake);
    WIMBLY_FIELD(Ref<Object>, girl);
    WIMBLY_FIELD(Ref<Object>, bear);
    WIMBLY_FIELD(Ref<Object>, owl);
    WIMBLY_FIELD(Ref<Object>, caterpillar);
    WIMBLY_FIELD(Ref<Object>, grasshopper);
    WIMBLY_FIELD(Ref<Object>, butterfly);
    WIMBLY_FIELD(Ref<Object>, ant);
    WIMBLY_FIELD(Ref<Object>, Circle);
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    int counter = 0;
    bool CalledOnce = false;
    bool snakeClickActivate = false;

    void Start() override {
        for (Ref<Object>* creature :
             {&snake, &girl, &bear, &owl, &caterpillar, &grasshopper, &butterfly, &ant})
            if (*creature) AddEvent(**creature);
        Ref<nStage18> self(this);
        if (Button* button = cloud ? cloud->Get<Button>() : nullptr)
            button->AddClick([self] {
                if (self) self->Cloud();
            });
    }

    void ShowExplain() override {
        FadeTo(m_explainText->GetObject(), 1, 0.5f).SetEase(Ease::InOutSine);
    }

    int Counter() const { return counter; }
    void SetCounter(int value) {
        counter = value;
        if (counter == 8) RightAnswer();
    }

    void Cloud() {
        if (CalledOnce) return;
        CalledOnce = true;
        PlayTween(snake.Get());
        snakeClickActivate = true;
    }

    void CircleGenerator(Object& g) {
        if (g.ChildCount() > 0) return;
        if (g.Name() == "Snake" && !snakeClickActivate) return;
        if (Circle) MarkOn(g);
        SetCounter(counter + 1);
    }

private:
    void AddEvent(Object& g) {
        Ref<nStage18> self(this);
        Ref<Object> target(&g);
        g.Add<EventTrigger>().Add(kPointerClick, [self, target](PointerEvent&) {
            if (self && target) self->CircleGenerator(*target);
        });
    }

    // A copy of the ring mark, centred on the creature, taking no touches of its own.
    void MarkOn(Object& g) {
        Object& mark = GetWorld().Create("Circle", &g);
        mark.SetSizeDelta(Circle->SizeDelta());
        auto& ring = mark.Add<Image>();
        if (auto* source = Circle->Get<Image>()) {
            ring.SetPicture(source->GetPicture());
            ring.SetColor(source->GetColor());
        }
        ring.SetRaycastTarget(false);
        mark.SetActive(true);
    }
};
WIMBLY_COMPONENT(nStage18);

}  // namespace wimbly
