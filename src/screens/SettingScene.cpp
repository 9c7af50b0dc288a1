/*
 * Runs the switches of the settings screen and two smaller components that offer switches on their
 * own. A press on music or sound changes the player record, tells the audio manager, asks for a
 * save and then redraws from the record, so the pictures follow the stored state and not the
 * press. Vibration stands apart: it lives in the preferences, with a static copy that its switch
 * flips. The answer to a promotion code comes through a static callback, which adds the reward and
 * explains the outcome in an alert.
 */
#include "screens/SettingScene.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Zu.h"
#include "framework/ZuAudioMgr.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "game/GM.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuPromotion.h"

namespace wimbly {

namespace {

// The tests are for equality with 100, so a stored 1 counts as off and the next toggle makes it
// 100, not 0.
constexpr int kOn = 100, kOff = 0;

// A term with no translation comes back as itself, so the player sees its key instead of an empty
// text.
std::string Term(const std::string& term) {
    return Localization::Current().Get(term).value_or(term);
}

// The ordinary save, used for the switches; a granted promotion reward takes the immediate one
// instead.
void SaveLater() {
    if (auto* datastore = Singleton<ZuDatastore>::Instance()) datastore->SaveGameDbToDisk();
}

// Callers pass both texts already translated, since only the button's label is looked up here. The
// null callback means that nothing follows the player's answer.
void Alert(const std::string& title, const std::string& message) {
    if (auto* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(title, message, Term("Alert_OkButtonText"), nullptr);
}

// The picture of a switch: the icon inside it when it has one, else its own face.
Image* PictureOf(Object& button) {
    // The first direct child with an Image wins; deeper objects are not searched.
    for (const auto& child : button.Children()) {
        if (auto* image = child->Get<Image>()) return image;
    }
    return button.Get<Image>();
}

Text* LabelOf(Object& button) {
    return button.GetInChildren<Text>(true);
}

data::Preferences* Prefs() {
    auto* app = App::CurrentOrNull();
    return app ? &app->Preferences() : nullptr;
}

}  // namespace

void ToggleMusic() {
    GameDb* db = GameMgr::Db();
    if (!db) return;
    db->musicEnabled = db->musicEnabled == kOn ? kOff : kOn;
    // Reads the field just written, so the flip has to come first; otherwise the audio would be
    // told the old state.
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) audio->EnabledBgm(db->musicEnabled == kOn);
    SaveLater();
}

// The twin of ToggleMusic, on soundEnabled and EnabledSfx. A change to the steps of one usually
// belongs in both.
void ToggleSound() {
    GameDb* db = GameMgr::Db();
    if (!db) return;
    db->soundEnabled = db->soundEnabled == kOn ? kOff : kOn;
    if (auto* audio = Singleton<ZuAudioMgr>::Instance()) audio->EnabledSfx(db->soundEnabled == kOn);
    SaveLater();
}

// ---- SettingScene ----

SettingScene::SettingScene()
    : languageLocalName{{"English", "English - US"},
                        {"English (United Kingdom)", "English - UK"},
                        {"Chinese (Traditional)", "繁體中文"}},
      displayLanguageList{"English", "English (United Kingdom)"} {}

void SettingScene::Bind(Binder& b) {
    BaseScene::Bind(b);
    b.Field("m_languageBtn", m_languageBtn);
    // Bound as optional, unlike the fields around it, so a layout may leave it out.
    b.Optional("m_signBtnText", m_signBtnText);
    b.Field("m_musicBtn", m_musicBtn);
    b.Field("m_soundBtn", m_soundBtn);
    b.Field("m_friendShowBtn", m_friendShowBtn);
    b.Field("PromotionCodeBtn", PromotionCodeBtn);
    b.Field("RestorePurchaseBtn", RestorePurchaseBtn);
    b.Field("m_btnTextOffColor", m_btnTextOffColor);
    b.Field("m_btnTextOnColor", m_btnTextOnColor);
    b.Field("m_btnOffSprite", m_btnOffSprite);
    b.Field("m_btnOnSprite", m_btnOnSprite);
    b.Handler("OnlanguageButtonDown", &SettingScene::OnlanguageButtonDown);
    b.Handler("OnMusicButtonPointerDown", &SettingScene::OnMusicButtonPointerDown);
    b.Handler("OnSoundButtonPointerDown", &SettingScene::OnSoundButtonPointerDown);
    b.Handler("OnFriendShowButtonPointerDown", &SettingScene::OnFriendShowButtonPointerDown);
    b.Handler("OnPromotionCodeButtonPointerDown", &SettingScene::OnPromotionCodeButtonPointerDown);
    b.Handler("OnRestorePurchaseBtnClick", &SettingScene::OnRestorePurchaseBtnClick);
    b.Handler("OnBackButtonPointerDown", &SettingScene::OnBackButtonPointerDown);
    b.Handler("OnSignInButtonPointerDown", &SettingScene::OnSignInButtonPointerDown);
    b.Handler("OnRestorePurchaseButtonPointerDown",
              &SettingScene::OnRestorePurchaseButtonPointerDown);
    b.Handler("OnResetGameButtonPointerDown", &SettingScene::OnResetGameButtonPointerDown);
    b.Handler("OnFBLoginComplete", &SettingScene::OnFBLoginComplete);
}

void SettingScene::OnViewEnable() {
    if (GameMgr* game = GM::GameMgr()) {
        // Blur and pause are given back in OnViewDisable. Keep the two in step, or the game stays
        // blurred or paused after the screen has closed.
        game->EnableBlur();
        game->Pause();
    }
    // The same two-second grey-out as after a press on the restore button, so it cannot be pressed
    // right as the screen opens.
    RestartRoutine(&SettingScene::RestorePurchaseDelay);
    if (Zu::EngineRez) Zu::EngineRez->SettingScene_OnShow();
    RefreshButtons();
}

void SettingScene::OnViewDisable() {
    if (GameMgr* game = GM::GameMgr()) {
        game->DisableBlur();
        game->Resume();
    }
    if (Zu::EngineRez) Zu::EngineRez->SettingScene_OnClose();
}

void SettingScene::OnBackBtnClick() {
    if (GameMgr* game = GM::GameMgr()) game->GoToHomeScene();
}

// The button's press and the overridden back action share one path home.
void SettingScene::OnBackButtonPointerDown() {
    OnBackBtnClick();
}

// A missing image or label is skipped and the other still changes; a missing button skips both.
void SettingScene::SetSwitch(const Ref<Object>& button, bool on) {
    if (!button) return;
    if (auto* image = button->Get<Image>()) image->SetPicture(on ? m_btnOnSprite : m_btnOffSprite);
    if (Text* label = LabelOf(*button)) label->SetColor(on ? m_btnTextOnColor : m_btnTextOffColor);
}

void SettingScene::RefreshButtons() {
    const std::string language(Localization::Current().CurrentLanguage());
    // A language without an entry in the map leaves the label as it was. The map also names
    // Chinese (Traditional), though the button steps through displayLanguageList, which holds the
    // two English variants.
    if (auto name = languageLocalName.find(language);
        name != languageLocalName.end() && m_languageBtn) {
        if (Text* label = LabelOf(*m_languageBtn)) label->SetText(name->second);
    }
    if (GameDb* db = GameMgr::Db()) {
        SetSwitch(m_musicBtn, db->musicEnabled == kOn);
        SetSwitch(m_soundBtn, db->soundEnabled == kOn);
        SetSwitch(m_friendShowBtn, db->enableShowFriends);
    }
    // While InReview() holds, the promotion button is hidden and the restore button takes its
    // place. Both must be present, since the position is copied from one to the other. The hidden
    // button itself is not moved, so repeated refreshes end in the same layout.
    if (ZuRemote::Config().InReview() && PromotionCodeBtn && RestorePurchaseBtn) {
        PromotionCodeBtn->SetActive(false);
        RestorePurchaseBtn->SetLocalPosition(PromotionCodeBtn->LocalPosition());
    }
}

void SettingScene::OnlanguageButtonDown() {
    auto& texts = Localization::Current();
    const std::string current(texts.CurrentLanguage());
    const auto found = std::find(displayLanguageList.begin(), displayLanguageList.end(), current);
    // A language outside the list gives -1, which makes the next index 0. With two entries, 0
    // leads to 1, and 1 leads to 2 % 2 = 0, back to the start. The list must not be empty, or the
    // modulo below would divide by zero.
    const int i =
        found == displayLanguageList.end() ? -1 : int(found - displayLanguageList.begin());
    const std::string& next = displayLanguageList[size_t(i + 1) % displayLanguageList.size()];
    // Must come before RefreshButtons, which reads the current language back to choose the label.
    texts.SetLanguage(next);
    if (GameDb* db = GameMgr::Db()) db->language = next;
    SaveLater();
    RefreshButtons();
}

void SettingScene::OnMusicButtonPointerDown() {
    ToggleMusic();
    RefreshButtons();
}

void SettingScene::OnSoundButtonPointerDown() {
    ToggleSound();
    RefreshButtons();
}

void SettingScene::OnFriendShowButtonPointerDown() {
    // A plain flag flipped with a not, unlike music and sound with their 100 and 0, and the audio
    // has no part in it.
    if (GameDb* db = GameMgr::Db()) db->enableShowFriends = !db->enableShowFriends;
    SaveLater();
    RefreshButtons();
}

void SettingScene::OnPromotionCodeButtonPointerDown() {
    if (auto* promotion = Singleton<ZuPromotion>::Instance())
        promotion->Redeem(&SettingScene::HandleZuPromotionDel);
}

// The first matching outcome decides. Success returns early; then exceeded, expired and used are
// tested in that order, and what remains is reported as invalid. A code both expired and used is
// thus reported as expired. The unnamed flags have no say, so a disabled code with no other flag
// set gets the invalid alert.
void SettingScene::HandleZuPromotionDel(const std::string&, bool isSuceess, bool isUsed, bool, bool,
                                        bool isExceed, int code_redemption_quantity, bool isExpired,
                                        const std::string& promotion_expiry_date,
                                        int reward_quantity, const std::string& reward_currency) {
    auto& texts = Localization::Current();
    if (isSuceess) {
        const std::string success = Term("Alert_PromoteSuccessfulText");
        const std::string enjoy = Term("Alert_PromoteEnjoyText");
        const std::string title = Term("Alert_PromoteRedemptionSuccessfulText");
        GameDb* db = GameMgr::Db();
        bool granted = true;
        std::string message;
        if (reward_currency == "Coin") {
            // How much of the sentence goes through Format differs by currency: all of it for
            // coins, the message and the closing words for solutions, the message alone for clues.
            // A placeholder in a translation outside that part would stay unfilled.
            message = texts.Format(
                success + "\n" + Term("Alert_PromoteCoinSuccessfulMessageText") + " " + enjoy,
                reward_quantity);
            // With a game manager the coins go through it, which also refreshes the coin text on
            // screen; without one they are added to the record directly. Just one branch runs, so
            // the reward is counted once.
            if (GameMgr* game = GM::GameMgr()) {
                game->EarnCoinsAndRefreshCoinText(reward_quantity);
            } else if (db) {
                db->totalCoinsEarned += reward_quantity;
            }
        } else if (reward_currency == "Solution") {
            message = success + " " +
                      texts.Format(Term("Alert_PromoteSolutionSuccessfulMessageText") + " " + enjoy,
                                   reward_quantity);
            if (db) db->numOfSolutionRemain += reward_quantity;
        } else if (reward_currency == "Clue") {
            message =
                success + " " +
                texts.Format(Term("Alert_PromoteClueSuccessfulMessageText"), reward_quantity) +
                " " + enjoy;
            if (db) db->numOfClueRemain += reward_quantity;
        } else {
            message = success + " " +
                      texts.Format(Term("Alert_PromoteOtherSuccessfulMessageText"), reward_quantity,
                                   reward_currency) +
                      " " + enjoy;
            // An unknown currency still gets its success alert, but nothing is added, so there is
            // nothing to save. The names are compared exactly: "coin" in lower case would end up
            // here.
            granted = false;
        }
        Alert(title, message);
        // A reward is written at once: the player may close the game on the alert.
        if (granted) {
            if (auto* datastore = Singleton<ZuDatastore>::Instance())
                datastore->SaveGameDbToDiskImmediately();
        }
        return;
    }
    const std::string stayTuned = Term("Alert_PromoteStayTuneToFBText");
    if (isExceed) {
        Alert(Term("Alert_PromoteNoLongerRedeemableText"),
              texts.Format(Term("Alert_PromoteExceededMessageText") + "\n" + stayTuned,
                           code_redemption_quantity));
    } else if (isExpired) {
        Alert(Term("Alert_PromoteNoLongerRedeemableText"),
              texts.Format(Term("Alert_PromoteExpiredMessageText") + "\n" + stayTuned,
                           promotion_expiry_date));
    } else if (isUsed) {
        Alert(Term("Alert_PromoteRedeemedTitleText"),
              texts.Format(Term("Alert_PromoteRedeemedMessageText") + "\n" + stayTuned));
    } else {
        Alert(Term("Alert_PromoteInvalidTitleText"),
              Term("Alert_PromoteInvalidMessageText") + "\n" + stayTuned);
    }
}

void SettingScene::OnRestorePurchaseBtnClick() {
    // Tested before the button is greyed, so a press while offline leaves it ready for another
    // try.
    if (!GetWorld().GetPlatform().device.IsOnline()) {
        ShowNoNetworkAlert();
        return;
    }
    RestartRoutine(&SettingScene::RestorePurchaseDelay);
    if (Zu::EngineRez) {
        // Reset before the restore starts; the other way round could wipe out completions counted
        // during the call.
        Zu::EngineRez->restoreCompleteCount = 0;
        Zu::EngineRez->ShopScene_OnRestoreButtonClick();
    }
}

void SettingScene::ShowNoNetworkAlert() {
    Alert(Term("Alert_NoInternetTitleText"), Term("Alert_NoInternetMessageText"));
}

void SettingScene::OnFBLogoutComplete() {
    if (auto* analytics = Singleton<ZuAnalyticServerRez>::Instance())
        analytics->LogFBLogoutEvent("SettingScene");
    Alert(Term("Alert_FBSignedOutTitleText"), Term("Alert_FBSignedOutMessageText"));
}

// Dims the restore button's image and label and makes it unpressable for two seconds, then brings
// both back. The wait is time alone and does not follow the restore, so the button returns even if
// the store has not answered.
Routine SettingScene::RestorePurchaseDelay() {
    if (!RestorePurchaseBtn) co_return;
    // Grey and white are tints over the button's own colours, as over a picture.
    Graphic* parts[2] = {RestorePurchaseBtn->Get<Image>(), nullptr};
    // The label is looked for under the first child only. Without one the slot stays null and is
    // skipped below.
    if (RestorePurchaseBtn->ChildCount() > 0)
        parts[1] = RestorePurchaseBtn->Child(0)->GetInChildren<Text>(true);
    for (size_t i = 0; i < 2; ++i) {
        // The true colours are taken once and kept in the scene. A restart during the wait finds
        // the parts already dimmed to 0.3; taking their colours again would make grey the new
        // base, and the next tint would be 0.3 * 0.3 = 0.09 of the original.
        if (parts[i] && !restoreColors_[i]) restoreColors_[i] = parts[i]->GetColor();
    }
    auto paint = [this, parts](float tint, bool enabled) {
        if (auto* button = RestorePurchaseBtn->Get<Button>()) button->SetInteractable(enabled);
        for (size_t i = 0; i < 2; ++i) {
            if (!parts[i] || !restoreColors_[i]) continue;
            const Color base = *restoreColors_[i];
            // Scales the kept base and not the current colour, so a tint of 1 gives the exact
            // colours back: a red of 0.8 goes to 0.24 and returns to 0.8. Alpha is left alone.
            parts[i]->SetColor(Color{base.r * tint, base.g * tint, base.b * tint, base.a});
        }
    };
    paint(0.3f, false);
    co_await Seconds(2);
    // The button may have gone during the two seconds, so its handle is tested again.
    if (RestorePurchaseBtn) paint(1, true);
}

// ---- lm_Settings ----

void lm_Settings::Bind(Binder& b) {
    b.Field("m_musicBtn", m_musicBtn);
    b.Field("m_soundBtn", m_soundBtn);
    b.Field("mSoundOffSprite", mSoundOffSprite);
    b.Field("mMusicOffSprite", mMusicOffSprite);
    b.Field("mSoundOnSprite", mSoundOnSprite);
    b.Field("mMusicOnSprite", mMusicOnSprite);
}

void lm_Settings::Start() {
    // The click handlers hold a handle instead of `this`, since a button can outlive this
    // component. Once the component has gone, the handle tests false and a click does nothing.
    Ref<lm_Settings> self(this);
    if (m_musicBtn) {
        if (auto* button = m_musicBtn->Get<Button>())
            button->AddClick([self] {
                if (self) self->MusicClick();
            });
    }
    if (m_soundBtn) {
        if (auto* button = m_soundBtn->Get<Button>())
            button->AddClick([self] {
                if (self) self->SoundClick();
            });
    }
    refresh();
}

void lm_Settings::refresh() {
    GameDb* db = GameMgr::Db();
    // Without a record the pictures stay as the layout set them.
    if (!db) return;
    if (m_musicBtn) {
        if (Image* picture = PictureOf(*m_musicBtn))
            picture->SetPicture(db->musicEnabled == kOn ? mMusicOnSprite : mMusicOffSprite);
    }
    if (m_soundBtn) {
        if (Image* picture = PictureOf(*m_soundBtn))
            picture->SetPicture(db->soundEnabled == kOn ? mSoundOnSprite : mSoundOffSprite);
    }
}

void lm_Settings::MusicClick() {
    ToggleMusic();
    // Comes after the toggle, because it draws from the value the toggle has just written.
    refresh();
}

void lm_Settings::SoundClick() {
    ToggleSound();
    refresh();
}

// ---- VibrateManager ----

void VibrateManager::Bind(Binder& b) {
    b.Field("VibrateOff", VibrateOff);
    b.Field("VibrateOn", VibrateOn);
}

void VibrateManager::Start() {
    // Static, so with several switches alive it refers to the one started last. They share _status
    // in the same way.
    me = this;
    Ref<VibrateManager> self(this);
    if (auto* button = GetObject().Get<Button>())
        button->AddClick([self] {
            if (self) self->Switch();
        });
    // first_Play reads as 0 until this block has run once, so vibration begins switched on and
    // later choices are kept. It has to run before StartProcess, which would read a missing
    // vibrateStatus as 0 and store the switch as off.
    if (data::Preferences* prefs = Prefs(); prefs && prefs->GetInt("first_Play", 0) == 0) {
        prefs->SetInt("vibrateStatus", 1);
        prefs->SetInt("first_Play", 1);
        prefs->Save();
    }
    StartProcess();
}

// Reads the stored value and not _status. A missing key, missing preferences or a number other
// than 1 all count as off.
bool VibrateManager::Status() const {
    data::Preferences* prefs = Prefs();
    return prefs && prefs->GetInt("vibrateStatus", 0) == 1;
}

// Brings _status, the picture and the stored value into line. A stored 5, for example, reads as
// off and is rewritten as 0.
void VibrateManager::StartProcess() {
    if (Status()) {
        _status = true;
        Show(VibrateOn);
        SetStatus(1);
    } else {
        _status = false;
        Show(VibrateOff);
        SetStatus(0);
    }
}

// Flips _status without reading the preferences, so StartProcess must have loaded it first, as
// Start does.
void VibrateManager::Switch() {
    if (_status) {
        _status = false;
        Show(VibrateOff);
        SetStatus(0);
    } else {
        _status = true;
        SetStatus(1);
        Show(VibrateOn);
    }
}

void VibrateManager::SetStatus(int i) {
    data::Preferences* prefs = Prefs();
    // Skips the write when the key already holds `i`. HasKey keeps a missing key from passing as
    // equal to the -1 default.
    if (!prefs || (prefs->HasKey("vibrateStatus") && prefs->GetInt("vibrateStatus", -1) == i))
        return;
    prefs->SetInt("vibrateStatus", i);
    // Kept at once, as the phone keeps its preferences, so a quit cannot lose the switch.
    prefs->Save();
}

void VibrateManager::Show(const std::string& picture) {
    if (Image* image = PictureOf(GetObject())) image->SetPicture(picture);
}

WIMBLY_COMPONENT(SettingScene);
WIMBLY_COMPONENT(lm_Settings);
WIMBLY_COMPONENT(VibrateManager);

}  // namespace wimbly
