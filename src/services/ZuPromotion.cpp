/*
 * Turns a typed promotion code into a server request and its JSON answer into one callback.
 * Control runs from Redeem through the keyboard handler to the RedeemApi coroutine, then through
 * Finish to ApiResponse, which reports the outcome and, after a success, writes the preference
 * that IsRedeemed tests on a later attempt. The callback waits in m_callback for the keyboard's
 * text and from then on travels as an argument, while m_inFlight holds the upper-cased codes still
 * awaiting a reply. HandleZuPromotionDel is a separate consumer that words a result as an alert.
 */
#include "services/ZuPromotion.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>

#include "base/Log.h"
#include "engine/App.h"
#include "engine/data/Model.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"
#include "platform/Network.h"
#include "platform/net/HttpForms.h"
#include "services/ServiceNet.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

using Json = nlohmann::json;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Null when no App exists. IsRedeemed then answers false and ApiResponse skips the mark, so both
// must test the pointer.
data::Preferences* CurrentPreferences() {
    App* app = App::CurrentOrNull();
    return app ? &app->Preferences() : nullptr;
}

// A term without a translation comes back as its own key, so an alert shows the key instead of an
// empty text.
std::string Term(std::string_view term) {
    return Localization::Current().Get(term).value_or(std::string(term));
}

// One reply field. A missing key, a null or a value of another kind is logged and leaves the
// default; texts that spell a value ("true", "12") are taken as the server meant them.
std::optional<bool> ReadFlag(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || found->is_null()) {
        log::Warning("[ZuPromotion] :: VerifyPromotion - {} is missing", key);
        return std::nullopt;
    }
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_string())
        if (auto value = data::ParseBool(found->get<std::string>())) return value;
    // Numbers do not count as flags: "isExceed": 1 ends here with no value, which the callers'
    // value_or(false) reads as not set.
    log::Warning("[ZuPromotion] :: VerifyPromotion - {} is not a boolean", key);
    return std::nullopt;
}

// The number 12 and the text "12" both give 12; 12.5 is not an integer to the JSON library and
// gives nothing.
std::optional<int> ReadInt(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    std::optional<int64_t> value;
    if (found != reply.end() && found->is_number_integer()) {
        value = found->get<int64_t>();
    } else if (found != reply.end() && found->is_string()) {
        value = data::ParseInteger(found->get<std::string>());
    }
    // The range is tested while the value is still 64 bits wide. 3000000000 is above INT32_MAX, so
    // it yields nothing and the caller's default applies, where a plain cast would change the
    // number.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        log::Warning("[ZuPromotion] :: VerifyPromotion - {} is missing or not an integer", key);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<std::string> ReadText(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    if (found != reply.end() && found->is_string()) return found->get<std::string>();
    // A bare number is accepted as text in its JSON spelling, so 7 becomes "7".
    if (found != reply.end() && found->is_number()) return found->dump();
    log::Warning("[ZuPromotion] :: VerifyPromotion - {} is missing or not a text", key);
    return std::nullopt;
}

// A generic failure is the result with every flag false. It covers a failed request, an empty or
// unreadable reply, and a refusal that gives no known reason.
void GenericFailure(const std::string& code, const ZuPromotionDel& callback) {
    if (callback) callback(code, false, false, false, false, false, 0, false, "", 1, "coin");
}

}  // namespace

std::string ZuPromotion::UpperCase(std::string_view text) {
    std::string out(text);
    // toupper is defined only for EOF and unsigned char values, so a negative char from a
    // non-ASCII byte has to be cast first. The conversion goes byte by byte and never changes the
    // length.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "abc1" and "ABC1" both give "ZuPromotion.Redeemed.ABC1", so callers may pass any casing.
// Changing the prefix or the casing would make marks already stored unfindable.
std::string ZuPromotion::MarkKey(std::string_view code) {
    // Escaped and prefixed, so that a typed code can neither bend the store's format nor land on
    // another setting's key.
    return "ZuPromotion.Redeemed." + PercentEncode(UpperCase(code));
}

bool ZuPromotion::IsRedeemed(std::string_view code) {
    data::Preferences* preferences = CurrentPreferences();
    // An absent mark reads as 0, meaning not redeemed. Without preferences the answer is also
    // false, and the code goes on to the server.
    return preferences && preferences->GetInt(MarkKey(code), 0) != 0;
}

void ZuPromotion::Redeem(ZuPromotionDel callback) {
    // There is one slot: a second Redeem before any text arrives replaces the first callback, and
    // the text then answers the later one.
    m_callback = std::move(callback);
    ZuNativeHelper* native = Singleton<ZuNativeHelper>::Instance();
    if (!native) return;
    native->OpenKeyboard(
        "",
        [](std::string text) {
            // The service is looked up when the text arrives instead of being captured, so text
            // that comes after the service is gone is dropped.
            if (auto* promotion = Singleton<ZuPromotion>::Instance())
                promotion->HandleOnKeyboardDoneEvent(std::move(text));
        },
        ZuNativeHelper::KeyboardType::Default, true, false, false, false, "");
}

void ZuPromotion::HandleOnKeyboardDoneEvent(std::string text) {
    // The callback goes with this text's request; a later Redeem cannot take it away.
    ZuPromotionDel callback = std::move(m_callback);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    m_callback = nullptr;
    // The typed text can be tested as it is because MarkKey upper-cases it. A hit ends the attempt
    // without a request.
    if (IsRedeemed(text)) {
        if (callback) callback(text, false, true, false, false, false, 0, false, "", 1, "coin");
        return;
    }
    // From here on the upper-case form is the code's identity: "abc" and "ABC" share one entry in
    // m_inFlight and one mark.
    std::string code = UpperCase(text);
    if (m_inFlight.count(code)) {
        // Its first request answers; sending it again could only be refused or counted twice.
        if (LogEnabled) log::Info("[ZuPromotion] :: this code is already being redeemed");
        return;
    }
    // Entered before the routine starts, so a repeat submitted during the wait finds it. RedeemApi
    // takes it out again.
    m_inFlight.insert(code);
    StartRoutine(&ZuPromotion::RedeemApi, std::move(code), std::move(callback));
}

// The parameters are taken by value because the coroutine outlives its caller; the copies live in
// its frame across the wait.
Routine ZuPromotion::RedeemApi(std::string promotion_code, ZuPromotionDel callback) {
    HttpReply reply;
    if (ZuKey::ZuServerApiPath.empty()) {
        reply.error = "no server address";
    } else {
        HttpRequest request;
        std::string base = ZuKey::ZuServerApiPath;
        while (!base.empty() && base.back() == '/') base.pop_back();
        request.url = base + "/promotion/redeem";
        request.body = FormEncode({{"sku", ZuKey::Sku}, {"promotion_code", promotion_code}});
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        if (!ZuKey::ZuServerApiKey.empty())
            request.headers.emplace_back("api_key", ZuKey::ZuServerApiKey);
        request.sensitiveHeaders = {"api_key"};
        request.timeoutSeconds = kRequestTimeoutSeconds;
        if (LogEnabled) log::Info("[ZuPromotion] :: VerifyPromotion - URL = {}", request.url);
        // The transfer is shared: this frame and the predicate each hold a reference, so it stays
        // valid for as long as either one polls or reads it.
        std::shared_ptr<const HttpTransfer> transfer =
            servicenet::NetworkOf(GetWorld()).Send(request);
        auto arrived = [transfer] { return transfer->isDone; };
        co_await Until(arrived);
        reply = transfer->reply;
    }
    // Removed before the result is reported, so a callback may submit the same code again and one
    // that throws cannot leave the code blocked. Both the sent and the unsent path pass through
    // here.
    m_inFlight.erase(promotion_code);
    Finish(promotion_code, reply, callback);
    co_await NextFrame();
}

void ZuPromotion::Finish(const std::string& code, const HttpReply& reply,
                         const ZuPromotionDel& callback) {
    try {
        if (!reply.Ok()) {
            log::Error("[ZuPromotion] :: VerifyPromotion - HTTP www.error = {}", reply.error);
            GenericFailure(code, callback);
        } else if (reply.body.empty()) {
            log::Error("[ZuPromotion] :: VerifyPromotion - no HTTP response");
            GenericFailure(code, callback);
        } else {
            ApiResponse(code, reply.body, callback);
        }
    } catch (const std::exception& error) {
        // A callback that throws must not leave the request half done.
        log::Error("[ZuPromotion] :: Exception caught: {}", error.what());
    }
}

bool ZuPromotion::ApiResponse(const std::string& promotion_code, const std::string& httpRes,
                              const ZuPromotionDel& callback) {
    // The reply is the server's text and may hold anything; it is logged only when asked for.
    if (LogEnabled) log::Info("[ZuPromotion] :: VerifyPromotion - reply = {}", httpRes);
    // With the last argument false the parser does not throw on malformed text but returns a
    // discarded value. That value is not an object, so broken JSON, arrays and bare values all
    // take the failure branch below.
    const Json reply = Json::parse(httpRes, nullptr, false);
    if (!reply.is_object()) {
        log::Error("[ZuPromotion] :: VerifyPromotion - Json Deserialize Fail");
        GenericFailure(promotion_code, callback);
        return false;
    }
    const std::string& code = promotion_code;
    if (ReadFlag(reply, "isSuceess").value_or(false)) {
        // Unusable reward fields do not undo a success; quantity and currency each fall back on
        // their own, to 1 and "coin".
        const int quantity = ReadInt(reply, "reward_quantity").value_or(1);
        const std::string currency = ReadText(reply, "reward_currency").value_or("coin");
        // No reward without someone to grant it, and so no mark either: the code stays usable.
        if (!callback) return false;
        // The callback must run before the mark is written. If it throws, control leaves for the
        // handler in Finish, no mark is stored, and this device will still send the code again.
        callback(code, true, false, false, false, false, 0, false, "", quantity, currency);
        if (data::Preferences* preferences = CurrentPreferences()) {
            preferences->SetInt(MarkKey(code), 1);
            preferences->Save();
        }
        return true;
    }
    if (!callback) return false;
    // The reasons are tried in this order and the first true one wins. A reply with both isExceed
    // and isExpired set is reported as exceeded, with its limit and without the expiry date.
    if (ReadFlag(reply, "isDifferentSku").value_or(false)) {
        callback(code, false, false, true, false, false, 0, false, "", 1, "coin");
    } else if (ReadFlag(reply, "isDisableCode").value_or(false)) {
        callback(code, false, false, false, true, false, 0, false, "", 1, "coin");
    } else if (ReadFlag(reply, "isExceed").value_or(false)) {
        const int limit = ReadInt(reply, "code_redemption_quantity").value_or(0);
        callback(code, false, false, false, false, true, limit, false, "", 1, "coin");
    } else if (ReadFlag(reply, "isExpired").value_or(false)) {
        // An unreadable date still reports the expiry, with an empty date text.
        const std::string date = ReadText(reply, "promotion_expiry_date").value_or("");
        callback(code, false, false, false, false, false, 0, true, date, 1, "coin");
    } else {
        GenericFailure(code, callback);
    }
    return false;
}

void ZuPromotion::HandleZuPromotionDel(const std::string&, bool isSuceess, bool isUsed, bool, bool,
                                       bool isExceed, int code_redemption_quantity, bool isExpired,
                                       const std::string& promotion_expiry_date,
                                       int reward_quantity, const std::string& reward_currency) {
    const Localization& texts = Localization::Current();
    std::string title, message;
    const std::string stayTuned = Term("Alert_PromoteStayTuneToFBText");
    // Success is tested first and "used" last. The flags for another product's code and for a
    // disabled code are unnamed parameters, so those results fall through to the invalid-code
    // text.
    if (isSuceess) {
        title = Term("Alert_PromoteRedemptionSuccessfulText");
        if (reward_currency == "Coin")
            message =
                Term("Alert_PromoteSuccessfulText") + "\n" +
                texts.Format(Term("Alert_PromoteCoinSuccessfulMessageText"), reward_quantity) +
                " " + Term("Alert_PromoteEnjoyText");
        else
            message = Term("Alert_PromoteSuccessfulText") + " " +
                      texts.Format(Term("Alert_PromoteOtherSuccessfulMessageText"), reward_quantity,
                                   reward_currency) +
                      " " + Term("Alert_PromoteEnjoyText");
    } else if (isExceed) {
        title = Term("Alert_PromoteNoLongerRedeemableText");
        message = texts.Format(Term("Alert_PromoteExceededMessageText"), code_redemption_quantity) +
                  "\n" + stayTuned;
    } else if (isExpired) {
        title = Term("Alert_PromoteNoLongerRedeemableText");
        message = texts.Format(Term("Alert_PromoteExpiredMessageText"), promotion_expiry_date) +
                  "\n" + stayTuned;
    } else if (isUsed) {
        title = Term("Alert_PromoteRedeemedTitleText");
        message = Term("Alert_PromoteRedeemedMessageText") + "\n" + stayTuned;
    } else {
        title = Term("Alert_PromoteInvalidTitleText");
        message = Term("Alert_PromoteInvalidMessageText") + "\n" + stayTuned;
    }
    if (ZuNativeHelper* native = Singleton<ZuNativeHelper>::Instance())
        native->ShowAlert(title, message, Term("Alert_OkButtonText"), nullptr);
}

void ZuPromotion::_RegisterBackdoor() {
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuPromotion ]");
    // The button handlers keep raw pointers to this service and the panel, so both must still
    // exist when a button is pressed.
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("Promotion Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddSpacing();
    backdoor->AddButton("Promotion Code", [this] {
        // This goes through the ordinary Redeem path, so a success here marks the code as used on
        // this device although the handler only shows an alert.
        Redeem([this](const std::string& code, bool ok, bool used, bool sku, bool disabled,
                      bool exceed, int limit, bool expired, const std::string& date, int quantity,
                      const std::string& currency) {
            HandleZuPromotionDel(code, ok, used, sku, disabled, exceed, limit, expired, date,
                                 quantity, currency);
        });
    });
    backdoor->AddSpacing();
}

}  // namespace wimbly
