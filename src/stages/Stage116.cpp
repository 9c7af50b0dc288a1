#include <glm/geometric.hpp>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// "The lamp won't light. Fix it!" The plug sits in the socket and the lamp stays dark. Pushing
// the plug harder into the socket (up to y -500) breaks it, which is wrong. The oldest fix there
// is works: pull it out (the plug comes away once the finger is 100 pixels from where it
// pressed) and push it back in; at y -814 on the way up it goes home, the lamp lights, and the
// room shows who has been standing in the dark all along.
class Stage116 : public BaseStage {
public:
    WIMBLY_FIELD(Ref<Object>, m_lampGroup);
    WIMBLY_FIELD(Ref<Image>, m_skeletonImage);
    WIMBLY_FIELD(Ref<Image>, m_bulbUnlitImage);
    WIMBLY_FIELD(Ref<Image>, m_bulbLitImage);
    WIMBLY_FIELD(Ref<Image>, m_realSocketImage);
    WIMBLY_FIELD(Ref<Image>, m_plugImage);
    WIMBLY_FIELD(Ref<Image>, m_plugBrokenImage);
    WIMBLY_FIELD(Ref<Image>, m_socketImage);
    bool m_isPass = false;
    bool m_isAnimation = false;
    bool m_isDrag = false;
    bool m_isPlugPutBack = false;
    Vec3 m_firstPointerDownPosition{0};

    // Anchored heights of the plug, in canvas units.
    static constexpr float kRest = -671, kBreak = -500, kHome = -814, kLowest = -1099;

    void PrepareView() override {
        m_isPass = false;
        m_isAnimation = false;
        m_isPlugPutBack = false;
        m_firstPointerDownPosition = Vec3(0);
    }

    WIMBLY_HANDLER(OnPlugPointerDown)(PointerEvent& eventData) {
        m_firstPointerDownPosition = Vec3(eventData.position, 0);
    }

    WIMBLY_HANDLER(OnPlugDrag)(PointerEvent& eventData) {
        if (m_isPass || m_isAnimation) return;
        Object* plug = eventData.dragged.Get();
        if (!plug) return;
        const float step = eventData.delta.y * kit::CanvasUnitsPerPixel();
        Vec2 at = plug->AnchoredPosition();
        at.y += step;
        plug->SetAnchoredPosition(at);
        if (at.y >= kRest) {
            if (at.y >= kBreak) {
                Object& whole = m_plugImage->GetObject();
                const Vec3 local = whole.LocalPosition();
                whole.SetLocalPosition(Vec3(local.x, kBreak, 0));
                m_isAnimation = true;
                AnswerWrong();
                RestartRoutine(&Stage116::PlugBrokenAnimation);
            }
            return;
        }
        const float away = glm::distance(
            eventData.position, Vec2(m_firstPointerDownPosition.x, m_firstPointerDownPosition.y));
        if (away < 100 && !m_isPlugPutBack) {
            plug->SetAnchoredPosition({at.x, kRest});
            return;
        }
        m_isPlugPutBack = true;
        if (!m_isDrag) {
            m_isAnimation = true;
            m_isDrag = true;
            const float y = kit::CanvasPoint(eventData.position).y - plug->Size().y / 2;
            MoveLocal(*plug, Vec3(plug->LocalPosition().x, y, 0), 0.5f).SetEase(Ease::OutSine);
            StartRoutine(&Stage116::PlugPullBackAnimationCountdown, 0.5f);
            return;
        }
        // Once out, the plug goes twice the finger's way.
        at.y += step;
        if (at.y < kLowest) at.y = kLowest;
        plug->SetAnchoredPosition(at);
        if (at.y >= kHome) {
            m_isAnimation = true;
            RestartRoutine(&Stage116::PlugInAnimation);
        }
    }

    WIMBLY_HANDLER(OnScaleObjPointerDown)(Object& scaleObj) {
        RestartRoutine(&Stage116::ScaleAnimation, Ref<Object>(&scaleObj));
    }

private:
    Routine PlugPullBackAnimationCountdown(float time) {
        co_await Seconds(time);
        m_isAnimation = false;
    }

    Routine PlugBrokenAnimation() {
        Object& plug = m_plugImage->GetObject();
        plug.SetActive(false);
        m_plugBrokenImage->GetObject().SetActive(true);
        plug.SetLocalPosition(Vec3(plug.LocalPosition().x, kRest, 0));
        co_await Seconds(1);
        plug.SetActive(true);
        m_plugBrokenImage->GetObject().SetActive(false);
        co_await Seconds(0.1f);
        m_isAnimation = false;
    }

    Routine PlugInAnimation() {
        Object& plug = m_plugImage->GetObject();
        MoveLocal(plug, Vec3(plug.LocalPosition().x, -700, 0), 0.1f).SetEase(Ease::InOutSine);
        m_plugImage->SetFillAmount(0.933f);
        co_await Seconds(0.8f);
        for (Image* hidden : {m_realSocketImage.Get(), m_plugImage.Get(), m_plugBrokenImage.Get(),
                              m_socketImage.Get()})
            hidden->GetObject().SetActive(false);
        m_skeletonImage->GetObject().SetActive(true);
        m_bulbUnlitImage->GetObject().SetActive(true);
        co_await Seconds(0.1f);
        m_bulbUnlitImage->GetObject().SetActive(true);
        m_bulbLitImage->GetObject().SetActive(false);
        co_await Seconds(1);
        m_bulbUnlitImage->GetObject().SetActive(false);
        m_bulbLitImage->GetObject().SetActive(true);
        co_await Seconds(1.5f);
        AnswerRight();
    }

    Routine ScaleAnimation(Ref<Object> scaleObj) {
        if (!scaleObj) co_return;
        KillTweens(*scaleObj);
        scaleObj->SetScale(1);
        co_await EndOfFrame();
        if (!scaleObj) co_return;
        kit::Scale(*scaleObj, 0.9f, 0.1f, Ease::OutSine);
        co_await Seconds(0.1f);
        if (!scaleObj) co_return;
        kit::Scale(*scaleObj, 1, 0.3f, Ease::OutSine);
    }
};
WIMBLY_COMPONENT(Stage116);

}  // namespace wimbly
