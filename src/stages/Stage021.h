#pragma once

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseStage.h"

namespace wimbly {

// Which is closest to us: the sun, the moon or the cloud? The template binds the cloud to the
// base's right answer, so the stage itself only handles the wrong choices and the explanation.
class Stage021 : public BaseStage {
public:
    Ref<Image> m_highLightCloudImage, m_highLightUSImage, m_arrowImage;
    Ref<Text> m_distanceText, m_questionText;
    Ref<Image> m_sunImage, m_moonImage;

    void Bind(Binder& b) override;
    void PrepareView() override;
    void StartStage() override { BaseStage::StartStage(); }
    void ShowExplain() override { RestartRoutine(&Stage021::ExplainAni); }

    void OnWrongBtnClicked(PointerEvent& event);

private:
    Routine ExplainAni();
};

}  // namespace wimbly
