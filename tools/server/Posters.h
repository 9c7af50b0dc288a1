/*
 * Paints two 360 by 640 posters in memory and returns their PNG bytes. A poster function makes a
 * Canvas with a background colour, lays shapes on it and ends with Png(). The shape methods come
 * down to one step: they hand Fill a test for a point and a box around the shape, and Fill blends
 * the colour into pixels_. Later shapes cover earlier ones, so the order of the calls is part of
 * the picture.
 */
#pragma once

// The full-page pictures of the promoted apps that the stand-in serves: flat posters in the
// game's colours, drawn here and written as PNG, so that no picture file has to travel with the
// server. Small on purpose: plain shapes, a few tones, no outlines.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wimbly::server {

struct Rgb {
    uint8_t r, g, b;
};

inline constexpr Rgb kPaper{0xFF, 0xFB, 0xF2}, kInk{0x2C, 0x2C, 0x2C}, kOrange{0xFF, 0xB6, 0x07},
    kBlue{0x44, 0xC7, 0xF8}, kRed{0xCF, 0x2A, 0x11}, kGreen{0x2F, 0xBF, 0x71},
    kNight{0x1F, 0x3B, 0x5C}, kWhite{0xFF, 0xFF, 0xFF}, kLip{0xD9, 0x9A, 0x00},
    kGreenLip{0x23, 0x94, 0x57};

// A picture being painted: shapes are laid over each other, edges smoothed by 4x4 samples.
class Canvas {
public:
    // The cast comes before the multiplication, so the count is worked out in size_t. Pixels lie
    // row by row from the top.
    Canvas(int width, int height, Rgb background)
        : width_(width), height_(height), pixels_(size_t(width) * height, background) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints where `inside(x, y)` holds, x and y in pixels from the top left.
    void Fill(Rgb colour, const std::function<bool(double, double)>& inside, int x0 = 0, int y0 = 0,
              int x1 = -1, int y1 = -1) {
        // A negative end stands for the far edge, so a call without a box covers the whole canvas.
        // Ends are exclusive, and the clamps let a shape hang over an edge without indexing
        // outside pixels_.
        if (x1 < 0) x1 = width_;
        if (y1 < 0) y1 = height_;
        x0 = std::clamp(x0, 0, width_), x1 = std::clamp(x1, 0, width_);
        y0 = std::clamp(y0, 0, height_), y1 = std::clamp(y1, 0, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
                if (hits == 0) continue;
                Rgb& p = pixels_[size_t(y) * width_ + x];
                // Blends by coverage: ink (44) over white (255) with 8 of 16 hits gives 255 + (44
                // - 255) * 0.5 = 149.5, rounded to 150. With 16 hits nothing of the old colour is
                // left.
                const double a = hits / 16.0;
                p.r = uint8_t(std::lround(p.r + (colour.r - p.r) * a));
                p.g = uint8_t(std::lround(p.g + (colour.g - p.g) * a));
                p.b = uint8_t(std::lround(p.b + (colour.b - p.b) * a));
            }
        }
    }
    // The box has a pixel to spare, since int() cuts the fraction and the end is exclusive: x + w
    // = 322 gives an end of 324.
    void RoundedRect(Rgb colour, double x, double y, double w, double h, double radius) {
        Fill(
            colour,
            [=](double px, double py) {
                // How far the point lies outside the rectangle shrunk by the radius. Both are
                // positive only near a corner, where the last test cuts a quarter circle; with
                // radius 0 both are 0 inside, so the corners stay square.
                const double dx = std::max({x + radius - px, px - (x + w - radius), 0.0});
                const double dy = std::max({y + radius - py, py - (y + h - radius), 0.0});
                return px >= x && px <= x + w && py >= y && py <= y + h &&
                       dx * dx + dy * dy <= radius * radius;
            },
            int(x) - 1, int(y) - 1, int(x + w) + 2, int(y + h) + 2);
    }
    void Circle(Rgb colour, double cx, double cy, double r) {
        Fill(
            colour,
            [=](double px, double py) {
                return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
            },
            int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2);
    }
    // A closed polygon, by the even-odd rule.
    void Polygon(Rgb colour, std::vector<std::array<double, 2>> points) {
        // The bounds start inside out so that the first point sets all four. Without points the
        // box stays empty and nothing is painted.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto& p : points) {
            x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
        }
        Fill(
            colour,
            [points](double px, double py) {
                bool in = false;
                // A ray to the right flips `in` at each edge it crosses; j trails i and starts at
                // the last point, which closes the shape. Level edges fail the first test, so the
                // division is never by zero.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto& a = points[i];
                    const auto& b = points[j];
                    if ((a[1] > py) != (b[1] > py) &&
                        px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0])
                        in = !in;
                }
                return in;
            },
            int(x0) - 1, int(y0) - 1, int(x1) + 2, int(y1) + 2);
    }
    void Star(Rgb colour, double cx, double cy, double outer, double inner, double turn = 0) {
        std::vector<std::array<double, 2>> points;
        // Ten corners 36 degrees apart alternate between the two radii. The quarter turn taken off
        // puts the first one straight up, because y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? inner : outer;
            const double a = turn - M_PI / 2 + i * M_PI / 5;
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        Polygon(colour, points);
    }

    // The picture as a PNG file: 8-bit RGB, deflate's stored blocks (loopback has the bandwidth).
    std::string Png() const {
        std::string raw;
        raw.reserve(size_t(height_) * (width_ * 3 + 1));
        for (int y = 0; y < height_; ++y) {
            // A PNG row begins with its filter type, and 0 means unfiltered. A row of 360 pixels
            // thus takes 1081 bytes.
            raw.push_back('\0');
            for (int x = 0; x < width_; ++x) {
                const Rgb& p = pixels_[size_t(y) * width_ + x];
                raw.push_back(char(p.r)), raw.push_back(char(p.g)), raw.push_back(char(p.b));
            }
        }
        std::string zlib = "\x78\x01";
        // A stored block has a 16-bit length. A poster of 691840 raw bytes becomes ten full blocks
        // and a last one of 36490; `at == 0` lets empty data still get its closing block.
        for (size_t at = 0; at < raw.size() || at == 0;) {
            const size_t n = std::min<size_t>(65535, raw.size() - at);
            const bool last = at + n == raw.size();
            zlib.push_back(last ? 1 : 0);
            // The length and its complement go low byte first, unlike the big-endian numbers
            // elsewhere in the file.
            zlib.push_back(char(n & 0xFF)), zlib.push_back(char(n >> 8));
            zlib.push_back(char(~n & 0xFF)), zlib.push_back(char((~n >> 8) & 0xFF));
            zlib.append(raw, at, n);
            at += n;
            if (last) break;
        }
        // Adler-32 runs over the raw bytes, without the block headers. Both sums stay below 65521,
        // so they fit in 16 bits.
        uint32_t a = 1, b = 0;
        for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
        AppendBig(zlib, (b << 16) | a);

        std::string png = "\x89PNG\r\n\x1a\n";
        std::string header;
        AppendBig(header, uint32_t(width_));
        AppendBig(header, uint32_t(height_));
        // The explicit length keeps the zero bytes, at which a plain literal would end.
        header += std::string("\x08\x02\x00\x00\x00", 5);
        Chunk(png, "IHDR", header);
        Chunk(png, "IDAT", zlib);
        Chunk(png, "IEND", "");
        return png;
    }

private:
    static void AppendBig(std::string& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xFF));
    }
    static uint32_t Crc(const std::string& bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : bytes) {
            crc ^= c;
            // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
            // polynomial applies without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
    static void Chunk(std::string& png, const char* type, const std::string& data) {
        // The length counts the data alone, while the checksum covers the type as well.
        AppendBig(png, uint32_t(data.size()));
        const std::string typed = std::string(type) + data;
        png += typed;
        AppendBig(png, Crc(typed));
    }

    int width_, height_;
    std::vector<Rgb> pixels_;
};

// A green play button with its darker lip, as the game draws its buttons.
inline void PlayButton(Canvas& c, double cx, double cy, Rgb face, Rgb lip) {
    // The lip goes first and ten pixels lower, so only its bottom rim shows under the face.
    c.RoundedRect(lip, cx - 120, cy - 40, 240, 92, 44);
    c.RoundedRect(face, cx - 120, cy - 50, 240, 92, 44);
    c.Polygon(kWhite, {{cx - 18, cy - 30}, {cx - 18, cy + 22}, {cx + 26, cy - 4}});
}

// "Tiles": a three-by-three board of coloured tiles, one of them lifted out of place.
inline std::string TilesPoster() {
    Canvas c(360, 640, kPaper);
    c.RoundedRect(kOrange, 0, 0, 360, 170, 0);
    c.Circle(kLip, 300, 40, 70);
    c.Circle(kPaper, 56, 120, 26);
    c.Circle(kPaper, 100, 132, 16);
    const Rgb colours[9] = {kBlue, kOrange, kGreen, kRed, kBlue, kOrange, kGreen, kRed, kBlue};
    c.RoundedRect(Rgb{0xEF, 0xE6, 0xD3}, 38, 210, 284, 284, 30);
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        // A step of 88 is a tile of 80 and a gap of 8: tile 5, in column 2 and row 1, lands at
        // (228, 312).
        const double x = 52 + (i % 3) * 88, y = 224 + (i / 3) * 88;
        c.RoundedRect(Rgb{uint8_t(colours[i].r * 0.8), uint8_t(colours[i].g * 0.8),
                          uint8_t(colours[i].b * 0.8)},
                      x, y + 6, 80, 80, 18);
        c.RoundedRect(colours[i], x, y, 80, 80, 18);
    }
    c.RoundedRect(Rgb{0xB8, 0x9E, 0x00}, 178, 168, 96, 96, 22);
    c.RoundedRect(kOrange, 176, 160, 96, 96, 22);
    c.Circle(kPaper, 224, 208, 18);
    PlayButton(c, 180, 570, kGreen, kGreenLip);
    return c.Png();
}

// "Stars": a night sky with one big star to catch and a handful of small ones.
inline std::string StarsPoster() {
    Canvas c(360, 640, kNight);
    c.Circle(Rgb{0x2A, 0x4D, 0x75}, 180, 300, 190);
    c.Circle(Rgb{0x35, 0x5F, 0x8E}, 180, 300, 130);
    const double small[][3] = {{50, 70, 9},    {300, 110, 12}, {80, 480, 8},
                               {310, 430, 10}, {150, 60, 6},   {250, 520, 7}};
    for (const auto& s : small) c.Star(kPaper, s[0], s[1], s[2], s[2] * 0.45);
    // The darker star is shifted by (4, 8) and must come first to show as a shadow.
    c.Star(kLip, 184, 308, 120, 52, 0.08);
    c.Star(kOrange, 180, 300, 120, 52, 0.08);
    c.Circle(kInk, 158, 296, 9);
    c.Circle(kInk, 202, 296, 9);
    c.RoundedRect(kInk, 168, 322, 24, 8, 4);
    PlayButton(c, 180, 570, kBlue, Rgb{0x2A, 0x9F, 0xCC});
    return c.Png();
}

}  // namespace wimbly::server
