#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// One product as the store describes it.
struct ZuIapProductData {
    std::string productId;
    std::string priceString;  // formatted by the store, currency included
};

// Stands in until the service is built: it takes its calls and does nothing.
class ZuIap : public Singleton<ZuIap> {
public:
    static constexpr std::string_view kTypeName = "ZuIap";

    bool LogEnabled = false;
    // Empty until the store has answered, and always while purchases are switched off.
    std::vector<ZuIapProductData> ProductDataList;
    void Init() {}
    void UpdateCurrencyFromStore() {}
    void PurchaseProduct(const std::string&, bool) {}
    void RestoreProduct(const std::string&, bool) {}
    void ResetConsumableProduct(const std::string&, bool) {}
    void _RegisterBackdoor() {}

    Event<const std::string&, bool> OnPurchaseProductComplete, OnRestoreProductComplete;
};

}  // namespace wimbly
