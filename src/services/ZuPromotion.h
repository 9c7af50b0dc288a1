#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

namespace wimbly {

struct HttpReply;

// One redemption's result: the code (upper-cased as sent, or as typed when this device had
// redeemed it already), then success, already used here, another product's code, disabled,
// limit reached with that limit, expired with its date, and the reward's quantity and kind
// ("Coin", "Solution", "Clue" or another; 1 "coin" unless a success says otherwise).
using ZuPromotionDel = std::function<void(const std::string& promotion_code, bool isSuceess,
                                          bool isUsed, bool isDifferentSku, bool isDisableCode,
                                          bool isExceed, int code_redemption_quantity,
                                          bool isExpired, const std::string& promotion_expiry_date,
                                          int reward_quantity, const std::string& reward_currency)>;

// Redeems promotion codes against the maker's server. Redeem opens the on-screen keyboard; the
// typed code goes, upper-cased, to "/promotion/redeem" unless this device redeemed it before,
// and one result reaches the callback given with it.
//
// Every request carries its own callback to its end, whatever is typed meanwhile, so a success
// always reaches the screen that grants the reward; the code is marked as used on this device
// only after that. A code whose request is still under way is not sent a second time, and the
// second attempt hears nothing: the first one's answer is the one that grants. Marks are
// preferences under an escaped key, never files. Requests time out; without a server address
// nothing is sent and the result is the generic failure.
class ZuPromotion : public Singleton<ZuPromotion> {
public:
    static constexpr std::string_view kTypeName = "ZuPromotion";
    static constexpr float kRequestTimeoutSeconds = 20;

    bool LogEnabled = false;

    void Init() {}
    void Redeem(ZuPromotionDel callback);
    // The keyboard's text: the local check, then the request.
    void HandleOnKeyboardDoneEvent(std::string text);
    // Reads a reply and reports through `callback`; true when it was a success.
    bool ApiResponse(const std::string& promotion_code, const std::string& httpRes,
                     const ZuPromotionDel& callback);
    // The developer panel's handler: grants nothing, shows one alert.
    void HandleZuPromotionDel(const std::string& promotion_code, bool isSuceess, bool isUsed,
                              bool isDifferentSku, bool isDisableCode, bool isExceed,
                              int code_redemption_quantity, bool isExpired,
                              const std::string& promotion_expiry_date, int reward_quantity,
                              const std::string& reward_currency);
    void _RegisterBackdoor();

    // Whether this device has redeemed the code (compared upper-cased).
    static bool IsRedeemed(std::string_view code);
    // The preference that marks a redeemed code.
    static std::string MarkKey(std::string_view code);
    static std::string UpperCase(std::string_view text);
    // Codes whose request is under way.
    const std::set<std::string>& InFlight() const { return m_inFlight; }

private:
    Routine RedeemApi(std::string promotion_code, ZuPromotionDel callback);
    void Finish(const std::string& code, const HttpReply& reply, const ZuPromotionDel& callback);

    ZuPromotionDel m_callback;  // the one the keyboard's text goes with
    std::set<std::string> m_inFlight;
};

}  // namespace wimbly
