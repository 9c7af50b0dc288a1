#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "engine/Event.h"
#include "framework/Singleton.h"

namespace wimbly {

// Stands in until the service is built: it takes its calls and does nothing.
class ZuIap : public Singleton<ZuIap> {
public:
    static constexpr std::string_view kTypeName = "ZuIap";

    bool LogEnabled = false;
    void Init() {}
    void UpdateCurrencyFromStore() {}
    void PurchaseProduct(const std::string&, bool) {}
    void RestoreProduct(const std::string&, bool) {}
    void ResetConsumableProduct(const std::string&, bool) {}
    void _RegisterBackdoor() {}

    Event<const std::string&, bool> OnPurchaseProductComplete, OnRestoreProductComplete;
};

}  // namespace wimbly
