#include <gtest/gtest.h>

#include <optional>

#include "../base/TempFolder.h"
#include "../engine/FakePlatform.h"
#include "RemoteRig.h"
#include "base/Files.h"
#include "engine/i18n/Localization.h"
#include "engine/widgets/Overlays.h"
#include "framework/ZuKey.h"
#include "framework/ZuNativeHelper.h"

namespace wimbly {
namespace {

struct RecordingDevice : testing::FakeDevice {
    std::vector<std::string> launched, asked;
    std::string clipboard;
    bool IsAppInstalled(std::string_view package) const override {
        const_cast<RecordingDevice*>(this)->asked.emplace_back(package);
        return package == "com.quillfern.vantle";
    }
    void LaunchApp(std::string_view package) override { launched.emplace_back(package); }
    void CopyToClipboard(std::string_view text) override { clipboard = text; }
};

struct Alert {
    std::string title, message, negative, positive;
    std::function<void(int)> dismiss;
};

// A world with a stand-in for the overlays that records what it was asked to show.
struct NativeRig {
    testing::TempFolder data;
    RecordingDevice device;
    testing::FakeDisplay display;
    testing::SilentAudio audio;
    testing::OfflineNetwork network;
    Platform platform{device, display, audio, network};
    std::unique_ptr<World> world;
    std::vector<Alert> alerts;
    std::vector<std::function<void(std::string)>> keyboards;

    explicit NativeRig(bool withKeyboard = true) {
        device.data = data.Path();
        world = std::make_unique<World>(platform);
        NativeSurface& surface = NativeSurface::Installed();
        surface.showAlert = [this](const std::string& t, const std::string& m, const std::string& n,
                                   const std::string& p, std::function<void(int)> done) {
            alerts.push_back({t, m, n, p, std::move(done)});
        };
        if (withKeyboard) {
            surface.openKeyboard = [this](const std::string&, const std::string&, bool,
                                          std::function<void(std::string)> done) {
                keyboards.push_back(std::move(done));
            };
        }
    }
    ~NativeRig() { NativeSurface::Installed() = {}; }

    ZuNativeHelper& Helper() { return *Singleton<ZuNativeHelper>::Instance(); }
    // Init, and the end of its frame, after which alerts show at once.
    ZuNativeHelper& Started() {
        Helper().Init();
        world->Step();
        return Helper();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step();
    }
};

TEST(ZuNativeHelper, DismissalReachesTheSlotAtTheEndOfTheFrame) {
    struct Case {
        const char* button;
        std::optional<int> delivered;
    };
    for (const Case& c : {Case{"1", 1}, Case{"0", 0}, Case{" +1 ", 1}, Case{"abc", {}},
                          Case{"", {}}, Case{"1x", {}}}) {
        NativeRig rig;
        ZuNativeHelper& helper = rig.Started();
        std::vector<int> got;
        helper.ShowAlert("T", "M", "No", "Yes", [&](int index) { got.push_back(index); });
        ASSERT_EQ(rig.alerts.size(), 1u);
        EXPECT_EQ(rig.alerts[0].negative, "No");
        helper.OnAlertDismissed(c.button);
        EXPECT_TRUE(got.empty()) << "not before the end of the frame";
        rig.Frames(1);
        if (c.delivered)
            EXPECT_EQ(got, std::vector<int>{*c.delivered}) << c.button;
        else
            EXPECT_TRUE(got.empty()) << c.button;
    }
}

TEST(ZuNativeHelper, TheLatestAlertOwnsTheSlot) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    int first = 0, second = -1;
    helper.ShowAlert("A", "", "OK", [&](int) { ++first; });
    helper.ShowAlert("B", "", "No", "Yes", [&](int index) { second = index; });
    EXPECT_EQ(rig.alerts[0].negative, "");  // one button
    rig.alerts[0].dismiss(1);               // the first one's dismissal
    rig.Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // An alert without a callback empties the slot.
    helper.ShowAlert("C", "", "OK", nullptr);
    second = -1;
    helper.OnAlertDismissed("0");
    rig.Frames(1);
    EXPECT_EQ(second, -1);

    // A dismissal and a new alert in one frame: the index goes to the new one.
    int third = -1;
    helper.ShowAlert("D", "", "OK", [&](int) { third = 100; });
    helper.OnAlertDismissed("1");
    helper.ShowAlert("E", "", "OK", [&](int index) { third = index; });
    rig.Frames(1);
    EXPECT_EQ(third, 1);
}

// A callback that raises the next alert replaces the very function that is running.
TEST(ZuNativeHelper, ACallbackMayRaiseTheNextAlert) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    std::vector<std::string> trail;
    std::string big(512, 'x');  // captured by value, so that a destroyed callback would show
    helper.ShowAlert("1", "", "No", "Yes", [&, big](int first) {
        trail.push_back("first " + std::to_string(first) + big.substr(0, 1));
        helper.ShowAlert("2", "", "OK",
                         [&](int second) { trail.push_back("second " + std::to_string(second)); });
        trail.push_back("after" + big.substr(0, 1));
    });
    helper.OnAlertDismissed("1");
    rig.Frames(1);
    ASSERT_EQ(rig.alerts.size(), 2u);
    rig.alerts[1].dismiss(0);
    rig.Frames(1);
    EXPECT_EQ(trail, (std::vector<std::string>{"first 1x", "afterx", "second 0"}));
}

// The data-damaged notice comes before the helper and the language exist.
TEST(ZuNativeHelper, AlertsBeforeStartUpWaitForItAndItsLanguage) {
    NativeRig rig;
    Localization texts;
    ASSERT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
    Localization::SetCurrent(&texts);
    ZuNativeHelper& helper = rig.Helper();
    int dismissed = -1;
    helper.ShowLocalizedAlert("Alert_CancelButtonText", "Native_SharedMessageText", "",
                              "Alert_OkButtonText", [&](int index) { dismissed = index; });
    helper.ShowAlert("Plain", "words", "OK", nullptr);
    rig.Frames(2);
    EXPECT_TRUE(rig.alerts.empty());
    EXPECT_TRUE(helper.HasHeldAlerts());

    helper.Init();
    texts.SetLanguage("zh-TW");  // later in the same start-up
    EXPECT_TRUE(rig.alerts.empty());
    rig.Frames(3);
    Localization::SetCurrent(nullptr);
    ASSERT_EQ(rig.alerts.size(), 2u);
    EXPECT_EQ(rig.alerts[0].title, "取消");
    EXPECT_EQ(rig.alerts[0].positive, "確定");
    EXPECT_EQ(rig.alerts[1].title, "Plain");
    EXPECT_FALSE(helper.HasHeldAlerts());
    // Held alerts take the slot as they are shown: the last one's.
    rig.alerts[0].dismiss(1);
    rig.Frames(1);
    EXPECT_EQ(dismissed, -1);
}

TEST(ZuNativeHelper, OnlyWebAndStoreLinksOpen) {
    struct Case {
        const char* url;
        const char* opens;  // null: refused
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://127.0.0.1:8080/", "HTTP://127.0.0.1:8080/"},
        {"market://details?id=com.quillfern.vantle",
         "https://play.google.com/store/apps/details?id=com.quillfern.vantle"},
        {"market://details?id=com.a_b.C9",
         "https://play.google.com/store/apps/details?id=com.a_b.C9"},
        {"market://details?id=", nullptr},
        {"market://details?id=com.x;rm", nullptr},
        {"market://details?id=../../etc", nullptr},
        {"market://details?id=com.x&y=1", nullptr},
        {"market://search?q=x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://scan/#Intent;end", nullptr},
        {"https://example.org/a b", nullptr},
        {"https://example.org/\n--x", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    for (const Case& c : cases) {
        rig.device.links.clear();
        EXPECT_EQ(helper.OpenUrl(c.url), c.opens != nullptr) << c.url;
        if (c.opens)
            EXPECT_EQ(rig.device.links, std::vector<std::string>{c.opens}) << c.url;
        else
            EXPECT_TRUE(rig.device.links.empty()) << c.url;
    }
}

// The panel's deep-link test page is on the configured server, without what its address may
// carry beyond the host.
TEST(ZuNativeHelper, TheDeepLinkTestPageIsOnTheServer) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"api.example.org/api/v4", ""},
        {"https://api.example.org/api/v4",
         "https://api.example.org/testdeeplink.html?deeplink=comquillfernwimble"},
        {"http://user:secret@127.0.0.1:8080/api/v4?k=1",
         "http://127.0.0.1:8080/testdeeplink.html?deeplink=comquillfernwimble"},
    };
    for (const auto& [server, page] : cases) {
        ZuKey::ZuServerApiPath = server;
        EXPECT_EQ(ZuNativeHelper::DeepLinkTestPage(), page) << server;
    }
    ZuKey::ZuServerApiPath.clear();
}

TEST(ZuNativeHelper, TheStoreHookFiresOnceOnTheReturn) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    std::vector<std::string> calls;
    int self = 0;
    self = helper.onAppStoreCloseDelegate.Subscribe([&] {
        calls.push_back("once");
        helper.onAppStoreCloseDelegate.Unsubscribe(self);  // removes itself while raised
    });
    helper.onAppStoreCloseDelegate.Subscribe([&] { calls.push_back("always"); });

    helper._OnApplicationPause(false);  // a resume without a store page
    EXPECT_TRUE(calls.empty());
    helper.OpenDeviceAppStore("", "com.quillfern.vantle");
    EXPECT_TRUE(helper.isAppStoreOpened);
    EXPECT_EQ(rig.device.links.back(),
              "https://play.google.com/store/apps/details?id=com.quillfern.vantle");
    helper._OnApplicationPause(true);
    helper._OnApplicationPause(false);
    helper._OnApplicationPause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"}));
    helper.OpenDeviceAppStore("", "com.x");
    helper.OnAppStoreClose("");
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always"}));

    // A name that is not a package opens nothing and waits for no return.
    rig.device.links.clear();
    helper.OpenDeviceAppStore("", "com.x/../../y");
    EXPECT_FALSE(helper.isAppStoreOpened);
    EXPECT_TRUE(rig.device.links.empty());
}

TEST(ZuNativeHelper, SiblingAppsAreAskedForOnlyByPackageName) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    EXPECT_TRUE(helper.DetectApp("gritty2sd", "com.quillfern.vantle"));
    EXPECT_FALSE(helper.DetectApp("", "com.quillfern.vantle"));
    EXPECT_FALSE(helper.DetectApp("gritty2sd", "$(reboot)"));
    EXPECT_EQ(rig.device.asked, std::vector<std::string>{"com.quillfern.vantle"});
    helper.OpenApp("", "com.quillfern.vantle");  // the deep link may be empty here
    helper.OpenApp("x", "-rf");
    helper.OpenApp("x", "");
    EXPECT_EQ(rig.device.launched, std::vector<std::string>{"com.quillfern.vantle"});
}

TEST(ZuNativeHelper, TheKeyboardCallsBackOnceWithTheFinalText) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    std::vector<std::string> got;
    helper.OpenKeyboard("a", [&](std::string text) { got.push_back("first " + text); });
    helper.OpenKeyboard("b", [&](std::string text) { got.push_back("second " + text); });
    ASSERT_EQ(rig.keyboards.size(), 2u);
    rig.keyboards[0]("late");  // the replaced keyboard reports nothing
    rig.Frames(2);
    EXPECT_TRUE(got.empty());
    rig.keyboards[1]("typed");
    EXPECT_TRUE(got.empty());
    rig.Frames(3);
    EXPECT_EQ(got, std::vector<std::string>{"second typed"});

    // A callback that opens the keyboard again keeps the new one going.
    got.clear();
    helper.OpenKeyboard("", [&](std::string text) {
        got.push_back(text);
        helper.OpenKeyboard("", [&](std::string again) { got.push_back("again " + again); });
    });
    rig.keyboards.back()("one");
    rig.Frames(1);
    rig.keyboards.back()("two");
    rig.Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "again two"}));
}

TEST(ZuNativeHelper, WithoutAKeyboardTheGivenTextStands) {
    NativeRig rig(false);
    ZuNativeHelper& helper = rig.Started();
    std::vector<std::string> got;
    helper.OpenKeyboard("CODE", [&](std::string text) { got.push_back(text); });
    rig.Frames(2);
    EXPECT_EQ(got, std::vector<std::string>{"CODE"});
}

TEST(ZuNativeHelper, SharingCopiesTheWordsOnlyForAnImageThatExists) {
    NativeRig rig;
    ZuNativeHelper& helper = rig.Started();
    helper.ShareCustomImage("Look", "https://example.org", (rig.data / "none.png").string());
    rig.Frames(2);
    EXPECT_EQ(rig.device.clipboard, "");
    ASSERT_TRUE(WriteFileAtomically(rig.data / "shot.png", "png"));
    helper.ShareCustomImage("Look", "https://example.org", (rig.data / "shot.png").string());
    EXPECT_EQ(rig.device.clipboard, "");
    rig.Frames(2);
    EXPECT_EQ(rig.device.clipboard, "Look https://example.org");
    EXPECT_EQ(rig.alerts.size(), 1u);  // and it says so
    EXPECT_EQ(helper.screenshotFilePath, (rig.data / "Screenshot.png").string());
}

}  // namespace
}  // namespace wimbly

namespace wimbly {
namespace {

// In the game the alerts and the keyboard are the engine's overlays.
TEST(ZuNativeHelper, GoesThroughTheEngineOverlays) {
    testing::RemoteRig rig;
    rig.Start();
    Overlays& overlays = rig.app->GetOverlays();
    ZuNativeHelper& helper = *Singleton<ZuNativeHelper>::Instance();
    std::vector<int> pressed;
    helper.ShowAlert("Before", "start-up", "OK", [&](int index) { pressed.push_back(index); });
    helper.Init();
    EXPECT_FALSE(overlays.IsShowingAlert());
    rig.Frames(2);
    ASSERT_TRUE(overlays.IsShowingAlert());
    ASSERT_TRUE(overlays.PressAlertButton(1));
    rig.Frames(2);
    EXPECT_EQ(pressed, std::vector<int>{1});

    std::vector<std::string> typed;
    helper.OpenKeyboard("PROMO", [&](std::string text) { typed.push_back(text); });
    ASSERT_TRUE(overlays.IsShowingKeyboard());
    ASSERT_TRUE(overlays.SubmitKeyboard());
    rig.Frames(3);
    EXPECT_EQ(typed, std::vector<std::string>{"PROMO"});
}

}  // namespace
}  // namespace wimbly
