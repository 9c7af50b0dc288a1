/*
 * Tells PNG, JPEG and SVG bytes apart and reads a picture's size from its header or tag, without
 * decoding pixels. SdlDisplay sniffs the format first and uses the answer to choose between the
 * SVG and the raster reader; the raster reader checks the signature again itself. The functions
 * keep no state, and bytes that are cut short or not understood give an empty result.
 */
#include "platform/sdl/PictureFormats.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace wimbly::sdl {
namespace {

constexpr std::string_view kPngMagic("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpegMagic("\xFF\xD8\xFF", 3);

// Unchecked: the caller makes sure that `at + count` lies within the bytes, and `count` is at most
// 4. The cast stops bytes from 0x80 up being sign-extended; 01 2C gives 1 * 256 + 44 = 300.
uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The value of attribute `name` inside one tag's text, without its quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // A hit inside a longer name is passed over: in `stroke-width="2" width="48"` the first
    // "width" follows a '-', so the search goes on to the second.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space and followed by '='.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// An absolute length such as "48", "48px" or "3.5pt". Relative ones ("1em", "100%") say nothing
// about the picture's proportions.
std::optional<float> Length(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    // strtof needs a terminated string, which a view into the tag is not.
    const std::string copy(*text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || value <= 0) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) {
        unit.remove_suffix(1);
    }
    for (std::string_view absolute : {"", "px", "pt", "pc", "mm", "cm", "in"}) {
        // The number is returned unconverted: "2in" and "2px" both give 2.
        if (unit == absolute) return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureFormat> SniffPictureFormat(std::string_view bytes) {
    if (bytes.starts_with(kPngMagic)) return PictureFormat::png;
    if (bytes.starts_with(kJpegMagic)) return PictureFormat::jpeg;
    // The tag may follow an XML declaration or comments, hence a search rather than a prefix test.
    // It comes last so that a PNG or JPEG holding this text is not taken for an SVG.
    if (bytes.substr(0, 4096).find("<svg") != std::string_view::npos) return PictureFormat::svg;
    return std::nullopt;
}

std::optional<Vec2> SvgSize(std::string_view svg) {
    size_t start = svg.find("<svg");
    // Skips elements whose names merely begin with "svg".
    while (start != std::string_view::npos && start + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[start + 4])) && svg[start + 4] != '>') {
        start = svg.find("<svg", start + 4);
    }
    if (start == std::string_view::npos) return std::nullopt;
    const size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(start, end - start);

    std::optional<float> width = Length(Attribute(tag, "width"));
    std::optional<float> height = Length(Attribute(tag, "height"));
    if (width && height) return Vec2(*width, *height);

    if (const auto box = Attribute(tag, "viewBox")) {
        std::string numbers(*box);
        for (char& c : numbers) {
            if (c == ',') c = ' ';
        }
        float values[4];
        const char* at = numbers.c_str();
        for (float& value : values) {
            char* next = nullptr;
            value = std::strtof(at, &next);
            // Nothing was parsed, so the box has fewer than four numbers.
            if (next == at) return std::nullopt;
            at = next;
        }
        if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
        // One given length keeps the viewBox's proportions.
        if (width) return Vec2(*width, *width * values[3] / values[2]);
        // With viewBox "0 0 24 12", a height of 48 gives a width of 48 * 24 / 12 = 96.
        if (height) return Vec2(*height * values[2] / values[3], *height);
        return Vec2(values[2], values[3]);
    }
    return std::nullopt;
}

std::optional<Vec2> RasterSize(std::string_view bytes) {
    if (bytes.starts_with(kPngMagic)) {
        // The IHDR chunk comes first: length, type, width, height and the rest, 33 bytes in all.
        if (bytes.size() < 33 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
        // Signature 8, chunk length 4 and type 4 put the width at byte 16.
        const uint32_t width = BigEndian(bytes, 16, 4), height = BigEndian(bytes, 20, 4);
        if (width == 0 || height == 0) return std::nullopt;
        return Vec2(width, height);
    }
    if (!bytes.starts_with(kJpegMagic)) return std::nullopt;
    // Walk the segments up to a start-of-frame marker, which holds the size.
    size_t at = 2;
    // `at` stands on a marker's 0xFF; four bytes cover the marker and its segment length.
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them to read.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const uint32_t length = BigEndian(bytes, at + 2, 2);
        // C4, C8 and CC lie in the frame range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker 2, length 2 and precision 1 come before the height, which a JPEG stores ahead
            // of the width.
            if (at + 9 > bytes.size()) return std::nullopt;
            const uint32_t height = BigEndian(bytes, at + 5, 2),
                           width = BigEndian(bytes, at + 7, 2);
            if (width == 0 || height == 0) return std::nullopt;
            return Vec2(width, height);
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace wimbly::sdl
