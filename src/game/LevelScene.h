#pragma once

#include <string>

#include "base/Color.h"
#include "engine/Binder.h"
#include "engine/Handle.h"
#include "game/BaseScene.h"

namespace wimbly {

class Image;
class Text;
class StageScene;

// The level grid: one slot per stage order, unlocked up to the progress. It is loaded and
// pinned at start-up, and afterwards only shown and hidden.
class LevelScene : public BaseScene {
public:
    Ref<Text> CoinText;

    void Bind(Binder& b) override;
    void Start() override;
    // The balance changes while the grid is hidden (a clue bought, a bonus taken), so the label
    // is written at every showing and not only once.
    void OnViewEnable() override;
    void OnBackBtnClick() override;
    // Called by the game manager after it starts the next level; the grid has nothing to do.
    void nextStage() {}

    void RefreshCoinText();
};

// One button of the grid. Its face shows the unlocked or locked look; the newest level, the one
// the progress stands at, has a look of its own so that the player sees where they are.
class LevelSlot : public Component {
public:
    Color locked = Color::Bytes(0xEC, 0xE8, 0xDC);
    Color unlocked = Color::Bytes(0x44, 0xC7, 0xF8);
    Color newest = Color::Bytes(0xFF, 0xB6, 0x07);
    // The lips under the faces, in the same order.
    Color lockedLip = Color::Bytes(0xDD, 0xD6, 0xC4);
    Color unlockedLip = Color::Bytes(0x2A, 0x9F, 0xCC);
    Color newestLip = Color::Bytes(0xD9, 0x9A, 0x00);
    int levelNumber = 0;
    Ref<Image> img;
    Ref<Image> lip;
    Ref<Object> numtxt;
    Ref<Object> lockImage;
    bool isUnlocked = false;
    bool playanim = false;

    void Bind(Binder& b) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void ApplyLock();
    void ApplyUnlock();

private:
    void Paint(Color face, Color underneath);
};

// Sits on the grid's content object, whose children are the slots: on every showing it locks
// and unlocks them against the progress and gives each one its click.
class Renamer : public Component {
public:
    std::string newName;
    Ref<Object> backBtn;

    void Bind(Binder& b) override;
    void OnEnable() override;
    void LoadLevelsData();
    void ApplyClicksToContentObjs();
    void TestFn();

private:
    void Choose(LevelSlot& slot);
    bool clicksApplied_ = false;
};

}  // namespace wimbly
