#pragma once

#include <optional>
#include <string>

#include "base/Math.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/BaseScene.h"

namespace wimbly {

// The per-stage like page: after a question whose remote entry carries a like link, a wobbling
// thumb invites the player to like the question's page for coins. Its entrance takes no time and
// moves play on by itself; the page stays up under the level-complete pop-up until the next
// change of screen. A like opens the link, and the first return from it thanks and pays.
//
// Play moves on once per showing, whatever is pressed; the thanks pays once per like, even when
// the page has gone by then; however often the thumb is pressed before the player comes back,
// one return means one thanks.
class LikeScene : public BaseScene {
public:
    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;

    void OnLikeButtonDown();
    void OnCloseButtonDown();
    void OnOpenUrlComplete();
    // Moves play on, once a showing; later calls only close the page.
    void GoToNextStage();

    Routine ShowLikeButton();
    Routine ShakeLikeButton();
    Routine ChangeText();

    // The like link of the stage at `order` in the remote list; empty when it has none.
    static std::string LikeUrlOf(int order);
    // Only http and https links are opened for a like.
    static bool IsWebLink(const std::string& url);

    Ref<Image> m_likeButton;
    Ref<Object> m_likePanel;
    Ref<Text> m_likeText;
    Ref<Object> m_closeButton;
    int stageNum = 0;

private:
    bool movedOn_ = false;
    std::optional<Vec2> restPosition_;
};

}  // namespace wimbly
