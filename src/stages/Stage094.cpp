/*
 * Turns drags and releases on four balloons into bursts, wrong marks and the pass. A drag moves
 * the balloon's group and tests it against the pins; a hit counts a burst and starts
 * BrokenAnimation, while a release elsewhere sends the group home and answers wrong. m_isAnimation
 * closes both paths while a burst plays, and m_isPassGame closes them after the third. Beside
 * this, CheckShownAD places the pins every frame until that third burst.
 */
#include "stages/Stage094.h"

#include <string>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"

namespace wimbly {

namespace {

// A substring match, so a group called "Red Balloon Group (1)" still counts as red. Upper and
// lower case must agree.
bool Named(const Object& group, const char* name) {
    return group.Name().find(name) != std::string::npos;
}

}  // namespace

void Stage094::Bind(Binder& b) {
    BaseStage::Bind(b);
    b.Field("m_explainText", m_explainText);
    b.Field("m_redBalloonGroup", m_redBalloonGroup);
    b.Field("m_yellowBalloonGroup", m_yellowBalloonGroup);
    b.Field("m_orangeBalloonGroup", m_orangeBalloonGroup);
    b.Field("m_blueBalloonGroup", m_blueBalloonGroup);
    b.Field("m_acupuncturePanel", m_acupuncturePanel);
    b.Optional("m_redBalloonDetectPanel", m_redBalloonDetectPanel);
    b.Optional("m_orangeBalloonDetectPanel", m_orangeBalloonDetectPanel);
    b.Optional("m_yellowBalloonDetectPanel", m_yellowBalloonDetectPanel);
    b.Optional("m_blueBalloonDetectPanel", m_blueBalloonDetectPanel);
    b.Field("m_cornerImage", m_cornerImage);
    b.Field("m_showAlertText", m_showAlertText);
    b.Handler("OnDragBalloon", &Stage094::OnDragBalloon);
    b.Handler("OnPointerUp", &Stage094::OnPointerUp);
    // The press bounces the balloon, and lets its release reach OnPointerUp.
}

void Stage094::PrepareView() {
    m_brokenBalloonCount = 0;
    m_isAnimation = m_isPassGame = m_isFirstBalloonBroken = false;
    m_isRedBroken = m_isYellowBroken = m_isOrangeBroken = m_isBlueBroken = false;
    // LetGoOf puts balloons back here, so the positions have to be read before a drag moves a
    // group.
    m_originalRedBalloonGroupPosition = m_redBalloonGroup->LocalPosition();
    m_originalYellowBalloonGroupPosition = m_yellowBalloonGroup->LocalPosition();
    m_originalOrangeBalloonGroupPosition = m_orangeBalloonGroup->LocalPosition();
    m_originalBlueBalloonGroupPosition = m_blueBalloonGroup->LocalPosition();
}

void Stage094::StartStage() {
    BaseStage::StartStage();
    StopRoutine(&Stage094::CheckShownAD);
    StartRoutine(&Stage094::CheckShownAD);
    const GameMgr* game = GM::GameMgr();
    const GameDb* db = GameMgr::Db();
    const bool bannerReady = game && game->IsBannerReadyToShow;
    const bool shown = db && db->hasShownBannerTimeCountAnimation;
    Object& bed = *m_acupuncturePanel;
    // Only a banner that is ready and not yet shown gives -936. With no game object bannerReady is
    // false, which gives -1136. x stays as it was.
    bed.SetLocalPosition(Vec2(bed.LocalPosition().x, !bannerReady || shown ? -1136 : -936));
}

void Stage094::ShowExplain() {
    FadeTo(m_explainText->GetObject(), 1, 0.3f).SetEase(Ease::InOutSine);
}

void Stage094::OnDragBalloon(PointerEvent& event) {
    Object* picture = event.dragged.Get();
    if (picture && picture->Parent())
        DragBalloonTo(*picture->Parent(), GameHelper::ToCanvasPoint(event.position));
}

void Stage094::OnPointerUp(PointerEvent& event) {
    Object* picture = event.pressed.Get();
    if (picture && picture->Parent()) LetGoOf(*picture->Parent());
}

// Compares the distance between the two positions with half the summed sizes, axis by axis;
// touching edges count. Panels 400 and 100 wide at scale 0.01 meet when up to 2.5 world units
// apart. Rotation is not considered.
bool Stage094::CheckIsInZone(const Object& bed, const Object& area, float scale) {
    const Vec3 a = bed.WorldPosition(), b = area.WorldPosition();
    const Vec2 reach = (bed.Size() + area.Size()) * 0.5f * scale;
    return std::abs(a.x - b.x) <= reach.x && std::abs(a.y - b.y) <= reach.y;
}

void Stage094::DragBalloonTo(Object& group, Vec2 canvasPoint) {
    if (m_isAnimation || m_isPassGame) return;
    group.SetAnchoredPosition(canvasPoint);
    // A group without this child can be dragged but never bursts.
    const Object* area = group.Find("Detect Panel");
    if (!area || !CheckIsInZone(*m_acupuncturePanel, *area, 0.01f)) return;
    if (Named(group, "Red Balloon Group"))
        m_isRedBroken = true;
    else if (Named(group, "Orange Balloon Group"))
        m_isOrangeBroken = true;
    else if (Named(group, "Yellow Balloon Group"))
        m_isYellowBroken = true;
    else if (Named(group, "Blue Balloon Group"))
        m_isBlueBroken = true;
    // Shuts out further drag events at once, so a balloon still held over the pins isn't counted
    // twice while its burst plays.
    m_isAnimation = true;
    m_isFirstBalloonBroken = true;
    ++m_brokenBalloonCount;
    StartRoutine(&Stage094::BrokenAnimation, Ref<Object>(&group));
    if (m_brokenBalloonCount != 3) return;

    // With three flags set, the one still false marks the survivor: red, yellow and blue broken
    // leaves orange.
    Object* last = !m_isRedBroken      ? m_redBalloonGroup.Get()
                   : !m_isOrangeBroken ? m_orangeBalloonGroup.Get()
                   : !m_isYellowBroken ? m_yellowBalloonGroup.Get()
                   : !m_isBlueBroken   ? m_blueBalloonGroup.Get()
                                       : nullptr;
    if (last) MoveLocal(*last, Vec3(0), 0.5f).SetEase(Ease::OutSine);
    // BrokenAnimation will clear m_isAnimation again, so this flag is what keeps the last balloon
    // from being dragged or marked wrong during the wait.
    m_isPassGame = true;
    StopRoutine(&Stage094::CheckShownAD);
    // Belongs to the stage, so a stage closed within the second takes it along; one merely ended
    // is over and takes no answer.
    Delay(1, [this] { AnswerRight(); });
}

void Stage094::LetGoOf(Object& group) {
    if (m_isAnimation || m_isPassGame) return;
    if (!m_isFirstBalloonBroken) RestartRoutine(&Stage094::ShowTextAnimation);
    if (Named(group, "Red Balloon Group"))
        group.SetLocalPosition(m_originalRedBalloonGroupPosition);
    else if (Named(group, "Yellow Balloon Group"))
        group.SetLocalPosition(m_originalYellowBalloonGroupPosition);
    else if (Named(group, "Orange Balloon Group"))
        group.SetLocalPosition(m_originalOrangeBalloonGroupPosition);
    else if (Named(group, "Blue Balloon Group"))
        group.SetLocalPosition(m_originalBlueBalloonGroupPosition);
    Do_vibration();
    AnswerWrong();
}

void Stage094::PlacePins(bool aboveBanner) {
    m_acupuncturePanel->SetAnchoredPosition(Vec2(0, aboveBanner ? 215 : 0));
}

Routine Stage094::CheckShownAD() {
    for (;;) {
        const GameMgr* game = GM::GameMgr();
        const GameDb* db = GameMgr::Db();
        if (db) {
            // A record that is missing counts as clue and solution unused.
            for (const GameDb::Stage& stage : db->stages)
                if (stage.sku == "094" && stage.hasUsedClue && stage.hasUsedSolution)
                    m_cornerImage->GetObject().SetActive(true);
            if (game && db->highestStageNum != game->CurStageNum)
                m_cornerImage->GetObject().SetActive(true);
            // The pins go up only when the animation has been shown and hasBoughtCoin is false;
            // otherwise they are lowered.
            if (!db->hasShownBannerTimeCountAnimation || db->hasBoughtCoin) {
                log::Info("Show Banner");
                PlacePins(false);
            } else {
                log::Info("Has Banner");
                PlacePins(true);
            }
        }
        // Waits outside the null check, so a missing database is tried again next frame instead of
        // spinning without a pause.
        co_await EndOfFrame();
    }
}

Routine Stage094::BrokenAnimation(Ref<Object> group) {
    if (group->ChildCount() >= 2) {
        group->Child(0)->SetActive(false);
        group->Child(1)->SetActive(true);
    }
    co_await EndOfFrame();
    // The group may have gone during a wait, so the handle is tested after each one.
    if (!group) co_return;
    if (group->ChildCount() >= 2) FadeTo(*group->Child(1), 0, 0.3f).SetEase(Ease::OutSine);
    co_await Seconds(0.3f);
    if (group) group->SetActive(false);
    m_isAnimation = false;
}

Routine Stage094::ShowTextAnimation() {
    Object& hint = m_showAlertText->GetObject();
    // A restarted run can meet a fade left by the last one, which would otherwise fight with the
    // new one over the alpha.
    KillTweens(hint);
    m_showAlertText->SetAlpha(0);
    FadeTo(hint, 1, 0.3f).SetEase(Ease::InSine);
    // Counted from the start of the fade-in: 0.3 s to appear, then 2 s in full view.
    co_await Seconds(2.3f);
    FadeTo(hint, 0, 0.1f).SetEase(Ease::InSine);
}

WIMBLY_COMPONENT(Stage094);

}  // namespace wimbly
