#include <gtest/gtest.h>

#include "../engine/FakePlatform.h"
#include "../framework/DataFixture.h"
#include "../framework/GameFixture.h"
#include "base/Log.h"
#include "framework/Zu.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuEngineRez.h"
#include "framework/ZuNativeHelper.h"
#include "game/GameDb.h"
#include "game/GameMgr.h"
#include "services/ZuIap.h"

namespace wimbly {
namespace {

using Outcome = std::pair<std::string, bool>;

// The purchase service switched on, over the stand-in store, with every outcome kept.
struct IapTest : ::testing::Test {
    testing::DataFixture data;
    ZuIap* iap = nullptr;
    StandInIapStore* store = nullptr;
    std::vector<Outcome> purchases, restores;

    // The switch, the store and both subscriptions are in place before Init, so no outcome that
    // Init brings about goes unrecorded.
    void Start(bool switchedOn = true) {
        data.Store();
        iap = Singleton<ZuIap>::Instance();
        iap->switchedOn = switchedOn;
        auto standIn = std::make_unique<StandInIapStore>(*iap);
        // Read before the move below, which leaves standIn null.
        store = standIn.get();
        iap->SetStore(std::move(standIn));
        iap->OnPurchaseProductComplete.Subscribe(
            [this](const std::string& id, bool ok) { purchases.emplace_back(id, ok); });
        iap->OnRestoreProductComplete.Subscribe(
            [this](const std::string& id, bool ok) { restores.emplace_back(id, ok); });
        iap->Init();
    }
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) data.world().Step();
    }
    // A service that was started switched off has no model, which counts as an empty queue.
    size_t Queued() const { return iap->Db() ? iap->Db()->checkProductPurchaseDataList.size() : 0; }
};

TEST_F(IapTest, SwitchedOffItLoadsNothingAndAnswersNothing) {
    Start(false);
    iap->PurchaseProduct("wimble_coins_100", true);
    iap->RestoreProduct("wimble_coins_100", true);
    Frames();
    EXPECT_TRUE(purchases.empty());
    EXPECT_TRUE(restores.empty());
    EXPECT_EQ(iap->Db(), nullptr);
    EXPECT_TRUE(iap->ProductDataList().empty());
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(IapTest, APurchaseIsReportedOnceTheStoreAnswersAndConsumablesAreConsumed) {
    Start();
    // Before the store is ready the request fails at once.
    iap->PurchaseProduct("wimble_coins_100", true);
    EXPECT_EQ(purchases, (std::vector<Outcome>{{"wimble_coins_100", false}}));
    purchases.clear();
    Frames();
    ASSERT_TRUE(iap->IsBillingSupported());

    iap->PurchaseProduct("wimble_coins_100", true);
    // Queued and saved until the store answers; a second request meanwhile fails at once.
    EXPECT_EQ(Queued(), 1u);
    iap->PurchaseProduct("wimble_coins_300", true);
    EXPECT_EQ(purchases, (std::vector<Outcome>{{"wimble_coins_300", false}}));
    Frames();
    // The refused second request comes first, because it was reported during the call while the
    // first was still waiting for frames.
    EXPECT_EQ(purchases,
              (std::vector<Outcome>{{"wimble_coins_300", false}, {"wimble_coins_100", true}}));
    // The 300 pack does not appear: a request refused while busy never reaches the store.
    EXPECT_EQ(store->calls,
              (std::vector<std::string>{"Purchase:wimble_coins_100", "Reset:wimble_coins_100"}));
    EXPECT_EQ(Queued(), 0u);
    EXPECT_FALSE(iap->IsBusy());
}

TEST_F(IapTest, FailuresAreReportedAndAnUnansweredProductStaysQueued) {
    Start();
    Frames();
    store->failNext = true;
    iap->PurchaseProduct("wimble_coins_100", true);
    Frames();
    EXPECT_EQ(purchases, (std::vector<Outcome>{{"wimble_coins_100", false}}));
    // A refusal is still an answer, so the product leaves the queue. Only silence, tested below,
    // keeps it there.
    EXPECT_EQ(Queued(), 0u);

    purchases.clear();
    store->silent = true;
    iap->PurchaseProduct("wimble_coins_300", true);
    // The wait for an answer ends between 840 steps, where the service is still busy, and 960,
    // where it has given up and reported false.
    for (int i = 0; i < 60 * 14; ++i) data.world().Step();
    EXPECT_TRUE(iap->IsBusy());
    EXPECT_TRUE(purchases.empty());
    for (int i = 0; i < 60 * 2; ++i) data.world().Step();
    EXPECT_FALSE(iap->IsBusy());
    EXPECT_EQ(purchases, (std::vector<Outcome>{{"wimble_coins_300", false}}));
    // No answer came: the product is checked again once the store speaks, here at the next start.
    EXPECT_EQ(Queued(), 1u);
    store->silent = false;
    store->owned.insert("wimble_coins_300");
    // A second Init stands for the next start. The product kept in the queue is found to be owned,
    // so the same id is reported true after its earlier false.
    iap->Init();
    Frames();
    EXPECT_EQ(purchases,
              (std::vector<Outcome>{{"wimble_coins_300", false}, {"wimble_coins_300", true}}));
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(IapTest, AQueueLeftFromAnEarlierRunDrainsInOrder) {
    Start();
    Frames();
    ZuIapDb& db = data.Store().GetModel<ZuIapDb>();
    // Written straight into the live model, as if a run had ended with two products unanswered.
    db.checkProductPurchaseDataList = {{"a", "notyetset", true}, {"b", "notyetset", true}};
    store->owned = {"a", "b"};
    iap->CheckHasPurchaseProduct();
    Frames(8);
    EXPECT_EQ(purchases, (std::vector<Outcome>{{"a", true}, {"b", true}}));
    // The products are handled one at a time: a is checked and reset before b is checked.
    EXPECT_EQ(store->calls, (std::vector<std::string>{"Check:a", "Reset:a", "Check:b", "Reset:b"}));
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(IapTest, RestoresAnswerWhatTheStoreOwnsAndFailWhileBusy) {
    Start();
    Frames();
    iap->PurchaseProduct("remove_ad", false);
    iap->RestoreProduct("remove_ad", false);
    EXPECT_EQ(restores, (std::vector<Outcome>{{"remove_ad", false}}));
    // The one entry is the purchase still under way; the refused restore added none.
    EXPECT_EQ(Queued(), 1u);
    Frames();
    restores.clear();
    for (const auto& [id, owned] : {Outcome{"remove_ad", true}, Outcome{"never_bought", false}}) {
        iap->RestoreProduct(id, false);
        Frames();
        EXPECT_EQ(restores.back(), (Outcome{id, owned}));
    }
    EXPECT_EQ(Queued(), 0u);
    EXPECT_FALSE(iap->IsBusy());

    // A restore the store never answers fails after the wait and is not kept.
    store->silent = true;
    iap->RestoreProduct("remove_ad", false);
    for (int i = 0; i < 60 * 16; ++i) data.world().Step();
    EXPECT_EQ(restores.back(), (Outcome{"remove_ad", false}));
    EXPECT_EQ(Queued(), 0u);
}

// How often a line holding `text` was logged among the recent lines.
int Logged(const std::string& text) {
    int count = 0;
    // Adds 0 or 1 for each line, so a line that holds the text twice still counts once.
    for (const std::string& line : log::Recent()) count += line.find(text) != std::string::npos;
    return count;
}

TEST_F(IapTest, EachOutcomeIsRaisedBeforeItsLineAndARestoreLeavesTheQueueAfterIt) {
    Start();
    Frames();
    iap->LogEnabled = true;
    const std::string busyLine = "error:Some buying are run !!";
    const std::string restoredLine = "RestoreProduct OnRestoreProductSucceed\nproductId:remove_ad";
    // What a subscriber finds at the moment an event is raised: how often each line has been
    // logged and how long the queue is.
    struct Seen {
        int busyLines, restoredLines;
        size_t queued;
    };
    std::vector<Seen> seen;
    auto look = [&](const std::string&, bool) {
        seen.push_back({Logged(busyLine), Logged(restoredLine), Queued()});
    };
    iap->OnPurchaseProductComplete.Subscribe(look);
    iap->OnRestoreProductComplete.Subscribe(look);
    // Recent lines may already hold these texts, so the checks compare against these counts
    // instead of against zero.
    const int busyBefore = Logged(busyLine), restoredBefore = Logged(restoredLine);

    iap->PurchaseProduct("remove_ad", false);
    iap->PurchaseProduct("wimble_coins_300", true);
    ASSERT_EQ(seen.size(), 1u);
    // Inside the event the count has not moved, and after the call it is one higher, so the event
    // came before the line.
    EXPECT_EQ(seen[0].busyLines, busyBefore);
    EXPECT_EQ(Logged(busyLine), busyBefore + 1);
    Frames();
    ASSERT_EQ(Queued(), 0u);

    seen.clear();
    iap->RestoreProduct("remove_ad", false);
    Frames();
    ASSERT_EQ(restores, (std::vector<Outcome>{{"remove_ad", true}}));
    ASSERT_EQ(seen.size(), 1u);
    // A handler still sees the restore in the queue; the entry is gone once the frames have run.
    EXPECT_EQ(seen[0].queued, 1u);
    EXPECT_EQ(seen[0].restoredLines, restoredBefore);
    EXPECT_EQ(Logged(restoredLine), restoredBefore + 1);
    EXPECT_EQ(Queued(), 0u);
    iap->LogEnabled = false;
}

}  // namespace
}  // namespace wimbly

namespace wimbly {
namespace {

// Switched on, a coin pack bought in the shop pays once the store answers, and a refused one
// frees the shop for the next press.
TEST(IapWithTheGame, APackBoughtInTheShopPaysWhenTheStoreAnswers) {
    testing::GameFixture fixture;
    fixture.Start("Prefabs/Scenes/Game");
    fixture.GetWorld().Create("Game").Add<GameMgr>();
    Zu::Fill();
    Zu::Datastore->Init();
    Zu::NativeHelper->Init();
    fixture.Frames(1);
    ZuEngineRez& rez = *Zu::EngineRez;
    rez.Init();
    ZuIap& iap = *Zu::Iap;
    iap.switchedOn = true;
    auto standIn = std::make_unique<StandInIapStore>(iap);
    // Moving the unique_ptr hands over ownership without moving the object, so this reference
    // stays good after SetStore.
    StandInIapStore& store = *standIn;
    iap.SetStore(std::move(standIn));
    iap.Init();
    fixture.Frames(2);
    GameDb& db = Zu::Datastore->GameDb();
    const int before = db.TotalCoins();

    store.failNext = true;
    rez.ShopScene_OnBuyCoinButtonClick("wimble_coins_100");
    fixture.Frames(3);
    EXPECT_FALSE(rez.isIapBtnPointerDown);
    // The refused purchase must leave the coins as they were, and the button flag above must be
    // down again or the second press could not be tried.
    EXPECT_EQ(db.TotalCoins(), before);

    rez.ShopScene_OnBuyCoinButtonClick("wimble_coins_100");
    fixture.Frames(3);
    EXPECT_FALSE(rez.isIapBtnPointerDown);
    EXPECT_TRUE(db.hasBoughtCoin);
    // Checks only that coins were added, so the test does not depend on the size of the pack.
    EXPECT_GT(db.TotalCoins(), before);
    fixture.app.reset();
}

}  // namespace
}  // namespace wimbly
