/*
 * Writes small XML templates to a temporary directory and has Templates build objects from them in
 * a test world. Two components, Fruit and Basket, take their fields and handlers from the XML in
 * two ways: one through Bind, the other through macros at each declaration. The tests then press,
 * drag and let time pass, and read the components' call logs, or check the error text of a
 * template that must fail. A template has to be written before it is instantiated, and cleared
 * when its file is rewritten under the same name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FakePlatform.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace wimbly {
namespace {

using testing::TestWorld;

class Fruit : public Component {
public:
    Ref<Object> rightAnsObject;
    Ref<Image> m_apple;
    int count = 3;
    std::vector<std::string> calls;
    // Records whether m_apple was already bound when Awake ran, which shows that binding comes
    // before Awake.
    bool awoke = false;

    void Bind(Binder& b) override {
        // The names given to the binder are the ones a template uses, as attributes for fields and
        // in onClick or onDown for handlers.
        b.Field("rightAnsObject", rightAnsObject);
        b.Field("m_apple", m_apple);
        b.Field("count", count);
        b.Handler("AppleClick", &Fruit::AppleClick);
        b.Handler("Took", &Fruit::Took);
    }
    void Awake() override { awoke = m_apple.Get() != nullptr; }
    void AppleClick() { calls.push_back("click"); }
    // The argument comes from the template: in Took(m_apple) the id is resolved to the object that
    // carries it.
    void Took(Object& object) { calls.push_back("took " + object.Name()); }
};
WIMBLY_COMPONENT(Fruit);

// The same kind of component, with every field and handler declared where it stands.
class Basket : public Component {
public:
    WIMBLY_FIELD(Ref<Image>, m_apple);
    // A template may leave this one out and still build, whereas a missing m_apple fails with a
    // "not bound" error.
    WIMBLY_OPTIONAL(Ref<Object>, m_pear);
    WIMBLY_FIELD(int, count) = 3;
    std::vector<std::string> calls;

    WIMBLY_HANDLER(AppleClick)() { calls.push_back("click"); }
    WIMBLY_HANDLER(Took)(Object& object) { calls.push_back("took " + object.Name()); }
    WIMBLY_HANDLER(Dragged)(PointerEvent& event) {
        // A pointer event need not carry a dragged object, so the pointer is tested before its
        // name is read.
        calls.push_back(event.dragged ? "drag " + event.dragged->Name() : "drag");
    }
};
WIMBLY_COMPONENT(Basket);

struct TemplateTest : ::testing::Test {
    TestWorld t;
    // The process id keeps test processes that run side by side out of each other's directory.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("wimbly-templates-" + std::to_string(::getpid()));
    // Declared after t, and so destroyed before the world it was given.
    std::unique_ptr<Templates> templates;

    void SetUp() override {
        std::filesystem::create_directories(assets / "Prefabs");
        templates = std::make_unique<Templates>(t.world, assets);
    }
    void TearDown() override { std::filesystem::remove_all(assets); }
    void Write(const std::string& name, const std::string& xml) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a template is read from it.
        std::ofstream(assets / "Prefabs" / (name + ".xml")) << xml;
    }
};

TEST_F(TemplateTest, BindsFieldsByIdAndHandlersByName) {
    // Fruit names m_apple only as the value of rightAnsObject. Its own m_apple field has no
    // attribute and is filled from the element whose id equals the field's name. The count of 5
    // replaces the default of 3.
    Write("Fruit", R"X(<Canvas name="Stage">
  <Fruit rightAnsObject="m_apple" count="5"/>
  <Image id="m_apple" name="Apple" picture="set:apple" pos="0 0" size="300" onClick="AppleClick"/>
  <Image id="pear" picture="ui/box" pos="500 0" size="200" onDown="Took(m_apple)"/>
</Canvas>)X");
    std::string error;
    Object* stage = templates->Instantiate("Prefabs/Fruit", nullptr, &error);
    ASSERT_TRUE(stage) << error;
    auto* fruit = stage->Get<Fruit>();
    ASSERT_TRUE(fruit);
    EXPECT_TRUE(fruit->awoke);
    EXPECT_EQ(fruit->count, 5);
    EXPECT_EQ(fruit->rightAnsObject->Name(), "Apple");

    t.Frames(1);
    const Vec2 apple = TestWorld::Screen({0, 0}), pear = TestWorld::Screen({500, 0});
    t.device.Press(0, apple);
    t.device.Release(0, apple);
    // A second finger goes down on the pear in the same frame. The apple covers -150 to 150 and
    // the pear 400 to 600, so neither press can land on the other, and onDown needs no release.
    t.device.Press(1, pear);
    t.Frames(1);
    EXPECT_EQ(fruit->calls, (std::vector<std::string>{"click", "took Apple"}));
}

TEST_F(TemplateTest, DeclaredFieldsAndHandlersBindAsThoseOfBind) {
    Write("Basket", R"X(<Canvas name="Stage">
  <Basket count="7"/>
  <Image id="m_apple" name="Apple" picture="set:apple" pos="0 0" size="300" onClick="AppleClick"
         onDrag="Dragged"/>
  <Image id="pear" picture="ui/box" pos="500 0" size="200" onDown="Took(m_apple)"/>
</Canvas>)X");
    std::string error;
    Object* stage = templates->Instantiate("Prefabs/Basket", nullptr, &error);
    ASSERT_TRUE(stage) << error;
    auto* basket = stage->Get<Basket>();
    ASSERT_TRUE(basket);
    EXPECT_EQ(basket->count, 7);
    EXPECT_EQ(basket->m_apple->GetObject().Name(), "Apple");
    EXPECT_FALSE(basket->m_pear);

    t.Frames(1);
    const Vec2 apple = TestWorld::Screen({0, 0}), pear = TestWorld::Screen({500, 0});
    t.device.Press(0, apple);
    t.device.Release(0, apple);
    t.device.Press(1, pear);
    t.Frames(1);
    // The press gets a frame of its own before the finger moves, so that the move is seen as a
    // drag of the object pressed.
    t.device.Press(2, apple);
    t.Frames(1);
    t.device.Move(2, apple + Vec2(40, 0));
    t.Frames(1);
    EXPECT_EQ(basket->calls, (std::vector<std::string>{"click", "took Apple", "drag Apple"}));

    // Each instance binds its own fields.
    Object* second = templates->Instantiate("Prefabs/Basket", nullptr, &error);
    ASSERT_TRUE(second) << error;
    // The ids are the same in both instances, so the parent tells whether the field found the
    // apple of its own tree or that of the first.
    EXPECT_EQ(second->Get<Basket>()->m_apple->GetObject().Parent(), second);
}

TEST_F(TemplateTest, MistakesNameTheFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Canvas>\n  <Image picture=\"ui/box\" shade=\"3\"/>\n</Canvas>",
         "Prefabs/Bad.xml:2: unknown attribute shade"},
        {"<Canvas>\n  <Fruit/>\n</Canvas>", "Prefabs/Bad.xml:2: field rightAnsObject is not bound"},
        {"<Canvas>\n\n  <Basket/>\n</Canvas>", "Prefabs/Bad.xml:3: field m_apple is not bound"},
        {"<Canvas>\n  <Basket m_apple=\"a\" weight=\"2\"/>\n  <Image id=\"a\"/>\n</Canvas>",
         "Prefabs/Bad.xml:2: unknown attribute weight"},
        {"<Canvas>\n\n  <Image picture=\"ui/nothing\"/>\n</Canvas>",
         "Prefabs/Bad.xml:3: no picture \"ui/nothing\""},
        {"<Canvas>\n  <Image picture=\"ui/box\" onClick=\"Missing\"/>\n</Canvas>",
         "Prefabs/Bad.xml:2: no handler Missing"},
        {"<Canvas>\n  <Banana/>\n</Canvas>", "Prefabs/Bad.xml:2: unknown element <Banana>"},
        {"<Canvas>\n  <Image size=\"big\"/>\n</Canvas>", "Prefabs/Bad.xml:2: \"big\" is no value"},
        {"<Canvas>\n  <Image>\n</Canvas>", "Prefabs/Bad.xml:3:"},
        {"<Canvas>\n  <Text text=\"a\" font=\"comic\"/>\n</Canvas>",
         "Prefabs/Bad.xml:2: \"comic\" is no value for font"},
    };
    for (const auto& [xml, expected] : cases) {
        Write("Bad", xml);
        // All cases share the name Bad, so a template kept from the round before would answer with
        // the wrong message.
        templates->Clear();
        std::string error;
        EXPECT_EQ(templates->Instantiate("Prefabs/Bad", nullptr, &error), nullptr) << xml;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(templates->Instantiate("Prefabs/Absent", nullptr, &error), nullptr);
    EXPECT_NE(error.find("no template"), std::string::npos);
}

TEST_F(TemplateTest, FacesAndTiltsComeFromAttributes) {
    Write("Faces", R"X(<Canvas><Text name="Light" text="a" font="light" rotX="60"/>
  <Text name="Bold" text="b" font="bold"/></Canvas>)X");
    std::string error;
    Object* root = templates->Instantiate("Prefabs/Faces", nullptr, &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->Find("Light")->Get<Text>()->Font(), "light");
    EXPECT_EQ(root->Find("Light")->RotationX(), 60);
    EXPECT_EQ(root->Find("Bold")->Get<Text>()->Font(), "");
}

TEST_F(TemplateTest, TweensPlayOnDemandAndCallTheirHandler) {
    Write("Pulse", R"X(<Canvas><Fruit rightAnsObject="m_apple"/>
  <Image id="m_apple" picture="set:apple" size="100">
    <Tween scale="1.6" time="0.4" ease="outBack" onComplete="AppleClick"/>
  </Image></Canvas>)X");
    std::string error;
    Object* stage = templates->Instantiate("Prefabs/Pulse", nullptr, &error);
    ASSERT_TRUE(stage) << error;
    // The Tween element becomes a TweenPlayer on the Image around it. That Image has no name of
    // its own, and is found by its id.
    auto* player = stage->FindDeep("m_apple")->Get<TweenPlayer>();
    ASSERT_TRUE(player);
    // Longer than the tween's 0.4 seconds, so an unchanged scale shows that it waits for Play.
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(stage->FindDeep("m_apple")->Scale().x, 1);
    player->Play();
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(stage->FindDeep("m_apple")->Scale().x, 1.6f);
    EXPECT_EQ(stage->Get<Fruit>()->calls, (std::vector<std::string>{"click"}));
}

TEST_F(TemplateTest, StylesAndIncludesKeepPartsInOnePlace) {
    // Part uses the style by name alone, without pointing at the Styles template.
    Write("Styles", R"X(<Styles><Style name="big" size="500 100" color="orange"/></Styles>)X");
    Write("Part", R"X(<Image name="Part" style="big"><Text id="label" text="Go"/></Image>)X");
    // The id, position and active state on an Include are applied to the root of the part it
    // brings in, so both copies share one template and the first is found as "first" and not as
    // "Part".
    Write("Screen", R"X(<Canvas><Include src="Prefabs/Part" id="first" pos="0 300"/>
<Include src="Prefabs/Part" id="second" pos="0 -300" active="false"/></Canvas>)X");
    std::string error;
    Object* screen = templates->Instantiate("Prefabs/Screen", nullptr, &error);
    ASSERT_TRUE(screen) << error;
    Object* first = screen->Find("first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Size(), Vec2(500, 100));
    EXPECT_EQ(first->AnchoredPosition(), Vec2(0, 300));
    EXPECT_EQ(first->Get<Image>()->GetColor(), palette::orange);
    EXPECT_FALSE(screen->Find("second")->ActiveSelf());
    EXPECT_EQ(first->Child(0)->Get<Text>()->GetText(), "Go");
}

}  // namespace
}  // namespace wimbly
