#include <gtest/gtest.h>

#include <chrono>

#include "../../tools/server/StandInServer.h"
#include "../GameData.h"
#include "../framework/RemoteRig.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/Templates.h"
#include "engine/data/Preferences.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "framework/ZuDatastore.h"
#include "framework/ZuNativeHelper.h"
#include "services/ZuBackdoor.h"
#include "services/ZuCloudData.h"
#include "services/ZuCrossSell.h"
#include "services/ZuGeoip.h"
#include "services/ZuGoogleAnalytics.h"
#include "services/ZuRateUs.h"

namespace wimbly {
namespace {

using server::StandInServer;
using testing::RemoteRig;

Settings SettingsFor(StandInServer& server) {
    Settings settings;
    settings.Set("ZuServerApiPath", server.BaseAddress());
    settings.Set("ZuServerApiKey", server.GetOptions().apiKey);
    return settings;
}

// Keyboards and alerts go to lists instead of the screen.
struct Surface {
    struct Keyboard {
        std::string text;
        bool secure;
        std::function<void(std::string)> done;
    };
    std::vector<Keyboard> keyboards;
    Surface() {
        NativeSurface& surface = NativeSurface::Installed();
        surface.openKeyboard = [this](const std::string& text, const std::string&, bool secure,
                                      std::function<void(std::string)> done) {
            keyboards.push_back({text, secure, std::move(done)});
        };
        surface.showAlert = [](const std::string&, const std::string&, const std::string&,
                               const std::string&, std::function<void(int)>) {};
    }
    ~Surface() { NativeSurface::Installed() = {}; }
};

ZuBackdoor& Backdoor() {
    return *Singleton<ZuBackdoor>::Instance();
}

// The texts of the panel's rows, "+" before the shown ones.
std::vector<std::string> Rows(ZuBackdoorPanelScript& panel) {
    std::vector<std::string> rows;
    for (const auto& child : panel.contentPanel->Children()) {
        const Text* text = child->GetInChildren<Text>(true);
        rows.push_back((child->ActiveSelf() ? "+" : "-") + (text ? text->GetText() : ""));
    }
    return rows;
}

TEST(ZuBackdoor, SectionsAreAddedOnceAndTheirTitlesFoldThem) {
    RemoteRig rig;
    rig.Start();
    ZuBackdoor& backdoor = Backdoor();
    backdoor.Init(BackdoorKnobPosition::TopRight);
    int filled = 0, shown = 0;
    backdoor.onBackdoorAuthorizedDelegate.Subscribe([&] {
        ++filled;
        backdoor.AddTitle("[ One ]");
        backdoor.AddButton("a", [&] { backdoor.SetStatus("did a"); });
        backdoor.AddButton("quiet", [] {});
        backdoor.AddTitle("[ Two ]");
        backdoor.AddSpacing();
    });
    backdoor.onBackdoorShowDelegate.Subscribe([&] { ++shown; });
    backdoor.SetStatus("before the panel");  // nothing to write on yet
    backdoor._OpenBackdoorWithoutAuthenication();
    rig.Frames(2);
    ZuBackdoorPanelScript* panel = backdoor.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(backdoor.IsPanelShown());
    EXPECT_FALSE(backdoor.Db().backdoorAllowed);
    // The first spacing precedes any title; later ones join the section before.
    EXPECT_EQ(Rows(*panel),
              (std::vector<std::string>{"+", "+[ One ]", "-a", "-quiet", "-", "+[ Two ]", "-"}));
    panel->contentPanel->Child(1)->Get<ZuBackdoorTitleScript>()->OnTitleClick();
    EXPECT_EQ(Rows(*panel)[2], "+a");
    EXPECT_EQ(Rows(*panel)[4], "+");

    // A handler that says nothing leaves "Command Sent" for 4 s; one that does replaces it.
    Button* quiet = panel->contentPanel->Child(3)->Get<Button>();
    quiet->Click();
    EXPECT_EQ(panel->statusText->GetText(), "Command Sent");
    rig.Frames(int(3 / World::kFrameSeconds));
    panel->contentPanel->Child(2)->Get<Button>()->Click();
    EXPECT_EQ(panel->statusText->GetText(), "did a");
    rig.Frames(int(3 / World::kFrameSeconds));
    EXPECT_EQ(panel->statusText->GetText(), "did a");
    rig.Frames(int(1.2 / World::kFrameSeconds));
    EXPECT_EQ(panel->statusText->GetText(), "");

    panel->Hide();
    backdoor._OpenBackdoorWithoutAuthenication();
    rig.Frames(2);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Rows(*panel).size(), 7u);
}

// Presses the panel's button of that caption; false when there is none.
bool Press(ZuBackdoorPanelScript& panel, const std::string& caption) {
    for (const auto& child : panel.contentPanel->Children()) {
        const Text* text = child->GetInChildren<Text>(true);
        Button* button = child->GetInChildren<Button>(true);
        if (!text || !button || text->GetText() != caption) continue;
        button->Click();
        return true;
    }
    return false;
}

// A button says on the foot line what it did, and a plain failure when it could not do it.
TEST(ZuBackdoor, TheFootLineSaysWhatAButtonDid) {
    Surface surface;
    RemoteRig rig;
    rig.Start();
    Singleton<ZuNativeHelper>::Instance()->Init();
    ZuBackdoor& backdoor = Backdoor();
    backdoor.Init(BackdoorKnobPosition::TopRight);
    ZuGoogleAnalytics& analytics = *Singleton<ZuGoogleAnalytics>::Instance();
    backdoor.onBackdoorAuthorizedDelegate.Subscribe([&] {
        analytics._RegisterBackdoor();
        Singleton<ZuCrossSell>::Instance()->_RegisterBackdoor();
        Singleton<ZuGeoip>::Instance()->_RegisterBackdoor();
    });
    Singleton<ZuDatastore>::Instance()->Init();
    // A country service that is not there.
    Singleton<ZuGeoip>::Instance()->Init("http://127.0.0.1:1/geoip", "user", "key");
    backdoor._OpenBackdoorWithoutAuthenication();
    rig.Frames(2);
    ZuBackdoorPanelScript& panel = *backdoor.Panel();
    auto answer = [&](const std::string& typed) {
        rig.Frames(2);  // the keyboard opens in the next frame
        ASSERT_FALSE(surface.keyboards.empty());
        surface.keyboards.back().done(typed);
        rig.Frames(2);
    };

    for (const auto& child : panel.contentPanel->Children()) {
        if (auto* title = child->Get<ZuBackdoorTitleScript>()) title->OnTitleClick();
    }
    ASSERT_TRUE(Press(panel, "Set user ID"));
    answer("player-42");
    EXPECT_EQ(analytics.UserId(), "player-42");
    EXPECT_EQ(panel.statusText->GetText(), "User ID = [ player-42 ]");
    ASSERT_TRUE(Press(panel, "Set user ID"));
    EXPECT_EQ(surface.keyboards.back().text, "player-42");  // the field starts with the id kept
    answer("");
    EXPECT_EQ(analytics.UserId(), "player-42");
    EXPECT_EQ(panel.statusText->GetText(), "User ID unchanged.");

    // No cross-sell configuration has come: no ad pops up, and the line does not claim one.
    ASSERT_TRUE(Press(panel, "Show CrossSell Ad"));
    rig.Frames(1);
    EXPECT_FALSE(Singleton<ZuCrossSell>::Instance()->IsAdOpen());
    EXPECT_EQ(panel.statusText->GetText(),
              "[ZuCrossSell] No ad to show yet. See Print Priority Summary.");

    ASSERT_TRUE(Press(panel, "Detect Country"));
    EXPECT_EQ(panel.statusText->GetText(), "Detect ...");
    ASSERT_TRUE(rig.StepUntil([&] { return panel.statusText->GetText() != "Detect ..."; }));
    EXPECT_EQ(panel.statusText->GetText(), "Detect Failed");
}

// With the stand-in alive, a button whose work comes back from it, or that stays away on its
// conditions, says so on the foot line instead of leaving "Command Sent".
TEST(ZuBackdoor, TheFootLineSaysWhatCameBackOrWhyNothingCame) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    Surface surface;
    RemoteRig rig;
    rig.Start(SettingsFor(server));
    Singleton<ZuNativeHelper>::Instance()->Init();
    Singleton<ZuDatastore>::Instance()->Init();
    ZuCloudData& cloud = *Singleton<ZuCloudData>::Instance();
    cloud.Sku = "wimble";
    cloud.ServerApiPath = server.BaseAddress();
    cloud.ServerApiKey = server.GetOptions().apiKey;
    ZuRateUs& rateUs = *Singleton<ZuRateUs>::Instance();
    ZuBackdoor& backdoor = Backdoor();
    backdoor.Init(BackdoorKnobPosition::TopRight);
    backdoor.onBackdoorAuthorizedDelegate.Subscribe([&] {
        rateUs._RegisterBackdoor();
        cloud._RegisterBackdoor();
    });
    backdoor._OpenBackdoorWithoutAuthenication();
    rig.Frames(2);
    ZuBackdoorPanelScript& panel = *backdoor.Panel();
    for (const auto& child : panel.contentPanel->Children()) {
        if (auto* title = child->Get<ZuBackdoorTitleScript>()) title->OnTitleClick();
    }

    struct Case {
        std::string caption;
        std::vector<std::string> typed;  // one text per keyboard the button opens
        std::string status;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        // The configuration of a test run holds the version in review, whose first timed
        // prompt waits 30 s of app time.
        {"Show Incent (timed)", {}, "[ZuRateUs] Not shown: not yet time for it."},
        {"Show Incent (with conditions)",
         {},
         "[ZuRateUs] Not shown: the incent reward was given before.",
         [&] { rateUs.Db().incentRatedCount = 1; }},
        {"Show Incent (timed)", {}, "[ZuRateUs] Not shown: the incent reward was given before."},
        {"Put Data to Server", {"pw-key", "pw-value"}, "Put: success"},
        {"Get Data from Server", {"pw-key"}, "Got: pw-value"},
        {"Put Multiple Data from Server", {}, "Put Multiple: success"},
    };
    for (const Case& c : cases) {
        if (c.before) c.before();
        const size_t opened = surface.keyboards.size();
        ASSERT_TRUE(Press(panel, c.caption)) << c.caption;
        for (size_t i = 0; i < c.typed.size(); ++i) {
            ASSERT_TRUE(rig.StepUntil([&] { return surface.keyboards.size() > opened + i; }))
                << c.caption;
            surface.keyboards.back().done(c.typed[i]);
        }
        EXPECT_TRUE(rig.StepUntil([&] { return panel.statusText->GetText() == c.status; }))
            << c.caption << " says " << panel.statusText->GetText();
    }
    // The many-key put sends its entries in the order they were added, the second key first.
    const auto form = server.LastForm("/clound-data/put-multiple-user-data");
    const auto sent = form.find("json_str");
    ASSERT_NE(sent, form.end());
    EXPECT_EQ(sent->second,
              "[ {\"key\":\"wimble:key2\", \"value\":\"319\"}, "
              "{\"key\":\"wimble:key\", \"value\":\"Hello from Wimbly!\"} ]");
}

TEST(ZuBackdoor, TheKnobMarksPressesAndPlacesItselfInItsCorner) {
    RemoteRig rig;
    rig.Start();
    ZuBackdoor& backdoor = Backdoor();
    backdoor.Init(BackdoorKnobPosition::BottomLeft);
    ZuBackdoorKnobScript* knob = backdoor.Knob();
    ASSERT_NE(knob, nullptr);
    rig.Frames(1);
    EXPECT_FALSE(knob->viewPanel->ActiveSelf());
    EXPECT_EQ(knob->knobButton->Pivot(), Vec2(0, 0));
    const std::string plain = knob->text->GetText();
    EXPECT_EQ(plain, ZuBackdoorKnobScript::VersionText());
    EXPECT_NE(plain.find("App v6.3,\nZuEngine-v8.1.0"), std::string::npos);
    knob->OnPointerDown();
    knob->OnPointerDown();
    EXPECT_EQ(knob->text->GetText(), plain + "#");
    knob->OnPointerUp();
    EXPECT_EQ(knob->text->GetText(), plain);
    // The configuration suffix is rewritten, not added to.
    backdoor.SetRemoteConfigVersion("live", 3);
    backdoor.SetRemoteConfigVersion("live", 4);
    EXPECT_EQ(knob->text->GetText(), plain + ", Config live-v4");
    // No shortcut past the password on this build, however often it is clicked.
    knob->OnClicked();
    rig.Frames(2);
    EXPECT_EQ(backdoor.Panel(), nullptr);
}

// Rubbing asks for the password on a masked keyboard; the server's answer decides, and an
// accepted password is kept, so that after a restart a movement opens the panel at once.
TEST(ZuBackdoor, RubbingAndTheServersPasswordOpenThePanel) {
    StandInServer server({});
    ASSERT_TRUE(server.Start());
    Surface surface;
    RemoteRig rig;
    rig.Start(SettingsFor(server));
    Singleton<ZuDatastore>::Instance()->Init();
    Singleton<ZuNativeHelper>::Instance()->Init();
    ZuBackdoor& backdoor = Backdoor();
    backdoor.Init(BackdoorKnobPosition::TopRight);
    ZuBackdoorKnobScript& knob = *backdoor.Knob();
    rig.Frames(1);
    const std::string plain = knob.text->GetText();

    PointerEvent rub;
    rub.delta = Vec2(-1000, 40);
    for (int i = 0; i < 3; ++i) knob.OnMoved(rub);
    EXPECT_EQ(knob.TotalDistanceMoved(), 3000);
    rig.Frames(2);
    EXPECT_TRUE(surface.keyboards.empty());  // exactly 3000 is not yet past it
    rub.delta = Vec2(1, 0);
    knob.OnMoved(rub);
    rig.Frames(2);
    ASSERT_EQ(surface.keyboards.size(), 1u);
    EXPECT_TRUE(surface.keyboards[0].secure);
    EXPECT_EQ(surface.keyboards[0].text, "");

    struct Attempt {
        std::string typed;
        std::string mark;
    };
    for (const Attempt& attempt : {Attempt{"", ""}, Attempt{"not it", " ~"}}) {
        surface.keyboards.back().done(attempt.typed);
        rig.StepUntil([] { return false; }, 0.3);
        ASSERT_TRUE(rig.StepUntil([&] { return !backdoor.IsCheckingPassword(); }));
        EXPECT_EQ(knob.text->GetText(), plain + attempt.mark) << attempt.typed;
        knob.OnMoved(rub);  // past the distance: every movement asks again
        rig.Frames(2);
    }
    EXPECT_EQ(server.Hits("/backdoor/authenticate"), 1);
    EXPECT_FALSE(backdoor.Db().backdoorAllowed);

    surface.keyboards.back().done(server.panel.Password());
    ASSERT_TRUE(rig.StepUntil([&] { return backdoor.IsPanelShown(); }));
    EXPECT_TRUE(backdoor.Db().backdoorAllowed);
    for (const std::string& line : log::Recent())
        EXPECT_EQ(line.find(server.panel.Password()), std::string::npos);

    rig.Start(SettingsFor(server));
    Singleton<ZuDatastore>::Instance()->Init();
    Backdoor().Init(BackdoorKnobPosition::TopRight);
    rig.Frames(1);
    Backdoor().Knob()->OnMoved(rub);
    rig.Frames(2);
    EXPECT_TRUE(Backdoor().IsPanelShown());
}

// A dead server or one that never answers costs no frame and leaves no permission.
TEST(ZuBackdoor, ADeadOrSilentServerNeverStallsAFrame) {
    httplib::Server silent;
    silent.Post(".*", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        response.set_content("success", "text/plain");
    });
    const int silentPort = silent.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { silent.listen_after_bind(); });
    for (const std::string& base : {std::string("http://127.0.0.1:1/api/v4"),
                                    "http://127.0.0.1:" + std::to_string(silentPort) + "/api/v4"}) {
        RemoteRig rig;
        Settings settings;
        settings.Set("ZuServerApiPath", base);
        settings.Set("ZuServerApiKey", "k");
        rig.Start(settings);
        ZuBackdoor& backdoor = Backdoor();
        backdoor.OnKeyboardDone("whatever");
        rig.Frames(1);
        EXPECT_TRUE(backdoor.IsCheckingPassword());
        double slowest = 0;
        while (backdoor.IsCheckingPassword()) {
            const auto start = std::chrono::steady_clock::now();
            rig.Frames(1);
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The silent server does answer, late; the request stays pending until then.
            if (slowest > 1) break;
        }
        EXPECT_LT(slowest, 0.1) << base;
        // The panel's test button stops a check under way; the service is not left busy.
        backdoor.OnKeyboardDone("again");
        rig.Frames(1);
        backdoor.StopRoutine(&ZuBackdoor::OpenBackdoorCoroutine);
        EXPECT_FALSE(backdoor.IsCheckingPassword()) << base;
    }
    silent.stop();
    serving.join();
}

TEST(ZuBackdoor, ALegacyPermissionIsTakenOnceIntoTheModel) {
    RemoteRig rig;
    rig.Start();
    rig.app->Preferences().SetInt("backdoorAllowed", 1);
    EXPECT_TRUE(Backdoor().Db().backdoorAllowed);
    EXPECT_EQ(Backdoor().Db().dbSchemaVersion, 1);
}

TEST(PanelTemplates, LoadInEveryLanguage) {
    RemoteRig rig;
    testing::KnowBuiltPictures(rig.display);
    rig.Start();
    for (const Language& language : Localization::Languages()) {
        Localization::Current().SetLanguage(language.code);
        for (const char* name : {"ZuBackdoorPanel", "ZuBackdoorTitle", "ZuBackdoorButton",
                                 "ZuBackdoorSpacing", "ZuBackdoorKnob", "ZuRateUsTutorialPrefab"}) {
            Object* made = Templates::CurrentOrNull()->Instantiate(
                std::string("Prefabs/Framework/") + name, nullptr);
            if (!made)
                for (const std::string& line : log::Recent()) ADD_FAILURE() << line;
            EXPECT_NE(made, nullptr) << name << " in " << language.code;
            if (made) rig.GetWorld().Destroy(*made);
        }
    }
    rig.Frames(1);
}

}  // namespace
}  // namespace wimbly
