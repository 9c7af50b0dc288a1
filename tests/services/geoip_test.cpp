#include <gtest/gtest.h>

#include "../../tools/server/StandInServer.h"
#include "../framework/RemoteRig.h"
#include "framework/ZuDatastore.h"
#include "services/ZuAnalyticServerRez.h"
#include "services/ZuGeoip.h"

namespace wimbly {
namespace {

using server::StandInServer;
using testing::RemoteRig;

// The last result the listener was given. The count tells a repeated identical answer from no
// answer at all.
struct Heard {
    bool success = false;
    std::string iso, id;
    GeoipData::Names names;
    int count = 0;
};

// Takes the port from the server, so the server must be running before this is called.
Settings GeoipSettings(const StandInServer& server, const std::string& user,
                       const std::string& key) {
    Settings settings;
    settings.Set("ZuGeoipUrl",
                 "http://127.0.0.1:" + std::to_string(server.Port()) + "/geoip/v2.1/country/me");
    settings.Set("ZuGeoipUserId", user);
    settings.Set("ZuGeoipLicenseKey", key);
    return settings;
}

// The service's start-up step, with a listener.
ZuGeoip& StartGeoip(RemoteRig& rig, Settings settings, Heard& heard) {
    rig.Start(std::move(settings));
    // The datastore has to be ready before the service starts, because a stored country is read
    // from it.
    Singleton<ZuDatastore>::Instance()->Init();
    ZuGeoip& geoip = *Singleton<ZuGeoip>::Instance();
    geoip.Init(ZuKey::ZuGeoipUrl, ZuKey::ZuGeoipUserId, ZuKey::ZuGeoipLicenseKey);
    // Subscribed before detection begins, because a stored country is announced inside the
    // DetectCountry call itself. The listener holds a reference, so the caller's record must live
    // as long as results can arrive.
    geoip.OnCountryDetect.Subscribe([&heard](bool success, const std::string& iso,
                                             const std::string& id, const GeoipData::Names& n) {
        // Replaces the whole record. The new count is worked out from the old one before the
        // assignment overwrites it.
        heard = {success, iso, id, n, heard.count + 1};
    });
    geoip.DetectCountry();
    return geoip;
}

TEST(ZuGeoip, DetectsOnceWithTheAccountAndAnswersFromStorageAfterARestart) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    const auto& options = server.GetOptions();
    RemoteRig rig;
    Heard heard;
    StartGeoip(rig, GeoipSettings(server, options.geoipUserId, options.geoipLicenseKey), heard);
    ASSERT_TRUE(rig.StepUntil([&] { return heard.count == 1; }));
    EXPECT_TRUE(heard.success);
    EXPECT_EQ(heard.iso, "CA");
    EXPECT_EQ(heard.id, "6251999");
    EXPECT_EQ(heard.names.zh_CN, "加拿大");
    EXPECT_EQ(heard.names.pt_BR, "Canadá");
    EXPECT_EQ(server.Hits("/geoip/v2.1/country/me"), 1);

    // A fresh record for the second start, so its count of 1 can come only from the restarted
    // service.
    Heard again;
    ZuGeoip& restarted =
        StartGeoip(rig, GeoipSettings(server, options.geoipUserId, options.geoipLicenseKey), again);
    // Heard at once, from the stored model.
    EXPECT_EQ(again.count, 1);
    EXPECT_TRUE(again.success);
    EXPECT_EQ(again.iso, "CA");
    EXPECT_EQ(restarted.RequestsSent(), 0);
    // Gives a request that was wrongly queued time to reach the server before the hits are
    // compared: still the one from the first start.
    rig.Frames(5);
    EXPECT_EQ(server.Hits("/geoip/v2.1/country/me"), 1);
}

TEST(ZuGeoip, RefusedOrMissingCredentialsFailWithTheStoredCountryAndTryAgainNextTime) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    struct Case {
        const char* name;
        std::string user, key;
        int hits;  // requests the server sees
    };
    // A wrong key is found out by the server, so a request is seen. Without credentials the
    // service fails by itself and sends nothing.
    const Case cases[] = {
        {"wrong key", server.GetOptions().geoipUserId, "not-the-key", 1},
        {"no credentials", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server runs on through both cases, so the hits are taken as a difference.
        const int before = server.Hits("/geoip/v2.1/country/me");
        RemoteRig rig;
        Heard heard;
        ZuGeoip& geoip = StartGeoip(rig, GeoipSettings(server, c.user, c.key), heard);
        ASSERT_TRUE(rig.StepUntil([&] { return heard.count == 1; }));
        EXPECT_FALSE(heard.success);
        // Listeners get a usable country even on failure: the record's default, not empty text.
        EXPECT_EQ(heard.iso, "US");
        EXPECT_EQ(heard.id, "6252001");
        EXPECT_EQ(heard.names.en, "United States");
        EXPECT_EQ(server.Hits("/geoip/v2.1/country/me") - before, c.hits);
        EXPECT_FALSE(geoip.StoredGeoipDb()->isDetectSuccess);
        // Not detected: the next call asks again.
        geoip.DetectCountry();
        ASSERT_TRUE(rig.StepUntil([&] { return heard.count == 2; }));
        // Two calls make 2 requests with the wrong key and 0 without credentials: a failure is not
        // stored as an answer.
        EXPECT_EQ(server.Hits("/geoip/v2.1/country/me") - before, 2 * c.hits);
    }
}

TEST(ZuGeoip, TheAnalyticsFacadeListensForTheFirstResultOnly) {
    RemoteRig rig;
    rig.Start();
    Singleton<ZuAnalyticServerRez>::Instance()->Init();
    ZuGeoip& geoip = *Singleton<ZuGeoip>::Instance();
    EXPECT_EQ(geoip.OnCountryDetect.Count(), 1u);
    Singleton<ZuDatastore>::Instance()->Init();
    // No address and no credentials: detection fails without a server, and the result is there
    // when DetectCountry returns. The listener must remove itself on a failure just as on a
    // success.
    geoip.Init({}, {}, {});
    geoip.DetectCountry();
    EXPECT_EQ(geoip.OnCountryDetect.Count(), 0u);
}

TEST(ZuGeoip, StoresOnlyRepliesThatNameACountry) {
    RemoteRig rig;
    rig.Start();
    Singleton<ZuDatastore>::Instance()->Init();
    struct Case {
        const char* body;
        bool parsed, success;
        const char* iso;
        const char* en;
        const char* de;
    };
    // Parsing and success are separate answers. Valid JSON with an empty or absent country code
    // counts as parsed, yet detects nothing and leaves the default country untouched. A page that
    // is not JSON fails on both. On success the names are replaced as a block: a language the
    // reply does not give becomes empty and does not keep the default's text.
    const Case cases[] = {
        {R"({"country":{"iso_code":"FR","geoname_id":3017382,"names":{"en":"France"}}})", true,
         true, "FR", "France", ""},
        {R"({"country":{"iso_code":"","names":{"en":"Nowhere"}}})", true, false, "US",
         "United States", "USA"},
        {R"({"country":{"names":{"en":"Nowhere"}}})", true, false, "US", "United States", "USA"},
        {R"(<html>busy</html>)", false, false, "US", "United States", "USA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new record per case, so that a country stored by one case cannot pass for the default
        // in the next.
        GeoipDb db;
        EXPECT_EQ(db.SaveToDisk(c.body), c.parsed);
        EXPECT_EQ(db.isDetectSuccess, c.success);
        EXPECT_EQ(db.country.iso_code, c.iso);
        EXPECT_EQ(db.country.names.en, c.en);
        EXPECT_EQ(db.country.names.de, c.de);
    }
}

TEST(ZuGeoip, SendsStandardBasicCredentials) {
    // The header is the user, a colon and the key, encoded in Base64. Here that is 19 bytes, one
    // more than a multiple of three, so the text ends in two padding signs; ab:c with its 4 bytes
    // does the same.
    EXPECT_EQ(ZuGeoip::BasicAuthorization("Aladdin", "open sesame"),
              "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(ZuGeoip::BasicAuthorization("ab", "c"), "Basic YWI6Yw==");
    // Compares with the server's own way of building the header, so the two sides cannot drift
    // apart unnoticed.
    EXPECT_EQ(ZuGeoip::BasicAuthorization("a", "bc"), server::geoip::BasicCredentials("a", "bc"));
}

}  // namespace
}  // namespace wimbly
