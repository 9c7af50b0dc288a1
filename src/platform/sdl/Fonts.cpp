/*
 * Opens font faces when first needed, splits text into runs by the face that has each glyph, and
 * renders a run at a requested pixel size. Each face has two handles: one stays at kReferenceSize,
 * so that cached widths and metrics remain valid, while the other is resized for drawing. Lay
 * produces the runs that Render takes, and both go through Open before touching a handle.
 */
#include "platform/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <system_error>

namespace wimbly::sdl {
namespace {

// This table and the next are indexed by Face, so their entries must keep the same order as each
// other and as the enum.
constexpr const char* kFileNames[Fonts::kFaceCount] = {
    "Quicksand-Bold.ttf",    "wqy-microhei.ttc",    "Quicksand-Medium.ttf",
    "Quicksand-Regular.ttf", "Quicksand-Light.ttf", "LeagueSpartan-Bold.otf",
    "BebasNeue-Regular.otf"};
constexpr const char* kSystemPaths[Fonts::kFaceCount] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Light.ttf",
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"};

// Layouts are small, but text that changes every frame (a clock) would pile them up.
constexpr size_t kMaxLayouts = 4096;

}  // namespace

Fonts::Fonts(const std::filesystem::path& assets) {
    for (int face = 0; face < kFaceCount; ++face) {
        handles_[face].candidates = {assets / "fonts" / kFileNames[face], kSystemPaths[face]};
    }
}

// Fonts are closed before the mapping goes, because they read from it for as long as they are
// open.
Fonts::~Fonts() {
    for (Handle& handle : handles_) {
        if (handle.measure) TTF_CloseFont(handle.measure);
        if (handle.render) TTF_CloseFont(handle.render);
        if (handle.mapped) munmap(handle.mapped, handle.mappedSize);
    }
}

namespace {

// The whole file in memory that stays shared with the file (only the pages read become
// resident), or null.
void* MapFile(const std::string& file, size_t* size) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* mapped = nullptr;
    // An empty file is skipped because mmap rejects a length of zero.
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) mapped = nullptr;
    }
    // The mapping outlives the descriptor, so closing it here is fine on success and failure
    // alike.
    close(fd);
    if (mapped) *size = static_cast<size_t>(info.st_size);
    return mapped;
}

}  // namespace

bool Fonts::Open(Face face) {
    Handle& handle = handles_[face];
    // A failure is remembered too, so a missing font is searched for and logged once, not for
    // every character.
    if (handle.tried) return handle.measure != nullptr;
    handle.tried = true;
    for (const auto& path : handle.candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        const std::string file = path.string();
        handle.mapped = MapFile(file, &handle.mappedSize);
        // Each font gets its own reader over the shared bytes, and the 1 makes SDL_ttf close that
        // reader with the font. The bytes stay ours to unmap. If mapping failed, the font is
        // opened by path instead.
        const auto openFont = [&] {
            const int size = static_cast<int>(kReferenceSize);
            if (!handle.mapped) return TTF_OpenFont(file.c_str(), size);
            SDL_RWops* bytes =
                SDL_RWFromConstMem(handle.mapped, static_cast<int>(handle.mappedSize));
            return bytes ? TTF_OpenFontRW(bytes, 1, size) : nullptr;
        };
        handle.measure = openFont();
        handle.render = openFont();
        if (handle.measure && handle.render) {
            // Light hinting moves glyphs only vertically, which keeps advances close to
            // proportional across sizes.
            TTF_SetFontHinting(handle.measure, TTF_HINTING_LIGHT);
            TTF_SetFontHinting(handle.render, TTF_HINTING_LIGHT);
            handle.renderSize = static_cast<int>(kReferenceSize);
            handle.metrics.ascent = static_cast<float>(TTF_FontAscent(handle.measure));
            handle.metrics.descent = static_cast<float>(TTF_FontDescent(handle.measure));
            handle.metrics.height = static_cast<float>(TTF_FontHeight(handle.measure));
            return true;
        }
        // One handle may have opened without the other. Everything is undone before the next
        // candidate, and the pointers are cleared so that the destructor does not release them
        // again.
        if (handle.measure) TTF_CloseFont(handle.measure);
        if (handle.render) TTF_CloseFont(handle.render);
        if (handle.mapped) munmap(handle.mapped, handle.mappedSize);
        handle.measure = handle.render = nullptr;
        handle.mapped = nullptr;
    }
    SDL_Log("No font %s: text in it will not show", kFileNames[face]);
    return false;
}

bool Fonts::Has(Face face, char32_t codePoint) {
    return Open(face) && TTF_GlyphIsProvided32(handles_[face].measure, codePoint);
}

bool Fonts::CanShow(std::string_view text) {
    bool all = true;
    // After the first character without a glyph, the !all test skips the lookups for the rest.
    ForEachCodePoint(text, [&](char32_t code, size_t, size_t) {
        // Control characters are never drawn, so they need no glyph.
        if (code < 0x20 || !all) return;
        all = Has(kMain, code) || Has(kFallback, code);
    });
    return all;
}

Fonts::Metrics Fonts::MetricsOf(Face face) {
    Open(face);
    return handles_[face].metrics;
}

Fonts::Face Fonts::FaceNamed(std::string_view name) {
    if (name == "medium") return kMedium;
    if (name == "regular") return kRegular;
    if (name == "light") return kLight;
    if (name == "spartan") return kSpartan;
    if (name == "bebas") return kBebas;
    return kMain;
}

// The reference points into the cache and dies when a later call finds the cache full and clears
// it, so use it before laying out more text.
const Fonts::Layout& Fonts::Lay(std::string_view text, Face main) {
    // The face is part of the key because the same text can split and measure differently in each:
    // "Hi" in face 2 gives H, i, a zero byte and '2'. It is built before main may be replaced
    // below, so later calls with the same arguments find the entry.
    std::string key(text);
    key += '\0';
    key += static_cast<char>('0' + main);
    if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second;
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();

    // A lighter weight that is not installed gives way to the main face.
    if (main != kMain && !Open(main)) main = kMain;
    Layout layout;
    ForEachCodePoint(text, [&](char32_t code, size_t start, size_t length) {
        // A character neither face has stays with the main one, whose blank box shows it.
        const Face face =
            code < 0x20 || Has(main, code) || !Has(kFallback, code) ? main : kFallback;
        // A new run starts only where the face changes. If B is only in the fallback, "AABBA"
        // gives the runs "AA", "BB" and "A".
        if (layout.runs.empty() || layout.runs.back().face != face)
            layout.runs.push_back({"", face});
        layout.runs.back().text.append(text.substr(start, length));
    });
    // Runs are measured whole, so kerning inside them counts. Widths are in pixels at
    // kReferenceSize, and callers scale them to the size they draw at.
    for (Run& run : layout.runs) {
        int width = 0, height = 0;
        if (Open(run.face) &&
            TTF_SizeUTF8(handles_[run.face].measure, run.text.c_str(), &width, &height) == 0) {
            run.width = static_cast<float>(width);
        }
        layout.width += run.width;
    }
    return layouts_.emplace(key, std::move(layout)).first->second;
}

// Null means there is nothing to draw or rendering failed; otherwise the caller owns the surface
// and must free it.
SDL_Surface* Fonts::Render(const Run& run, int pixels) {
    if (!Open(run.face) || run.text.empty()) return nullptr;
    Handle& handle = handles_[run.face];
    // Changing the size discards SDL_ttf's cached glyphs, so it is skipped when the size already
    // matches. renderSize is updated only on success, so a failed change is tried again next time.
    if (handle.renderSize != pixels) {
        if (TTF_SetFontSize(handle.render, pixels) != 0) return nullptr;
        handle.renderSize = pixels;
    }
    return TTF_RenderUTF8_Blended(handle.render, run.text.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace wimbly::sdl
