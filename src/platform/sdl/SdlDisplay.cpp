#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/PictureFormats.h"

namespace wimbly {
namespace {

using sdl::Fonts;
using sdl::PictureFormat;

bool gVerbose = false;

void LogOnce(const std::string& message) {
    static std::set<std::string> logged;
    if (logged.insert(message).second) SDL_Log("%s", message.c_str());
}

// Things that are expected to be missing now and then, such as a picture a template misnames,
// are reported by the engine; here they are only worth a word when asked for.
void Note(const std::string& message) {
    if (gVerbose) LogOnce(message);
}

constexpr SDL_Color kLetterbox{38, 38, 38, 255};
constexpr int kBucket = 32;            // SVGs are rasterised at multiples of this many pixels
constexpr int kMaxPictureSide = 4096;  // nor larger than this
constexpr size_t kSizesPerPicture = 3;
constexpr int kMaxTextPixels = 1024;
constexpr size_t kMaxTexts = 2048;
constexpr std::array<int, 6> kCornerRadii = {4, 8, 16, 32, 64, 128};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SDL_Color ToSdl(Color color) {
    const Color c = color.Clamped();
    const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(channel * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_FPoint ToSdl(Vec2 point) {
    return {point.x, point.y};
}

class SdlPicture final : public Picture {
public:
    SdlPicture(uint64_t id, PictureFormat format, std::string bytes, Vec2 natural, std::string name)
        : id(id),
          format(format),
          bytes(std::move(bytes)),
          natural(natural),
          name(std::move(name)) {}

    Vec2 NaturalSize() const override { return natural; }

    const uint64_t id;
    const PictureFormat format;
    const std::string bytes;
    const Vec2 natural;
    const std::string name;
};

// Without a GPU device, GL is a software rasteriser: slower than SDL's own software renderer at
// our frames and far heavier. SDL_RENDER_DRIVER, when set, still has the last word.
bool HasGpu() {
#ifndef __linux__
    return true;
#endif
    if (SDL_getenv("SDL_RENDER_DRIVER")) return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("render") || name.starts_with("card")) return true;
    }
    return false;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

// Three passes of a box blur come close to a Gaussian. Works on every channel of 32-bit pixels,
// holding the edges.
void BoxBlur(std::vector<uint32_t>& pixels, int width, int height, int radius) {
    std::vector<uint32_t> line(std::max(width, height));
    const auto pass = [&](int count, int length, auto index) {
        const int window = 2 * radius + 1;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) line[j] = pixels[index(i, j)];
            uint32_t sums[4] = {0, 0, 0, 0};
            const auto add = [&](uint32_t pixel, int sign) {
                for (int c = 0; c < 4; ++c) sums[c] += sign * ((pixel >> (8 * c)) & 0xFF);
            };
            const auto at = [&](int j) { return line[std::clamp(j, 0, length - 1)]; };
            for (int j = -radius; j <= radius; ++j) add(at(j), 1);
            for (int j = 0; j < length; ++j) {
                uint32_t pixel = 0;
                for (int c = 0; c < 4; ++c) pixel |= (sums[c] + window / 2) / window << (8 * c);
                pixels[index(i, j)] = pixel;
                add(at(j + radius + 1), 1);
                add(at(j - radius), -1);
            }
        }
    };
    for (int repeat = 0; repeat < 3; ++repeat) {
        pass(height, width, [width](int row, int column) { return row * width + column; });
        pass(width, height, [width](int column, int row) { return row * width + column; });
    }
}

// Clips a convex polygon to an axis-aligned rectangle.
std::vector<Vec2> ClipToRect(std::vector<Vec2> polygon, const Rect& rect) {
    const auto clip = [&](int axis, float limit, bool keepAbove) {
        std::vector<Vec2> out;
        const auto inside = [&](Vec2 p) { return keepAbove ? p[axis] >= limit : p[axis] <= limit; };
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) {
                const float t = (limit - a[axis]) / (b[axis] - a[axis]);
                out.push_back(a + (b - a) * t);
            }
        }
        polygon = std::move(out);
    };
    clip(0, rect.min.x, true);
    clip(0, rect.max.x, false);
    clip(1, rect.min.y, true);
    clip(1, rect.max.y, false);
    return polygon;
}

// Collects the triangles of one item before handing them to the renderer in one call.
class Mesh {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int Add(Vec2 position, SDL_Color color, Vec2 uv = Vec2(0)) {
        vertices_.push_back({ToSdl(position), color, ToSdl(uv)});
        return static_cast<int>(vertices_.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Opaque plain colour needs no blending, which the software renderer fills much faster.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque = false) const {
        if (indices_.empty()) return;
        const bool plain = !texture && opaque;
        if (plain) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        if (plain) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace

struct SdlDisplay::State {
    SDL_Window* window = nullptr;
    SurfacePtr surface;  // what an offscreen display draws into
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path assets;
    std::unique_ptr<Fonts> fonts;
    bool ttf = false;
    bool software = false;  // SDL's software renderer, whose triangles sample the nearest texel

    // Pictures: loaded ones by name, so that loading twice shares the pixels, and the textures of
    // each by its id. A texture goes when its picture is no longer held.
    struct SizedTexture {
        int side = 0;  // long side rasterised at; 0 for a raster picture
        TexturePtr texture;
        uint64_t lastUse = 0;
    };
    struct PictureTextures {
        std::weak_ptr<const Picture> owner;
        std::vector<SizedTexture> sizes;
        bool failed = false;
    };
    uint64_t nextPictureId = 1;
    std::unordered_map<std::string, std::weak_ptr<const Picture>> byName;
    std::unordered_map<uint64_t, PictureTextures> pictures;

    struct TextTexture {
        TexturePtr texture;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, TextTexture> texts;

    // Rounded corners come from quarter circles of these radii.
    std::array<TexturePtr, kCornerRadii.size()> corners;

    // The blurred image after each layer with a blur, valid while the frame up to that layer,
    // its background and the target size stay as they were.
    struct BlurCache {
        Color background;
        std::vector<DrawLayer> layers;
        int width = 0, height = 0;
        TexturePtr texture;
    };
    std::map<size_t, BlurCache> blurs;

    TexturePtr canvas;
    int canvasWidth = 0, canvasHeight = 0;
    Frame last;
    bool hasLast = false;
    int lastOutputWidth = 0, lastOutputHeight = 0;
    uint64_t drawSerial = 0;  // counts frames drawn for Present
    bool presenting = false;  // whether the frame now being drawn is for Present
    bool presentsFrames = true;
    Mesh mesh;
    SDL_Rect clip{};
    bool clipSet = false;
    SDL_Rect screen{};  // where the frame being drawn goes in its target
    SDL_Point targetSize{};
    // What the frame being drawn may touch: the screen, or the part of it that changed.
    SDL_Rect limit{};
    bool partial = false;

    explicit State(const std::filesystem::path& assets)
        : assets(assets), fonts(std::make_unique<Fonts>(assets)) {
        ttf = TTF_Init() == 0;
        if (!ttf) LogOnce(std::string("No text: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }

    ~State() {
        blurs.clear();
        texts.clear();
        pictures.clear();
        for (auto& corner : corners) corner.reset();
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        surface.reset();
        fonts.reset();  // closes the faces before the library goes
        if (ttf) TTF_Quit();
    }

    bool Setup() {
        if (!renderer) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        return true;
    }

    // ---- Output ----

    SDL_Point OutputSize() const {
        SDL_Point size{0, 0};
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
        return size;
    }

    static SDL_Rect Viewport(SDL_Point output) {
        const float scale = std::min(output.x / kScreenSize.x, output.y / kScreenSize.y);
        const int width = std::max(1, static_cast<int>(std::lround(kScreenSize.x * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(kScreenSize.y * scale)));
        return {(output.x - width) / 2, (output.y - height) / 2, width, height};
    }

    SDL_Point WindowSize() const {
        if (!window) return OutputSize();
        SDL_Point size{0, 0};
        SDL_GetWindowSize(window, &size.x, &size.y);
        return size;
    }

    // ---- Pictures ----

    SDL_Texture* MakeTexture(SDL_Surface* surface) {
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    // The texture of a picture shown `pixels` large (the whole picture, not just the part drawn).
    SDL_Texture* PictureTexture(const SdlPicture& picture, Vec2 pixels,
                                const std::shared_ptr<const Picture>& holder) {
        PictureTextures& entry = pictures[picture.id];
        if (entry.owner.expired()) entry.owner = holder;
        if (entry.failed) return nullptr;

        int side = 0;
        if (picture.format == PictureFormat::svg) {
            const float scale =
                std::max(pixels.x / picture.natural.x, pixels.y / picture.natural.y);
            const float needed = scale * std::max(picture.natural.x, picture.natural.y);
            side = std::clamp(static_cast<int>(std::ceil(needed / kBucket)) * kBucket, kBucket,
                              kMaxPictureSide);
        }
        for (SizedTexture& sized : entry.sizes) {
            if (sized.side == side) {
                sized.lastUse = drawSerial;
                return sized.texture.get();
            }
        }

        SDL_RWops* source = SDL_RWFromConstMem(picture.bytes.data(), picture.bytes.size());
        SDL_Surface* surface = nullptr;
        if (picture.format == PictureFormat::svg) {
            const bool wide = picture.natural.x >= picture.natural.y;
            surface = IMG_LoadSizedSVG_RW(source, wide ? side : 0, wide ? 0 : side);
            SDL_RWclose(source);
        } else {
            surface = IMG_Load_RW(source, 1);
        }
        SDL_Texture* texture = MakeTexture(surface);
        if (!texture) {
            LogOnce("Cannot draw the picture " + picture.name + ": " + SDL_GetError());
            entry.failed = true;
            return nullptr;
        }
        if (entry.sizes.size() >= kSizesPerPicture) {
            entry.sizes.erase(std::min_element(
                entry.sizes.begin(), entry.sizes.end(),
                [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
        }
        entry.sizes.push_back({side, TexturePtr(texture), drawSerial});
        return texture;
    }

    std::shared_ptr<const Picture> MakePicture(PictureFormat format, std::string bytes,
                                               Vec2 natural, std::string name) {
        return std::make_shared<SdlPicture>(nextPictureId++, format, std::move(bytes), natural,
                                            std::move(name));
    }

    // ---- Text ----

    static std::string TextKey(const Fonts::Run& run, int pixels) {
        std::string key = run.text;
        key += '\0';
        key += std::to_string(run.face * 10000 + pixels);
        return key;
    }

    // Marks the glyphs of words as shown in this frame without drawing them.
    void KeepWords(const DrawItem::Words& words, const Affine& transform) {
        if (words.text.empty() || words.size <= 0) return;
        const int pixels =
            std::clamp(static_cast<int>(std::lround(words.size * glm::length(transform.y))), 1,
                       kMaxTextPixels);
        for (const Fonts::Run& run : fonts->Lay(words.text, Fonts::FaceNamed(words.font)).runs) {
            auto found = texts.find(TextKey(run, pixels));
            if (found != texts.end()) found->second.lastUse = drawSerial;
        }
    }

    SDL_Texture* TextTextureFor(const Fonts::Run& run, int pixels) {
        std::string key = TextKey(run, pixels);
        auto found = texts.find(key);
        if (found == texts.end()) {
            SDL_Texture* texture = MakeTexture(fonts->Render(run, pixels));
            if (!texture) {
                Note("Cannot render the text \"" + run.text + "\": " + TTF_GetError());
                return nullptr;
            }
            found = texts.emplace(std::move(key), TextTexture{TexturePtr(texture), 0}).first;
        }
        if (presenting) found->second.lastUse = drawSerial;
        return found->second.texture.get();
    }

    // ---- Corners ----

    // A white disc whose edge fades over one texel, so that scaled down a little it still looks
    // smooth; its quarters are the corners of rounded boxes.
    SDL_Texture* Corner(float pixelRadius) {
        size_t level = 0;
        while (level + 1 < kCornerRadii.size() && kCornerRadii[level] < pixelRadius) ++level;
        if (!corners[level]) {
            const int radius = kCornerRadii[level], side = 2 * radius;
            SDL_Surface* disc =
                SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!disc) return nullptr;
            for (int y = 0; y < side; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(disc->pixels) +
                                                        y * disc->pitch);
                for (int x = 0; x < side; ++x) {
                    const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
                    const float alpha = std::clamp(radius - d, 0.f, 1.f);
                    row[x] = static_cast<uint32_t>(std::lround(alpha * 255)) << 24 | 0xFFFFFF;
                }
            }
            corners[level].reset(MakeTexture(disc));
        }
        return corners[level].get();
    }

    // ---- Drawing ----

    void SetClip(const SDL_Rect* rect) {
        if (!rect) {
            if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
            clipSet = false;
            return;
        }
        if (clipSet && SDL_RectEquals(rect, &clip)) return;
        SDL_RenderSetClipRect(renderer, rect);
        clip = *rect;
        clipSet = true;
    }

    // Rectangles of one colour, within the clip. An opaque colour replaces what is there, which
    // the renderer does many times faster than blending. The software renderer fills a
    // rectangle several times faster than the two triangles of a mesh over the same pixels, and
    // blends a translucent colour into them to the same level.
    void Fill(const SDL_Rect* rects, int count, SDL_Color color) {
        if (count <= 0) return;
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRects(renderer, rects, count);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    static Affine ToPixels(SDL_Rect area) {
        return {Vec2(area.w / kScreenSize.x, 0), Vec2(0, -area.h / kScreenSize.y),
                Vec2(static_cast<float>(area.x), static_cast<float>(area.y + area.h))};
    }

    // Draws the frame over `area` of `target` (null for the output), the rest letterbox. Blurs
    // need a target texture that the area fills. With `changed`, only that part of the area is
    // drawn again, over what the target holds of the frame before.
    void DrawFrame(const Frame& frame, SDL_Texture* target, SDL_Rect area, SDL_Point targetSize,
                   bool present, const SDL_Rect* changed = nullptr) {
        presenting = present;
        SDL_SetRenderTarget(renderer, target);
        clipSet = true;  // a new target forgets the clip; make sure the next one is set
        SetClip(nullptr);
        const SDL_Color background = ToSdl(frame.background.WithAlpha(1));
        const bool whole = !changed && area.x == 0 && area.y == 0 && area.w == targetSize.x &&
                           area.h == targetSize.y;
        partial = changed != nullptr;
        limit = changed ? *changed : area;
        if (!whole && !changed) {
            SDL_SetRenderDrawColor(renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
            SDL_RenderClear(renderer);
        }
        if (!whole) SetClip(&limit);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        if (whole) {
            SDL_RenderClear(renderer);
        } else {
            SDL_RenderFillRect(renderer, &limit);
        }
        screen = area;
        this->targetSize = targetSize;
        const int width = area.w, height = area.h;
        const Affine toPixels = ToPixels(area);

        // Start after the last blur whose result is still good.
        size_t first = 0;
        for (auto cached = blurs.rbegin(); cached != blurs.rend(); ++cached) {
            const auto& [layer, blur] = *cached;
            if (layer >= frame.layers.size() || frame.layers[layer].blur <= 0) continue;
            if (blur.width == width && blur.height == height &&
                blur.background == frame.background && blur.layers.size() == layer + 1 &&
                std::equal(blur.layers.begin(), blur.layers.end(), frame.layers.begin())) {
                SDL_RenderCopy(renderer, blur.texture.get(), nullptr, nullptr);
                first = layer + 1;
                break;
            }
        }

        for (size_t i = first; i < frame.layers.size(); ++i) {
            const DrawLayer& layer = frame.layers[i];
            for (const DrawItem& item : layer.items) DrawOne(item, toPixels);
            if (layer.blur > 0 && target && whole) {
                TexturePtr blurred =
                    Blur(target, width, height, layer.blur * width / kScreenSize.x);
                if (blurred && present) {
                    BlurCache& cache = blurs[i];
                    cache.background = frame.background;
                    cache.layers.assign(frame.layers.begin(), frame.layers.begin() + i + 1);
                    cache.width = width;
                    cache.height = height;
                    cache.texture = std::move(blurred);
                }
            }
        }
        SetClip(nullptr);
        partial = false;
    }

    // Where an item may leave pixels, in the pixels of the target: its rect, and for words the
    // run of their glyphs, which may reach past it; within its clip and the screen. Empty when
    // it draws nothing.
    SDL_Rect Extent(const DrawItem& item, const Affine& toPixels) {
        if (item.rect.IsEmpty()) return {};
        const Affine transform = toPixels * item.toScreen;
        Rect reach = item.rect;
        if (const auto* words = std::get_if<DrawItem::Words>(&item.content)) {
            if (!words->text.empty() && words->size > 0) {
                const Fonts::Face face = Fonts::FaceNamed(words->font);
                const Fonts::Layout& layout = fonts->Lay(words->text, face);
                const float k = words->size / Fonts::kReferenceSize;
                const Fonts::Metrics main = fonts->MetricsOf(face);
                const float baseline = item.rect.Centre().y - (main.ascent + main.descent) * k / 2;
                float x = item.rect.min.x;
                for (const Fonts::Run& run : layout.runs) {
                    const Fonts::Metrics metrics = fonts->MetricsOf(run.face);
                    reach =
                        reach.Union(Rect{Vec2(x, baseline + (metrics.ascent - metrics.height) * k),
                                         Vec2(x + run.width * k, baseline + metrics.ascent * k)});
                    x += run.width * k;
                }
            }
        }
        const Rect bounds = transform.Bounds(reach);
        const Rect clipPixels = toPixels.Bounds(item.clip.Intersection(kScreenRect));
        // A pixel more all round for edges that round outwards.
        const int x0 = std::max({int(std::floor(bounds.min.x)), int(std::lround(clipPixels.min.x)),
                                 screen.x}) -
                       1;
        const int y0 = std::max({int(std::floor(bounds.min.y)), int(std::lround(clipPixels.min.y)),
                                 screen.y}) -
                       1;
        const int x1 = std::min({int(std::ceil(bounds.max.x)), int(std::lround(clipPixels.max.x)),
                                 screen.x + screen.w}) +
                       1;
        const int y1 = std::min({int(std::ceil(bounds.max.y)), int(std::lround(clipPixels.max.y)),
                                 screen.y + screen.h}) +
                       1;
        if (x1 <= x0 + 2 || y1 <= y0 + 2) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The part of `area` where `after` differs from `before`, when the two hold the same items
    // in the same order but for some of their values; null when the whole must be drawn again,
    // or when so much changed that drawing it all costs about the same. Under a blur nothing
    // may change, and its blurred image must be kept.
    std::optional<SDL_Rect> Changed(const Frame& before, const Frame& after, SDL_Rect area) {
        if (before.background != after.background || before.layers.size() != after.layers.size())
            return std::nullopt;
        size_t from = 0;
        for (size_t l = 0; l < after.layers.size(); ++l) {
            if (after.layers[l].blur > 0) from = l + 1;
        }
        if (from > 0) {
            if (!std::equal(after.layers.begin(), after.layers.begin() + from,
                            before.layers.begin()))
                return std::nullopt;
            const auto cached = blurs.find(from - 1);
            if (cached == blurs.end() || cached->second.width != area.w ||
                cached->second.height != area.h || cached->second.background != after.background ||
                cached->second.layers.size() != from ||
                !std::equal(cached->second.layers.begin(), cached->second.layers.end(),
                            after.layers.begin()))
                return std::nullopt;
        }
        screen = area;
        const Affine toPixels = ToPixels(area);
        SDL_Rect changed{};
        bool any = false;
        const auto add = [&](const SDL_Rect& rect) {
            if (rect.w <= 0 || rect.h <= 0) return;
            if (any) {
                SDL_UnionRect(&changed, &rect, &changed);
            } else {
                changed = rect;
                any = true;
            }
        };
        for (size_t l = from; l < after.layers.size(); ++l) {
            const DrawLayer& a = before.layers[l];
            const DrawLayer& b = after.layers[l];
            if (a.blur > 0 || b.blur > 0 || a.items.size() != b.items.size()) return std::nullopt;
            for (size_t i = 0; i < b.items.size(); ++i) {
                if (a.items[i] == b.items[i]) continue;
                add(Extent(a.items[i], toPixels));
                add(Extent(b.items[i], toPixels));
            }
        }
        if (!any) changed = {area.x, area.y, 0, 0};
        SDL_Rect within{};
        if (!SDL_IntersectRect(&changed, &area, &within)) within = {area.x, area.y, 0, 0};
        if (2 * int64_t(within.w) * within.h > int64_t(area.w) * area.h) return std::nullopt;
        return within;
    }

    // Blurs what `target` holds in place; returns the small blurred image that, stretched over
    // the target, gives the same result again.
    TexturePtr Blur(SDL_Texture* target, int width, int height, float radius) {
        SetClip(nullptr);
        const int factor = std::max(1, static_cast<int>(radius / 6));
        const int w = std::max(1, width / factor), h = std::max(1, height / factor);
        const int box = std::max(1, static_cast<int>(std::lround(radius / factor / 3)));

        TexturePtr small(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!small) {
            LogOnce(std::string("Cannot blur: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(renderer, small.get());
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer, target);
        clipSet = true;
        SetClip(nullptr);
        if (!read) {
            LogOnce(std::string("Cannot blur: ") + SDL_GetError());
            return nullptr;
        }
        BoxBlur(pixels, w, h, box);

        TexturePtr result(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!result) return nullptr;
        SDL_UpdateTexture(result.get(), nullptr, pixels.data(), w * 4);
        SDL_SetTextureScaleMode(result.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(result.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, result.get(), nullptr, nullptr);
        return result;
    }

    void DrawOne(const DrawItem& item, const Affine& toPixels) {
        if (item.rect.IsEmpty()) return;
        const SDL_Color color = ToSdl(item.color);
        if (color.a == 0) return;
        const Affine transform = toPixels * item.toScreen;
        if (transform.IsCollapsed()) return;

        // The clip, in pixels of the target.
        const Rect clipScreen = item.clip.Intersection(kScreenRect);
        if (clipScreen.IsEmpty()) return;
        const Rect clipPixels = toPixels.Bounds(clipScreen);
        const int x0 = std::max(static_cast<int>(std::lround(clipPixels.min.x)), limit.x);
        const int y0 = std::max(static_cast<int>(std::lround(clipPixels.min.y)), limit.y);
        const int x1 = std::min(static_cast<int>(std::lround(clipPixels.max.x)), limit.x + limit.w);
        const int y1 = std::min(static_cast<int>(std::lround(clipPixels.max.y)), limit.y + limit.h);
        const Rect bounds = transform.Bounds(item.rect);
        if (x1 <= x0 || y1 <= y0 || !bounds.Overlaps(Rect{Vec2(x0, y0), Vec2(x1, y1)})) {
            // Words left as they are on screen keep their glyphs as much as the drawn ones.
            const auto* words = std::get_if<DrawItem::Words>(&item.content);
            if (partial && presenting && words) KeepWords(*words, transform);
            return;
        }
        if (x0 <= 0 && y0 <= 0 && x1 >= targetSize.x && y1 >= targetSize.y) {
            SetClip(nullptr);
        } else {
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            SetClip(&rect);
        }

        mesh.Clear();
        if (const auto* box = std::get_if<DrawItem::Box>(&item.content)) {
            DrawBox(item, *box, transform, color);
        } else if (const auto* patch = std::get_if<DrawItem::Patch>(&item.content)) {
            DrawPatch(item, *patch, transform, color);
        } else if (const auto* words = std::get_if<DrawItem::Words>(&item.content)) {
            DrawWords(item, *words, transform, color);
        }
    }

    // Adds the item's fan, mapping each point's place in `area` to the texture's `uv` rectangle
    // (given top left to bottom right, as textures count).
    void AddFan(const std::vector<Vec2>& fan, const Affine& transform, SDL_Color color,
                const Rect& area, Vec2 uvTopLeft, Vec2 uvBottomRight) {
        if (fan.size() < 3) return;
        const Vec2 size = area.Size();
        const auto uv = [&](Vec2 p) {
            const Vec2 f = (p - area.min) / size;  // from the bottom left
            return Vec2(uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * f.x,
                        uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * f.y);
        };
        const int centre = mesh.Add(transform * fan[0], color, uv(fan[0]));
        int previous = mesh.Add(transform * fan[1], color, uv(fan[1]));
        for (size_t i = 2; i < fan.size(); ++i) {
            const int next = mesh.Add(transform * fan[i], color, uv(fan[i]));
            mesh.Triangle(centre, previous, next);
            previous = next;
        }
    }

    void AddQuad(const Rect& r, const Affine& transform, SDL_Color color, Vec2 uvTopLeft,
                 Vec2 uvBottomRight) {
        const int a = mesh.Add(transform * Vec2(r.min.x, r.max.y), color, uvTopLeft);
        const int b = mesh.Add(transform * r.max, color, Vec2(uvBottomRight.x, uvTopLeft.y));
        const int c = mesh.Add(transform * Vec2(r.max.x, r.min.y), color, uvBottomRight);
        const int d = mesh.Add(transform * r.min, color, Vec2(uvTopLeft.x, uvBottomRight.y));
        mesh.Quad(a, b, c, d);
    }

    // Text shown upright and close to the size it was rendered at is drawn pixel for pixel: it is
    // crisper, and the software renderer copies it much faster than it stretches it.
    bool AddUpright(const Rect& quad, const Affine& transform, SDL_Color color,
                    SDL_Texture* texture) {
        if (transform.x.y != 0 || transform.y.x != 0 || transform.x.x <= 0 || transform.y.y >= 0) {
            return false;
        }
        int textureWidth = 0, textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        const Vec2 topLeft = transform * Vec2(quad.min.x, quad.max.y);
        const Vec2 size = glm::abs(transform.Direction(quad.Size()));
        const float slack = std::max(2.5f, textureWidth * 0.01f);
        if (std::abs(size.x - textureWidth) > slack || std::abs(size.y - textureHeight) > 1.5f) {
            return false;
        }
        const float x = std::round(topLeft.x + (size.x - textureWidth) / 2);
        const float y = std::round(topLeft.y + (size.y - textureHeight) / 2);
        const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
        mesh.Quad(mesh.Add({x, y}, color, {0, 0}), mesh.Add({x + w, y}, color, {1, 0}),
                  mesh.Add({x + w, y + h}, color, {1, 1}), mesh.Add({x, y + h}, color, {0, 1}));
        return true;
    }

    // The software renderer draws a textured triangle with the nearest texel, which frays turned
    // and mirrored pictures; its own copy filters them. Only for rectangles kept square.
    bool CopyTurned(SDL_Texture* texture, const Rect& quad, const Affine& transform,
                    SDL_Color color, Vec2 uvTopLeft, Vec2 uvBottomRight) {
        if (!software || uvTopLeft.x >= uvBottomRight.x || uvTopLeft.y >= uvBottomRight.y) {
            return false;
        }
        const float sx = glm::length(transform.x), sy = glm::length(transform.y);
        if (std::abs(glm::dot(transform.x, transform.y)) > 1e-3f * sx * sy) return false;
        // Turned by the image of the x axis; what remains of the y axis tells a mirror image,
        // since upright, rect units go up and pixels down.
        const float radians = std::atan2(transform.x.y, transform.x.x);
        const float c = std::cos(radians), s = std::sin(radians);
        const float yBack = -s * transform.y.x + c * transform.y.y;
        const SDL_RendererFlip flip = yBack > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;

        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const SDL_Rect source{
            static_cast<int>(std::lround(uvTopLeft.x * width)),
            static_cast<int>(std::lround(uvTopLeft.y * height)),
            std::max(1, static_cast<int>(std::lround((uvBottomRight.x - uvTopLeft.x) * width))),
            std::max(1, static_cast<int>(std::lround((uvBottomRight.y - uvTopLeft.y) * height)))};
        const Vec2 centre = transform * quad.Centre();
        const Vec2 size = quad.Size() * Vec2(sx, sy);
        const SDL_FRect target{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer, texture, &source, &target, glm::degrees(radians), nullptr,
                          flip);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return true;
    }

    void DrawBox(const DrawItem& item, const DrawItem::Box& box, const Affine& transform,
                 SDL_Color color) {
        if (!item.fan.empty()) {
            AddFan(item.fan, transform, color, item.rect, Vec2(0), Vec2(1));
            mesh.Draw(renderer, nullptr, color.a == 255);
            return;
        }
        const Rect& r = item.rect;
        const float radius = std::clamp(box.radius, 0.f, std::min(r.Size().x, r.Size().y) / 2);
        const float pixelRadius =
            radius * std::max(glm::length(transform.x), glm::length(transform.y));
        SDL_Texture* corner = pixelRadius >= 0.5f ? Corner(pixelRadius) : nullptr;
        if (!corner) {
            if (software && transform.x.y == 0 && transform.y.x == 0 && transform.x.x > 0 &&
                transform.y.y < 0) {
                // The pixels the software renderer covers with such a quad: its corner and its
                // size truncated apart, at least a pixel each way.
                const Vec2 topLeft = transform * Vec2(r.min.x, r.max.y);
                const Vec2 bottomRight = transform * Vec2(r.max.x, r.min.y);
                const float w = bottomRight.x - topLeft.x, h = bottomRight.y - topLeft.y;
                if (!(w > 0 && h > 0)) return;
                const SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                                    std::max(1, static_cast<int>(w)),
                                    std::max(1, static_cast<int>(h))};
                Fill(&rect, 1, color);
                return;
            }
            AddQuad(r, transform, color, Vec2(0), Vec2(1));
            mesh.Draw(renderer, nullptr, color.a == 255);
            return;
        }
        // Nine patches of the disc: its quarters at the corners, its middle stretched between.
        // Turned, all nine go in one textured mesh (the centre takes the disc's solid middle):
        // drawn apart, plain and textured triangles leave hairline gaps where they meet.
        const float xs[4] = {r.min.x, r.min.x + radius, r.max.x - radius, r.max.x};
        const float ys[4] = {r.max.y, r.max.y - radius, r.min.y + radius, r.min.y};
        const float uvs[4] = {0, 0.5f, 0.5f, 1};
        if (transform.x.y == 0 && transform.y.x == 0) {
            // Upright, the patches meet on whole pixels. Left fractional, the software renderer
            // copies each patch as a rectangle whose place and size it truncates apart, so the
            // edges of neighbours miss by a pixel and leave a line of background (or, overlapped,
            // a line of double colour where the box is translucent).
            float px[4], py[4];
            for (int i = 0; i < 4; ++i) {
                px[i] = std::round(transform.x.x * xs[i] + transform.origin.x);
                py[i] = std::round(transform.y.y * ys[i] + transform.origin.y);
            }
            // In software only the corners take the disc: the renderer fills the middle and the
            // straight edges with the plain colour anyway (they would take the disc's solid
            // middle), and fills them much faster handed over as rectangles. A GPU filters the
            // disc, so there all nine stay textured.
            const auto span = [](float a, float b) {
                return std::pair(static_cast<int>(std::min(a, b)),
                                 static_cast<int>(std::abs(b - a)));
            };
            SDL_Rect fills[3];
            int fillCount = 0;
            const auto fill = [&](int column0, int column1, int row0, int row1) {
                const auto [x, w] = span(px[column0], px[column1]);
                const auto [y, h] = span(py[row0], py[row1]);
                if (w > 0 && h > 0) fills[fillCount++] = {x, y, w, h};
            };
            if (software) {
                fill(1, 2, 0, 1);
                fill(0, 3, 1, 2);
                fill(1, 2, 2, 3);
                Fill(fills, fillCount, color);
            }
            const int step = software ? 2 : 1;  // corners only, or all nine
            for (int row = 0; row < 3; row += step) {
                for (int column = 0; column < 3; column += step) {
                    if (px[column + 1] == px[column] || py[row + 1] == py[row]) continue;
                    const float u0 = uvs[column], u1 = uvs[column + 1];
                    const float v0 = uvs[row], v1 = uvs[row + 1];
                    mesh.Quad(mesh.Add({px[column], py[row]}, color, {u0, v0}),
                              mesh.Add({px[column + 1], py[row]}, color, {u1, v0}),
                              mesh.Add({px[column + 1], py[row + 1]}, color, {u1, v1}),
                              mesh.Add({px[column], py[row + 1]}, color, {u0, v1}));
                }
            }
            mesh.Draw(renderer, corner);
            return;
        }
        // The software rasteriser can leave a hairline between neighbouring triangles, so
        // opaque patches reach a little under their neighbours to the right and below.
        const float scale = std::max(glm::length(transform.x), glm::length(transform.y));
        const float overlap = color.a == 255 && scale > 0 ? 0.75f / scale : 0.f;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (xs[column + 1] <= xs[column] || ys[row + 1] >= ys[row]) continue;
                const float right = column < 2 ? xs[column + 1] + overlap : xs[column + 1];
                const float bottom = row < 2 ? ys[row + 1] - overlap : ys[row + 1];
                AddQuad({Vec2(xs[column], bottom), Vec2(right, ys[row])}, transform, color,
                        Vec2(uvs[column], uvs[row]), Vec2(uvs[column + 1], uvs[row + 1]));
            }
        }
        mesh.Draw(renderer, corner);
    }

    void DrawPatch(const DrawItem& item, const DrawItem::Patch& patch, const Affine& transform,
                   SDL_Color color) {
        const auto* picture = dynamic_cast<const SdlPicture*>(patch.picture.get());
        const Vec2 part = patch.part.Size();
        if (!picture || std::abs(part.x) < 1e-6f || std::abs(part.y) < 1e-6f) return;
        const Vec2 shown = Vec2(glm::length(transform.x), glm::length(transform.y)) *
                           item.rect.Size() / glm::abs(part);
        SDL_Texture* texture = PictureTexture(*picture, shown, patch.picture);
        if (!texture) return;
        const Vec2 topLeft(patch.part.min.x, 1 - patch.part.max.y);
        const Vec2 bottomRight(patch.part.max.x, 1 - patch.part.min.y);
        if (item.fan.empty()) {
            if (CopyTurned(texture, item.rect, transform, color, topLeft, bottomRight)) return;
            AddQuad(item.rect, transform, color, topLeft, bottomRight);
        } else {
            AddFan(item.fan, transform, color, item.rect, topLeft, bottomRight);
        }
        mesh.Draw(renderer, texture);
    }

    void DrawWords(const DrawItem& item, const DrawItem::Words& words, const Affine& transform,
                   SDL_Color color) {
        if (words.text.empty() || words.size <= 0) return;
        const Fonts::Face face = Fonts::FaceNamed(words.font);
        const Fonts::Layout& layout = fonts->Lay(words.text, face);
        const float k = words.size / Fonts::kReferenceSize;
        const int pixels =
            std::clamp(static_cast<int>(std::lround(words.size * glm::length(transform.y))), 1,
                       kMaxTextPixels);
        const Fonts::Metrics main = fonts->MetricsOf(face);
        // The main face's line is centred on the rect; every face sits on the same baseline.
        const float baseline = item.rect.Centre().y - (main.ascent + main.descent) * k / 2;
        float x = item.rect.min.x;
        for (const Fonts::Run& run : layout.runs) {
            const Fonts::Metrics metrics = fonts->MetricsOf(run.face);
            const Rect quad{Vec2(x, baseline + (metrics.ascent - metrics.height) * k),
                            Vec2(x + run.width * k, baseline + metrics.ascent * k)};
            x += run.width * k;
            if (quad.IsEmpty()) continue;
            SDL_Texture* texture = TextTextureFor(run, pixels);
            if (!texture) continue;
            mesh.Clear();
            if (item.fan.empty()) {
                if (!AddUpright(quad, transform, color, texture)) {
                    if (CopyTurned(texture, quad, transform, color, Vec2(0), Vec2(1))) continue;
                    AddQuad(quad, transform, color, Vec2(0), Vec2(1));
                }
            } else {
                // The fan may reach past this run; only the part over it takes its texture.
                for (size_t i = 2; i < item.fan.size(); ++i) {
                    const auto clipped =
                        ClipToRect({item.fan[0], item.fan[i - 1], item.fan[i]}, quad);
                    if (clipped.size() >= 3)
                        AddFan(clipped, transform, color, quad, Vec2(0), Vec2(1));
                }
            }
            mesh.Draw(renderer, texture);
        }
    }

    // ---- Capture ----

    std::string EncodePng(SDL_Surface* surface) {
        std::string bytes;
        SDL_RWops* out = SDL_AllocRW();
        if (!out) return bytes;
        out->hidden.unknown.data1 = &bytes;
        out->write = [](SDL_RWops* context, const void* data, size_t size, size_t count) {
            auto* target = static_cast<std::string*>(context->hidden.unknown.data1);
            target->append(static_cast<const char*>(data), size * count);
            return count;
        };
        out->size = [](SDL_RWops* context) {
            return static_cast<Sint64>(
                static_cast<std::string*>(context->hidden.unknown.data1)->size());
        };
        out->seek = [](SDL_RWops* context, Sint64, int) {
            return static_cast<Sint64>(
                static_cast<std::string*>(context->hidden.unknown.data1)->size());
        };
        out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        out->close = [](SDL_RWops* context) {
            SDL_FreeRW(context);
            return 0;
        };
        if (IMG_SavePNG_RW(surface, out, 1) != 0) {
            LogOnce(std::string("Cannot write a PNG: ") + IMG_GetError());
            bytes.clear();
        }
        return bytes;
    }
};

SdlDisplay::SdlDisplay(std::unique_ptr<State> state) : state_(std::move(state)) {}
SdlDisplay::~SdlDisplay() = default;

void SdlDisplay::SetVerbose(bool verbose) {
    gVerbose = verbose;
}

std::unique_ptr<SdlDisplay> SdlDisplay::ForWindow(SDL_Window* window,
                                                  const std::filesystem::path& assets, bool vsync) {
    if (!window) return nullptr;
    auto state = std::make_unique<State>(assets);
    state->window = window;
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (HasGpu())
        state->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!state->renderer) {
        // Our own software drawing goes straight to the window. Left to itself, SDL would pass
        // the window's pixels through a GL texture, which without a GPU is a software GL that
        // holds some 90 MiB and a thread a core only to copy them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        state->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | flags);
    }
    if (!state->Setup()) {
        LogOnce(std::string("Cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(state)));
}

std::unique_ptr<SdlDisplay> SdlDisplay::Offscreen(const std::filesystem::path& assets, int width,
                                                  int height) {
    auto state = std::make_unique<State>(assets);
    state->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height),
                                                        32, SDL_PIXELFORMAT_ARGB8888));
    if (state->surface) state->renderer = SDL_CreateSoftwareRenderer(state->surface.get());
    if (!state->Setup()) {
        LogOnce(std::string("Cannot draw offscreen: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(state)));
}

SDL_Renderer* SdlDisplay::Renderer() const {
    return state_->renderer;
}

std::shared_ptr<const Picture> SdlDisplay::LoadPicture(std::string_view name) {
    // Names stay inside the pictures folder.
    if (name.empty() || name.starts_with('/') || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
    const std::string key(name);
    if (auto found = state_->byName.find(key); found != state_->byName.end()) {
        if (auto alive = found->second.lock()) return alive;
    }

    std::filesystem::path base = state_->assets / "pictures";
    if (name.starts_with("set:")) {
        base /= "set";
        base /= std::string(name.substr(4));
    } else {
        base /= key;
    }
    for (const char* extension : {".svg", ".png", ".jpg", ".jpeg"}) {
        std::filesystem::path path = base;
        path += extension;
        std::optional<std::string> bytes = ReadFile(path);
        if (!bytes) continue;
        const std::optional<PictureFormat> format = sdl::SniffPictureFormat(*bytes);
        const std::optional<Vec2> size = !format                         ? std::nullopt
                                         : *format == PictureFormat::svg ? sdl::SvgSize(*bytes)
                                                                         : sdl::RasterSize(*bytes);
        if (!size) {
            LogOnce("Not a picture: " + path.string());
            return nullptr;
        }
        auto picture = state_->MakePicture(*format, std::move(*bytes), *size, key);
        state_->byName[key] = picture;
        return picture;
    }
    Note("No picture " + key);
    return nullptr;
}

std::shared_ptr<const Picture> SdlDisplay::DecodePicture(std::string_view bytes) {
    const std::optional<PictureFormat> format = sdl::SniffPictureFormat(bytes);
    if (!format || *format == PictureFormat::svg) return nullptr;
    const std::optional<Vec2> size = sdl::RasterSize(bytes);
    if (!size) return nullptr;
    // Decoding once now is the only way to be sure of the bytes; the pixels are made again when
    // the picture is first drawn.
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), 1));
    if (!decoded) {
        Note(std::string("Cannot decode a picture: ") + IMG_GetError());
        return nullptr;
    }
    return state_->MakePicture(*format, std::string(bytes), *size, "(decoded)");
}

void SdlDisplay::ReleaseUnused() {
    State& s = *state_;
    // A blur of a frame no longer shown would hold on to its pictures.
    std::erase_if(s.blurs, [&](const auto& entry) {
        const auto& [layer, blur] = entry;
        return !s.hasLast || layer >= s.last.layers.size() || s.last.layers[layer].blur <= 0 ||
               !std::equal(blur.layers.begin(), blur.layers.end(), s.last.layers.begin());
    });
    std::erase_if(s.pictures, [](const auto& entry) { return entry.second.owner.expired(); });
    std::erase_if(s.byName, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(s.texts, [&](const auto& entry) {
        return !s.hasLast || entry.second.lastUse != s.drawSerial;
    });
}

float SdlDisplay::TextWidth(std::string_view text, float size, std::string_view font) {
    if (!state_->ttf || text.empty()) return 0;
    return state_->fonts->Lay(text, Fonts::FaceNamed(font)).width * size / Fonts::kReferenceSize;
}

bool SdlDisplay::CanShow(std::string_view text) {
    return state_->ttf && state_->fonts->CanShow(text);
}

void SdlDisplay::Invalidate() {
    state_->hasLast = false;
}

bool SdlDisplay::OnWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: Invalidate(); return true;
        default: return false;
    }
}

bool SdlDisplay::WantsFrame() const {
    const State& s = *state_;
    if (!s.presentsFrames) return false;
    if (!s.hasLast) return true;
    const SDL_Point output = s.OutputSize();
    return output.x != s.lastOutputWidth || output.y != s.lastOutputHeight;
}

void SdlDisplay::SetPresentsFrames(bool presents) {
    state_->presentsFrames = presents;
}

void SdlDisplay::Present(const Frame& frame) {
    State& s = *state_;
    if (!s.presentsFrames) return;
    const SDL_Point output = s.OutputSize();
    if (output.x <= 0 || output.y <= 0) return;
    if (s.hasLast && output.x == s.lastOutputWidth && output.y == s.lastOutputHeight &&
        frame == s.last) {
        return;
    }
    const SDL_Rect viewport = State::Viewport(output);
    ++s.drawSerial;
    const bool blurs = std::any_of(frame.layers.begin(), frame.layers.end(),
                                   [](const DrawLayer& layer) { return layer.blur > 0; });
    // The software renderer's output keeps what was drawn on it, so only what changed since the
    // last frame needs drawing again (a GPU's back buffer holds nothing certain after a present).
    // A frame with a blur is drawn on the canvas, which keeps the last frame the same way.
    std::optional<SDL_Rect> changed;
    if (s.software && s.hasLast && output.x == s.lastOutputWidth &&
        output.y == s.lastOutputHeight && (!blurs || s.canvas))
        changed =
            s.Changed(s.last, frame, blurs ? SDL_Rect{0, 0, viewport.w, viewport.h} : viewport);
    if (changed && (changed->w <= 0 || changed->h <= 0)) {
        // Nothing that shows changed.
        s.last = frame;
        return;
    }
    if (!blurs) {
        // Straight onto the output, which saves a copy.
        s.DrawFrame(frame, nullptr, viewport, output, true, changed ? &*changed : nullptr);
    } else {
        if (!s.canvas || s.canvasWidth != viewport.w || s.canvasHeight != viewport.h) {
            s.canvas.reset(SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, viewport.w, viewport.h));
            if (!s.canvas) {
                LogOnce(std::string("Cannot draw: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(s.canvas.get(), SDL_BLENDMODE_NONE);
            s.canvasWidth = viewport.w;
            s.canvasHeight = viewport.h;
        }
        s.DrawFrame(frame, s.canvas.get(), {0, 0, viewport.w, viewport.h}, {viewport.w, viewport.h},
                    true, changed ? &*changed : nullptr);
        SDL_SetRenderTarget(s.renderer, nullptr);
        s.clipSet = true;
        s.SetClip(nullptr);
        if (changed) {
            const SDL_Rect to{viewport.x + changed->x, viewport.y + changed->y, changed->w,
                              changed->h};
            SDL_RenderCopy(s.renderer, s.canvas.get(), &*changed, &to);
        } else {
            SDL_SetRenderDrawColor(s.renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
            SDL_RenderClear(s.renderer);
            SDL_RenderCopy(s.renderer, s.canvas.get(), nullptr, &viewport);
        }
    }
    s.SetClip(nullptr);
    SDL_RenderPresent(s.renderer);
    // Text that changes every frame, like a clock, would otherwise pile up between releases.
    if (s.texts.size() > kMaxTexts) {
        std::erase_if(s.texts,
                      [&](const auto& entry) { return entry.second.lastUse != s.drawSerial; });
    }

    s.last = frame;
    s.hasLast = true;
    s.lastOutputWidth = output.x;
    s.lastOutputHeight = output.y;
}

std::string SdlDisplay::Capture(const Frame& frame, int height) {
    State& s = *state_;
    if (height <= 0) return {};
    const int width =
        std::max(1, static_cast<int>(std::lround(height * kScreenSize.x / kScreenSize.y)));
    TexturePtr target(SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) {
        LogOnce(std::string("Cannot capture: ") + SDL_GetError());
        return {};
    }
    s.DrawFrame(frame, target.get(), {0, 0, width, height}, {width, height}, false);
    SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    const bool read = pixels && SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                     pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(s.renderer, nullptr);
    s.clipSet = true;
    s.SetClip(nullptr);
    if (!read) {
        LogOnce(std::string("Cannot capture: ") + SDL_GetError());
        return {};
    }
    return s.EncodePng(pixels.get());
}

Rect SdlDisplay::ViewportInPixels() const {
    const SDL_Rect v = State::Viewport(state_->OutputSize());
    return {Vec2(v.x, v.y), Vec2(v.x + v.w, v.y + v.h)};
}

Vec2 SdlDisplay::WindowToScreen(Vec2 windowPoint) const {
    const SDL_Point output = state_->OutputSize(), window = state_->WindowSize();
    if (window.x <= 0 || window.y <= 0) return Vec2(0);
    const Vec2 pixel = windowPoint * Vec2(output.x, output.y) / Vec2(window.x, window.y);
    const SDL_Rect v = State::Viewport(output);
    const Vec2 f = (pixel - Vec2(v.x, v.y)) / Vec2(v.w, v.h);
    return Vec2(f.x, 1 - f.y) * kScreenSize;
}

Vec2 SdlDisplay::ScreenToWindow(Vec2 screenPoint) const {
    const SDL_Point output = state_->OutputSize(), window = state_->WindowSize();
    if (output.x <= 0 || output.y <= 0) return Vec2(0);
    const SDL_Rect v = State::Viewport(output);
    const Vec2 f = screenPoint / kScreenSize;
    const Vec2 pixel = Vec2(v.x, v.y) + Vec2(f.x, 1 - f.y) * Vec2(v.w, v.h);
    return pixel * Vec2(window.x, window.y) / Vec2(output.x, output.y);
}

}  // namespace wimbly
