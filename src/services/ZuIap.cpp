/*
 * Runs purchases and restores one at a time against an IapStore and reports outcomes through
 * events. A request sets the busy state, joins the saved queue and goes to the store; the answer
 * reaches Finish through OnCheckHasPurchaseProductComplete, and BusyTimeout ends there too when no
 * answer comes. After an answered purchase the next queued entry is checked, for a consumable once
 * its reset has been answered. Init must run first, and requests fail until the store has called
 * OnInitComplete. StandInIapStore answers from memory, through Post and Update.
 */
#include "services/ZuIap.h"

#include <algorithm>

#include "base/Log.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuKey.h"
#include "services/ZuBackdoor.h"

namespace wimbly {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The argument is not read: the datastore saves the ZuIapDb model that it holds itself.
void ZuIapDbHelper::SaveModelToDisk(const ZuIapDb&) {
    if (auto* store = Singleton<ZuDatastore>::Instance()) store->SaveModelToDisk<ZuIapDb>();
}

ZuIap::ZuIap() : switchedOn(ZuKey::EnableAllTech && ZuKey::EnableZuIap) {}
ZuIap::~ZuIap() = default;

std::string ZuIap::ObjectName() const {
    return "~" + std::string(kTypeName);
}

void ZuIap::Save() {
    if (m_db) ZuIapDbHelper::SaveModelToDisk(*m_db);
}

void ZuIap::Init() {
    if (!switchedOn) return;
    if (auto* store = Singleton<ZuDatastore>::Instance()) m_db = &store->GetModel<ZuIapDb>();
    if (!m_store) m_store = std::make_unique<StandInIapStore>(*this);
    m_store->Init(ObjectName());
}

void ZuIap::SetStore(std::unique_ptr<IapStore> store) {
    m_store = std::move(store);
}

void ZuIap::SetProductDataList(std::vector<ZuIapProductData> list) {
    // Needs Init first: without a model the list is dropped.
    if (!m_db) return;
    m_db->productDataList = std::move(list);
    Save();
}

const std::vector<ZuIapProductData>& ZuIap::ProductDataList() const {
    // Gives the returned reference something lasting to point to while there is no model.
    static const std::vector<ZuIapProductData> none;
    return m_db ? m_db->productDataList : none;
}

void ZuIap::UpdateCurrencyFromStore() {
    if (!isBillingSupported || !m_db || m_db->productDataList.empty()) return;
    // Rebuilt from the start, so a repeated call does not collect the same ids twice.
    m_priceRefreshIds.clear();
    for (const ZuIapProductData& product : m_db->productDataList)
        m_priceRefreshIds.push_back(product.productId);
}

bool ZuIap::Ready(const char* operation) {
    if (!switchedOn) return false;
    if (!isBillingSupported || !m_db || !m_store) {
        if (LogEnabled) log::Info("[ZuIap] isBillingSupported false");
        (void)operation;
        return false;
    }
    return true;
}

void ZuIap::PurchaseProduct(const std::string& productId, bool isConsumable) {
    // Switched off, the call ends without an event; switched on but not ready, listeners hear a
    // failure. Ready returns false for both, so this case is tested first.
    if (!switchedOn) return;
    if (!Ready("PurchaseProduct")) {
        OnPurchaseProductComplete.Raise(productId, false);
        return;
    }
    // A purchase during another operation is refused at once and does not enter the queue.
    if (m_isBusy) {
        OnPurchaseProductComplete.Raise(productId, false);
        if (LogEnabled)
            log::Info(
                "[ZuIap] PurchaseProduct OnBuyProductFailed\nproductId:{} error:Some buying are "
                "run !!",
                productId);
        return;
    }
    SetIsBusyTrue({productId, isConsumable, false});
    // Queued and saved before the store is asked, so if the run ends before the answer, the entry
    // is still there for the check in OnInitComplete.
    m_db->checkProductPurchaseDataList.push_back({productId, "notyetset", isConsumable});
    Save();
    m_store->Purchase(productId, ObjectName());
}

void ZuIap::RestoreProduct(const std::string& productId, bool isConsumable) {
    if (!switchedOn) return;
    if (!Ready("RestoreProduct")) {
        OnRestoreProductComplete.Raise(productId, false);
        return;
    }
    // The operation in flight keeps the store; this request fails instead of taking it over.
    if (m_isBusy) {
        if (LogEnabled) log::Info("[ZuIap] RestoreProduct busy\nproductId:{}", productId);
        OnRestoreProductComplete.Raise(productId, false);
        return;
    }
    // The last field marks a restore, which makes Finish raise OnRestoreProductComplete instead of
    // the purchase event.
    SetIsBusyTrue({productId, isConsumable, true});
    m_db->checkProductPurchaseDataList.push_back({productId, "notyetset", isConsumable});
    Save();
    m_store->CheckHasPurchaseProduct(productId, ObjectName());
}

void ZuIap::CheckHasPurchaseProduct() {
    if (!switchedOn || !m_db || !m_store || m_isBusy) return;
    if (m_db->checkProductPurchaseDataList.empty()) return;
    // A copy, because Finish erases the entry from the queue and a reference to it would then
    // dangle.
    const ZuIapProductData head = m_db->checkProductPurchaseDataList.front();
    if (LogEnabled) log::Info("[ZuIap] CheckHasPurchaseProduct productId:{}", head.productId);
    SetIsBusyTrue({head.productId, head.isConsumable, false});
    m_store->CheckHasPurchaseProduct(head.productId, ObjectName());
}

void ZuIap::OnCheckHasPurchaseProductComplete(const std::string& didSucceed) {
    // Any other text, "TRUE" and the empty string included, counts as a failure.
    Finish(didSucceed == "true" || didSucceed == "True" || didSucceed == "1");
}

void ZuIap::Finish(bool didSucceed, bool answered) {
    // An answer nobody waits for any more (it came after the time-out) changes nothing.
    if (!m_pending) return;
    // The operation is copied and the busy state ended before any event is raised, so a listener
    // can start the next purchase from its handler. The queue check at the end then finds the
    // service busy and returns.
    const Pending pending = *m_pending;
    m_pending.reset();
    SetIsBusyFalse();
    const std::string& id = pending.productId;
    if (pending.isRestore) {
        // The outcome first, then the entry leaves the queue; a restore owes nothing, so it goes
        // whether the store answered or not.
        OnRestoreProductComplete.Raise(id, didSucceed);
        RemoveQueued(id);
        Save();
        if (LogEnabled)
            log::Info("[ZuIap] RestoreProduct {}\nproductId:{}",
                      didSucceed ? "OnRestoreProductSucceed" : "OnRestoreProductFailed", id);
        if (didSucceed && pending.isConsumable) ResetConsumableProduct(id, false);
        return;
    }
    // Without an answer a bought product stays queued and is checked again later.
    if (answered) {
        RemoveQueued(id);
        Save();
    }
    if (didSucceed) {
        if (LogEnabled)
            log::Info("[ZuIap] CheckHasPurchaseProduct OnBuyProductSucceed\nproductId:{}", id);
        OnPurchaseProductComplete.Raise(id, true);
        // The queue goes on from the reset's answer, not from here. With a consumable A and then B
        // queued, A is removed, reported and reset, and the reset's callback checks B.
        if (pending.isConsumable) {
            ResetConsumableProduct(id, false);
            return;
        }
    } else {
        if (LogEnabled)
            log::Info("[ZuIap] CheckHasPurchaseProduct OnCheckHasPurchaseProductFail\nproductId:{}",
                      id);
        OnPurchaseProductComplete.Raise(id, false);
        // A store that stopped answering is not asked again until it speaks.
        if (!answered) return;
    }
    CheckHasPurchaseProduct();
}

void ZuIap::RemoveQueued(const std::string& productId) {
    if (!m_db) return;
    // Erases the first match only. An unanswered purchase stays queued, so an id can be there
    // twice: removing A from A, B, A leaves B, A.
    auto& queue = m_db->checkProductPurchaseDataList;
    auto found = std::find_if(queue.begin(), queue.end(),
                              [&](const ZuIapProductData& p) { return p.productId == productId; });
    if (found != queue.end()) queue.erase(found);
}

void ZuIap::ResetConsumableProduct(const std::string& productId, bool) {
    if (LogEnabled) log::Info("[ZuIap] ResetConsumableProduct\nproductId:{}", productId);
    if (m_store) m_store->ResetProduct(productId, ObjectName());
}

void ZuIap::OnInitComplete() {
    // Must come first, as UpdateCurrencyFromStore returns early while this is false.
    isBillingSupported = true;
    UpdateCurrencyFromStore();
    // What an earlier run left in the queue is checked now.
    CheckHasPurchaseProduct();
}

void ZuIap::OnResetConsumableProductSucceed(const std::string& productId) {
    if (LogEnabled)
        log::Info("[ZuIap] OnResetConsumableProductSucceedEvent\nproductId:{}", productId);
    CheckHasPurchaseProduct();
}

void ZuIap::OnResetConsumableProductFailed(const std::string& productId) {
    if (LogEnabled)
        log::Info("[ZuIap] OnResetConsumableProductFailedEvent\nproductId:{}", productId);
    // A failed reset moves on as well; otherwise it would hold up the entries behind it.
    CheckHasPurchaseProduct();
}

void ZuIap::SetIsBusyTrue(Pending pending) {
    m_isBusy = true;
    m_pending = std::move(pending);
    // The wait remembers the generation it started with. Say a purchase starts as 1, its end makes
    // it 2 and the next purchase makes it 3: the first wait wakes with 1 and does nothing.
    StartRoutine(&ZuIap::BusyTimeout, ++m_busyGeneration);
}

void ZuIap::SetIsBusyFalse() {
    m_isBusy = false;
    ++m_busyGeneration;
}

Routine ZuIap::BusyTimeout(uint64_t generation) {
    co_await Seconds(kBusySeconds);
    // Only the operation that started this wait is ended by it.
    if (generation != m_busyGeneration || !m_isBusy) co_return;
    log::Warning("[ZuIap] the store did not answer in time");
    // The second false says that no answer came, which keeps a purchase in the queue but still
    // removes a restore.
    Finish(false, false);
}

void ZuIap::Post(std::function<void()> reply) {
    m_replies.push_back(std::move(reply));
}

void ZuIap::Update() {
    // Only what was there at the start of the frame: a reply may post the next one.
    for (size_t count = m_replies.size(); count > 0 && !m_replies.empty(); --count) {
        // Taken out of the queue before it runs, because the reply may post another one.
        auto reply = std::move(m_replies.front());
        m_replies.pop_front();
        reply();
    }
}

void ZuIap::_RegisterBackdoor() {
    if (!switchedOn) return;
    ZuBackdoor* backdoor = Singleton<ZuBackdoor>::Instance();
    if (!backdoor) return;
    backdoor->AddTitle("[ ZuIap ] for Sample Game");
    backdoor->AddButton("Enable/Disable Logs", [this, backdoor] {
        LogEnabled = !LogEnabled;
        backdoor->SetStatus(std::string("Iap Log Enabled = ") + TrueFalse(LogEnabled));
    });
    backdoor->AddButton("Buy Coin Pack 1", [this] {
        log::Info("[ZuIap] _BuyCoinPack1");
        PurchaseProduct("samplesku_coin_pack_1", true);
    });
    backdoor->AddButton("Buy Remove Ad", [this] {
        log::Info("[ZuIap] _BuyRemoveAd");
        PurchaseProduct("samplesku_remove_ad", false);
    });
    backdoor->AddButton("Restore Remove Ad", [this] {
        log::Info("[ZuIap] _RestoreProduct");
        RestoreProduct("samplesku_remove_ad", false);
    });
    backdoor->AddButton("Clearn Buy History(Debug for Android)", [this] {
        log::Info("[ZuIap] _ResetProduct");
        ResetConsumableProduct("samplesku_remove_ad", false);
    });
    backdoor->AddSpacing();
}

// ---- StandInIapStore ----

void StandInIapStore::Answer(bool ok) {
    // A silent store posts nothing, so the operation ends through the service's time-out; failNext
    // stays set meanwhile.
    if (silent) return;
    const bool result = ok && !failNext;
    failNext = false;
    // The reply captures the service and not this store, which SetStore may have destroyed by the
    // time the reply runs.
    ZuIap* service = &service_;
    service->Post([service, result] {
        service->OnCheckHasPurchaseProductComplete(result ? "true" : "false");
    });
}

void StandInIapStore::Init(const std::string&) {
    ZuIap* service = &service_;
    service->Post([service] { service->OnInitComplete(); });
}

void StandInIapStore::Purchase(const std::string& productId, const std::string&) {
    calls.push_back("Purchase:" + productId);
    // Recorded only when the answer will be a success, so later checks agree with it. This has to
    // precede Answer, which clears failNext.
    if (!failNext && !silent) owned.insert(productId);
    Answer(true);
}

void StandInIapStore::CheckHasPurchaseProduct(const std::string& productId, const std::string&) {
    calls.push_back("Check:" + productId);
    // An owned product can still be answered with a failure when failNext is set.
    Answer(owned.count(productId) != 0);
}

void StandInIapStore::ResetProduct(const std::string& productId, const std::string&) {
    calls.push_back("Reset:" + productId);
    owned.erase(productId);
    ZuIap* service = &service_;
    // The id is copied into the reply, since the reference may be gone when Update runs it.
    // Neither silent nor failNext affects a reset.
    service->Post([service, id = productId] { service->OnResetConsumableProductSucceed(id); });
}

}  // namespace wimbly
