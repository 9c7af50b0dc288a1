#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

namespace {

bool Holds(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

// "Poopoo is boiling! Treat him to something cool." A fan, a water pistol, sunglasses and a
// parasol lie about the beach, and a bare block of ice: each of them let go is wrong and sends
// everything back. The closed umbrella (named with "02") is the stick the ice lacks: pushed into
// the ice it snaps under it, an ice pop, and the parasol springs up to shade it. Then a tap on the
// ice pop, or on Poopoo, hands it over; only the pop, the parasol and Poopoo stay for the pass.
class Stage113 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Text>, m_explainText);
    WIMBLY_FIELD(Ref<Object>, m_itemGroup);
    WIMBLY_FIELD(Ref<Image>, m_iceImage);
    WIMBLY_FIELD(Ref<Image>, m_umbrella01Image);
    WIMBLY_FIELD(Ref<Image>, m_umbrella02Image);
    bool m_isPass = false;
    bool m_isCombine = false;
    std::vector<Vec3> m_originalItemPosition;

    void PrepareView() override {
        m_isPass = false;
        m_isCombine = false;
    }

    void StartStage() override {
        BaseStage::StartStage();
        m_originalItemPosition.clear();
        for (const auto& item : m_itemGroup->Children())
            m_originalItemPosition.push_back(item->LocalPosition());
    }

    void ShowExplain() override { kit::FadeInExplain(m_explainText); }

    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (m_isPass || m_isCombine) return;
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        kit::FollowPointer(*dragged, eventData);
        Object& ice = m_iceImage->GetObject();
        if (!Holds(dragged->Name(), "02") || !kit::WorldOverlap(ice, *dragged, 0.01f)) return;
        m_isCombine = true;
        Object& parasol = m_umbrella01Image->GetObject();
        parasol.SetLocalPosition(Vec3(145, 420, 0));
        SetWorldRotation(parasol, 40);
        const Vec3 at = ice.LocalPosition();
        MoveLocal(*dragged, Vec3(at.x, at.y - dragged->Size().y / 2, 0), 0.1f)
            .SetEase(Ease::InOutSine);
    }

    WIMBLY_HANDLER(OnPointerDown)(PointerEvent& eventData) {
        if (m_isPass) return;
        Object* under = eventData.pressHit.Get();
        if (!under) return;
        if (m_isCombine && (Holds(under->Name(), "Poopoo") || Holds(under->Name(), "02"))) {
            m_isPass = true;
            RestartRoutine(&Stage113::DelayPass);
        }
        RestartRoutine(&Stage113::ScaleAnimation, Ref<Object>(under));
    }

    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& eventData) {
        if (m_isPass) return;
        if (!m_isCombine) {
            AnswerWrong();
            const auto& items = m_itemGroup->Children();
            for (size_t i = 0; i < items.size() && i < m_originalItemPosition.size(); ++i)
                items[i]->SetLocalPosition(m_originalItemPosition[i]);
            return;
        }
        // A plain tap on something that takes no drags leaves no dragged object to judge.
        Object* dragged = eventData.dragged.Get();
        if (!dragged) return;
        if (!Holds(dragged->Name(), "02")) AnswerWrong();
    }

private:
    static void SetWorldRotation(Object& object, float degrees) {
        float above = 0;
        for (Object* parent = object.Parent(); parent; parent = parent->Parent())
            above += parent->Rotation();
        object.SetRotation(degrees - above);
    }

    Routine DelayPass() {
        std::vector<Image*> images;
        m_itemGroup->GetAllInChildren(images, true);
        for (Image* image : images) {
            if (&image->GetObject() == m_itemGroup.Get()) continue;
            const std::string& name = image->GetObject().Name();
            image->GetObject().SetActive(Holds(name, "01") || Holds(name, "02") ||
                                         Holds(name, "Poopoo"));
        }
        co_await Seconds(0.5f);
        MoveLocal(m_umbrella01Image->GetObject(), Vec3(-153, 154, 0), 0.5f).SetEase(Ease::InSine);
        MoveLocal(m_umbrella02Image->GetObject(), Vec3(0, -89, 0), 0.5f).SetEase(Ease::InSine);
        MoveLocal(m_iceImage->GetObject(), Vec3(0, 152, 0), 0.5f).SetEase(Ease::InSine);
        co_await Seconds(0.8f);
        AnswerRight();
    }

    Routine ScaleAnimation(Ref<Object> scaleObject) {
        co_await kit::PressBounce(scaleObject, 0.1f);
    }
};
WIMBLY_COMPONENT(Stage113);

}  // namespace wimbly
