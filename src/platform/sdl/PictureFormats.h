#pragma once

#include <optional>
#include <string_view>

#include "base/Math.h"

namespace wimbly::sdl {

enum class PictureFormat { svg, png, jpeg };

// What the bytes are, judged by their first bytes; SVG is only guessed at by looking for its tag.
std::optional<PictureFormat> SniffPictureFormat(std::string_view bytes);

// The size an SVG declares: its width and height, else its viewBox. Empty when it declares none.
std::optional<Vec2> SvgSize(std::string_view svg);

// The pixel size in a PNG or JPEG file's header, without decoding it.
std::optional<Vec2> RasterSize(std::string_view bytes);

}  // namespace wimbly::sdl
