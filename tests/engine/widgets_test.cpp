/*
 * Plays scripted touches, keys, text and wheel turns into a test world and checks how its widgets
 * answer: triggers, input fields, scroll lists, particles, sounds, word anchors, animators and
 * overlay cards. Input is queued on the fake device and takes effect when the next frame runs, so
 * nearly every check follows a call to Frames. What is drawn is read from the fake display, and
 * only after Present. The fixtures build on one another: WidgetTest supplies a canvas and
 * gestures, and the input field and list fixtures add their objects to it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Overlays.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/ScrollList.h"
#include "engine/widgets/WordAnchor.h"

namespace wimbly {
namespace {

using testing::TestWorld;

// Every string that the last presented frame draws, joined.
std::string DrawnWords(testing::FakeDisplay& display) {
    std::string all;
    for (const auto& layer : display.last.layers) {
        for (const auto& item : layer.items) {
            // An item that is no text gives null here and is skipped. The bar after each string
            // keeps neighbours apart: "ab" and "c" become "ab|c|", in which a search for "abc"
            // finds nothing.
            if (auto* words = std::get_if<DrawItem::Words>(&item.content)) all += words->text + "|";
        }
    }
    return all;
}

// Gives the point a finger must touch to hit the middle of an object, as seen through the given
// camera.
Vec2 ScreenOf(const Object& object, const Camera& camera) {
    return camera.WorldToScreen(object.WorldBounds().Centre());
}

struct WidgetTest : ::testing::Test {
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    void SetUp() override { canvas.Add<Canvas>(); }

    // Both events are queued before the frame runs, so a whole tap takes a single frame.
    void Tap(Vec2 screen) {
        t.device.Press(0, screen);
        t.device.Release(0, screen);
        t.Frames(1);
    }
    // The press, each move and the release all get a frame of their own, so a drag of 5 frames
    // takes 7. The finger moves in equal steps, a fifth of the way each in that case, which gives
    // the widgets a steady speed to measure.
    void Drag(Vec2 from, Vec2 to, int frames) {
        t.device.Press(0, from);
        t.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            t.device.Move(0, from + (to - from) * (float(i) / float(frames)));
            t.Frames(1);
        }
        t.device.Release(0, to);
        t.Frames(1);
    }
    // Only queues the key, so several keys and texts can be put into one frame in the order of the
    // calls.
    void Key(KeyInput key) { t.device.queue.push_back(key); }
    void Type(std::string text) { t.device.queue.push_back(TextInput{std::move(text)}); }
};

// ---- EventTrigger ----

// A handler that switches its own trigger off, or destroys it, ends nothing of the event under
// way: the trigger's other entries for it still run, and only later events find it gone.
TEST_F(WidgetTest, ATriggerSwitchedOffByItsOwnHandlerFinishesTheEvent) {
    // Both ways of silencing the trigger must behave alike, so the same steps run for each.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Object& target = t.world.Create("Target", &canvas);
        target.SetSizeDelta({300, 300});
        target.Add<Image>();
        auto& trigger = target.Add<EventTrigger>();
        std::vector<std::string> log;
        trigger.Add(kPointerClick, [&](PointerEvent&) {
            log.push_back("first");
            if (destroy)
                t.world.Destroy(trigger);
            else
                trigger.SetEnabled(false);
        });
        trigger.Add(kPointerClick, [&](PointerEvent&) { log.push_back("second"); });
        t.Frames(1);
        Tap(TestWorld::Screen({0, 0}));
        EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
        // A tap on the same spot after the trigger is gone must leave the log at its two entries.
        Tap(TestWorld::Screen({0, 0}));
        t.Frames(1);
        EXPECT_EQ(log.size(), 2u);
        // The handlers hold references to this round's log and trigger, so the target goes before
        // they do. It would also lie under the next round's target.
        t.world.Destroy(target);
        t.Frames(1);
    }
}

// ---- InputField ----

struct InputFieldTest : WidgetTest {
    // These point at objects that the world owns, and they stay null until a test calls Make.
    Object* box = nullptr;
    InputField* field = nullptr;
    Object* other = nullptr;
    std::vector<std::string> log;

    // Builds an input field with its two labels, and a second object to press elsewhere. The
    // settings in configure are applied before the first frame, so the field starts with them.
    InputField& Make(std::function<void(InputField&)> configure = nullptr) {
        box = &t.world.Create("Box", &canvas);
        box->SetSizeDelta({800, 140});
        box->Add<Image>();
        // The names matter: the field works with children called Value and Placeholder. It hides
        // and shows the second, and puts its caret under the first.
        for (const char* name : {"Value", "Placeholder"}) {
            Object& label = t.world.Create(name, box);
            // Anchors from 0 to 1 stretch the label with its box.
            label.SetAnchors(Vec2(0), Vec2(1));
            label.Add<Text>().SetAlignment(Text::Align::Start, Text::Align::Centre);
        }
        field = &box->Add<InputField>();
        if (configure) configure(*field);
        field->SetPlaceholder("Your name");
        // Both callbacks write to one log, so a test can check their order as well as their text.
        field->onEndEdit = [this](std::string v) { log.push_back("end " + v); };
        field->onSubmit = [this](std::string v) { log.push_back("submit " + v); };
        other = &t.world.Create("Other", &canvas);
        other->SetSizeDelta({200, 200});
        // The box covers -70 to 70 in height and this object -700 to -500, so a press on one
        // cannot touch the other.
        other->SetAnchoredPosition({0, -600});
        other->Add<Image>();
        t.Frames(1);
        return *field;
    }
    void TapBox() { Tap(TestWorld::Screen({0, 0})); }
};

TEST_F(InputFieldTest, TypesDeletesWholeCharactersAndSubmitsOnEnter) {
    Make();
    EXPECT_FALSE(field->IsEditing());
    TapBox();
    ASSERT_TRUE(field->IsEditing());
    // The focused field is the one that receives the keyboard, so focus and editing begin and end
    // together here.
    EXPECT_EQ(t.world.Pointers().Focus(), field);
    Type("h\xC3\xA9");     // "hé": the last character is two bytes
    Type("\xE5\xA5\xBD");  // a three-byte character
    t.Frames(1);
    EXPECT_EQ(field->Value(), "h\xC3\xA9\xE5\xA5\xBD");
    // Two presses must remove five bytes: first the three of the last character, then the two of
    // the one before it. Deleting byte by byte would leave a broken character.
    Key(KeyInput::Backspace);
    Key(KeyInput::Backspace);
    t.Frames(1);
    EXPECT_EQ(field->Value(), "h");
    EXPECT_TRUE(log.empty());
    Key(KeyInput::Enter);
    t.Frames(1);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(t.world.Pointers().Focus(), nullptr);
    // The end of editing is reported before the submit, both with the final text.
    EXPECT_EQ(log, (std::vector<std::string>{"end h", "submit h"}));
    // Typing goes nowhere once editing has ended.
    Type("x");
    t.Frames(1);
    EXPECT_EQ(field->Value(), "h");
}

TEST_F(InputFieldTest, APressElsewhereEndsWithoutSubmitting) {
    Make();
    TapBox();
    Type("ab");
    t.Frames(1);
    // This press takes the focus away, which ends editing with the text kept but sends no submit.
    Tap(TestWorld::Screen({0, -600}));
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(log, (std::vector<std::string>{"end ab"}));
    // Another tap on the box takes the keyboard again.
    TapBox();
    EXPECT_TRUE(field->IsEditing());
}

TEST_F(InputFieldTest, ContentTypesAndLimitsFilterWhatIsTyped) {
    struct Case {
        InputField::Content content;
        int limit;
        bool multiline;
        std::string typed, value;
    };
    // The limit counts characters and not bytes: three of "héllo" are "hél", which is four bytes
    // long. A limit of 0 means none, as the integer case keeps all its digits. Characters that do
    // not fit the content are dropped one by one, and the rest of the same text still goes in.
    const Case cases[] = {
        {InputField::Content::Standard, 3, false, "h\xC3\xA9llo", "h\xC3\xA9l"},
        {InputField::Content::Integer, 0, false, "a1-b2 3", "123"},
        {InputField::Content::Standard, 0, false, "a\nb", "ab"},
        {InputField::Content::Standard, 0, true, "a\nb", "a\nb"},
        {InputField::Content::Password, 4, false, "secret", "secr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a world of its own, so no focus or text carries over from the case
        // before.
        TestWorld w;
        Object& root = w.world.Create("Canvas");
        root.Add<Canvas>();
        Object& box = w.world.Create("Box", &root);
        box.SetSizeDelta({800, 140});
        box.Add<Image>();
        w.world.Create("Value", &box).Add<Text>();
        InputField& f = box.Add<InputField>();
        f.content = c.content;
        f.characterLimit = c.limit;
        f.multiline = c.multiline;
        w.Frames(1);
        // Starts editing from code, without a tap.
        f.Activate();
        w.device.queue.push_back(TextInput{c.typed});
        w.Frames(1);
        EXPECT_EQ(f.Value(), c.value);
        // The display holds only what was presented, so this has to come before the drawn words
        // are read.
        w.world.Present();
        const std::string drawn = DrawnWords(w.display);
        if (c.content == InputField::Content::Password) {
            // The value keeps the real text, "secr", while what is shown has one bullet for each
            // of its four characters.
            EXPECT_EQ(f.Shown(), "\u2022\u2022\u2022\u2022");
            EXPECT_EQ(drawn.find("s"), std::string::npos) << drawn;
        }
    }
}

TEST_F(InputFieldTest, EnterBreaksTheLineWhenMultilineAndTheCaretBlinks) {
    // Multiline has to be set for Enter to become a line break; without it the same key ends
    // editing and submits.
    Make([](InputField& f) { f.multiline = true; });
    TapBox();
    Type("a");
    // Text and keys from one frame are handled in the order they were queued, so the break falls
    // between the two letters.
    Key(KeyInput::Enter);
    Type("b");
    t.Frames(1);
    EXPECT_EQ(field->Value(), "a\nb");
    EXPECT_TRUE(field->IsEditing());
    // Shown at once after typing, hidden half a second later, back after a second.
    Object* caret = box->Child(0)->Find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->ActiveSelf());
    // Slightly more than half a second, so that the check falls inside the hidden half of the
    // blink and not on its edge. The next wait brings the total to 1.05 seconds, just inside the
    // following visible half.
    t.Seconds(0.55);
    EXPECT_FALSE(caret->ActiveSelf());
    t.Seconds(0.5);
    EXPECT_TRUE(caret->ActiveSelf());
    // The placeholder only shows while the value is empty.
    EXPECT_FALSE(box->Find("Placeholder")->ActiveSelf());
    // The placeholder answers a value set from code at once, with no frame in between.
    field->SetValue("");
    EXPECT_TRUE(box->Find("Placeholder")->ActiveSelf());
}

// ---- ScrollList ----

struct ScrollListTest : WidgetTest {
    Object* view = nullptr;
    ScrollList* list = nullptr;
    // Counts the clicks of all rows together, which is enough to tell a drag from a tap.
    int clicks = 0;

    void SetUp() override {
        WidgetTest::SetUp();
        view = &t.world.Create("List", &canvas);
        view->SetSizeDelta({800, 1000});
        view->Add<Image>().SetColor(palette::clear);
        Object& content = t.world.Create("Content", view);
        for (int i = 0; i < 10; ++i) {
            Object& row = t.world.Create("Row" + std::to_string(i), &content);
            // The row is tied to the top edge of the content and spans its width, so a size of 0
            // across means exactly as wide as the content.
            row.SetAnchors({0, 1}, {1, 1});
            row.SetSizeDelta({0, 200});
            row.Add<Image>();
            row.Add<Button>().AddClick([this] { ++clicks; });
        }
        list = &view->Add<ScrollList>();
        // Set before the first frame, which then lays out the rows with these values.
        list->stack = true;
        list->spacing = 20;
        t.Frames(1);
    }
    float ContentY() { return list->Content()->AnchoredPosition().y; }
    // Canvas units to screen pixels on the default camera.
    static constexpr float kPixels = 1920.f / 2272.f;
};

TEST_F(ScrollListTest, StacksItsRowsAndMeasuresThem) {
    // Ten rows and the nine gaps between them give 2180, with no gap before the first row or after
    // the last.
    EXPECT_FLOAT_EQ(list->ContentLength(), 10 * 200 + 9 * 20);
    // The list can move until its end meets the end of the viewport: 2180 less the 1000 that are
    // visible leaves 1180.
    EXPECT_FLOAT_EQ(list->MaxOffset(), 2180 - 1000);
    // The setup adds no mask, so the list must have added one itself to cut its rows off at the
    // edge.
    EXPECT_NE(view->Get<Mask>(), nullptr);
    // The third row's top edge lies two rows and two gaps below the content's top.
    Object* row = list->Content()->Child(2);
    EXPECT_FLOAT_EQ(row->LocalToParent().Bounds(row->LocalRect()).max.y, -440);
}

TEST_F(ScrollListTest, ADragOnAButtonScrollsClicksNothingAndRunsOn) {
    const Vec2 from = TestWorld::Screen({0, -300});
    // The finger starts on a row's button and moves up 300 canvas units, 60 in each of five
    // frames. The distance is turned into pixels because the device works in those.
    Drag(from, from + Vec2(0, 300 * kPixels), 5);
    EXPECT_EQ(clicks, 0);
    // It followed the finger, and ran on for the frame of the release.
    const float released = ContentY();
    // At about 60 units a frame, one more frame of running on puts the content near 360, well
    // inside these bounds.
    EXPECT_GT(released, 300);
    EXPECT_LT(released, 400);
    EXPECT_GT(list->Velocity(), 0);
    t.Seconds(0.2);
    EXPECT_GT(ContentY(), released + 20);  // it runs on
    t.Seconds(5);
    // The speed ends at exactly 0 instead of creeping on for ever, so a list at rest stays put.
    EXPECT_EQ(list->Velocity(), 0);  // and comes to rest within the ends
    EXPECT_GE(list->Offset(), 0);
    EXPECT_LE(list->Offset(), list->MaxOffset());
    // A plain tap on a row still clicks it.
    Tap(TestWorld::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, PastAnEndItResistsThenSpringsBack) {
    const Vec2 from = TestWorld::Screen({0, 0});
    // The list starts at its top, so a content that followed the finger fully would end at -400.
    Drag(from, from - Vec2(0, 400 * kPixels), 8);
    // Dragged down past the top: it moved, but by less than the finger.
    EXPECT_LT(list->Offset(), 0);
    EXPECT_GT(list->Offset(), -400);
    t.Seconds(1);
    // The spring ends exactly on the edge, not merely close to it.
    EXPECT_EQ(list->Offset(), 0);
}

TEST_F(ScrollListTest, TheWheelStepsAndStopsAtTheEnds) {
    const Vec2 at = TestWorld::Screen({0, 0});
    // A negative turn moves towards the end of the list, one wheelStep for each notch, and the
    // whole distance is covered in the same frame.
    t.device.queue.push_back(WheelInput{at, -2});
    t.Frames(1);
    EXPECT_FLOAT_EQ(list->Offset(), 2 * list->wheelStep);
    // From two steps in, five steps back would lead to minus three. The wheel stops at 0, where a
    // drag would have stretched past the end.
    t.device.queue.push_back(WheelInput{at, 5});
    t.Frames(1);
    EXPECT_FLOAT_EQ(list->Offset(), 0);
    t.device.queue.push_back(WheelInput{at, -100});
    t.Frames(1);
    EXPECT_FLOAT_EQ(list->Offset(), list->MaxOffset());
    // Away from the list the wheel does nothing to it.
    t.device.queue.push_back(WheelInput{TestWorld::Screen({0, 1000}), 3});
    t.Frames(1);
    EXPECT_FLOAT_EQ(list->Offset(), list->MaxOffset());
}

TEST_F(WidgetTest, AHorizontalListFollowsTheFingerSideways) {
    Object& view = t.world.Create("Strip", &canvas);
    view.SetSizeDelta({1000, 300});
    view.Add<Image>();
    Object& content = t.world.Create("Content", &view);
    for (int i = 0; i < 6; ++i) t.world.Create("Tile", &content).SetSizeDelta({400, 300});
    auto& list = view.Add<ScrollList>();
    list.vertical = false;
    list.stack = true;
    list.deceleration = 0;  // no running on, to read the drag alone
    t.Frames(1);
    // Six tiles of 400 without spacing make 2400, of which 1000 are visible.
    EXPECT_FLOAT_EQ(list.MaxOffset(), 2400 - 1000);
    // The content's left edge sits on the viewport's, and the first tile on the content's.
    EXPECT_FLOAT_EQ(content.Child(0)->LocalToParent().Bounds(content.Child(0)->LocalRect()).min.x,
                    0);
    const Vec2 from = TestWorld::Screen({300, 0});
    // 200 canvas units are about 169 pixels here.
    Drag(from, from - Vec2(200 * 1920.f / 2272.f, 0), 4);
    // The offset grows towards the end of the list while the content moves to the left, so the two
    // have opposite signs. In a vertical list, offset and content height grow together.
    EXPECT_NEAR(list.Offset(), 200, 1);
    EXPECT_NEAR(content.AnchoredPosition().x, -200, 1);
}

// ---- Particles ----

TEST(Particles, BurstsLiveOutTheirTimeAndDrawOneItemEach) {
    TestWorld t;
    Object& canvas = t.world.Create("Canvas");
    canvas.Add<Canvas>();
    Object& emitter = t.world.Create("Confetti", &canvas);
    auto& p = emitter.Add<Particles>();
    // A single burst, with no steady rate and no loop, so every particle has the same age and the
    // count can be exact.
    p.burst = 50;
    p.rate = 0;
    p.loop = false;
    p.lifetime = 1;
    p.gravity = 500;
    p.startSize = p.endSize = 20;
    p.colors = {"orange", "blue", "red"};
    t.Frames(1);
    EXPECT_EQ(p.Count(), 50u);
    // Emitting and living are separate: nothing more will come, but fifty particles are still in
    // flight.
    EXPECT_FALSE(p.IsEmitting());
    // The colours are compared without their alpha, so a particle counts as orange however
    // transparent it is.
    const std::set<std::tuple<float, float, float>> palette{
        {palette::orange.r, palette::orange.g, palette::orange.b},
        {palette::blue.r, palette::blue.g, palette::blue.b},
        {palette::red.r, palette::red.g, palette::red.b}};
    t.world.Present();
    ASSERT_EQ(t.display.last.layers.size(), 1u);
    // Each particle is drawn as its own item, so the number of items equals the number of live
    // particles.
    EXPECT_EQ(t.display.last.layers[0].items.size(), 50u);
    for (const auto& item : t.display.last.layers[0].items)
        EXPECT_TRUE(palette.count({item.color.r, item.color.g, item.color.b}));
    // Gravity bends them down over time.
    const float before = p.Live()[0].velocity.y;
    t.Seconds(0.5);
    // A pull of 500 units per second, for half a second, takes 250 from the upward speed.
    EXPECT_NEAR(p.Live()[0].velocity.y, before - 500 * 0.5f, 1);
    // With the half second before it this makes 1.1 seconds of age, past the lifetime of 1.
    t.Seconds(0.6);
    EXPECT_EQ(p.Count(), 0u);
    // With no emission left and no particle living, the system reports itself finished.
    EXPECT_FALSE(p.IsAlive());
}

TEST(Particles, ARateEmitsUntilStoppedAndTheSeedRepeats) {
    // Plays the same two seconds in a fresh world for each seed, and returns how many particles
    // came and where the fourth of them ended.
    auto run = [](uint32_t seed) {
        TestWorld t;
        // Seeded before the emitter exists, so that each random draw it makes depends on the seed.
        t.world.Random().seed(seed);
        Object& emitter = t.world.Create("Sparks");
        auto& p = emitter.Add<Particles>();
        p.rate = 30;
        // Longer than the whole run, so no particle dies and the count after Stop can only change
        // if emission went on.
        p.lifetime = 10;
        p.spread = 180;
        t.Seconds(1);
        const size_t emitted = p.Count();
        p.Stop();
        t.Seconds(1);
        EXPECT_EQ(p.Count(), emitted);
        return std::make_pair(emitted, p.Live()[3].position);
    };
    const auto a = run(5), b = run(5), c = run(6);
    EXPECT_NEAR(double(a.first), 30, 1);
    // Positions are compared exactly: the same seed must repeat the same movement to the last bit.
    EXPECT_EQ(a.second, b.second);
    EXPECT_NE(a.second, c.second);
}

// ---- AudioSource ----

class RecordingAudio : public testing::SilentAudio {
public:
    // The voices started and not yet stopped. No sound ends by itself here, so a voice stays in
    // the set until the code under test stops it.
    std::set<Voice> active;
    std::vector<std::string> played;
    Voice Play(std::string_view sound, const Options& options) override {
        played.emplace_back(sound);
        lastOptions = options;
        // Each play gets a new number, so two plays of one sound count as two voices.
        active.insert(++last);
        return last;
    }
    void Stop(Voice voice) override { active.erase(voice); }
    bool IsActive(Voice voice) override { return active.count(voice) > 0; }
    Options lastOptions;
};

TEST(AudioSource, PlaysOnStartAndFallsSilentWhenDisabledOrDestroyed) {
    // The platform is put together by hand, because the test needs its own recording audio in it.
    testing::FakeDisplay display;
    testing::FakeDevice device;
    RecordingAudio audio;
    testing::OfflineNetwork network;
    Platform platform{device, display, audio, network};
    World world(platform);
    Object& object = world.Create("Rain");
    auto& source = object.Add<AudioSource>();
    source.sound = "rain";
    source.loop = true;
    source.volume = 0.5f;
    source.playOnStart = true;
    // The first step starts the component, and playOnStart takes effect then.
    world.Step();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio.played, std::vector<std::string>{"rain"});
    // The source's volume and loop setting must arrive in the options of the play.
    EXPECT_EQ(audio.lastOptions, (Audio::Options{0.5f, 1, 0, true}));
    object.SetActive(false);
    // No step comes between, so switching the object off has to silence it at once.
    EXPECT_TRUE(audio.active.empty());
    object.SetActive(true);  // enabled again: it plays again
    EXPECT_EQ(audio.active.size(), 1u);
    source.Play();  // a new play ends the old sound
    // One voice and not two: the source stops its earlier voice when it plays again, which keeps a
    // loop from running on with nobody to stop it.
    EXPECT_EQ(audio.active.size(), 1u);
    world.Destroy(object);
    // The destruction is given a step to be carried out before silence is expected.
    world.Step();
    EXPECT_TRUE(audio.active.empty());
}

// ---- WordAnchor ----

TEST_F(WidgetTest, WordAnchorCoversTheWordAndFollowsIt) {
    Object& question = t.world.Create("Question", &canvas);
    question.SetSizeDelta({1000, 200});
    Text& text = question.Add<Text>();
    text.SetFontSize(60);  // each character 30 units wide in the fake display
    text.SetText("tap the cat");
    Object& button = t.world.Create("Button", &canvas);
    auto& anchor = button.Add<WordAnchor>();
    anchor.text = &text;
    anchor.word = "cat";
    // The margin is added on both sides, so 10 and 5 make the button 20 wider and 10 taller than
    // the word.
    anchor.margin = {10, 5};
    t.Frames(1);
    // "tap the cat" is 330 units wide, centred: "cat" spans 75 to 165.
    EXPECT_EQ(button.Size(), Vec2(90 + 20, 72 + 10));
    // The text starts at -165 and "cat" follows eight characters of 30 units, so it spans 75 to
    // 165 with its middle at 120.
    EXPECT_NEAR(button.AnchoredPosition().x, 120, 0.01);
    EXPECT_NEAR(button.AnchoredPosition().y, 0, 0.01);
    // The text changes, moves and grows: the button follows.
    text.SetText("cat");
    question.SetAnchoredPosition({0, 300});
    question.SetScale(2);
    t.Frames(1);
    // Scaled by 2, three characters measure 180, and the margin keeps its plain size instead of
    // growing with the text.
    EXPECT_EQ(button.Size(), Vec2(180 + 20, 144 + 10));
    // The word is now the whole centred text, so its middle falls on the middle of the question.
    EXPECT_NEAR(button.AnchoredPosition().x, 0, 0.01);
    EXPECT_NEAR(button.AnchoredPosition().y, 300, 0.01);
    // Nothing moves, so nothing is redrawn.
    const uint64_t changes = t.world.Changes();
    // An anchor that wrote its position anew each frame would raise the count of changes even with
    // the same values.
    t.Frames(3);
    EXPECT_EQ(t.world.Changes(), changes);
}

// ---- Templates: Animator, and the overlays ----

struct TemplateWidgetTest : ::testing::Test {
    TestWorld t;
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("wimbly-widgets-" + std::to_string(::getpid()));
    std::unique_ptr<Templates> templates;
    std::string error;

    void SetUp() override {
        std::filesystem::create_directories(assets / "Prefabs");
        templates = std::make_unique<Templates>(t.world, assets);
    }
    void TearDown() override { std::filesystem::remove_all(assets); }
    // Writes the template under one fixed name and builds it. The result belongs to the world, and
    // on failure it is null with the reason in error.
    Object* Make(const std::string& xml) {
        std::ofstream(assets / "Prefabs" / "Test.xml") << xml;
        // The file has just been rewritten under the same name, so what was loaded from it before
        // must be dropped.
        templates->Clear();
        return templates->Instantiate("Prefabs/Test", nullptr, &error);
    }
};

class Show : public Component {
public:
    std::vector<std::string> calls;
    void Bind(Binder& b) override {
        b.Handler("Bounce", &Show::Bounce);
        b.Handler("Done", &Show::Done);
    }
    // The frame number goes into the log, so a test can check when an event fired and not only
    // that it did.
    void Bounce() { calls.push_back("Bounce@" + std::to_string(GetWorld().FrameCount())); }
    void Done() { calls.push_back("Done@" + std::to_string(GetWorld().FrameCount())); }
};
WIMBLY_COMPONENT(Show);

class NameForm : public Component {
public:
    std::vector<std::string> calls;
    void Bind(Binder& b) override {
        b.Handler("NameTyped", &NameForm::NameTyped);
        b.Handler("Typed", &NameForm::Typed);
    }
    // A handler may take the new text or the field's object. Both kinds are tied to the same
    // event, and the parameter decides what they are given.
    void NameTyped(const std::string& text) { calls.push_back("name " + text); }
    void Typed(Object& field) { calls.push_back("typed in " + field.Name()); }
};
WIMBLY_COMPONENT(NameForm);

TEST_F(TemplateWidgetTest, AnInputFieldCallsItsValueChangedHandlerWithTheNewText) {
    Object* root = Make(R"X(<Canvas name="Form">
  <NameForm/>
  <Image name="Name" size="800 140">
    <InputField onValueChanged="NameTyped"/>
    <Text name="Value" stretch="all"/>
  </Image>
  <Image name="Age" pos="0 -400" size="800 140">
    <InputField content="integer" onValueChanged="Typed"/>
    <Text name="Value" stretch="all"/>
  </Image>
</Canvas>)X");
    ASSERT_NE(root, nullptr) << error;
    auto& form = *root->Get<NameForm>();
    auto* name = root->Find("Name")->Get<InputField>();
    auto* age = root->Find("Age")->Get<InputField>();
    t.Frames(1);
    name->Activate();
    t.device.queue.push_back(TextInput{"a"});
    t.device.queue.push_back(TextInput{"b"});
    // Three inputs in one frame make three changes, and the handler is called for each with the
    // text as it stood then: "a", "ab" and "a" again.
    t.device.queue.push_back(KeyInput::Backspace);
    t.Frames(1);
    // Set from code, the value calls nothing; typing that changes nothing calls nothing either.
    name->SetValue("abc");
    age->Activate();
    // The integer field drops the letter, so its value stays as it was and only the digit after it
    // causes a call.
    t.device.queue.push_back(TextInput{"x"});
    t.device.queue.push_back(TextInput{"4"});
    t.Frames(1);
    EXPECT_EQ(form.calls,
              (std::vector<std::string>{"name a", "name ab", "name a", "typed in Age"}));
    // Naming a handler that does not exist is a mistake of the template.
    EXPECT_EQ(Make(R"X(<Canvas><NameForm/><Image><InputField onValueChanged="Nope"/>
  <Text name="Value"/></Image></Canvas>)X"),
              nullptr);
    EXPECT_NE(error.find("Nope"), std::string::npos) << error;
}

TEST_F(TemplateWidgetTest, AnimatorPlaysKeysEventsAndTransitions) {
    // The animator sits on a sibling of the logo and below the object with the handlers, so
    // targets and event handlers must both be found outside its own object. A key sets only the
    // properties it names: alpha has none at 0.5, so it runs straight from 0 to 1 over the whole
    // second.
    Object* root = Make(R"X(<Canvas name="Stage">
  <Show/>
  <Image id="logo" size="100"/>
  <Object name="Animated">
    <Animator default="Intro">
      <Clip name="Intro" length="1" next="Idle">
        <Key time="0" target="logo" scale="0" alpha="0" pos="0 0"/>
        <Key time="0.5" target="logo" scale="1" pos="100 -50"/>
        <Key time="1" target="logo" alpha="1"/>
        <Key time="0.5" target="logo" active="true"/>
        <Event time="0.5" name="Bounce"/>
        <Event time="1" name="Done"/>
      </Clip>
      <Clip name="Idle" length="0.5" loop="true">
        <Key time="0" target="logo" rot="0"/>
        <Key time="0.5" target="logo" rot="90" ease="inQuad"/>
        <Event time="0.25" name="Bounce"/>
        <Go when="state" is="2" to="Win"/>
      </Clip>
      <Clip name="Win" length="1"><Key time="0" target="logo" scale="3"/></Clip>
    </Animator>
  </Object>
</Canvas>)X");
    ASSERT_NE(root, nullptr) << error;
    auto& show = *root->Get<Show>();
    auto& animator = *root->Find("Animated")->Get<Animator>();
    Object& logo = *root->Find("logo");
    std::vector<std::string> heard;
    // The listener hears the same events as the handlers named in the template, in addition to
    // them.
    animator.onEvent = [&](const std::string& name) { heard.push_back(name); };
    t.Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Intro");
    // With the frame before it this makes 15 frames. Scale and position are half way to their keys
    // at 0.5, while alpha is only a quarter of the way to its key at 1.
    t.Frames(14);  // a quarter of a second in
    EXPECT_NEAR(animator.Time(), 0.25f, 1e-4);
    EXPECT_NEAR(logo.Scale().x, 0.5f, 1e-3);
    EXPECT_NEAR(logo.AnchoredPosition().x, 50, 0.1);
    EXPECT_NEAR(logo.Get<Image>()->Alpha(), 0.25f, 1e-3);
    t.Frames(15);
    // The event at half a second falls exactly on frame 30.
    EXPECT_EQ(show.calls, std::vector<std::string>{"Bounce@30"});
    t.Frames(30);
    // At 60 frames the clip has reached its length: its last event fires and the next clip begins
    // in the same frame.
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    EXPECT_EQ(show.calls, (std::vector<std::string>{"Bounce@30", "Done@60"}));
    // Idle has no key for alpha, so the value that Intro ended on stays.
    EXPECT_EQ(logo.Get<Image>()->Alpha(), 1);
    // Idle eases in: 7 frames of its 30 turn it by (7/30)^2 of the way.
    t.Frames(7);
    // That is about 0.054 of the quarter turn, or 4.9 degrees.
    EXPECT_NEAR(logo.Rotation(), 90 * (7 / 30.f) * (7 / 30.f), 0.05f);
    t.Seconds(1);
    // Idle has now run 67 frames in loops of 30. Its event comes 15 frames into each loop, at 15
    // and 45, and the one at 75 is still ahead, so there are two more.
    EXPECT_EQ(heard, (std::vector<std::string>{"Bounce", "Done", "Bounce", "Bounce"}));
    // The condition is looked at while the clip runs, so the change of clip shows only after the
    // next frame.
    animator.SetInteger("state", 2);
    t.Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Win");
    // The first key of the new clip is applied in the frame that enters it.
    EXPECT_EQ(logo.Scale(), Vec3(3));
    // Taking the transition does not use the value up.
    EXPECT_EQ(animator.GetInteger("state"), 2);
}

TEST_F(TemplateWidgetTest, AnimatorMistakesNameTheirLine) {
    // The body is placed on the fourth line of the template, which the first case expects in its
    // message. The other cases check the wording alone.
    struct Case {
        std::string body, message;
    };
    const Case cases[] = {
        {R"(<Clip name="A"><Key time="0" target="nobody" scale="1"/></Clip>)", "Test.xml:4:"},
        {R"(<Clip name="A"><Key time="0" scale="1" size="3"/></Clip>)", "unknown attribute size"},
        {R"(<Clip name="A"><Event time="0" name="Missing"/></Clip>)", "no handler Missing"},
        {R"(<Clip name="A" next="B"/>)", "no clip \"B\""},
        {R"(<Track/>)", "unknown element <Track>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Object* made =
            Make("<Canvas>\n  <Show/>\n  <Animator>\n    " + c.body + "\n  </Animator>\n</Canvas>");
        EXPECT_EQ(made, nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A component that reads no children of its own still reports them.
    EXPECT_EQ(Make("<Canvas>\n  <AudioSource><Clip/></AudioSource>\n</Canvas>"), nullptr);
    EXPECT_NE(error.find("Test.xml:2: unknown element <Clip> in <AudioSource>"), std::string::npos)
        << error;
}

struct OverlaysTest : ::testing::Test {
    TestWorld t;
    Localization texts;
    std::unique_ptr<Templates> templates;
    std::unique_ptr<Overlays> overlays;
    std::vector<std::string> log;

    void SetUp() override {
        ASSERT_TRUE(texts.Load(WIMBLY_ASSET_DIR));
        // The current localization is a shared pointer to this fixture's member, so TearDown
        // clears it before the member is gone.
        Localization::SetCurrent(&texts);
        // The real assets are used here, so the tests cover the cards' own templates.
        templates = std::make_unique<Templates>(t.world, WIMBLY_ASSET_DIR);
        overlays = std::make_unique<Overlays>(t.world, *templates);
        t.Frames(1);
    }
    void TearDown() override {
        // The overlays were given the world and the templates, and go first while both still
        // exist.
        overlays.reset();
        Localization::SetCurrent(nullptr);
    }
    // Looks for a card directly under the overlays' root. A dismissed card can still be listed
    // while it is being destroyed, so those are passed over, and without a root nothing is found.
    Object* Shown(std::string_view name) {
        Object* root = overlays->Root();
        for (size_t i = 0; root && i < root->ChildCount(); ++i) {
            Object* child = root->Child(i);
            if (child->Name() == name && !child->IsDestroying()) return child;
        }
        return nullptr;
    }
    // The prefix is needed, as this member hides the free function of the same name. The top
    // camera is the one the overlays are seen through.
    Vec2 ScreenOf(const Object& object) { return wimbly::ScreenOf(object, t.world.TopCamera()); }
    void Tap(Vec2 at) {
        t.device.Press(0, at);
        t.device.Release(0, at);
        t.Frames(1);
    }
};

// Presses an alert button in its Update, so that the test sees what the frame does after.
class AlertPresser : public Component {
public:
    Overlays* overlays = nullptr;
    // Below zero means that there is nothing to press. Update sets it back after one press, so the
    // button is pressed only once.
    int index = -1;
    bool calledDuringFrame = false;
    // LateUpdate reads through this in each frame without a check, so it must be set before the
    // first frame runs.
    bool* called = nullptr;
    void Update() override {
        if (index < 0) return;
        overlays->PressAlertButton(index);
        index = -1;
        calledDuringFrame = *called;
    }
    // Once true it stays true, so a callback that came as early as Update is not forgotten here.
    void LateUpdate() override { calledDuringFrame = calledDuringFrame || *called; }
};

TEST_F(OverlaysTest, AlertButtonsCallBackAtTheEndOfTheFrame) {
    bool called = false;
    overlays->ShowAlert("Quit?", "Your progress is kept.", "Cancel", "Quit", [&](int index) {
        called = true;
        log.push_back("first " + std::to_string(index));
    });
    t.Frames(1);
    ASSERT_TRUE(overlays->IsShowingAlert());
    t.world.Present();
    const std::string drawn = DrawnWords(t.display);
    for (const char* word : {"Quit?", "Your progress is kept.", "Cancel", "Quit"})
        EXPECT_NE(drawn.find(word), std::string::npos) << word << " in " << drawn;
    // The presser is set up completely between two frames, so its first Update already has all it
    // needs.
    auto& presser = t.world.Create("Presser").Add<AlertPresser>();
    presser.overlays = overlays.get();
    presser.called = &called;
    presser.index = 0;
    t.Frames(1);
    // The callback had not run by LateUpdate, and yet it is in the log once the frame is over: it
    // waits for the end of the frame.
    EXPECT_FALSE(presser.calledDuringFrame);
    EXPECT_EQ(log, std::vector<std::string>{"first 0"});
    EXPECT_FALSE(overlays->IsShowingAlert());
    // With no alert showing, a press reports false and calls nothing.
    EXPECT_FALSE(overlays->PressAlertButton(1));
}

TEST_F(OverlaysTest, ATapOnTheButtonAnswersAndAnotherAlertMayFollow) {
    overlays->ShowAlert("One", "first", "", "", [&](int index) {
        log.push_back("one " + std::to_string(index));
        // Opening an alert from inside the callback of another must work, so the first is already
        // out of the way when its callback runs.
        overlays->ShowAlert("Two", "second", "No", "Yes",
                            [&](int i) { log.push_back("two " + std::to_string(i)); });
    });
    t.Frames(1);
    // One button only: the negative is hidden, and OK stands in for an empty positive.
    EXPECT_FALSE(overlays->PressAlertButton(0));
    Object* alert = Shown("Alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->FindDeep("negative")->ActiveSelf());
    EXPECT_EQ(alert->FindDeep("positiveLabel")->Get<Text>()->GetText(), "OK");
    // A real tap takes the path through the pointers, and answers with 1 as a press of the
    // positive button from code does.
    Tap(ScreenOf(*alert->FindDeep("positive")));
    EXPECT_EQ(log, std::vector<std::string>{"one 1"});
    // This is the second alert, which the closing of the first must leave open.
    EXPECT_TRUE(overlays->IsShowingAlert());
    // The dim takes touches that would reach the game.
    EXPECT_EQ(t.world.Pointers().Raycast({30, 30})->Name(), "Dim");
    // A new alert drops the old one's callback.
    overlays->ShowAlert("Three", "third", "", "", [&](int) { log.push_back("three"); });
    t.Frames(1);
    EXPECT_TRUE(overlays->PressAlertButton(1));
    t.Frames(1);
    // The second alert was replaced without an answer, so nothing of it appears between the two
    // entries.
    EXPECT_EQ(log, (std::vector<std::string>{"one 1", "three"}));
    t.Frames(1);
    EXPECT_EQ(Shown("Alert"), nullptr);
}

TEST_F(OverlaysTest, TheKeyboardTypesSecretlyAndReportsOnce) {
    int calls = 0;
    // The next call replaces this keyboard before it is answered, so its callback must never run.
    overlays->OpenKeyboard("first", "", false, [&](std::string) { log.push_back("dropped"); });
    overlays->OpenKeyboard("ab", "Password", true, [&](std::string text) {
        ++calls;
        log.push_back(text);
    });
    t.Frames(1);
    // The keyboard takes typing without a tap, and adds it after the text it was opened with,
    // giving "abc".
    t.device.queue.push_back(TextInput{"c"});
    t.Frames(1);
    t.world.Present();
    // The text is secret, so the drawn frame must not contain it, while the callback gets it in
    // full.
    EXPECT_EQ(DrawnWords(t.display).find("abc"), std::string::npos);
    t.device.queue.push_back(KeyInput::Enter);
    t.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"abc"});
    EXPECT_FALSE(overlays->IsShowingKeyboard());
    // Once answered, the keyboard cannot be submitted again, and the frames after this confirm
    // that the count stays at one.
    EXPECT_FALSE(overlays->SubmitKeyboard());
    t.Frames(2);
    EXPECT_EQ(calls, 1);
    // OK answers too, with the text typed so far.
    overlays->OpenKeyboard("hi", "", false, [&](std::string text) { log.push_back(text); });
    t.Frames(1);
    Tap(ScreenOf(*Shown("Keyboard")->FindDeep("ok")));
    EXPECT_EQ(log, (std::vector<std::string>{"abc", "hi"}));
}

TEST_F(OverlaysTest, F1TogglesTheHelpCardAndATapClosesIt) {
    t.device.queue.push_back(KeyInput::Help);
    t.Frames(1);
    ASSERT_TRUE(overlays->IsShowingHelp());
    t.world.Present();
    EXPECT_NE(DrawnWords(t.display).find("Mouse and keyboard"), std::string::npos);
    t.device.queue.push_back(KeyInput::Help);
    t.Frames(1);
    EXPECT_FALSE(overlays->IsShowingHelp());
    overlays->ShowHelp();
    t.Frames(1);
    // A tap in the corner misses the card, so it is the dim that closes it.
    Tap({20, 20});  // on the dim
    EXPECT_FALSE(overlays->IsShowingHelp());
}

// The card says "Esc: back" and "F1: this card": F1 opens and closes it every time, and Esc
// closes it without reaching the game under it; without the card, Esc is the game's back key.
TEST_F(OverlaysTest, F1AndEscCloseTheHelpCardAndOnlyF1OpensIt) {
    for (int round = 0; round < 3; ++round) {
        t.device.queue.push_back(KeyInput::Help);
        t.Frames(1);
        ASSERT_TRUE(overlays->IsShowingHelp()) << round;
        EXPECT_TRUE(t.world.GetInput().HelpPressed());
        // The middle round closes the card with F1 and the other two with Esc. Three rounds show
        // that the card opens again after either way of closing.
        t.device.queue.push_back(round == 1 ? KeyInput::Help : KeyInput::Back);
        t.Frames(1);
        EXPECT_FALSE(overlays->IsShowingHelp()) << round;
        // The card keeps Esc to itself, so the game does not also take a step back.
        EXPECT_FALSE(t.world.GetInput().BackPressed()) << round;
        t.Frames(1);
        // The flag alone could be wrong, so the drawn frame is checked for the card's words as
        // well.
        t.world.Present();
        EXPECT_EQ(DrawnWords(t.display).find("Mouse and keyboard"), std::string::npos) << round;
    }
    t.device.queue.push_back(KeyInput::Back);
    t.Frames(1);
    EXPECT_FALSE(overlays->IsShowingHelp());
    EXPECT_TRUE(t.world.GetInput().BackPressed());
}

TEST_F(OverlaysTest, TheCardsBuildInEveryLanguage) {
    for (const Language& language : Localization::Languages()) {
        SCOPED_TRACE(language.code);
        // The language is changed before the cards are built, so each one is built with that
        // language's texts.
        ASSERT_TRUE(texts.SetLanguage(language.code));
        for (const char* path :
             {"Prefabs/Engine/Alert", "Prefabs/Engine/Keyboard", "Prefabs/Engine/Help"}) {
            std::string error;
            Object* made = templates->Instantiate(path, overlays->Root(), &error);
            EXPECT_NE(made, nullptr) << error;
            // Taken away again, so that the cards of earlier languages do not pile up under the
            // root.
            if (made) t.world.Destroy(*made);
        }
        t.Frames(1);
    }
}

}  // namespace
}  // namespace wimbly
