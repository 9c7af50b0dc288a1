/*
 * Drives a small game through scripts and checks what comes back. The fixture writes a scene into
 * a temporary folder, Make starts a Player on it, and Play parses a script, runs it on that player
 * and returns the error text, empty on success. The components turn touches, typing and tilt into
 * label texts and counters, so a result can be checked by the script itself or read from the scene
 * afterwards. The probes in PlayHooks outlive a single player, so the fixture clears them around
 * its tests. The last test uses the parser alone, without a player.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>

#include "base/Files.h"
#include "base/TempFolder.h"
#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/PlayHooks.h"
#include "engine/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "platform/headless/HeadlessDevice.h"
#include "play/Player.h"
#include "play/Script.h"

namespace wimbly {
namespace {

using play::Player;
using play::Script;

// The scene's own bookkeeping: taps, the last button pressed, the back key, shakes and typing,
// each shown in a Text so that scripts can check it.
class PlayTestScene : public Component, public TextTarget {
public:
    Ref<Text> m_count, m_last, m_typed;
    Ref<Object> m_late;
    int taps = 0, backs = 0;
    float strongestShake = 0;
    std::vector<Vec3> readings;  // the accelerometer, one a frame
    std::string typed;

    // These strings are the names the scene's XML uses: the attribute m_count holds the id of the
    // Text to show the count in, and an onClick of Count reaches the handler bound under that
    // name. Renaming one here means changing kScene as well.
    void Bind(Binder& b) override {
        b.Field("m_count", m_count);
        b.Field("m_last", m_last);
        b.Field("m_typed", m_typed);
        b.Field("m_late", m_late);
        b.Handler("Count", &PlayTestScene::Count);
        b.Handler("Pressed", &PlayTestScene::Pressed);
    }
    void Start() override {
        // With the focus taken at the start, a type command reaches OnTextTyped and OnKeyTyped
        // without a tap on a field first.
        GetWorld().Pointers().SetFocus(this, Ref<Component>(this));
        // Comes in late, as a panel would.
        Delay(1, [this] { m_late->SetActive(true); });
    }
    void Update() override {
        const Input& input = GetWorld().GetInput();
        // Counts the frames in which the key reads as pressed, so a count of 1 after one back
        // command also shows that the press lasts a single frame.
        if (input.BackPressed()) ++backs;
        // Only the sideways axis is kept, whichever way it swings. A phone held upright reads 0
        // there, so a large value can only come from a shake.
        strongestShake = std::max(strongestShake, std::abs(input.Acceleration().x));
        readings.push_back(input.Acceleration());
    }
    void Count() { m_count->SetText(std::to_string(++taps)); }
    void Pressed(Object& object) { m_last->SetText(object.Name()); }
    void OnTextTyped(const std::string& text) override {
        typed += text;
        m_typed->SetText(typed);
    }
    void OnKeyTyped(KeyInput key) override {
        // Removes one byte, which is enough for the ASCII text typed here. The check for empty is
        // needed because pop_back on an empty string is undefined.
        if (key == KeyInput::Backspace && !typed.empty()) typed.pop_back();
        m_typed->SetText(typed);
    }
};
WIMBLY_COMPONENT(PlayTestScene);

// Follows the finger that drags it.
class PlayTestDraggable : public Component {
public:
    // A component has to ask for the pointer events it wants; the begin event is among them
    // because OnPointer notes the starting place there.
    PlayTestDraggable() { TakePointerEvents(kBeginDrag | kDrag | kEndDrag); }
    int drops = 0;
    void OnPointer(PointerKind kind, PointerEvent& event) override {
        if (kind == kBeginDrag) start_ = GetObject().AnchoredPosition();
        // The place is worked out afresh from the press, not added up from frame to frame, so no
        // rounding error gathers. Event positions are in screen pixels and anchored positions in
        // canvas units, 2272 of them to 1920 pixels: a finger that moves 507 pixels takes the
        // object about 600 units.
        if (kind == kDrag || kind == kEndDrag)
            GetObject().SetAnchoredPosition(start_ + (event.position - event.pressPosition) *
                                                         (2272.f / 1920.f));
        if (kind == kEndDrag) ++drops;
    }

private:
    // Where the object stood when the drag began. It means something only from a begin event until
    // the matching end event.
    Vec2 start_{0};
};
WIMBLY_COMPONENT(PlayTestDraggable);

// Says "spread" once two fingers, moving in the same frames, have drawn apart.
class PlayTestPinch : public Component {
public:
    Ref<Text> m_label;
    void Bind(Binder& b) override { b.Field("m_label", m_label); }
    void Update() override {
        const Input& input = GetWorld().GetInput();
        // The distance below needs exactly two touches; a frame with one finger or three changes
        // nothing.
        if (input.TouchCount() != 2) return;
        const float distance = glm::length(input.GetTouch(0).position - input.GetTouch(1).position);
        // Zero stands for not measured yet, so the first frame with two fingers down sets the
        // distance to compare with.
        if (start_ == 0) start_ = distance;
        int moving = 0;
        for (const Touch& touch : input.Touches()) moving += touch.phase == Touch::Phase::Moved;
        // Latches once both touches read as Moved in one frame. Fingers moved one after the other
        // would never bring the sum to 2, so the label also proves that a move command does not
        // hold up the one after it.
        together_ = together_ || moving == 2;
        if (together_ && distance > start_ + 300) m_label->SetText("spread");
    }

private:
    float start_ = 0;
    bool together_ = false;
};
WIMBLY_COMPONENT(PlayTestPinch);

// Many elements are here to be found or refused in one particular way. Blocker comes after Covered
// at the same centre and is larger, so it takes the tap even at half alpha. Ghost, at alpha 0, and
// Far, outside the canvas, count as hidden though both are active. Swatch, Red Key, its Shine and
// Hidden Red share a colour, yet only Red Key may answer to it. Adding an uncoloured element or a
// second red one changes which targets the colour tests find.
constexpr const char* kScene = R"X(<Canvas name="Test">
  <PlayTestScene m_count="count" m_last="last" m_typed="typed" m_late="late"/>
  <PlayTestPinch m_label="pinch"/>
  <Image name="Counter" pos="0 600" size="300 150" color="orange" onClick="Count">
    <Text id="count" text="0" stretch="all"/>
  </Image>
  <Image name="Ball" pos="-300 0" size="200 200" color="blue">
    <PlayTestDraggable/>
  </Image>
  <Image name="Hidden Thing" picture="set:envelope" pos="0 -300" size="200" active="false"/>
  <Image name="Envelope" picture="set:envelope" pos="-450 -750" size="120" onClick="Pressed"/>
  <Image name="Covered" pos="300 -600" size="200" color="green" onClick="Count"/>
  <Image name="Blocker" pos="300 -600" size="300" color="red" alpha="0.5"/>
  <Image name="Far" pos="2000 0" size="100"/>
  <Image name="Ghost" pos="-300 -600" size="100" alpha="0"/>
  <Image id="late" name="Late" pos="-300 300" size="100" active="false"/>
  <Image name="Swatch" pos="100 300" size="100" color="#D63A3A"/>
  <Image name="Red Key" pos="300 300" size="100" color="#D63A3A" onClick="Pressed">
    <Image name="Red Key Shine" pos="0 20" size="60 20" color="#D63A3A"/>
  </Image>
  <Image name="Blue Key" pos="450 300" size="100" color="#1D53DB" onClick="Pressed"/>
  <Image name="Hidden Red" pos="450 450" size="100" color="#D63A3A" active="false"/>
  <Image name="Alert Button 0" pos="-200 -900" size="200 120" onClick="Pressed"/>
  <Image name="Alert Button 1" pos="200 -900" size="200 120" onClick="Pressed"/>
  <Text id="last" text="" pos="0 800" size="800 100"/>
  <Text id="typed" text="" pos="0 -450" size="800 100"/>
  <Text id="pinch" text="" pos="0 900" size="800 100"/>
</Canvas>)X";

struct PlayTest : ::testing::Test {
    testing::TempFolder assets;
    // Collects what the player prints. Several players may write to it within one test, so clear
    // it before looking for the output of one of them.
    std::string printed;

    void SetUp() override {
        // A game made by an earlier test in this process leaves its probes behind.
        TearDown();
        // The folders come first because an ofstream does not create them. Each stream is a
        // temporary that closes at the end of its statement, so the files are complete before Make
        // starts a player on them.
        std::filesystem::create_directories(assets / "Prefabs" / "Scenes");
        std::ofstream(assets / "Prefabs" / "Scenes" / "Test.xml") << kScene;
        std::filesystem::create_directories(assets / "pictures" / "set");
        std::ofstream(assets / "pictures" / "set" / "envelope.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
               R"(<rect width="10" height="10" fill="#44C7F8"/></svg>)";
    }
    void TearDown() override {
        // The probes set by tests capture local variables by reference. Left in place, they would
        // be called by the next player after those variables are gone.
        PlayHooks::SetAnswerProbe(nullptr);
        PlayHooks::SetRecordProbe(nullptr);
        PlayHooks::SetProblemProbe(nullptr);
    }

    std::unique_ptr<Player> Make() {
        Player::Setup setup;
        setup.assetFolder = assets.Path();
        setup.firstScene = "Prefabs/Scenes/Test";
        // Captures the fixture, so a player must not outlive it; the tests keep theirs in local
        // variables, which go first.
        setup.print = [this](const std::string& text) { printed += text; };
        auto player = std::make_unique<Player>(std::move(setup));
        std::string error;
        // Has to be EXPECT, since ASSERT returns without a value and this function returns the
        // player. After a failed start the player is still handed back, with the reason in the
        // test's log.
        EXPECT_TRUE(player->Start(&error)) << error;
        return player;
    }
    // The script's error, or empty when it ran through.
    std::string Play(Player& player, const std::string& text) {
        // Takes the error of either stage: a script that does not parse returns here before any of
        // its commands has run. Calling Play again with the same player goes on from the state the
        // last script left.
        std::string error;
        auto script = Script::Parse(text, "play.play", &error);
        if (!script) return error;
        player.Run(*script, &error);
        return error;
    }
    PlayTestScene& Scene(Player& player) {
        // Expects a player made by Make, whose first scene has the Canvas named Test; the result
        // is used without a check.
        return *player.GetWorld().Find("Test")->Get<PlayTestScene>();
    }
};

TEST_F(PlayTest, EveryVerbDoesWhatAFingerOrThePhoneWould) {
    // SetUp makes no folder called out, so this case also shows that the shot command creates the
    // missing one.
    const std::filesystem::path shot = assets / "out" / "shot.png";
    struct Case {
        const char* what;
        std::string script;
        // Null where the script's own expect lines already settle the case.
        std::function<void(Player&)> check;
    };
    const Case cases[] = {
        {"taps by name, path, id of a child, and canvas point",
         "tap \"Counter\"\ntap \"Test/Counter\"\ntap \"count\"\ntap 0 600\n"
         "expect text \"Counter\" \"4\"",
         nullptr},
        {"a tap and an expectation by picture, which finds the shown one of two",
         "tap picture \"set:envelope\"\nexpect text \"last\" \"Envelope\"\n"
         "expect shown picture \"set:envelope\"",
         nullptr},
        {"a tap by colour, on the one other shown thing drawn like the swatch, not on its parts",
         "tap colour of \"Swatch\"\nexpect text \"last\" \"Red Key\"\n"
         "expect shown colour of \"Swatch\"",
         nullptr},
        {"if runs the rest of its line only when its test holds, and waits for nothing",
         "if shown \"Counter\" tap \"Counter\"\nif hidden \"Counter\" tap \"Counter\"\n"
         "if shown \"Late\" tap \"Counter\"\nif hidden \"Nobody\" tap \"Counter\"\n"
         "if term \"Counter\" \"Nothing_Term\" tap \"Counter\"\nexpect text \"Counter\" \"2\"",
         nullptr},
        {"drag", "drag \"Ball\" to 300 100 0.25",
         [](Player& p) {
             // The ball starts at -300 0, so this is a drag of 600 units across and 100 up. The
             // tolerance of 2 units leaves room for the way from canvas to pixels and back.
             Object* ball = p.Resolve("Ball");
             EXPECT_NEAR(ball->AnchoredPosition().x, 300, 2);
             EXPECT_NEAR(ball->AnchoredPosition().y, 100, 2);
             EXPECT_EQ(ball->Get<PlayTestDraggable>()->drops, 1);
         }},
        {"two fingers pinching out, moving together",
         "press 0 -100 -200\npress 1 100 -200\nmove 0 -400 -200 0.5\nmove 1 400 -200 0.5\n"
         "wait 0.5\nrelease 0\nrelease 1\nexpect text \"pinch\" \"spread\"",
         [](Player& p) { EXPECT_FALSE(p.Device().IsDown(0) || p.Device().IsDown(1)); }},
        {"a release finishes the finger's own moves",
         "press 2 \"Ball\"\nmove 2 -300 -300 0.5\nrelease 2",
         [](Player& p) { EXPECT_NEAR(p.Resolve("Ball")->AnchoredPosition().y, -300, 2); }},
        {"wait", "wait 2",
         [](Player& p) { EXPECT_NEAR(p.GetWorld().RealTime(), 2 + 1 / 60.0, 1e-9); }},
        {"tilt", "tilt 0.5 -0.5 0\nwait 0.1",
         [](Player& p) {
             EXPECT_EQ(p.GetWorld().GetInput().Acceleration(), Vec3(0.5f, -0.5f, 0));
         }},
        {"shake", "shake 0.5",
         [this](Player& p) {
             // The script gives no strength, so this also pins the default to well above 2.5 g.
             EXPECT_GT(Scene(p).strongestShake, 2.5f);
             EXPECT_NEAR(p.GetWorld().RealTime(), 0.5 + 1 / 60.0, 1e-9);
         }},
        {"type, with a backspace and an escaped quote",
         "type \"a\\\"bc\\b\"\nexpect text \"typed\" \"a\\\"b\"", nullptr},
        {"back", "back\nwait 0.1", [this](Player& p) { EXPECT_EQ(Scene(p).backs, 1); }},
        {"pause and resume", "pause\nwait 0.5",
         [this](Player& p) {
             EXPECT_TRUE(p.GetWorld().IsPaused());
             // Runs a second script on the same player: the pause has outlasted the first one, and
             // only the resume command ends it.
             EXPECT_EQ(Play(p, "resume\nwait 0.1"), "");
             EXPECT_FALSE(p.GetWorld().IsPaused());
         }},
        {"alert", "alert 1\nexpect text \"last\" \"Alert Button 1\"", nullptr},
        {"expect waits for what comes late; shown and hidden",
         "expect shown \"Late\"\nexpect shown \"Counter\"\nexpect hidden \"Hidden Thing\"\n"
         "expect hidden \"Far\"\nexpect hidden \"Ghost\"\nexpect hidden \"Nobody\"",
         nullptr},
        {"shot", "shot \"" + shot.string() + "\"",
         [&shot](Player&) {
             auto png = ReadFile(shot);
             ASSERT_TRUE(png);
             // A PNG file starts with one non-text byte and then these three letters.
             EXPECT_EQ(png->substr(1, 3), "PNG");
         }},
        {"dump", "dump",
         [this](Player&) {
             // The middle of the screen is 540,960 and a canvas unit is 1920 / 2272 = 0.845
             // pixels. The Counter's centre at 0 600 is thus at y = 960 + 507 = 1467, and its 300
             // x 150 units are about 254 x 127 pixels, which gives 413 to 667 across and 1404 to
             // 1530 up.
             EXPECT_NE(printed.find("Test/Counter  screen 413,1404 667,1530  canvas 0 600"),
                       std::string::npos)
                 << printed;
             EXPECT_NE(printed.find("Test/Counter/count  "), std::string::npos);
             EXPECT_NE(printed.find("text \"0\""), std::string::npos);
             // These three search the whole output, so no shown object may have a name or text
             // that contains one of these words.
             EXPECT_EQ(printed.find("Hidden Thing"), std::string::npos);
             EXPECT_EQ(printed.find("Far"), std::string::npos);
             EXPECT_EQ(printed.find("Ghost"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printed.clear();
        auto player = Make();
        // The case's name goes in as a comment line with a blank line after it, so each run also
        // checks that both are skipped. A name must therefore stay on one line.
        EXPECT_EQ(Play(*player, "# " + std::string(c.what) + "\n\n" + c.script), "");
        if (c.check) c.check(*player);
    }
}

TEST_F(PlayTest, AFailureNamesTheLineAndWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 0.1\n\ntapp \"Counter\"", "play.play:3: unknown verb 'tapp'"},
        {"wait soon", "play.play:1: wait: 'soon' is no number of seconds (usage: wait SECONDS)"},
        {"drag \"Ball\" 0 0",
         "play.play:1: drag: 'to' is missing (usage: drag TARGET to TARGET "
         "[SECONDS])"},
        {"tap Counter",
         "play.play:1: tap: 'Counter' is no TARGET: a quoted name or canvas x y "
         "(usage: tap TARGET)"},
        {"expect soon", "play.play:1: unknown expectation 'soon'"},
        {"expect no wrong 3", "play.play:1: unknown expectation 'no'"},
        {"expect no right",
         "play.play:1: expect no right: SECONDS are missing (usage: expect no right SECONDS)"},
        {"type \"open", "play.play:1: a string is not closed with \""},
        {"press 12 0 0", "play.play:1: press: '12' is no finger (0 to 9)"},
        {"shot out.jpg", "play.play:1: shot: the FILE must end in .png"},
        {"shake 1 0.5",
         "play.play:1: shake: '0.5' is no strength in g (1 to 8) (usage: shake SECONDS [G])"},
        {"shake 1 2 3", "play.play:1: shake: unexpected '3'"},
        {"wait 0.1\ntap \"Covered\"",
         "play.play:2: tap \"Covered\": covered by \"Blocker\" (Test/Blocker)"},
        {"tap \"Hidden Thing\"", "play.play:1: tap \"Hidden Thing\": hidden"},
        {"tap \"Far\"", "play.play:1: tap \"Far\": off screen"},
        {"tap 0 1200", "play.play:1: tap 0 1200: off screen"},
        {"tap \"Nobody\"", "play.play:1: tap \"Nobody\": no such object"},
        {"tap picture \"set:gear\"",
         "play.play:1: tap picture \"set:gear\": nothing shows that picture"},
        {"tap picture Envelope", "play.play:1: tap: picture wants a quoted picture name"},
        {"tap colour \"Swatch\"", "play.play:1: tap: colour wants of and a quoted name"},
        {"tap colour of \"Nobody\"", "play.play:1: tap colour of \"Nobody\": no such object"},
        {"tap colour of \"Hidden Red\"", "\"Hidden Red\" (Test/Hidden Red) is hidden"},
        {"tap colour of \"Ball\"",
         "tap colour of \"Ball\": nothing else shown is drawn in the colour of \"Ball\""},
        {"tap colour of \"Alert Button 0\"",
         "3 objects are drawn in the colour of \"Alert Button 0\" (Test/Alert Button 0): "
         "\"count\" (Test/Counter/count), \"Envelope\" (Test/Envelope), \"Alert Button 1\""},
        {"drag \"Ball\" to \"Hidden Thing\"", "the end \"Hidden Thing\": hidden"},
        {"release 3", "play.play:1: release 3: finger 3 is not down"},
        {"move 1 0 0", "finger 1 is not down"},
        {"press 1 0 0\npress 1 0 0", "play.play:2: press 1 0 0: finger 1 is already down"},
        {"expect text \"count\" \"9\"",
         "play.play:1: expect text \"count\" \"9\": the text is \"0\" after 5 s"},
        {"expect shown \"Hidden Thing\"", "hidden: it is inactive after 5 s"},
        {"expect shown \"Far\"", "hidden: it is off screen after 5 s"},
        {"expect hidden \"Counter\"", "still shown after 5 s"},
        {"expect right", "play.play:1: expect right: the game reports no answers yet"},
        {"expect record stars 3", "the game reports no record yet"},
        {"pause\ntap \"Counter\"", "play.play:2: tap \"Counter\": the game is in the background"},
        {"if soon tap \"Counter\"", "play.play:1: if: unknown test 'soon'"},
        {"if shown \"Counter\"", "play.play:1: if shown: the COMMAND to run is missing"},
        {"if term \"Counter\" tap 0 0", "play.play:1: if term: KEY must be in quotes"},
        {"if shown 0 0 tap 0 0", "if shown: tests a quoted name, not a point"},
    };
    for (const auto& [script, expected] : cases) {
        auto player = Make();
        const std::string error = Play(*player, script);
        EXPECT_NE(error.find(expected), std::string::npos) << script << "\n-> " << error;
    }
}

TEST_F(PlayTest, ShakesAtTheStrengthAskedAndThenHoldsTheTiltAgain) {
    const std::pair<const char*, float> strengths[] = {
        {"1.3", 1.3f}, {"2", 2}, {"2.5", 2.5f}, {"3", 3}, {"", 3}};
    // The shake has to keep y and z as held and bring the whole reading to the strength asked, so
    // x takes up the rest. At 2 g with 0,-1,0 held, x swings between about +1.73 and -1.73, the
    // root of 4 - 1.
    for (const Vec3 held : {Vec3(0, -1, 0), Vec3(0.3f, 0.2f, -0.9f)}) {
        for (const auto& [written, g] : strengths) {
            SCOPED_TRACE(
                fmt::format("shake at '{}' held at {},{},{}", written, held.x, held.y, held.z));
            auto player = Make();
            const std::string script = fmt::format("tilt {} {} {}\nwait 0.1\nshake 0.5 {}\nwait 1",
                                                   held.x, held.y, held.z, written);
            ASSERT_EQ(Play(*player, script), "");
            // Every frame of the shake reads the strength exactly, as a threshold compares it,
            // swinging to both sides; every frame before and after reads the tilt held.
            int shaken = 0, left = 0;
            for (const Vec3 reading : Scene(*player).readings) {
                // Skips the frames outside the shake: the tilt held, and the upright reading from
                // before the tilt command took hold.
                if (reading == held || reading == Vec3(0, -1, 0)) continue;
                ++shaken;
                EXPECT_EQ(glm::length(reading), g);
                EXPECT_EQ(Vec2(reading.y, reading.z), Vec2(held.y, held.z));
                left += reading.x < 0;
            }
            // Half a second at 60 frames a second.
            EXPECT_EQ(shaken, 30);
            // Between a third and two thirds of the frames must lean left, so a shake that stays
            // on one side fails without the exact rhythm being fixed.
            EXPECT_GE(left, 10);
            EXPECT_LE(left, 20);
            EXPECT_EQ(Scene(*player).readings.back(), held);
            // Guards the test's own data: the weakest strength is 1.3, so a tilt of at most 1 g
            // can never pass for a shaken frame.
            EXPECT_LE(glm::length(held), 1);
        }
    }
}

// A wait or shake longer than a script could mean is refused with its line, not stepped for hours
// or silently skipped; a shot that cannot be written fails the script; a long or binary name is
// cut and escaped in the message.
TEST_F(PlayTest, ToolsSayWhatTheyDidWithHugeWaitsFailedShotsAndOddNames) {
    // The limit itself is 3600, so half a second more is already refused. The nan case matters
    // because every comparison with it is false, and a plain check for too large would let it
    // through.
    const std::pair<std::string, std::string> refused[] = {
        {"wait 1e300", "play.play:1: wait: '1e300' seconds are more than 3600"},
        {"wait 3600.5", "play.play:1: wait: '3600.5' seconds are more than 3600"},
        {"wait 1e9", "seconds are more than 3600"},
        {"\nshake 1e9", "play.play:2: shake: '1e9' seconds are more than 3600"},
        {"drag \"Ball\" to 0 0 5000", "drag: '5000' seconds are more than 3600"},
        {"wait inf", "wait: 'inf' is no number of seconds"},
        {"wait nan", "wait: 'nan' is no number of seconds"},
    };
    for (const auto& [script, expected] : refused) {
        auto player = Make();
        const std::string error = Play(*player, script);
        EXPECT_NE(error.find(expected), std::string::npos) << script << "\n-> " << error;
        // Shows that the script was turned down without the time being stepped first.
        EXPECT_LT(player->GetWorld().RealTime(), 1) << script;
    }
    auto player = Make();
    // Neither path can be written, whatever the user's permissions: one needs a folder where a
    // plain file lies, the other is itself a folder. Both end in .png, so they pass the parser's
    // check and fail only when the shot is written.
    ASSERT_TRUE(WriteFileAtomically(assets / "plain", "a file, not a folder"));
    std::filesystem::create_directories(assets / "folder.png");
    for (const std::string& shot :
         {(assets / "plain" / "shot.png").string(), (assets / "folder.png").string()}) {
        const std::string error = Play(*player, "shot \"" + shot + "\"");
        EXPECT_NE(error.find("play.play:1: shot "), std::string::npos) << error;
        EXPECT_NE(error.find(": cannot "), std::string::npos) << error;
    }

    const std::string longName(5000, 'A');
    const std::string cut = Play(*player, "tap \"" + longName + "\"");
    EXPECT_LT(cut.size(), 200u) << cut;
    EXPECT_NE(cut.find("AAA...: no such object"), std::string::npos) << cut;
    // The first two bytes are a control character and one that UTF-8 never uses, so they come out
    // as escapes. The three after them form a valid UTF-8 character and stay as they are.
    EXPECT_NE(Play(*player, "tap \"\x01\xFF\xE4\xB8\xAD\"")
                  .find("tap \"\\x01\\xFF\xE4\xB8\xAD\": no such object"),
              std::string::npos);
    EXPECT_NE(Play(*player, "tapp" + longName).find("unknown verb 'tappAAA"), std::string::npos);
    EXPECT_LT(Play(*player, "tapp" + longName).size(), 200u);
}

TEST_F(PlayTest, AnswersAndTheRecordComeFromTheGamesHooks) {
    std::deque<std::string> answers;
    // Each call uses up one entry, so the deque lays out what successive frames report. The probes
    // refer to answers and record, which are declared before the player and so outlive it.
    PlayHooks::SetAnswerProbe([&]() -> std::optional<std::string> {
        // An empty entry is a frame without an answer.
        if (answers.empty()) return std::nullopt;
        // Copied before pop_front, which destroys the entry.
        std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty()) return std::nullopt;
        return answer;
    });
    std::map<std::string, std::string> record{{"stars", "0"}};
    PlayHooks::SetRecordProbe([&](const std::string& field) -> std::optional<std::string> {
        // A field that is not in the map gives nullopt, which the script reports as a missing
        // field and not as a wrong value.
        auto it = record.find(field);
        return it == record.end() ? std::nullopt : std::optional(it->second);
    });
    auto player = Make();
    // Each expectation takes one answer and leaves the next for the line after it.
    answers = {"wrong", "right"};
    EXPECT_EQ(Play(*player, "expect wrong\nexpect right\nexpect record stars 0"), "");
    record["stars"] = "2";
    EXPECT_EQ(Play(*player, "expect record stars 2"), "");

    // The wrong answer fails expect right at once and is used up by it, so the expect wrong that
    // follows finds none and runs into its 5 s.
    answers = {"wrong"};
    EXPECT_EQ(Play(*player, "expect right"), "play.play:1: expect right: the answer was wrong");
    EXPECT_EQ(Play(*player, "expect wrong"),
              "play.play:1: expect wrong: no answer was given after 5 s");
    EXPECT_EQ(Play(*player, "expect record stars 3"),
              "play.play:1: expect record stars 3: stars is \"2\" after 5 s");
    EXPECT_EQ(Play(*player, "expect record coins 3"),
              "play.play:1: expect record coins 3: the record has no field coins after 5 s");

    // A stage left alone: a wrong answer is no pass; a right one within the time fails, a wrong
    // one before it notwithstanding, and so does one given before the line and not yet expected;
    // one after the time is left for the lines after.
    answers = {"", "wrong", "", "", "right"};
    // 0.05 s is three frames, too short to reach the fifth entry, so the right answer is still
    // there for the next script.
    EXPECT_EQ(Play(*player, "expect no right 0.05"), "");
    EXPECT_EQ(Play(*player, "expect right"), "");
    answers = {"", "wrong", "", "", "right"};
    // With 30 s to go the fifth entry is reached, four frames after the first: 4 / 60 = 0.067,
    // shown as 0.07 s.
    EXPECT_EQ(Play(*player, "\nexpect no right 30"),
              "play.play:2: expect no right 30: the answer was right after 0.07 s");
    // Given during the wait, the answer is kept for the next expectation, which therefore fails at
    // 0.00 s.
    answers = {"right"};
    EXPECT_EQ(Play(*player, "wait 1\nexpect no right 1"),
              "play.play:2: expect no right 1: the answer was right after 0.00 s");
}

// A failure that follows from what the game could not show names that too, without --verbose.
TEST_F(PlayTest, AFailureAfterAStageDidNotLoadSaysWhy) {
    std::optional<std::string> problem;
    // Captures problem by reference, so setting it between two scripts changes what the same
    // player adds to its message. While it is empty the message has no part in brackets.
    PlayHooks::SetProblemProbe([&] { return problem; });
    auto player = Make();
    EXPECT_EQ(Play(*player, "tap \"Nobody\""), "play.play:1: tap \"Nobody\": no such object");
    problem = "the stage 999 did not load: Prefabs/Stages/Stage999.xml:3: unknown attribute shade";
    EXPECT_EQ(Play(*player, "wait 0.1\ntap \"Nobody\""),
              "play.play:2: tap \"Nobody\": no such object (the stage 999 did not load: "
              "Prefabs/Stages/Stage999.xml:3: unknown attribute shade)");
}

TEST(PlayScriptTest, ReadsLinesWordsAndStrings) {
    std::string error;
    auto script = Script::Parse(
        "# a comment\n\n  tap \"Say \\\"hi\\\"\"  # and another\r\ndrag 1.5 -2 to \"B\"\n"
        "move 3 \"Canvas/Panel/Button\" 0.25\ntilt 0 0 -1\nexpect record best_time \"1:05\"",
        "x.play", &error);
    ASSERT_TRUE(script) << error;
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(script->commands.size(), 5u);
    const auto& tap = script->commands[0];
    // The comment and the blank line before it are counted.
    EXPECT_EQ(tap.line, 3);
    EXPECT_EQ(tap.targets[0].name, "Say \"hi\"");
    // The source keeps the trailing comment but loses the indent and the carriage return of the
    // CRLF line end.
    EXPECT_EQ(tap.source, "tap \"Say \\\"hi\\\"\"  # and another");
    const auto& drag = script->commands[1];
    EXPECT_TRUE(drag.targets[0].IsPoint());
    // The numbers in this script that are compared exactly, such as 1.5 and 0.25, have exact
    // binary values, so no tolerance is needed.
    EXPECT_EQ(drag.targets[0].canvas, Vec2(1.5f, -2));
    EXPECT_EQ(drag.targets[1].name, "B");
    // Left unset when the script names no time, so a drag without one can be told from a drag of
    // zero seconds.
    EXPECT_FALSE(drag.seconds);
    EXPECT_EQ(script->commands[2].finger, 3);
    EXPECT_EQ(script->commands[2].seconds, 0.25);
    EXPECT_EQ(script->commands[3].vector, Vec3(0, 0, -1));
    EXPECT_EQ(script->commands[4].text, "best_time");
    EXPECT_EQ(script->commands[4].value, "1:05");

    EXPECT_FALSE(Script::Load("/no/such/script.play", &error));
    // No line number here, as the file was never read.
    EXPECT_EQ(error, "/no/such/script.play: cannot be read");
}

}  // namespace
}  // namespace wimbly
