#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

class ZuRateUsTutorialController;

// What the rate-us prompts have asked and been told on this device; kept in
// "Datastores/ZuRateUsDb.xml". Times are app time in whole seconds.
struct ZuRateUsDb {
    static constexpr std::string_view kModelName = "ZuRateUsDb";
    static constexpr int kCodeVersion = 1;

    int ZuRateUsDbDsVersion = 0;
    int incentPromptedCount = 0, incentLastPromptedAppTimeSeconds = 0;
    int incentRatedCount = 0, incentLastRatedAppTimeSeconds = 0;
    int nonincentPromptedCount = 0, nonincentLastPromptedAppTimeSeconds = 0;
    int nonincentRatedCount = 0, nonincentLastRatedAppTimeSeconds = 0;
    int numOfFeedback = 0;
    int numOfFeedbackPrompt = 0;
    bool isPendingThankYou = false;
    // The last feedback text, whatever it holds.
    std::string comments;
    int numOfPendingFeedbacksToServer = 0;

    template <class V>
    void Visit(V& v) {
        v("ZuRateUsDbDsVersion", ZuRateUsDbDsVersion);
        v("incentPromptedCount", incentPromptedCount);
        v("incentLastPromptedAppTimeSeconds", incentLastPromptedAppTimeSeconds);
        v("incentRatedCount", incentRatedCount);
        v("incentLastRatedAppTimeSeconds", incentLastRatedAppTimeSeconds);
        v("nonincentPromptedCount", nonincentPromptedCount);
        v("nonincentLastPromptedAppTimeSeconds", nonincentLastPromptedAppTimeSeconds);
        v("nonincentRatedCount", nonincentRatedCount);
        v("nonincentLastRatedAppTimeSeconds", nonincentLastRatedAppTimeSeconds);
        v("numOfFeedback", numOfFeedback);
        v("numOfFeedbackPrompt", numOfFeedbackPrompt);
        v("isPendingThankYou", isPendingThankYou);
        v("comments", comments);
        v("numOfPendingFeedbacksToServer", numOfPendingFeedbacksToServer);
    }
};

// The framework's rate-us prompts: alerts that ask for a store rating (with a coin reward, without
// one, or the neutral form while the app is in store review), a follow-up that asks for written
// feedback, its upload to the maker's server, a thank-you on the return from the store, and the
// store tutorial overlay. In this build only the developer panel raises the prompts; every start
// and return to the app sends feedback that is still pending.
class ZuRateUs : public Singleton<ZuRateUs> {
public:
    static constexpr std::string_view kTypeName = "ZuRateUs";
    // The longest comment sent, in characters; a longer one keeps its end.
    static constexpr size_t kMaxCommentCharacters = 32760;
    static constexpr float kRequestTimeoutSeconds = 20;

    bool LogEnabled = false;

    void Init(const std::string& sku, const std::string& appleAppId,
              const std::string& androidPackageName, const std::string& serverApiPath,
              int maxNumOfFeedbackPrompt);
    bool ShowIncentRateUsIfConditionsOk();
    bool ShowIncentRateUsIfConditionsAndTimingOk();
    void ShowNonincentRateUs();
    void ShowRateUs(bool isIncent, bool isInReview);
    void ShowAlertToFeedback();
    void ShowTutorial();
    // Tells the tutorial-closed subscribers, then opens the store page.
    void __OpenAppStore();

    void OnRateUsAlertDismissed(int buttonIndex);
    void OnFeedbackAlertDismissed(int buttonIndex);
    void OnKeyboardDone(std::string text);
    // Keeps the text as the one to send and starts the upload.
    void PostFeedbackToZuServer(const std::string& comment);
    void _OnApplicationPause(bool pauseStatus);
    void SayThankYouOnAppResume();

    void _ShowIncentRateUs() { ShowRateUs(true, false); }
    void _ShowNonincentRateUs() { ShowRateUs(false, false); }
    void _ShowIncentRateUsWithConditions() { ShowIncentRateUsIfConditionsOk(); }
    void _ShowIncentRateUsIfConditionsAndTimingOk() { ShowIncentRateUsIfConditionsAndTimingOk(); }
    void _ShowNonIncentRateUsWithConditions() { ShowNonincentRateUs(); }
    void _ShowFeedback() { ShowAlertToFeedback(); }
    void _ShowTutorial() { ShowTutorial(); }
    void _ClearData();
    void _RegisterBackdoor();

    // The comment as it goes out: at most kMaxCommentCharacters whole characters from its end,
    // then percent-escaped as UTF-8.
    static std::string CommentForUpload(const std::string& comment);

    ZuRateUsDb& Db();
    bool IsPerformingPost() const { return isPerformingPost; }
    bool IsIncent() const { return isIncent; }
    ZuRateUsTutorialController* Tutorial() const { return tutorialController.Get(); }
    const std::string& AskTitleIncent() const { return askTitleIncent; }
    const std::string& AskMessageIncent() const { return askMessageIncent; }

    Event<> onRateUsAlertShownDelegate, onRateUsTutorialClosedDelegate;
    Event<bool, bool> onRateUsAlertClosedDelegate;  // isYes, isIncent

private:
    static bool Enabled();
    Routine InitSetValue();
    Routine SendPendingFeedbackCoroutine();
    Routine SayThankYouOnAppResumeCoroutine();
    Routine ShowAlertToFeedbackCoroutine();
    void LoadDb();
    void Save();
    bool HasModel() const;

    int maxNumOfFeedbackPrompt = 1;
    Ref<Object> tutorialPrefab;
    Ref<ZuRateUsTutorialController> tutorialController;
    std::string sku, serverApiPath, appleAppId, androidPackageName;
    std::string askTitleInReview, askMessageInReview, thankTitleInReview, thankMessageInReview;
    std::string askTitleNonIncent, askMessageNonIncent, thankTitleNonIncent, thankMessageNonIncent;
    std::string askTitleIncent, askMessageIncent, thankTitleIncent, thankMessageIncent;
    bool isIncent = false;
    ZuRateUsDb* db = nullptr;
    uint64_t dbWorld = 0;
    bool isPerformingPost = false;
};

}  // namespace wimbly
