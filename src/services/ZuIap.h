#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

namespace wimbly {

struct ZuIapProductData {
    std::string productId = "notyetset";
    std::string priceString = "notyetset";
    bool isConsumable = true;

    template <class V>
    void Visit(V& v) {
        v("productId", productId);
        v("priceString", priceString);
        v("isConsumable", isConsumable);
    }
};

// The purchase queue and the price list, kept as "Datastores/ZuIapDb.xml".
struct ZuIapDb {
    static constexpr std::string_view kModelName = "ZuIapDb";
    std::vector<ZuIapProductData> checkProductPurchaseDataList;
    std::vector<ZuIapProductData> productDataList;
    int dbIapDsVersion = 0;

    template <class V>
    void Visit(V& v) {
        v("checkProductPurchaseDataList", checkProductPurchaseDataList, "ZuIapProductData");
        v("productDataList", productDataList, "ZuIapProductData");
        v("dbIapDsVersion", dbIapDsVersion);
    }
};

struct ZuIapDbHelper {
    static void SaveModelToDisk(const ZuIapDb&);
};

// The native store as the purchase service talks to it. Replies come back later, on the main
// thread, through ZuIap's On... operations; `objectName` is how the store addresses them.
class IapStore {
public:
    virtual ~IapStore() = default;
    virtual void Init(const std::string& objectName) = 0;
    virtual void Purchase(const std::string& productId, const std::string& objectName) = 0;
    virtual void CheckHasPurchaseProduct(const std::string& productId,
                                         const std::string& objectName) = 0;
    virtual void ResetProduct(const std::string& productId, const std::string& objectName) = 0;
};

using ZuIapDelegate = Event<const std::string&, bool>;

class IZuIap {
public:
    virtual ~IZuIap() = default;
    virtual void SetProductDataList(std::vector<ZuIapProductData> list) = 0;
    virtual const std::vector<ZuIapProductData>& ProductDataList() const = 0;
    virtual void UpdateCurrencyFromStore() = 0;
    virtual void PurchaseProduct(const std::string& productId, bool isConsumable) = 0;
    virtual void RestoreProduct(const std::string& productId, bool isConsumable) = 0;
};

// The purchase service: turns purchase and restore requests into a persisted queue that the
// store confirms one product at a time, and reports each outcome through the two events. One
// store operation runs at a time; a store that never answers frees the service after 15 s and the
// request ends as failed. Every failure is reported with false; a queued product leaves the queue
// only once the store has answered for it, so a purchase survives a crash or a restart.
//
// Switched off in this build (`switchedOn` follows ZuKey::EnableZuIap): requests then end at once
// with no event and nothing is loaded. Switched on without a store of its own, it uses the
// stand-in store, which grants every purchase and remembers what is owned.
class ZuIap : public Singleton<ZuIap>, public IZuIap {
public:
    static constexpr std::string_view kTypeName = "ZuIap";
    static constexpr float kBusySeconds = 15;

    ZuIap();
    ~ZuIap() override;

    bool LogEnabled = false;
    bool switchedOn;

    // Loads the model and starts the store (the given one, else the stand-in).
    void Init();
    void SetStore(std::unique_ptr<IapStore> store);

    void SetProductDataList(std::vector<ZuIapProductData> list) override;
    const std::vector<ZuIapProductData>& ProductDataList() const override;
    void UpdateCurrencyFromStore() override;
    void PurchaseProduct(const std::string& productId, bool isConsumable) override;
    void RestoreProduct(const std::string& productId, bool isConsumable) override;
    void CheckHasPurchaseProduct();
    void ResetConsumableProduct(const std::string& productId, bool isConsumable);

    // The store's replies.
    void OnInitComplete();
    void OnCheckHasPurchaseProductComplete(const std::string& didSucceed);
    void OnResetConsumableProductSucceed(const std::string& productId);
    void OnResetConsumableProductFailed(const std::string& productId);

    void _RegisterBackdoor();

    bool IsBusy() const { return m_isBusy; }
    bool IsBillingSupported() const { return isBillingSupported; }
    const ZuIapDb* Db() const { return m_db; }
    // The product ids the last price refresh asked the store for.
    const std::vector<std::string>& PriceRefreshIds() const { return m_priceRefreshIds; }
    std::string ObjectName() const;

    // Runs `reply` on a later frame, as the store's messages arrive.
    void Post(std::function<void()> reply);
    void Update() override;

    ZuIapDelegate OnPurchaseProductComplete, OnRestoreProductComplete;

private:
    struct Pending {
        std::string productId;
        bool isConsumable = true;
        bool isRestore = false;
    };
    void SetIsBusyTrue(Pending pending);
    void SetIsBusyFalse();
    Routine BusyTimeout(uint64_t generation);
    void Finish(bool didSucceed, bool answered = true);
    void RemoveQueued(const std::string& productId);
    bool Ready(const char* operation);
    void Save();

    std::unique_ptr<IapStore> m_store;
    ZuIapDb* m_db = nullptr;
    bool isBillingSupported = false;
    bool m_isBusy = false;
    uint64_t m_busyGeneration = 0;
    // The store operation whose answer is awaited; its handler runs once.
    std::optional<Pending> m_pending;
    std::vector<std::string> m_priceRefreshIds;
    std::deque<std::function<void()>> m_replies;
};

// The stand-in store: answers a little later, grants every purchase, keeps products that are
// not consumed as owned, and restores only what is owned. `failNext` makes the next answer a
// failure and `silent` makes it answer nothing, for trying the failure paths.
class StandInIapStore : public IapStore {
public:
    explicit StandInIapStore(ZuIap& service) : service_(service) {}
    void Init(const std::string& objectName) override;
    void Purchase(const std::string& productId, const std::string& objectName) override;
    void CheckHasPurchaseProduct(const std::string& productId,
                                 const std::string& objectName) override;
    void ResetProduct(const std::string& productId, const std::string& objectName) override;

    bool failNext = false;
    bool silent = false;
    std::set<std::string> owned;
    std::vector<std::string> calls;  // "Purchase:id", "Check:id", "Reset:id"

private:
    void Answer(bool ok);
    ZuIap& service_;
};

}  // namespace wimbly
