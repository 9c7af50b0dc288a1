#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuPromotion : public Singleton<ZuPromotion> {
public:
    static constexpr std::string_view kTypeName = "ZuPromotion";

    // The result of one redemption: code, success, already used here, other product, disabled,
    // limit reached and that limit, expired and the date, reward quantity and currency.
    using ZuPromotionDel = std::function<void(const std::string& promotion_code, bool isSuceess,
                                              bool isUsed, bool isDifferentSku, bool isDisableCode,
                                              bool isExceed, int code_redemption_quantity,
                                              bool isExpired,
                                              const std::string& promotion_expiry_date,
                                              int reward_quantity,
                                              const std::string& reward_currency)>;

    void Init() {}
    void Redeem(ZuPromotionDel) {}
    void _RegisterBackdoor() {}
};

}  // namespace wimbly
