#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/BaseScene.h"

namespace wimbly {

class Image;

// The settings: the English variant, music, sound, vibration and the friends switch, the entry
// of a promotion code and the restore of earlier purchases. Every change is kept at once in the
// player record. Back goes home.
class SettingScene : public BaseScene {
public:
    SettingScene();

    void Bind(Binder& b) override;
    void OnViewDisable() override;
    void OnViewEnable() override;
    void OnBackBtnClick() override;

    void RefreshButtons();
    void OnlanguageButtonDown();
    void OnMusicButtonPointerDown();
    void OnSoundButtonPointerDown();
    void OnFriendShowButtonPointerDown();
    void OnPromotionCodeButtonPointerDown();
    void OnRestorePurchaseBtnClick();
    void OnBackButtonPointerDown();
    void OnSignInButtonPointerDown() {}
    void OnRestorePurchaseButtonPointerDown() {}
    void OnResetGameButtonPointerDown() {}
    void OnFBLoginComplete() {}
    void OnFBLogoutComplete();
    void ShowNoNetworkAlert();

    // The promotion service's answer. It may come after the screen has gone, so it keeps nothing
    // of the screen: the alert is shown and the reward granted and saved all the same.
    static void HandleZuPromotionDel(const std::string& promotion_code, bool isSuceess, bool isUsed,
                                     bool isDifferentSku, bool isDisableCode, bool isExceed,
                                     int code_redemption_quantity, bool isExpired,
                                     const std::string& promotion_expiry_date, int reward_quantity,
                                     const std::string& reward_currency);

    std::map<std::string, std::string> languageLocalName;
    std::vector<std::string> displayLanguageList;

    Ref<Object> m_languageBtn, m_signBtnText, m_musicBtn, m_soundBtn, m_friendShowBtn;
    Ref<Object> PromotionCodeBtn, RestorePurchaseBtn;
    Color m_btnTextOffColor, m_btnTextOnColor;
    std::string m_btnOffSprite, m_btnOnSprite;

private:
    void SetSwitch(const Ref<Object>& button, bool on);
    Routine RestorePurchaseDelay();
    std::optional<Color> restoreColors_[2];
};

// Music and sound switches for any screen: each button's picture follows the record.
class lm_Settings : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;

    void refresh();
    void MusicClick();
    void SoundClick();

    Ref<Object> m_musicBtn, m_soundBtn;
    std::string mSoundOffSprite, mMusicOffSprite, mSoundOnSprite, mMusicOnSprite;
};

// The vibration switch, on a button with a picture. The stages vibrate only while the stored
// "vibrateStatus" is 1, which the first start on a new install sets.
class VibrateManager : public Component {
public:
    void Bind(Binder& b) override;
    void Start() override;

    void StartProcess();
    bool Status() const;
    void Switch();
    void SetStatus(int i);

    std::string VibrateOff, VibrateOn;
    static inline bool _status = false;
    static inline Ref<VibrateManager> me;

private:
    void Show(const std::string& picture);
};

// Toggles a record switch held as 100 (on) or anything else (off), and tells the audio.
void ToggleMusic();
void ToggleSound();

}  // namespace wimbly
