/*
 * Asks the player to rate the app, follows the answer to the store or to a feedback text, and
 * sends that text to the server. ShowRateUs opens the alert and stores its kind in isIncent;
 * OnRateUsAlertDismissed updates the persisted counters and then starts the tutorial, the store
 * action or the feedback prompt. Feedback is kept in the model as a latest text plus a pending
 * count, which one sending coroutine at a time works off. Init has to run first, since it supplies
 * the server path, texts, model and tutorial controller that the later steps read. Returning to
 * the app retries the sending and shows the owed thanks.
 */
#include "services/ZuRateUs.h"

#include <cctype>

#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/App.h"
#include "engine/BusyFlag.h"
#include "engine/i18n/Localization.h"
#include "framework/RemoteConfig.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngine.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "framework/ZuRemote.h"
#include "framework/ZuStats.h"
#include "framework/ZuTechUtil.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"
#include "services/ZuGoogleAnalytics.h"
#include "services/ZuRateUsTutorialController.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Term(std::string_view key) {
    return Localization::Current().Get(key).value_or(std::string(key));
}

ZuNativeHelper* Helper() {
    return Singleton<ZuNativeHelper>::Instance();
}

// Empty text counts as blank because the loop finds nothing to object to. Reading the bytes as
// unsigned char keeps isspace within its defined range for non-ASCII text.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

}  // namespace

bool ZuRateUs::Enabled() {
    return ZuKey::EnableAllTech && ZuKey::EnableZuRateUs;
}

// Returns the model of the current world. The cached pointer is reused only while the world id
// matches, so a new world fetches its own model.
ZuRateUsDb& ZuRateUs::Db() {
    if (db && dbWorld == GetWorld().Id()) return *db;
    ZuDatastore* datastore = Singleton<ZuDatastore>::Instance();
    if (!datastore) {
        // Without a datastore, callers get one static model shared for the life of the process. db
        // stays as it was, so HasModel does not become true because of this fallback.
        static ZuRateUsDb detached;
        return detached;
    }
    db = &datastore->GetModel<ZuRateUsDb>();
    dbWorld = GetWorld().Id();
    return *db;
}

// True only after Db has obtained a model from the datastore. LoadDb does that during Init, and
// the sending and thank-you coroutines refuse to run before it.
bool ZuRateUs::HasModel() const {
    return db != nullptr;
}

void ZuRateUs::Save() {
    if (ZuDatastore* datastore = Singleton<ZuDatastore>::Instance())
        datastore->SaveModelToDisk<ZuRateUsDb>();
}

void ZuRateUs::Init(const std::string& sku_, const std::string& appleAppId_,
                    const std::string& androidPackageName_, const std::string& serverApiPath_,
                    int maxNumOfFeedbackPrompt_) {
    if (!Enabled()) return;
    sku = sku_;
    appleAppId = appleAppId_;
    androidPackageName = androidPackageName_;
    // Trailing slashes are dropped because the endpoint is appended with its own leading slash: a
    // path ending in "api//" becomes "api" and the request goes to "api/rate-us/feedback".
    serverApiPath = serverApiPath_;
    while (!serverApiPath.empty() && serverApiPath.back() == '/') serverApiPath.pop_back();
    maxNumOfFeedbackPrompt = maxNumOfFeedbackPrompt_;
    // The alert texts are filled in at the end of the frame, not by the time Init returns.
    StartRoutine(&ZuRateUs::InitSetValue);
    LoadDb();
    // A repeated Init keeps a controller that is still there, so the prefab is not instantiated a
    // second time.
    if (!tutorialController) {
        ZuEngine* engine = Singleton<ZuEngine>::Instance();
        Object* made = engine ? engine->InstantiateEnginePrefab("ZuRateUsTutorialPrefab") : nullptr;
        tutorialPrefab = made;
        if (made) made->SetActive(true);
        tutorialController = made ? made->GetInChildren<ZuRateUsTutorialController>(true) : nullptr;
        if (!tutorialController)
            log::Error(
                "[ZuRateUs] Failed to initialize Tutorial Script. (this.tutorialScript==null)");
        else if (LogEnabled)
            log::Info("[ZuRateUs] Init successful!\n(TutorialScript initialized too)\n\n");
    }
    // Sends feedback left pending in the loaded model. It has to follow LoadDb and the path setup,
    // because the coroutine quits at once when either is missing.
    StartRoutine(&ZuRateUs::SendPendingFeedbackCoroutine);
}

Routine ZuRateUs::InitSetValue() {
    co_await EndOfFrame();
    askTitleInReview = Term("Alert_ZuRateUsInReviewAskTitle");
    askMessageInReview = Term("Alert_ZuRateUsInReviewAskMessage");
    thankTitleInReview = Term("Alert_ZuRateUsInReviewThankTitle");
    thankMessageInReview = Term("Alert_ZuRateUsInReviewThankMessage");
    askTitleNonIncent = Term("Alert_ZuRateUsNonIncentAskTitle");
    askMessageNonIncent = Term("Alert_ZuRateUsNonIncentAskMessage");
    thankTitleNonIncent = Term("Alert_ZuRateUsNonIncentThankTitle");
    thankMessageNonIncent = Term("Alert_ZuRateUsNonIncentThankMessage");
    // The title has no amount in it; the message and the thanks do.
    askTitleIncent = Term("Alert_ZuRateUsIncentAskTitle");
    // The amount is formatted into the texts once, here. A configuration that changes later does
    // not alter them until Init runs again.
    const int coins = ZuRemote::Config().ZuRateUsIncentCoins;
    const Localization& texts = Localization::Current();
    askMessageIncent = texts.Format(Term("Alert_ZuRateUsIncentAskMessage"), coins);
    thankTitleIncent = texts.Format(Term("Alert_ZuRateUsIncentThankTitle"), coins);
    thankMessageIncent = texts.Format(Term("Alert_ZuRateUsIncentThankMessage"), coins);
}

void ZuRateUs::LoadDb() {
    ZuRateUsDb& model = Db();
    // A version of 0 or less marks a model that has not been stamped yet; a positive version is
    // kept as it is.
    if (model.ZuRateUsDbDsVersion <= 0) model.ZuRateUsDbDsVersion = ZuRateUsDb::kCodeVersion;
    Save();
    if (LogEnabled)
        if (ZuDatastore* datastore = Singleton<ZuDatastore>::Instance())
            datastore->_PrintModelFromCache<ZuRateUsDb>();
}

// True means a prompt was requested, not that the player agreed. The limit is on rewarded ratings,
// not on prompts: one "yes" to an incentive prompt outside review raises incentRatedCount and ends
// these prompts, while a "no" leaves them possible.
bool ZuRateUs::ShowIncentRateUsIfConditionsOk() {
    if (!Enabled()) return false;
    if (Db().incentRatedCount > 0) {
        if (LogEnabled)
            log::Info(
                "[ZuRateUs] ShowRateUsSystemPrompt :: Not prompting. Reason: [ User has received "
                "incent reward before. ]");
        return false;
    }
    ShowRateUs(true, ZuRemote::Config().InReview());
    return true;
}

// Adds a schedule to the conditional prompt. During review only the review timing counts, and
// outside review only the normal one: in review with its timing not reached, the second test is
// true through inReview alone and the normal timing is never consulted.
bool ZuRateUs::ShowIncentRateUsIfConditionsAndTimingOk() {
    if (!Enabled()) return false;
    const RemoteConfig& config = ZuRemote::Config();
    const bool inReview = config.InReview();
    std::string identifier;
    if (inReview && ZuTechUtil::CheckTimeInSecondsReached(config.ZuRateUsInReviewShowTimingString(),
                                                          "ZuRateUsInReviewShowTimingId", false)) {
        identifier = "ZuRateUsInReviewShowTimingId";
    } else if (inReview || !ZuTechUtil::CheckTimeInSecondsReached(config.ZuRateUsShowTimingString(),
                                                                  "ZuRateUsShowTimingId", false)) {
        if (inReview && LogEnabled)
            log::Info("[ZuRateUs] :: InReview=[ True ], timing not reached.");
        return false;
    } else {
        identifier = "ZuRateUsShowTimingId";
    }
    if (!ShowIncentRateUsIfConditionsOk()) return false;
    // Recorded only after the prompt was requested, and under the id that was checked. A prompt
    // refused for an earlier reward therefore leaves the timing unrecorded.
    ZuTechUtil::SetTimeInSecondsReached(identifier);
    return true;
}

void ZuRateUs::ShowNonincentRateUs() {
    if (!Enabled()) return;
    ShowRateUs(false, ZuRemote::Config().InReview());
}

void ZuRateUs::ShowRateUs(bool incent, bool isInReview) {
    // Remembered for the answer, which arrives later and carries only a button index. The
    // counters, the report and the thank-you text all depend on it.
    isIncent = incent;
    if (!onRateUsAlertShownDelegate.Empty()) {
        if (LogEnabled) log::Info("<<<<< [CALLBACK ZuRateUs] OnRateUsTutorialShown called - Shown");
        onRateUsAlertShownDelegate.Raise();
    }
    ZuNativeHelper* helper = Helper();
    // The service is looked up when the alert closes instead of being captured, so an answer that
    // arrives after the service is gone is ignored.
    auto dismissed = [](int button) {
        if (ZuRateUs* self = Singleton<ZuRateUs>::Instance()) self->OnRateUsAlertDismissed(button);
    };
    if (isInReview) {
        if (helper)
            helper->ShowAlert(askTitleInReview, askMessageInReview, Term("Alert_LaterButtonText"),
                              Term("Alert_InReviewRateButtonText"), dismissed);
        // A prompt during review ends here, so it does not change the prompted counts or times.
        return;
    }
    if (helper)
        helper->ShowAlert(incent ? askTitleIncent : askTitleNonIncent,
                          incent ? askMessageIncent : askMessageNonIncent,
                          Term("Alert_NoButtonText"), Term("Alert_RateButtonText"), dismissed);
    ZuRateUsDb& model = Db();
    const int now = ZuStats::AppTimeInSeconds();
    if (incent) {
        ++model.incentPromptedCount;
        model.incentLastPromptedAppTimeSeconds = now;
    } else {
        ++model.nonincentPromptedCount;
        model.nonincentLastPromptedAppTimeSeconds = now;
    }
    Save();
}

// The index follows the order of the buttons passed to ShowAlert: 0 is the "no" or "later" button
// and 1 the rate button. Any other index changes no counter and starts no follow-up, yet listeners
// and analytics still receive it as a "no".
void ZuRateUs::OnRateUsAlertDismissed(int buttonIndex) {
    const bool isYes = buttonIndex == 1;
    ZuRateUsDb& model = Db();
    if (isYes) {
        // Review is read again at the time of the answer, so it may differ from what the alert was
        // shown with.
        const bool inReview = ZuRemote::Config().InReview();
        if (ZuRateUsTutorialController* tutorial = tutorialController.Get()) {
            // In review the player goes directly to the store action; otherwise the tutorial
            // animation comes first.
            if (inReview)
                tutorial->ActionGoAppStoreBtnClicked();
            else
                ShowTutorial();
        }
        // The thanks are owed from here and shown by the coroutine that runs when the app resumes.
        model.isPendingThankYou = true;
        const int now = ZuStats::AppTimeInSeconds();
        // A "yes" during review counts as a non-incentive rating even if the prompt was requested
        // as an incentive one, so it does not use up the player's single rewarded rating.
        if (isIncent && !inReview) {
            ++model.incentRatedCount;
            model.incentLastRatedAppTimeSeconds = now;
        } else {
            ++model.nonincentRatedCount;
            model.nonincentLastRatedAppTimeSeconds = now;
        }
        Save();
    } else if (buttonIndex == 0) {
        // Feedback is requested only from players who have not given any, and at most
        // maxNumOfFeedbackPrompt times. With a maximum of 2, counts 0 and 1 pass and 2 stops it.
        if (model.numOfFeedbackPrompt < maxNumOfFeedbackPrompt && model.numOfFeedback == 0)
            StartRoutine(&ZuRateUs::ShowAlertToFeedbackCoroutine);
    }
    if (!onRateUsAlertClosedDelegate.Empty()) {
        if (LogEnabled)
            log::Info(
                "<<<<< [CALLBACK ZuRateUs] OnRateUsAlertClosed called - isYes={}, isIncent={}",
                TrueFalse(isYes), TrueFalse(isIncent));
        // Raised after the counters have changed, so a listener that reads the model sees this
        // answer included.
        onRateUsAlertClosedDelegate.Raise(isYes, isIncent);
    }
    ReportAnswer(isYes);
}

// Review takes precedence over the kind of prompt: an incentive prompt answered during review is
// reported as "InReview". A "yes" also sends a once-only event whose key contains the action, so
// each of the three actions has its own, such as "ZuRateUs.Incent.Yes".
void ZuRateUs::ReportAnswer(bool isYes) const {
    auto* client = Singleton<ZuGoogleAnalytics>::Instance();
    if (!client) return;
    // Read now, as the answer itself does: review may have ended while the alert was up.
    const std::string action = ZuRemote::Config().InReview() ? "InReview"
                               : isIncent                    ? "Incent"
                                                             : "NonIncent";
    const std::string label = isYes ? "Yes" : "No";
    const float now = float(ZuStats::AppTimeInSeconds());
    client->BasicEventSplitNTimes("ZuRateUs", action, label, now);
    if (isYes)
        client->BasicEventOnlyOnce("ZuRateUs." + action + ".Yes", "ZuRateUs", action, label, now);
}

Routine ZuRateUs::ShowAlertToFeedbackCoroutine() {
    // Leaves 0.2 seconds between the closing of the rating alert and the opening of this one.
    co_await Seconds(0.2f);
    ShowAlertToFeedback();
}

void ZuRateUs::ShowAlertToFeedback() {
    if (!Enabled()) return;
    // Counted when the question is put, whatever the answer, and this is the count the limit in
    // OnRateUsAlertDismissed is compared with.
    ++Db().numOfFeedbackPrompt;
    if (ZuNativeHelper* helper = Helper())
        helper->ShowAlert(Term("Alert_HelpImproveTitleText"), Term("Alert_HelpImproveMessageText"),
                          Term("Alert_NoButtonText"), Term("Alert_YesButtonText"), [](int button) {
                              if (ZuRateUs* self = Singleton<ZuRateUs>::Instance())
                                  self->OnFeedbackAlertDismissed(button);
                          });
}

void ZuRateUs::OnFeedbackAlertDismissed(int buttonIndex) {
    // Only the second button opens the keyboard; every other index ends the feedback path.
    if (buttonIndex != 1) return;
    if (ZuNativeHelper* helper = Helper())
        helper->OpenKeyboard(
            ZuKey::FeedbackPrefillMessage,
            [](std::string text) {
                if (ZuRateUs* self = Singleton<ZuRateUs>::Instance())
                    self->OnKeyboardDone(std::move(text));
            },
            ZuNativeHelper::KeyboardType::Default, true, true, false, false, "");
}

void ZuRateUs::OnKeyboardDone(std::string text) {
    // The keyboard opens with the prefilled message, so getting exactly that text back means the
    // player wrote nothing. One added character makes it count as feedback.
    if (IsBlank(text) || text == ZuKey::FeedbackPrefillMessage) {
        if (LogEnabled) log::Info("Feedback is empty, feedback will NOT be sent to server.");
        return;
    }
    // The confirmation is shown before the request starts and does not depend on it; a text that
    // cannot be sent now stays pending for a later attempt.
    if (ZuNativeHelper* helper = Helper())
        helper->ShowAlert(Term("Alert_FeedbackSentTitleText"),
                          Term("Alert_FeedbackSentMessageText"), Term("Alert_OkButtonText"),
                          nullptr);
    PostFeedbackToZuServer(text);
}

void ZuRateUs::PostFeedbackToZuServer(const std::string& comment) {
    ZuRateUsDb& model = Db();
    // A nonzero numOfFeedback also stops further feedback prompts after a "no".
    ++model.numOfFeedback;
    // The model holds one text, so a new comment replaces an earlier one that is still pending,
    // while the pending count goes up for both.
    model.comments = comment;
    ++model.numOfPendingFeedbacksToServer;
    // If a send is already running, this start returns at once and the running loop picks up the
    // raised count.
    StartRoutine(&ZuRateUs::SendPendingFeedbackCoroutine);
}

// Keeps the end of a long comment and drops the beginning. If the limit were 5, "abcdefg" has 7
// characters, so 2 are skipped and "cdefg" is kept.
std::string ZuRateUs::CommentForUpload(const std::string& comment) {
    // Counted in whole UTF-8 characters, so that the cut never splits one.
    const size_t characters = utf8::CountCharacters(comment);
    size_t start = 0;
    for (size_t skip = characters > kMaxCommentCharacters ? characters - kMaxCommentCharacters : 0;
         skip > 0 && start < comment.size(); --skip)
        start += utf8::CharacterLength(static_cast<unsigned char>(comment[start]));
    // A text that ends inside a multi-byte character can push start past the end, where substr
    // would throw; the clamp gives an empty text instead.
    return PercentEncode(std::string_view(comment).substr(std::min(start, comment.size())));
}

// Several events start this routine: Init, new feedback and a return to the app. It keeps going
// until nothing is pending or a request fails. The model is fetched through Db() again after each
// wait instead of holding a reference across it.
Routine ZuRateUs::SendPendingFeedbackCoroutine() {
    // Tested before the BusyFlag is made, so a second start leaves without touching the flag of
    // the run in progress.
    if (isPerformingPost) co_return;
    BusyFlag busy(*this, &ZuRateUs::isPerformingPost);
    if (serverApiPath.empty() || !HasModel()) co_return;
    for (;;) {
        if (Db().numOfPendingFeedbacksToServer <= 0) {
            // A text queued during this frame's wait is sent now rather than at the next resume.
            co_await NextFrame();
            if (Db().numOfPendingFeedbacksToServer <= 0) co_return;
            continue;
        }
        // The count is noted before sending because feedback may arrive during the request. If it
        // is 1 here and rises to 2 meanwhile, subtracting 1 leaves 1, and the loop sends the newer
        // text. If it is already 2, one request with the latest text settles both.
        const int pending = Db().numOfPendingFeedbacksToServer;
        HttpRequest request;
        request.url = serverApiPath + "/rate-us/feedback";
        request.body = FormEncode({{"sku", sku}, {"comment", CommentForUpload(Db().comments)}});
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        if (!ZuKey::ZuServerApiKey.empty())
            request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
        request.sensitiveHeaders = {"api_key"};
        request.timeoutSeconds = kRequestTimeoutSeconds;
        if (LogEnabled)
            log::Info(
                "[ZuRateUs] PostFeedbackToZuServer () :: Post feedback to ZUSERVER ... [ START ]");
        std::shared_ptr<const HttpTransfer> transfer =
            servicenet::Send(GetWorld(), std::move(request));
        auto arrived = [transfer] { return transfer->isDone; };
        co_await Until(arrived);
        // The reference stays valid because this frame holds a share of the transfer.
        const HttpReply& reply = transfer->reply;
        if (!reply.Ok()) {
            if (LogEnabled)
                log::Warning("[ZuRateUs] PostFeedbackToZuServer () :: error = {}", reply.error);
            // The pending count is left untouched, so the next resume, Init or new feedback tries
            // again. There is no retry loop here, which keeps a dead connection from being
            // hammered.
            co_return;
        }
        Db().numOfPendingFeedbacksToServer -= pending;
        if (LogEnabled)
            log::Info(
                "[ZuRateUs] PostFeedbackToZuServer () :: Post feedback to ZUSERVER ... SUCCESS [ "
                "DONE ], Server Response: {}",
                reply.body);
    }
}

void ZuRateUs::_OnApplicationPause(bool pauseStatus) {
    // pauseStatus is true on the way out of the app; the work is done only on the way back in.
    if (!Enabled() || pauseStatus) return;
    StartRoutine(&ZuRateUs::SendPendingFeedbackCoroutine);
    StartRoutine(&ZuRateUs::SayThankYouOnAppResumeCoroutine);
}

void ZuRateUs::SayThankYouOnAppResume() {
    StartRoutine(&ZuRateUs::SayThankYouOnAppResumeCoroutine);
}

Routine ZuRateUs::SayThankYouOnAppResumeCoroutine() {
    if (serverApiPath.empty() || !HasModel()) co_return;
    co_await Seconds(0.5f);
    ZuRateUsDb& model = Db();
    // Tested after the half-second wait, and cleared before the alert. Two quick resumes can start
    // two of these coroutines: the first clears the flag, and the second finds nothing owed and
    // stops.
    if (!model.isPendingThankYou) co_return;
    model.isPendingThankYou = false;
    // The review state is the current one, not the one at the time of the rating, so the wording
    // can differ from the prompt's.
    const bool inReview = ZuRemote::Config().InReview();
    const std::string& title =
        inReview ? thankTitleInReview : (isIncent ? thankTitleIncent : thankTitleNonIncent);
    const std::string& message =
        inReview ? thankMessageInReview : (isIncent ? thankMessageIncent : thankMessageNonIncent);
    if (ZuNativeHelper* helper = Helper())
        helper->ShowAlert(title, message, Term("Alert_GotItButtonText"), nullptr);
}

void ZuRateUs::ShowTutorial() {
    // The controller is resolved on each use, and nothing happens when it is gone or was never
    // created.
    if (ZuRateUsTutorialController* tutorial = tutorialController.Get()) tutorial->ShowAnimation();
}

void ZuRateUs::__OpenAppStore() {
    if (!Enabled()) return;
    // Listeners hear that the tutorial has closed before the store is opened.
    if (!onRateUsTutorialClosedDelegate.Empty()) {
        if (LogEnabled)
            log::Info("<<<<< [CALLBACK ZuRateUs] OnRateUsTutorialClosed called - Closed");
        onRateUsTutorialClosedDelegate.Raise();
    }
    // Both store ids are passed on and the helper chooses between them; they are the values given
    // to Init.
    if (ZuNativeHelper* helper = Helper())
        helper->OpenDeviceAppStore(appleAppId, androidPackageName);
}

void ZuRateUs::_ClearData() {
    if (ZuDatastore* datastore = Singleton<ZuDatastore>::Instance())
        datastore->__DeleteModelFromDisk<ZuRateUsDb>();
    if (LogEnabled) log::Info("[ZuRateUs] ClearData() :: Completed!");
    if (ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance())
        backdoor->SetStatus("[ZuRateUs] Data Cleared!");
}

void ZuRateUs::_RegisterBackdoor() {
    if (!Enabled()) return;
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuRateUs ]");
    // The handlers keep raw pointers to this service and the panel, so both must outlive the
    // buttons.
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("RateUs Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Show Incent", [this] { _ShowIncentRateUs(); });
    // A conditional prompt that stays away says so: the alert itself shows when one comes.
    backdoor->AddButton("Show Incent (with conditions)", [this, backdoor] {
        // A false result can also mean that the service is disabled, but this button is registered
        // only when it is enabled, so the earlier reward is the reason to show.
        if (!ShowIncentRateUsIfConditionsOk())
            backdoor->SetStatus("[ZuRateUs] Not shown: the incent reward was given before.");
    });
    backdoor->AddButton("Show Incent (timed)", [this, backdoor] {
        // Two causes share the false result here, so the rated count is consulted to tell them
        // apart: above 0 the reward was already given, otherwise the timing was not reached.
        if (!ShowIncentRateUsIfConditionsAndTimingOk())
            backdoor->SetStatus(Db().incentRatedCount > 0
                                    ? "[ZuRateUs] Not shown: the incent reward was given before."
                                    : "[ZuRateUs] Not shown: not yet time for it.");
    });
    backdoor->AddButton("Show Non-Incent", [this] { _ShowNonincentRateUs(); });
    backdoor->AddButton("Show Non-Incent (with conditions)",
                        [this] { _ShowNonIncentRateUsWithConditions(); });
    backdoor->AddButton("Feedback", [this] { _ShowFeedback(); });
    backdoor->AddButton("Show Tutorial", [this] { _ShowTutorial(); });
    backdoor->AddSpacing();
    backdoor->AddButton("Reset Data", [this] { _ClearData(); });
}

}  // namespace wimbly
