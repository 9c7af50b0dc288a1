#include <gtest/gtest.h>

#include "ServiceRig.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/data/Preferences.h"
#include "services/ZuPromotion.h"

namespace wimbly {
namespace {

using server::PromotionStandIn;
using server::StandInServer;
using testing::ServiceRig;
using testing::SettingsFor;

// One delivered result, as the settings screen would see it.
struct Result {
    // The fields stand in the order of the callback's parameters, because Into fills them by
    // position. Two neighbouring bools swapped here would still compile and quietly mix up the
    // results.
    std::string code;
    bool ok = false, used = false, otherSku = false, disabled = false, exceeded = false;
    int limit = 0;
    bool expired = false;
    std::string date;
    int quantity = 0;
    std::string currency;
};

// The callback holds a reference to the vector, so the vector must outlive any request that may
// still report into it.
ZuPromotionDel Into(std::vector<Result>& results) {
    return [&results](const std::string& code, bool ok, bool used, bool otherSku, bool disabled,
                      bool exceeded, int limit, bool expired, const std::string& date, int quantity,
                      const std::string& currency) {
        results.push_back({code, ok, used, otherSku, disabled, exceeded, limit, expired, date,
                           quantity, currency});
    };
}

ZuPromotion& Promotion() {
    return *Singleton<ZuPromotion>::Instance();
}

const std::string kRedeem = "/promotion/redeem";

// The server is declared before the rig and so is destroyed after it: the app is gone before the
// server it talks to.
struct PromotionTest : ::testing::Test {
    StandInServer server{{}};
    ServiceRig rig;
    std::vector<Result> results;

    void SetUp() override {
        // A fatal failure here keeps the test body from running. The server is started before
        // SettingsFor is asked for settings that point at it.
        ASSERT_TRUE(server.Start());
        rig.TakeOverSurface();
        rig.Start(SettingsFor(server));
    }
    // Redeems a code as the settings screen does, and waits for its one result.
    Result RedeemTyped(const std::string& typed) {
        // The count is taken before the request, so the wait also works when earlier redemptions
        // have left results behind.
        const size_t before = results.size();
        Promotion().Redeem(Into(results));
        rig.Type(typed);
        EXPECT_TRUE(rig.StepUntil([&] { return results.size() > before; }));
        // Two more frames give a wrongly repeated callback the chance to show up in the count
        // below.
        rig.Frames(2);
        EXPECT_EQ(results.size(), before + 1) << "exactly one result per redemption";
        return results.empty() ? Result{} : results.back();
    }
};

TEST_F(PromotionTest, EachReplyKindReachesTheCallbackAsTheScreenReadsIt) {
    PromotionStandIn& codes = PromotionStandIn::Get();
    // Success with no reward named: the table expects the defaults, quantity 1 and currency
    // "coin".
    codes.Set("BARE", R"({"isSuceess":true})");
    codes.Set("NOLIMIT", R"({"isSuceess":false,"isExceed":true})");
    codes.Set("NOEXPIRY", R"({"isSuceess":false,"isExceed":false})");
    // Valid JSON, but a list and not an object: it counts as a plain failure, even with true
    // inside.
    codes.Set("LIST", R"([true])");
    // Values sent as text are still read: "true" counts as true and "7" as the quantity 7.
    codes.Set("TEXTS", R"({"isSuceess":"true","reward_quantity":"7","reward_currency":"Coin"})");
    // Lists, objects and null where a flag belongs all read as false.
    codes.Set("ODDKINDS", R"({"isSuceess":[1],"isDifferentSku":{},"isExceed":null})");
    codes.Set("NOTJSON", "<html>busy</html>");
    struct Case {
        std::string typed, sent;
        bool ok, otherSku, disabled, exceeded;
        int limit;
        bool expired;
        std::string date;
        int quantity;
        std::string currency;
    };
    // The default currency is lower-case "coin" while the replies that name one say "Coin" or
    // "Clue", so the spelling shows whether the reply or the default was used. Each code appears
    // once, since a second try of a redeemed one would be refused as used.
    const Case cases[] = {
        {"WIMBLY200", "WIMBLY200", true, false, false, false, 0, false, "", 200, "Coin"},
        {"clue3", "CLUE3", true, false, false, false, 0, false, "", 3, "Clue"},
        {"BARE", "BARE", true, false, false, false, 0, false, "", 1, "coin"},
        {"FULLUP", "FULLUP", false, false, false, true, 100, false, "", 1, "coin"},
        {"NOLIMIT", "NOLIMIT", false, false, false, true, 0, false, "", 1, "coin"},
        {"OLDCODE", "OLDCODE", false, false, false, false, 0, true, "2025-12-31", 1, "coin"},
        {"OFFCODE", "OFFCODE", false, false, true, false, 0, false, "", 1, "coin"},
        {"NOEXPIRY", "NOEXPIRY", false, false, false, false, 0, false, "", 1, "coin"},
        {"nobody-knows", "NOBODY-KNOWS", false, false, false, false, 0, false, "", 1, "coin"},
        {"LIST", "LIST", false, false, false, false, 0, false, "", 1, "coin"},
        {"TEXTS", "TEXTS", true, false, false, false, 0, false, "", 7, "Coin"},
        {"ODDKINDS", "ODDKINDS", false, false, false, false, 0, false, "", 1, "coin"},
        {"NOTJSON", "NOTJSON", false, false, false, false, 0, false, "", 1, "coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Result r = RedeemTyped(c.typed);
        EXPECT_EQ(r.code, c.sent);
        EXPECT_EQ(PromotionStandIn::Get().lastForm["promotion_code"], c.sent);
        EXPECT_EQ(PromotionStandIn::Get().lastForm["sku"], "wimble");
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_FALSE(r.used);
        EXPECT_EQ(r.otherSku, c.otherSku);
        EXPECT_EQ(r.disabled, c.disabled);
        EXPECT_EQ(r.exceeded, c.exceeded);
        EXPECT_EQ(r.limit, c.limit);
        EXPECT_EQ(r.expired, c.expired);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.quantity, c.quantity);
        EXPECT_EQ(r.currency, c.currency);
        // Only a success leaves a mark; a code that failed is not held as redeemed.
        EXPECT_EQ(ZuPromotion::IsRedeemed(c.sent), c.ok);
    }
}

TEST_F(PromotionTest, ARedeemedCodeIsRefusedLocallyInAnyCaseAndSurvivesARestart) {
    EXPECT_TRUE(RedeemTyped("WIMBLY200").ok);
    rig.Start(SettingsFor(server));
    // Counted after the restart, so that any request made by the second redemption would raise it.
    const int hits = server.Hits(kRedeem);
    const Result again = RedeemTyped("wimbly200");
    EXPECT_TRUE(again.used);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.code, "wimbly200");  // as typed
    EXPECT_EQ(again.currency, "coin");
    EXPECT_EQ(server.Hits(kRedeem), hits);
}

TEST_F(PromotionTest, TypedCodesStayPreferenceKeysAndNeverBecomeFiles) {
    const std::string nasty = "../../evil\"\n\\x";
    // The reply is stored under the upper-case form because that is how a typed code reaches the
    // server.
    PromotionStandIn::Get().Set(ZuPromotion::UpperCase(nasty), R"({"isSuceess":true})");
    EXPECT_TRUE(RedeemTyped(nasty).ok);
    EXPECT_TRUE(ZuPromotion::IsRedeemed(nasty));
    // The key is escaped: no separator or quote of the code survives into it.
    const std::string key = ZuPromotion::MarkKey(nasty);
    EXPECT_EQ(key.find_first_of("/\\\"\n"), std::string::npos);
    // The percent sign must be escaped too. If "/" became "%2F" and "%" were left alone, both
    // codes would share one key, and redeeming one would mark the other.
    EXPECT_NE(ZuPromotion::MarkKey("A/B"), ZuPromotion::MarkKey("A%2FB"));
    // No file took its name from the code, inside the data folder or beside it.
    EXPECT_FALSE(std::filesystem::exists(rig.data.Path().parent_path() / "EVIL\"\n\\X"));
    // Names are upper-cased before the search, so the code is found whether a file kept its typed
    // or its upper-case form.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(rig.data.Path()))
        EXPECT_EQ(ZuPromotion::UpperCase(entry.path().filename().string()).find("EVIL"),
                  std::string::npos)
            << entry.path();
}

TEST_F(PromotionTest, EveryRequestKeepsItsOwnCallbackAndACodeInFlightIsNotResent) {
    PromotionStandIn::Get().Set("SLOW", R"({"isSuceess":true,"reward_quantity":9})", 400);
    std::vector<Result> first, second, third;
    Promotion().Redeem(Into(first));
    rig.Type("SLOW");
    // While it is on its way, the screen starts two more: the same code, and another.
    Promotion().Redeem(Into(second));
    rig.Type("slow");
    Promotion().Redeem(Into(third));
    rig.Type("CLUE3");
    // The mark comes with the successful reply, not with the sending.
    EXPECT_FALSE(ZuPromotion::IsRedeemed("SLOW"));
    // The second request is left out of the wait, because a code already in flight gets no result
    // of its own.
    ASSERT_TRUE(rig.StepUntil([&] { return !first.empty() && !third.empty(); }));
    // Time for a late or doubled callback to arrive before the counts are checked.
    rig.Seconds(0.5);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].ok);
    EXPECT_EQ(first[0].quantity, 9);
    EXPECT_TRUE(second.empty());
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].currency, "Clue");
    // One request for SLOW and one for CLUE3; "slow" matched the code in flight despite its case.
    EXPECT_EQ(server.Hits(kRedeem), 2);
    EXPECT_TRUE(ZuPromotion::IsRedeemed("SLOW"));
    EXPECT_TRUE(Promotion().InFlight().empty());
}

TEST_F(PromotionTest, ADeadOrMissingServerEndsInTheGenericFailureAndSendsNothingUnset) {
    // The rig keeps the settings made while the server ran, so the request goes to an address
    // where nothing answers any more.
    server.Stop();
    Result dead = RedeemTyped("WIMBLY200");
    EXPECT_FALSE(dead.ok);
    EXPECT_EQ(dead.currency, "coin");
    EXPECT_FALSE(ZuPromotion::IsRedeemed("WIMBLY200"));
    EXPECT_TRUE(Promotion().InFlight().empty());

    // Default settings: no address, so no connection; the player still hears back.
    rig.Start();
    Result unset = RedeemTyped("WIMBLY200");
    EXPECT_FALSE(unset.ok);
    EXPECT_TRUE(Promotion().InFlight().empty());
}

TEST_F(PromotionTest, TheKeyTravelsOnlyInItsHeaderAndNeverIntoTheLog) {
    // Logging is switched on so that the search for the key covers what the service writes when it
    // logs.
    Promotion().LogEnabled = true;
    EXPECT_TRUE(RedeemTyped("CLUE3").ok);
    for (const auto& line : log::Recent())
        EXPECT_EQ(line.find(server.GetOptions().apiKey), std::string::npos) << line;
    // A wrong key is refused by the server, and the player gets the generic failure.
    Settings wrong = SettingsFor(server);
    wrong.Set("ZuServerApiKey", "not-the-key");
    rig.Start(wrong);
    // A fresh code is needed: CLUE3 is redeemed by now and would be refused locally, without the
    // key ever being tried. The failure leaves SOLVE2 unmarked, so it can serve again below.
    EXPECT_FALSE(RedeemTyped("SOLVE2").ok);
    // A key that would split its header line is never sent at all.
    const int hits = server.Hits(kRedeem);
    Settings split = SettingsFor(server);
    // The carriage return and line feed would end the header line and begin another. The right key
    // stands in front, so the unchanged hit count, not a refusal of the key, shows that nothing
    // was sent.
    split.Set("ZuServerApiKey", server.GetOptions().apiKey + "\r\nX-Extra: 1");
    rig.Start(split);
    EXPECT_FALSE(RedeemTyped("SOLVE2").ok);
    EXPECT_EQ(server.Hits(kRedeem), hits);
}

TEST_F(PromotionTest, ThePanelHandlerShowsOneAlertPerResult) {
    struct Case {
        std::string code, title;
    };
    // The order matters: the second WIMBLY200 gets its "Already redeemed" from the mark left by
    // the first. A full code and an expired one share a title.
    const Case cases[] = {{"WIMBLY200", "Code redeemed"},     {"HATS5", "Code redeemed"},
                          {"FULLUP", "Code no longer valid"}, {"OLDCODE", "Code no longer valid"},
                          {"WIMBLY200", "Already redeemed"},  {"OFFCODE", "Code not recognized"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared for each code, so that the size check counts this result's alerts alone.
        rig.alerts.clear();
        Promotion().Redeem([](const std::string& code, bool ok, bool used, bool sku, bool off,
                              bool exceed, int limit, bool expired, const std::string& date,
                              int quantity, const std::string& currency) {
            Promotion().HandleZuPromotionDel(code, ok, used, sku, off, exceed, limit, expired, date,
                                             quantity, currency);
        });
        rig.Type(c.code);
        ASSERT_TRUE(rig.StepUntil([&] { return !rig.alerts.empty(); }));
        rig.Frames(2);
        ASSERT_EQ(rig.alerts.size(), 1u);
        EXPECT_EQ(rig.alerts[0].title, c.title);
        EXPECT_EQ(rig.alerts[0].positive, "OK");
    }
    // The list still holds the alert of the last case, OFFCODE.
    EXPECT_NE(rig.alerts[0].message.find("Check the code"), std::string::npos);
}

}  // namespace
}  // namespace wimbly
