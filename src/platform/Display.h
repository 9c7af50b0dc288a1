#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"

namespace wimbly {

// The faces of the game's font that a text may be set in; "bold" is the game's own and the
// default. Two other typefaces serve where the lettering is part of a puzzle. Characters a face
// lacks come from the fallback font, as for the default.
inline constexpr std::string_view kFontNames[] = {"bold",  "medium",  "regular",
                                                  "light", "spartan", "bebas"};

// A picture that a display can draw. It stays loaded for as long as somebody holds it.
class Picture {
public:
    virtual ~Picture() = default;
    // Only the proportions matter for a vector picture.
    virtual Vec2 NaturalSize() const = 0;
};

// One thing to draw. The engine describes every frame afresh as a list of these; since they are
// plain values, comparing two frames tells exactly what changed.
struct DrawItem {
    // `rect` filled with the colour, its corners rounded.
    struct Box {
        float radius = 0;
        bool operator==(const Box&) const = default;
    };
    // The `part` of a picture, as fractions from its bottom left, stretched over `rect`.
    struct Patch {
        std::shared_ptr<const Picture> picture;
        Rect part{Vec2(0), Vec2(1)};
        bool operator==(const Patch&) const = default;
    };
    // One line of UTF-8 text, starting at the left of `rect` and centred on its height, in a face
    // of kFontNames (empty for the game's own, bold).
    struct Words {
        std::string text;
        float size = 0;
        std::string font;
        bool operator==(const Words&) const = default;
    };

    // Spelled out because GCC cannot yet see that the nested Box is default-constructible while
    // DrawItem is still being defined, and would leave DrawItem without a default constructor.
    std::variant<Box, Patch, Words> content{Box{}};
    Rect rect;
    Affine toScreen;  // from the units of `rect` to screen pixels
    Color color;      // clamped; multiplies a picture's own colours
    // When not empty, only this triangle fan is drawn (in the units of `rect`, and within it).
    std::vector<Vec2> fan;
    Rect clip = kScreenRect;

    bool operator==(const DrawItem&) const = default;
};

// What one camera sees.
struct DrawLayer {
    std::vector<DrawItem> items;
    // Radius in screen pixels of a blur over all that is drawn up to the end of this layer.
    float blur = 0;

    bool operator==(const DrawLayer&) const = default;
};

struct Frame {
    Color background = palette::paper;
    std::vector<DrawLayer> layers;

    bool operator==(const Frame&) const = default;
};

class Display {
public:
    virtual ~Display() = default;

    // "ui/home" is assets/pictures/ui/home.svg (or .png); "set:apple" is of the picture set.
    // Null when there is no such picture. Cheap: pixels are only made when it is first drawn.
    virtual std::shared_ptr<const Picture> LoadPicture(std::string_view name) = 0;
    // Null when the bytes are not a PNG or JPEG picture.
    virtual std::shared_ptr<const Picture> DecodePicture(std::string_view bytes) = 0;
    // Frees the pixels of pictures that nobody holds and of text that is no longer on screen.
    virtual void ReleaseUnused() = 0;

    // The advance of one line at a font size, in a face of kFontNames (empty for the default);
    // proportional to the size.
    virtual float TextWidth(std::string_view text, float size, std::string_view font = {}) = 0;
    // Whether the font or its fallback has a glyph for every character.
    virtual bool CanShow(std::string_view text) = 0;

    // Shows the frame. Does no drawing when it equals the one already shown.
    virtual void Present(const Frame& frame) = 0;
    // Whether the output has lost what it last showed (a window resized, exposed or restored), so
    // that the next frame must be presented even though nothing in the game changed.
    virtual bool WantsFrame() const { return false; }
    // The frame as the bytes of a PNG file of `height` pixels.
    virtual std::string Capture(const Frame& frame, int height) = 0;
};

}  // namespace wimbly
