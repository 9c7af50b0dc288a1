/*
 * Drives SdlDisplay without a visible screen and checks what comes out: pictures found by name or
 * decoded from bytes, text measured and drawn, whole frames, blurs, windows and the release of
 * unused pictures. The fixture writes two SVGs and a PNG into a folder of its own and opens an
 * offscreen display over it. Most drawing tests build a Frame from the Item helpers, then follow
 * one of two paths: Capture gives a PNG that Image decodes and samples, while Present draws to the
 * output, which is read back through the renderer. Positions are in game screen units, 1080 wide
 * and 1920 high with y up, so a capture 960 high has two units to the pixel. Image must be found
 * Valid before its pixels are read.
 */
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

namespace wimbly {
namespace {

namespace fs = std::filesystem;

// Left half red, right half blue; declares its size by width and height.
constexpr const char* kHalvesSvg =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
    R"(<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" )"
    R"(fill="#0000ff"/></svg>)";
// A green square declaring only a viewBox.
constexpr const char* kSquareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">)"
                                   R"(<rect width="32" height="32" fill="#00ff00"/></svg>)";

// Makes the missing folders first, since opening an ofstream creates the file but not its parents.
// A file already there is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Encodes into a fixed buffer of 65536 bytes and cuts it to the stream's final position, so a
// picture has to fit in that once encoded. The surface stays the caller's to free.
std::string ToPng(SDL_Surface* surface) {
    std::string bytes(1 << 16, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving; SDL_RWtell below still needs it to learn how many
    // bytes were written.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

// 4 x 4 pixels: the top half red, the bottom half white.
std::string RedOverWhitePng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_FillRect takes a raw pixel, here alpha, red, green, blue from the high byte down. The
    // whole surface turns white first, then rows 0 and 1 are painted red, as surface rows count
    // from the top.
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    SDL_Rect top{0, 0, 4, 2};
    SDL_FillRect(surface, &top, 0xFFFF0000);
    std::string png = ToPng(surface);
    SDL_FreeSurface(surface);
    return png;
}

// A decoded capture, read in game screen coordinates (y up).
class Image {
public:
    // The bytes are needed during construction alone, because the decoded surface has pixels of
    // its own; a temporary string will do. The final 1 makes IMG_Load_RW close the stream, also
    // when decoding fails.
    explicit Image(const std::string& png) {
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), png.size()), 1);
        // Bytes that do not decode leave surface_ null. Valid then returns false, and the size and
        // pixel readers must not be called.
        if (!loaded) return;
        // One fixed layout, whatever the PNG held, is what lets the readers below pick out
        // channels by shifting 32-bit values.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    // SDL_FreeSurface accepts null, so an image that failed to decode needs no special case.
    ~Image() { SDL_FreeSurface(surface_); }
    bool Valid() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    // Scales a screen position to a pixel and flips y, as rows run downwards. In a 540 x 960
    // capture, (540, 480) becomes column 0.5 * 540 = 270 and row 0.75 * 960 = 720. The clamp keeps
    // the far edges inside: x = 1080 would give column 540, one too many, and becomes 539.
    SDL_Color At(Vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x / kScreenSize.x * surface_->w), 0,
                                 surface_->w - 1);
        const int y = std::clamp(static_cast<int>((1 - screen.y / kScreenSize.y) * surface_->h), 0,
                                 surface_->h - 1);
        // The pitch is the length of a row in bytes, padding included; a quarter of it is the step
        // between rows in 4-byte pixels. Using the width instead would go wrong on padded rows.
        const uint32_t pixel =
            static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
                static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 24)};
    }
    // How many pixels inside `area` differ from `background`.
    int CountDifferent(const Rect& area, Color background) const {
        int count = 0;
        // Steps two screen units at a time, which is one pixel in a capture 960 high; at another
        // height the same area gives the same number of samples but not of pixels. The max sides
        // are left out, so an area of 900 x 200 units gives 450 * 100 samples.
        for (float y = area.min.y; y < area.max.y; y += 2) {
            for (float x = area.min.x; x < area.max.x; x += 2) {
                // The 40 is summed over three channels, so small rounding differences and the
                // faintest edge pixels do not count.
                if (Distance(At({x, y}), background) > 40) ++count;
            }
        }
        return count;
    }

    // The pixel at column x, row y (from the top).
    SDL_Color Pixel(int x, int y) const {
        // Takes real pixel positions and does not clamp them, unlike At; the caller has to stay
        // within the width and height.
        const uint32_t pixel =
            static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
                static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 24)};
    }

    // Adds up the differences in red, green and blue, from 0 for equal to 765 for black against
    // white; alpha is left out. The palette's red, drawn as 207, 42, 17, lies 48 + 42 + 17 = 107
    // from pure red, well beyond the tolerance of 40 used in most checks.
    static int Distance(SDL_Color c, Color expected) {
        const auto byte = [](float f) { return static_cast<int>(std::lround(f * 255)); };
        return std::abs(c.r - byte(expected.r)) + std::abs(c.g - byte(expected.g)) +
               std::abs(c.b - byte(expected.b));
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The three overloads pick the kind of content by its type and leave the other fields at their
// defaults. Tests that need a transform, a fan or a clip set it on the returned item.
DrawItem Item(DrawItem::Box box, Rect rect, Color color) {
    return DrawItem{.content = box, .rect = rect, .color = color};
}

// The colour multiplies the picture's own, so the default white shows it unchanged.
DrawItem Item(DrawItem::Patch patch, Rect rect, Color color = palette::white) {
    return DrawItem{.content = std::move(patch), .rect = rect, .color = color};
}

DrawItem Item(DrawItem::Words words, Rect rect, Color color) {
    return DrawItem{.content = std::move(words), .rect = rect, .color = color};
}

// Gives each test a fresh asset folder and display, so neither cached pictures nor the last
// presented frame carries over from one test to the next.
class SdlDisplayTest : public ::testing::Test {
protected:
    // Set before the first test of the suite, since SDL reads the variable when its video part
    // starts. The dummy driver lets the window tests run on a machine without a screen.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        assets_ = fs::temp_directory_path() /
                  ("wimbly-display-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Picture names leave out "pictures/" and the extension: this file is loaded as
        // "ui/halves", and the next one as "set:square".
        WriteFile(assets_ / "pictures/ui/halves.svg", kHalvesSvg);
        WriteFile(assets_ / "pictures/set/square.svg", kSquareSvg);
        WriteFile(assets_ / "pictures/ui/stripes.png", RedOverWhitePng());
        display_ = SdlDisplay::Offscreen(assets_);
        // A fatal failure here skips the test's body, so the tests may use display_ without
        // checking it again. TearDown still runs.
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        // The display goes before the folder it was opened on. The error code form of remove_all
        // does not throw, so a folder that cannot be removed does not fail the test.
        display_.reset();
        std::error_code error;
        fs::remove_all(assets_, error);
    }

    fs::path assets_;
    std::unique_ptr<SdlDisplay> display_;
};

// The sizes come from three sources: the SVG's width and height, its viewBox when it declares
// nothing else, and the PNG's pixels.
TEST_F(SdlDisplayTest, LoadsPicturesByName) {
    const auto halves = display_->LoadPicture("ui/halves");
    const auto square = display_->LoadPicture("set:square");
    const auto stripes = display_->LoadPicture("ui/stripes");
    ASSERT_TRUE(halves && square && stripes);
    EXPECT_EQ(halves->NaturalSize(), Vec2(40, 20));
    EXPECT_EQ(square->NaturalSize(), Vec2(32, 32));
    EXPECT_EQ(stripes->NaturalSize(), Vec2(4, 4));
    // Comparing the pointers shows that the second load returns the very same object, not an equal
    // copy.
    EXPECT_EQ(display_->LoadPicture("ui/halves"), halves) << "loading again shares the picture";
    // This absolute name and the "../" one below both lead to the real halves.svg once the
    // extension is added. Null for them shows that such names are refused, not merely that no file
    // was found.
    const std::string outside = (assets_ / "pictures/ui/halves").string();
    for (const std::string& name : {std::string("ui/nothing"), std::string("set:nothing"),
                                    std::string(), std::string("../pictures/ui/halves"), outside}) {
        EXPECT_EQ(display_->LoadPicture(name), nullptr) << name;
    }
}

// DecodePicture takes bytes instead of a name. Good samples of both formats come first, because
// the broken ones below are cut from them.
TEST_F(SdlDisplayTest, DecodesOnlyPngAndJpeg) {
    const std::string png = RedOverWhitePng();
    const auto decoded = display_->DecodePicture(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->NaturalSize(), Vec2(4, 4));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 24, SDL_PIXELFORMAT_RGB24);
    // All three bytes are equal, so the order of the channels in the 24-bit layout does not
    // matter.
    SDL_FillRect(surface, nullptr, 0x808080);
    std::string jpeg(1 << 16, '\0');
    SDL_RWops* out = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    // The 0 again leaves the stream open for SDL_RWtell; 90 is the JPEG quality.
    ASSERT_EQ(IMG_SaveJPG_RW(surface, out, 0, 90), 0);
    jpeg.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    const auto photo = display_->DecodePicture(jpeg);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->NaturalSize(), Vec2(6, 3));

    // The SVG is a valid picture that LoadPicture accepts from a file, yet it is refused as bytes.
    // The cut PNG ends inside its 33 bytes of signature and header chunk, the next has a true
    // 8-byte signature followed by junk, and the JPEG keeps just its first three bytes.
    // Recognising the start of a file is therefore not enough.
    for (const std::string& bad :
         {std::string(), std::string("not a picture at all"), std::string(kHalvesSvg),
          png.substr(0, 30), png.substr(0, 8) + std::string(200, 'x'), jpeg.substr(0, 3)}) {
        EXPECT_EQ(display_->DecodePicture(bad), nullptr) << bad.size() << " bytes";
    }
}

// Widths must grow in a straight line with size, without rounding to whole pixels or to a set of
// font sizes. A text 300 wide at size 100 must be 144 wide at 48, within 0.003.
TEST_F(SdlDisplayTest, MeasuresTextInProportionToSize) {
    for (const char* text : {"Wimbly", "中文", "Tap 中文 twice"}) {
        const float width = display_->TextWidth(text, 100);
        EXPECT_GT(width, 20) << text;
        for (float size : {7.f, 48.f, 96.f, 333.f}) {
            EXPECT_NEAR(display_->TextWidth(text, size), width * size / 100, width * 1e-5f)
                << text << " at " << size;
        }
    }
    // Two words and a space must come to nearly twice one word or more, which fails if measuring
    // stops at the space.
    EXPECT_GT(display_->TextWidth("Wimbly Wimbly", 50), display_->TextWidth("Wimbly", 50) * 1.9f);
    EXPECT_EQ(display_->TextWidth("", 50), 0);
}

// The two typefaces beside the game's own are faces of their own, not a weight of it: each
// measures and draws the same words differently, and leaves Chinese to the fallback as ever.
TEST_F(SdlDisplayTest, SetsTextInTheOtherTypefaces) {
    const std::string_view text = "MIND THE GAP";
    const float own = display_->TextWidth(text, 100);
    const float spartan = display_->TextWidth(text, 100, "spartan");
    const float bebas = display_->TextWidth(text, 100, "bebas");
    EXPECT_GT(spartan, 20);
    EXPECT_GT(bebas, 20);
    EXPECT_NE(spartan, own);
    EXPECT_NE(bebas, own);
    EXPECT_NE(bebas, spartan);
    // Exact equality holds because the fallback font alone sets these characters, whichever
    // typeface is asked for.
    EXPECT_EQ(display_->TextWidth("間隙", 100, "bebas"), display_->TextWidth("間隙", 100));

    // Compares whole PNGs as bytes. Frame, size and encoder are the same, so a difference can come
    // from nothing but the face; the empty name stands for the game's own.
    auto drawn = [&](const char* face) {
        Frame frame;
        frame.layers.push_back({{Item(DrawItem::Words{std::string(text), 120, face},
                                      {{60, 900}, {1060, 1100}}, palette::ink)}});
        return display_->Capture(frame, 960);
    };
    EXPECT_NE(drawn("spartan"), drawn("bebas"));
    EXPECT_NE(drawn("bebas"), drawn(""));
    EXPECT_NE(drawn("spartan"), drawn(""));
}

// One character that no font has makes the whole string unshowable, as the "ok" case proves, while
// an empty string has nothing missing and passes.
TEST_F(SdlDisplayTest, KnowsWhichTextItCanShow) {
    const struct {
        const char* text;
        bool shown;
    } cases[] = {{"abc", true},
                 {"中文", true},
                 {"Level 2: 第二关", true},
                 {"6 ÷ 2 × 3", true},  // the signs of the sums some stages show
                 {"", true},
                 {"\xF4\x8F\xBF\xBD", false},      // U+10FFFD, a private code point
                 {"ok \xF0\x9F\x98\x80", false}};  // U+1F600, an emoji neither font has
    for (const auto& c : cases) EXPECT_EQ(display_->CanShow(c.text), c.shown) << c.text;
}

TEST_F(SdlDisplayTest, SetsTextInTheLighterFacesOfTheFont) {
    const float bold = display_->TextWidth("Wimbly 6 ÷ 2", 100);
    // "bold" names the weight used when no face is given, so the widths must match exactly and not
    // just nearly.
    EXPECT_EQ(display_->TextWidth("Wimbly 6 ÷ 2", 100, "bold"), bold);
    for (const char* face : {"medium", "regular", "light"}) {
        const float width = display_->TextWidth("Wimbly 6 ÷ 2", 100, face);
        // The lower bound catches a face that failed to load and measures as nothing; the
        // inequality after it catches one that quietly fell back to bold.
        EXPECT_GT(width, bold * 0.8f) << face;
        EXPECT_NE(width, bold) << face;
        EXPECT_NEAR(display_->TextWidth("Wimbly 6 ÷ 2", 50, face), width / 2, width * 1e-5f);
    }
    // The lighter face draws fewer dark pixels over the same words.
    auto ink = [&](const char* face) {
        DrawLayer layer;
        layer.items.push_back(Item(DrawItem::Words{"Wimbly ÷ ×", 120, face},
                                   {{100, 900}, {1000, 1100}}, palette::ink));
        Frame frame;
        frame.layers.push_back(layer);
        return Image(display_->Capture(frame, 960))
            .CountDifferent({{100, 900}, {1000, 1100}}, palette::paper);
    };
    const int boldInk = ink(""), lightInk = ink("light");
    // Without this check a light face that drew nothing would pass the comparison below.
    EXPECT_GT(lightInk, 100);
    EXPECT_LT(lightInk, boldInk * 0.8);
}

// One frame of everything, checked pixel by pixel.
TEST_F(SdlDisplayTest, CapturesWhatItDraws) {
    const auto halves = display_->LoadPicture("ui/halves");
    const auto stripes = display_->LoadPicture("ui/stripes");
    ASSERT_TRUE(halves && stripes);

    DrawLayer layer;
    // A rounded box: filled inside, the corner cut away.
    layer.items.push_back(Item(DrawItem::Box{80}, {{100, 1500}, {500, 1800}}, palette::red));
    // The halves picture, then the same mirrored through its centre.
    layer.items.push_back(Item(DrawItem::Patch{halves}, {{600, 1600}, {1000, 1800}}));
    // The rect is centred on the origin so that the transform mirrors the item in place and then
    // moves it to (800, 1350). A scale of -1 in x sends the red half, from -200 to 0, to the right
    // of centre, 800 to 1000.
    DrawItem mirrored = Item(DrawItem::Patch{halves}, Rect::Around(Vec2(0), {400, 200}));
    mirrored.toScreen = Affine::From({800, 1350}, 0, {-1, 1});
    layer.items.push_back(mirrored);
    // Only the red half, then the stripes multiplied by green (red turns black, white green).
    layer.items.push_back(
        Item(DrawItem::Patch{halves, {{0, 0}, {0.5f, 1}}}, {{100, 1100}, {300, 1300}}));
    layer.items.push_back(
        Item(DrawItem::Patch{stripes}, {{400, 1100}, {600, 1300}}, Color{0, 1, 0, 1}));
    // A box turned a quarter: tall instead of wide.
    DrawItem turned = Item(DrawItem::Box{}, Rect::Around(Vec2(0), {300, 60}), palette::blue);
    // The angle is in degrees. The 300 x 60 box comes to cover x 820 to 880 and y 950 to 1250, so
    // (850, 1230) is inside and (950, 1100), which the unturned box would cover, is not.
    turned.toScreen = Affine::From({850, 1100}, 90, Vec2(1));
    layer.items.push_back(turned);
    // A triangle fan over a box: only the lower left triangle.
    DrawItem fan = Item(DrawItem::Box{}, {{0, 0}, {100, 100}}, palette::green);
    // Fan points are in the item's own coordinates, before toScreen doubles and moves them. The
    // sample at (140, 740) is (20, 20) there, inside the triangle; (260, 860) is (80, 80), inside
    // the box but past the slanted side.
    fan.fan = {{0, 0}, {100, 0}, {0, 100}};
    fan.toScreen = Affine::From({100, 700}, 0, Vec2(2));
    layer.items.push_back(fan);
    // A wide box clipped to its left half.
    DrawItem clipped = Item(DrawItem::Box{}, {{500, 700}, {1000, 900}}, palette::ink);
    clipped.clip = {{500, 700}, {750, 900}};
    layer.items.push_back(clipped);
    // Text, English and Chinese.
    layer.items.push_back(
        Item(DrawItem::Words{"Wimbly", 100}, {{100, 400}, {1000, 560}}, palette::ink));
    layer.items.push_back(
        Item(DrawItem::Words{"中文字", 100}, {{100, 200}, {1000, 360}}, palette::ink));
    // Text under a fan that covers only its start.
    DrawItem masked = Item(DrawItem::Words{"Wimbly", 100}, {{100, 40}, {1000, 200}}, palette::ink);
    // Four points make a fan of two triangles, here the rectangle from x 100 to 250. The rest of
    // the word must stay hidden.
    masked.fan = {{100, 40}, {250, 40}, {250, 200}, {100, 200}};
    layer.items.push_back(masked);
    Frame frame;
    frame.layers.push_back(layer);

    const std::string png = display_->Capture(frame, 960);
    // Setting this variable to a path keeps a copy of the capture to look at; without it nothing
    // is written.
    if (const char* sample = std::getenv("WIMBLY_DISPLAY_SAMPLE")) WriteFile(sample, png);
    const Image image(png);
    ASSERT_TRUE(image.Valid());
    // The width follows from the height asked for: 960 * 1080 / 1920 = 540.
    EXPECT_EQ(image.Width(), 540);
    EXPECT_EQ(image.Height(), 960);

    // Each sample is placed where a likely mistake would show. The box corner at (106, 1794) lies
    // about 105 from the arc's centre at (180, 1720), beyond the radius of 80. "part" at x = 280
    // would be blue if the whole picture had been drawn instead of its left half.
    const struct {
        const char* what;
        Vec2 at;
        Color expected;
    } points[] = {
        {"box", {300, 1650}, palette::red},           {"box edge", {110, 1650}, palette::red},
        {"box corner", {106, 1794}, palette::paper},  {"picture left", {650, 1700}, {1, 0, 0}},
        {"picture right", {950, 1700}, {0, 0, 1}},    {"mirrored left", {650, 1350}, {0, 0, 1}},
        {"mirrored right", {950, 1350}, {1, 0, 0}},   {"part", {280, 1200}, {1, 0, 0}},
        {"tinted top", {500, 1280}, {0, 0, 0}},       {"tinted bottom", {500, 1120}, {0, 1, 0}},
        {"turned top", {850, 1230}, palette::blue},   {"turned side", {950, 1100}, palette::paper},
        {"fan inside", {140, 740}, palette::green},   {"fan outside", {260, 860}, palette::paper},
        {"clip inside", {600, 800}, palette::ink},    {"clip outside", {900, 800}, palette::paper},
        {"beyond text", {1000, 480}, palette::paper},
    };
    for (const auto& p : points) {
        EXPECT_LE(Image::Distance(image.At(p.at), p.expected), 40)
            << p.what << ": " << int(image.At(p.at).r) << " " << int(image.At(p.at).g) << " "
            << int(image.At(p.at).b);
    }

    // The text lies within its measured width and about its line, and the Chinese shows.
    for (const auto& [text, y] : {std::pair{"Wimbly", 480.f}, std::pair{"中文字", 280.f}}) {
        // Both texts start at x = 100, and y is the middle of their rects. There must be ink
        // within the measured width, none from 10 units past its end, and none in a strip 75 to 80
        // units above the middle line.
        const float width = display_->TextWidth(text, 100);
        EXPECT_GT(image.CountDifferent({{100, y - 40}, {100 + width, y + 40}}, palette::paper), 200)
            << text;
        EXPECT_EQ(image.CountDifferent({{110 + width, y - 80}, {1000, y + 80}}, palette::paper), 0)
            << text;
        EXPECT_EQ(image.CountDifferent({{100, y + 75}, {1000, y + 80}}, palette::paper), 0) << text;
    }
    EXPECT_GT(image.CountDifferent({{100, 80}, {250, 160}}, palette::paper), 50);
    // Starts 6 units, or 3 pixels, past the fan's right side at 250, which leaves room for a
    // softened edge.
    EXPECT_EQ(image.CountDifferent({{256, 40}, {1000, 200}}, palette::paper), 0);
}

// The lower layer blackens the left half of the screen and is blurred; the upper one, a small box
// on the white side, must stay sharp.
TEST_F(SdlDisplayTest, BlursWhatLiesUnderALayer) {
    Frame frame;
    frame.background = palette::white;
    DrawLayer under;
    under.items.push_back(Item(DrawItem::Box{}, {{0, 0}, {540, 1920}}, palette::black));
    under.blur = 40;
    DrawLayer over;
    over.items.push_back(Item(DrawItem::Box{}, {{700, 200}, {900, 400}}, palette::black));
    frame.layers = {under, over};

    for (const Color top : {palette::black, palette::ink}) {  // the second from the cached blur
        // Changes the upper layer alone, so the blurred layer is the same in both rounds and its
        // earlier result may be used again. The checks must hold either way.
        frame.layers[1].items[0].color = top;
        display_->Present(frame);
        const Image image(display_->Capture(frame, 960));
        ASSERT_TRUE(image.Valid());
        // This is where black met white. A blurred edge gives a middling grey, while a sharp one
        // would give a value near 0 or 255. The two samples after it lie over 400 units away,
        // where the blur no longer reaches.
        const SDL_Color edge = image.At({540, 1000});
        EXPECT_GT(edge.r, 60) << "the edge is blurred";
        EXPECT_LT(edge.r, 200);
        EXPECT_LE(Image::Distance(image.At({100, 1000}), palette::black), 10);
        EXPECT_LE(Image::Distance(image.At({1000, 1000}), palette::white), 10);
        // Drawn after the blur, so sharp.
        EXPECT_LE(Image::Distance(image.At({705, 300}), top), 10);
        // Five units outside the box, where any blurring of the upper layer would leave grey.
        EXPECT_LE(Image::Distance(image.At({695, 300}), palette::white), 10);
    }
}

TEST_F(SdlDisplayTest, PresentsLetterboxedAndSkipsUnchangedFrames) {
    // The output is wider than the game's 9:16 shape. At 960 high the picture is 540 wide, leaving
    // (600 - 540) / 2 = 30 pixels on either side.
    display_ = SdlDisplay::Offscreen(assets_, 600, 960);
    ASSERT_NE(display_, nullptr);
    SDL_Renderer* renderer = display_->Renderer();
    // Reads one pixel of the output itself, counted from the top left, and drops its alpha. A
    // Capture would not do here, as the test is about what Present leaves in place.
    const auto pixel = [&](int x, int y) {
        uint32_t value = 0;
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        return value & 0xFFFFFF;
    };

    EXPECT_EQ(display_->ViewportInPixels(), (Rect{{30, 0}, {570, 960}}));
    // Window y runs down and screen y runs up, so the bottom left of the viewport is the screen's
    // origin.
    EXPECT_EQ(display_->WindowToScreen({30, 960}), Vec2(0, 0));
    EXPECT_EQ(display_->WindowToScreen({570, 0}), kScreenSize);
    EXPECT_EQ(display_->ScreenToWindow({540, 960}), Vec2(300, 480));

    Frame frame;
    frame.layers.push_back({{Item(DrawItem::Box{}, {{0, 0}, {540, 1920}}, palette::red)}});
    display_->Present(frame);
    // The columns 10, 40 and 500 fall in the left bar, in the red half at screen x 20, and in the
    // empty half at screen x 940.
    EXPECT_EQ(pixel(10, 480), 0x262626u) << "letterbox";
    EXPECT_EQ(pixel(40, 480), 0xCF2A11u) << "red box";
    EXPECT_EQ(pixel(500, 480), 0xFFFBF2u) << "paper";

    // Paint over the output: an unchanged frame leaves it be, a changed one redraws.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    display_->Present(frame);
    // Still black: the frame equals the last one presented, so Present drew nothing over the
    // clear.
    EXPECT_EQ(pixel(40, 480), 0u);
    frame.background = palette::white;
    display_->Present(frame);
    EXPECT_EQ(pixel(40, 480), 0xCF2A11u);
    EXPECT_EQ(pixel(500, 480), 0xFFFFFFu);
    // Makes the display draw again even though the frame has not changed, for when the output was
    // lost by other means.
    display_->Invalidate();
    SDL_RenderClear(renderer);
    display_->Present(frame);
    EXPECT_EQ(pixel(500, 480), 0xFFFFFFu);
}

// A frame that differs from the last in a few items is drawn again only where they were and are
// now, and the output ends up as a whole drawing of it would leave it; when much changes, it is
// drawn whole.
TEST_F(SdlDisplayTest, PresentsOnlyWhatChangedAsIfDrawnWhole) {
    const auto halves = display_->LoadPicture("ui/halves");
    ASSERT_TRUE(halves);
    DrawItem turned = Item(DrawItem::Box{}, Rect::Around(Vec2(0), {300, 60}), palette::blue);
    turned.toScreen = Affine::From({850, 1100}, 30, Vec2(1));
    DrawItem clipped = Item(DrawItem::Box{}, {{500, 700}, {1000, 900}}, palette::ink);
    clipped.clip = {{500, 700}, {750, 900}};
    const DrawLayer top{{
        Item(DrawItem::Box{40}, {{100, 1500}, {500, 1800}}, palette::red),
        Item(DrawItem::Patch{halves}, {{600, 1600}, {1000, 1800}}),
        turned,
        clipped,
        // Its glyphs reach past its rect, which is narrower than the word.
        Item(DrawItem::Words{"Wimbly", 100}, {{100, 400}, {200, 420}}, palette::ink),
        Item(DrawItem::Box{}, {{0, 0}, {1080, 300}}, palette::orange),
    }};
    // The same over a blurred layer, which does not change.
    Frame plain, blurred;
    // The changes act on the last layer, which is the only one in plain and the second in blurred,
    // so one list of cases serves both.
    plain.layers = {top};
    blurred.layers = {{{Item(DrawItem::Box{}, {{200, 200}, {900, 1700}}, palette::green)}, 12},
                      top};
    // Holds a whole output of 540 x 960 pixels. The lambda below returns a copy of it, so a later
    // read does not overwrite an earlier result.
    std::vector<uint32_t> pixels(540 * 960);
    const auto read = [&](SdlDisplay& display) {
        SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             540 * 4);
        return pixels;
    };
    // The top left pixel. None of the cases below draws over it, so it can carry a mark.
    const auto corner = [&](SdlDisplay& display) { return read(display)[0] & 0xFFFFFF; };

    // Each change, and whether so little changed that the rest is left as it is.
    const struct {
        const char* what;
        std::function<void(Frame&)> change;  // of the frame's top layer
        // Whether the mark in the corner must survive. The band that grows to 1700 of the 1920
        // units covers most of the screen and must not count as a small change.
        bool partial;
    } cases[] = {
        {"a box moves", [](Frame& f) { f.layers.back().items[0].rect.min.y -= 90; }, true},
        {"a turn",
         [](Frame& f) {
             f.layers.back().items[2].toScreen = Affine::From({850, 1100}, 75, Vec2(1));
         },
         true},
        {"a clip widens", [](Frame& f) { f.layers.back().items[3].clip.max.x = 950; }, true},
        {"a colour", [](Frame& f) { f.layers.back().items[1].color = palette::green; }, true},
        {"the word",
         [](Frame& f) {
             // The longer word reaches further right than the old one, and both pass the end of
             // the rect at x = 200. The area to redraw therefore has to follow the glyphs, not the
             // rect.
             std::get<DrawItem::Words>(f.layers.back().items[4].content).text = "Wimblywim";
         },
         true},
        {"the word goes", [](Frame& f) { f.layers.back().items[4].color.a = 0; }, true},
        {"the bottom band grows", [](Frame& f) { f.layers.back().items[5].rect.max.y = 1700; },
         false},
        {"an item more",
         [](Frame& f) {
             // The box is tiny, but the number of items differs, and for that a whole drawing is
             // expected.
             f.layers.back().items.push_back(
                 Item(DrawItem::Box{}, {{0, 1900}, {10, 1910}}, palette::ink));
         },
         false},
    };
    std::vector<std::tuple<std::string, Frame, Frame, bool>> runs;
    for (const auto& c : cases) {
        for (const Frame* before : {&plain, &blurred}) {
            Frame after = *before;
            c.change(after);
            runs.emplace_back(std::string(c.what) + (before == &blurred ? ", over a blur" : ""),
                              *before, after, c.partial);
        }
    }
    // A change beneath the blur alters the blurred picture itself, so the frame must be drawn
    // whole although a single colour differs.
    Frame under = blurred;
    under.layers[0].items[0].color = palette::red;
    runs.emplace_back("the blurred layer changes", blurred, under, false);
    for (const auto& [what, before, after, partial] : runs) {
        SCOPED_TRACE(what);
        // A new display for each run, so that its last frame is exactly the one called before.
        auto shown = SdlDisplay::Offscreen(assets_);
        ASSERT_NE(shown, nullptr);
        shown->Present(before);
        // A mark where nothing changes: kept when only the changes are drawn.
        SDL_SetRenderDrawColor(shown->Renderer(), 1, 2, 3, 255);
        // Painted straight onto the output, unknown to the display. A whole drawing covers the
        // point; a partial one leaves it.
        SDL_RenderDrawPoint(shown->Renderer(), 0, 0);
        shown->Present(after);
        EXPECT_EQ(corner(*shown) == 0x010203u, partial);
        // The first frame of a new display has nothing to build on and is drawn whole, which makes
        // it the reference.
        auto whole = SdlDisplay::Offscreen(assets_);
        ASSERT_NE(whole, nullptr);
        whole->Present(after);
        const auto expected = read(*whole);
        const auto got = read(*shown);
        int differing = 0;
        // Starts at 1 because pixel 0 may still hold the mark. The others must match to the bit,
        // so a partial drawing may not leave even a faint edge behind.
        for (size_t i = 1; i < got.size(); ++i) differing += got[i] != expected[i];
        EXPECT_EQ(differing, 0);
    }
}

// The same drawing through a real SDL window, kept hidden. The inner block destroys the display
// while the window and SDL's video part still exist.
TEST_F(SdlDisplayTest, DrawsIntoAWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1000, 1000, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto display = SdlDisplay::ForWindow(window, assets_);
        ASSERT_NE(display, nullptr);
        // A picture 1000 high is 562.5 wide and would run from 218.75 to 781.25; the viewport's
        // sides are these rounded down to whole pixels.
        EXPECT_EQ(display->ViewportInPixels(), (Rect{{218, 0}, {781, 1000}}));
        for (const Vec2 point : {Vec2(0, 0), Vec2(540, 960), Vec2(1080, 1920), Vec2(10, 1900)}) {
            // There and back must give the same point, so both conversions have to use the same
            // viewport, rounded sides included.
            const Vec2 back = display->WindowToScreen(display->ScreenToWindow(point));
            EXPECT_NEAR(back.x, point.x, 1e-3f);
            EXPECT_NEAR(back.y, point.y, 1e-3f);
        }
        EXPECT_NEAR(display->WindowToScreen({500, 1000}).y, 0, 1e-3f) << "y is up";

        Frame frame;
        frame.layers.push_back({{Item(DrawItem::Box{}, {{0, 0}, {540, 960}}, palette::red)}});
        display->Present(frame);
        // The capture's size is its own, 270 x 480 here, whatever the window measures.
        const Image image(display->Capture(frame, 480));
        ASSERT_TRUE(image.Valid());
        EXPECT_LE(Image::Distance(image.At({100, 100}), palette::red), 10);
        EXPECT_LE(Image::Distance(image.At({1000, 1800}), palette::paper), 10);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window that no longer shows its last frame whole asks for one: after being shown, exposed,
// resized, maximised or restored, and whenever its size differs from the one drawn at. Moving it
// or giving it the focus asks for nothing.
TEST_F(SdlDisplayTest, AWindowThatLostItsPictureWantsAFrame) {
    // The display keeps a note that its picture was lost until the next Present; the test walks
    // that note through each event and back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto display = SdlDisplay::ForWindow(window, assets_);
        ASSERT_NE(display, nullptr);
        Frame frame;
        frame.layers.push_back({{Item(DrawItem::Box{}, {{0, 0}, {540, 960}}, palette::red)}});
        EXPECT_TRUE(display->WantsFrame()) << "nothing drawn yet";
        display->Present(frame);
        EXPECT_FALSE(display->WantsFrame());
        const struct {
            SDL_WindowEventID event;
            bool wants;
        } cases[] = {{SDL_WINDOWEVENT_SHOWN, true},      {SDL_WINDOWEVENT_EXPOSED, true},
                     {SDL_WINDOWEVENT_RESIZED, true},    {SDL_WINDOWEVENT_SIZE_CHANGED, true},
                     {SDL_WINDOWEVENT_MAXIMIZED, true},  {SDL_WINDOWEVENT_RESTORED, true},
                     {SDL_WINDOWEVENT_MOVED, false},     {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                     {SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_ENTER, false}};
        for (const auto& c : cases) {
            // Only the type and the kind of window event are filled in; the rest is zero. The
            // event goes straight to the display and not through SDL's queue.
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = Uint8(c.event);
            EXPECT_EQ(display->OnWindowEvent(event), c.wants) << int(c.event);
            EXPECT_EQ(display->WantsFrame(), c.wants) << int(c.event);
            // The frame is the same as before, yet presenting it must settle the request, or the
            // next case would start with one pending.
            display->Present(frame);
            EXPECT_FALSE(display->WantsFrame()) << int(c.event);
        }
        // A new size wants a frame even before its event arrives.
        SDL_SetWindowSize(window, 540, 960);
        // Lets SDL take in the new size. The events it may raise are not passed to the display, so
        // WantsFrame has to notice by comparing sizes.
        SDL_PumpEvents();
        EXPECT_TRUE(display->WantsFrame());
        display->Present(frame);
        EXPECT_FALSE(display->WantsFrame());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlDisplayTest, ReleasesWhatIsNoLongerUsed) {
    auto picture = display_->LoadPicture("ui/halves");
    // Watches the picture without keeping it alive; it expires once the last shared owner lets go.
    const std::weak_ptr<const Picture> watch = picture;
    Frame frame;
    DrawLayer blurred{
        {Item(DrawItem::Patch{picture}, {{0, 0}, {400, 200}}),
         Item(DrawItem::Words{"gone soon", 80}, {{0, 500}, {800, 600}}, palette::ink)}};
    blurred.blur = 10;
    // Moved and not copied: a copy left in the local layer would hold the picture to the end of
    // the test, and the watch would not expire.
    frame.layers.push_back(std::move(blurred));
    display_->Present(frame);
    frame.layers.clear();
    // Presenting the empty frame replaces the last one, whose items still referred to the picture.
    // After that the test's own pointer goes, and ReleaseUnused clears what the display had kept.
    display_->Present(frame);
    picture.reset();
    display_->ReleaseUnused();
    EXPECT_TRUE(watch.expired()) << "nothing holds on to a picture no longer shown";

    // Loads afresh and draws as before.
    picture = display_->LoadPicture("ui/halves");
    frame.layers = {{{Item(DrawItem::Patch{picture}, {{0, 0}, {400, 200}})}}};
    const Image image(display_->Capture(frame, 960));
    EXPECT_LE(Image::Distance(image.At({100, 100}), {1, 0, 0}), 40);
}

// A rounded box is drawn in patches (corners, edges, middle); wherever it lies and whatever its
// size, their seams must not show as a lighter or darker line through the fill.
TEST_F(SdlDisplayTest, DrawsRoundedBoxesWithoutSeams) {
    // The sides fall between pixels, where patches that are rounded separately would part or
    // overlap. Each radius is under half the shorter side, which the clamp further down relies on.
    const struct {
        Rect rect;
        float radius;
    } boxes[] = {
        {{{100.3f, 1500.6f}, {517.9f, 1683.1f}}, 40},
        {{{613.7f, 1470.2f}, {1001.1f, 1601.3f}}, 24},
        {{{40.9f, 1201.4f}, {305.5f, 1390.7f}}, 61.3f},
        {{{377.1f, 1233.8f}, {560.2f, 1300.9f}}, 30},
        {{{640.5f, 1100.5f}, {1031.5f, 1331.5f}}, 17},
        {{{81.6f, 903.3f}, {1011.7f, 1002.2f}}, 45.5f},
        {{{202.2f, 611.9f}, {470.4f, 801.6f}}, 80},
        {{{555.55f, 640.15f}, {900.45f, 790.85f}}, 33},
        {{{31.7f, 250.1f}, {1044.3f, 498.7f}}, 100},
        {{{311.4f, 60.6f}, {441.8f, 141.2f}}, 12.5f},
    };
    // Translucent fills show an overlap that an opaque one hides: covered twice at 0.5, a pixel is
    // 0.75 covered and stands out. A gap shows in all three.
    for (const Color color :
         {palette::ink, palette::ink.WithAlpha(0.5f), palette::red.WithAlpha(0.3f)}) {
        DrawLayer layer;
        for (const auto& box : boxes)
            layer.items.push_back(Item(DrawItem::Box{box.radius}, box.rect, color));
        Frame frame;
        frame.layers.push_back(layer);
        for (const int height : {480, 960, 1920}) {
            const std::string png = display_->Capture(frame, height);
            const Image image(png);
            ASSERT_TRUE(image.Valid());
            const float scale = height / kScreenSize.y;
            for (const auto& box : boxes) {
                // In pixels, rows counted from the top; 2 pixels in from every edge and arc.
                const Vec2 min(box.rect.min.x * scale, height - box.rect.max.y * scale);
                // The vertical sides swap, since the top of the rect is the smaller row. At height
                // 960 the first box, y 1500.6 to 1683.1, spans rows 118.45 to 209.7.
                const Vec2 max(box.rect.max.x * scale, height - box.rect.min.y * scale);
                const float r = box.radius * scale;
                // The box's own middle is the reference, so this test looks for unevenness and not
                // for the right colour.
                const SDL_Color fill = image.Pixel(static_cast<int>((min.x + max.x) / 2),
                                                   static_cast<int>((min.y + max.y) / 2));
                int seams = 0;
                std::string first;
                // Takes pixels lying wholly inside the 2-pixel margin. For rows 118.45 to 209.7
                // that is 121 to 206.
                for (int y = static_cast<int>(std::ceil(min.y + 2)); y + 1 < max.y - 2; ++y) {
                    for (int x = static_cast<int>(std::ceil(min.x + 2)); x + 1 < max.x - 2; ++x) {
                        const Vec2 centre(x + 0.5f, y + 0.5f);
                        // The nearest point of the box shrunk by the radius. In the middle it is
                        // the pixel's own centre, at distance 0; near a corner it is the arc's
                        // centre, so the test below follows the curve. The radius has to stay
                        // above 2 pixels or everything would be skipped; the smallest here is 12.5
                        // * 0.25 = 3.125.
                        const Vec2 arc = glm::clamp(centre, min + r, max - r);
                        if (glm::length(centre - arc) > r - 2) continue;
                        const SDL_Color c = image.Pixel(x, y);
                        // Allows 6 over the three channels together, for rounding in the blending.
                        if (std::abs(c.r - fill.r) + std::abs(c.g - fill.g) +
                                std::abs(c.b - fill.b) >
                            6) {
                            // Counts them all but describes just the first, which is enough to
                            // find the line without flooding the output.
                            if (seams++ == 0) {
                                first = std::to_string(x) + "," + std::to_string(y) + ": " +
                                        std::to_string(c.r) + " against " + std::to_string(fill.r);
                            }
                        }
                    }
                }
                EXPECT_EQ(seams, 0)
                    << "alpha " << color.a << ", height " << height << ", box at " << box.rect.min.x
                    << "," << box.rect.min.y << "; first at " << first;
            }
        }
    }
}

// Every part of a box, plain or rounded, takes its colour blended once over what lies under it:
// the middle and the straight edges (filled apart from the corners), and nothing reaches past the
// box's sides.
TEST_F(SdlDisplayTest, FillsEveryPartOfABoxOnce) {
    // A background unlike any of the fills, so that a part left out or covered twice changes the
    // colour clearly.
    const Color under = Color::Bytes(40, 160, 220);
    const struct {
        Rect rect;
        float radius;
        Color color;
    } boxes[] = {
        {{{100.3f, 1500.6f}, {517.9f, 1683.1f}}, 0, palette::red.WithAlpha(0.4f)},
        {{{613.7f, 1470.2f}, {1001.1f, 1601.3f}}, 0, palette::ink},
        {{{40.9f, 1201.4f}, {305.5f, 1390.7f}}, 61.3f, palette::red.WithAlpha(0.4f)},
        {{{377.1f, 1233.8f}, {560.2f, 1300.9f}}, 30, palette::ink.WithAlpha(0.7f)},
        {{{640.5f, 1100.5f}, {1031.5f, 1331.5f}}, 17, palette::orange},
        {{{81.6f, 903.3f}, {1011.7f, 1002.2f}}, 45.5f, palette::white.WithAlpha(0.25f)},
    };
    Frame frame;
    frame.background = under;
    frame.layers.emplace_back();
    for (const auto& box : boxes)
        frame.layers[0].items.push_back(Item(DrawItem::Box{box.radius}, box.rect, box.color));
    for (const int height : {960, 1920}) {
        const Image image(display_->Capture(frame, height));
        ASSERT_TRUE(image.Valid());
        const float scale = height / kScreenSize.y;
        for (const auto& box : boxes) {
            SCOPED_TRACE(std::to_string(height) + " high, box at " +
                         std::to_string(box.rect.min.x) + "," + std::to_string(box.rect.min.y));
            const Color c = box.color;
            // The fill laid once over the background. White at 0.25 over a red of 40 gives 63.75 +
            // 30 = 93.75; laid twice it would give about 134, far outside the tolerance of 6.
            const Color once{c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a),
                             c.b * c.a + under.b * (1 - c.a)};
            const Vec2 min(box.rect.min.x * scale, height - box.rect.max.y * scale);
            const Vec2 max(box.rect.max.x * scale, height - box.rect.min.y * scale);
            const Vec2 mid = (min + max) / 2.f;
            // Finds the pixel that contains a point given in fractions of pixels.
            const auto at = [&](float x, float y) {
                return image.Pixel(static_cast<int>(std::floor(x)),
                                   static_cast<int>(std::floor(y)));
            };
            // The middle, then each straight edge two pixels in, then two pixels out.
            const Vec2 inside[] = {mid,
                                   {mid.x, min.y + 2},
                                   {mid.x, max.y - 2},
                                   {min.x + 2, mid.y},
                                   {max.x - 2, mid.y}};
            // The samples lie on the box's middle lines, so they meet the straight edges and stay
            // clear of the rounded corners.
            for (const Vec2 p : inside) EXPECT_LE(Image::Distance(at(p.x, p.y), once), 6);
            const Vec2 outside[] = {
                {mid.x, min.y - 2}, {mid.x, max.y + 2}, {min.x - 2, mid.y}, {max.x + 2, mid.y}};
            // Outside, the background must be untouched, so no tolerance is given. The two pixels
            // of distance leave room for a softened edge.
            for (const Vec2 p : outside) EXPECT_EQ(Image::Distance(at(p.x, p.y), under), 0);
        }
    }
}

}  // namespace
}  // namespace wimbly
