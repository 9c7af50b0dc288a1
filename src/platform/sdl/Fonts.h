#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace wimbly::sdl {

// The game's font in its weights and the fallback for the characters they lack (Chinese, mostly),
// measured at one reference size so that widths are exactly proportional to the size.
class Fonts {
public:
    static constexpr float kReferenceSize = 100;
    // kMain is the game's own face (bold); the lighter weights share its characters. kSpartan
    // (League Spartan) and kBebas (Bebas Neue) are typefaces of their own.
    enum Face {
        kMain = 0,
        kFallback = 1,
        kMedium = 2,
        kRegular = 3,
        kLight = 4,
        kSpartan = 5,
        kBebas = 6,
        kFaceCount = 7
    };
    // The face of a name of kFontNames; the main face for an empty or unknown name.
    static Face FaceNamed(std::string_view name);

    // A stretch of text that one face draws; widths are at the reference size.
    struct Run {
        std::string text;
        Face face = kMain;
        float width = 0;
    };
    struct Layout {
        std::vector<Run> runs;
        float width = 0;
    };
    // At the reference size, y up from the baseline.
    struct Metrics {
        float ascent = 0, descent = 0, height = 0;
    };

    // Looks in `assets`/fonts first, then where the system keeps them. Opens nothing yet.
    explicit Fonts(const std::filesystem::path& assets);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The text in `face`, with the fallback for what it lacks.
    const Layout& Lay(std::string_view text, Face face = kMain);
    bool CanShow(std::string_view text);
    Metrics MetricsOf(Face face);
    // White text of one run at `pixels` em size, or null; the caller frees it.
    SDL_Surface* Render(const Run& run, int pixels);

private:
    struct Handle {
        std::vector<std::filesystem::path> candidates;
        bool tried = false;
        _TTF_Font* measure = nullptr;  // at the reference size
        _TTF_Font* render = nullptr;   // at whatever size was rendered last
        int renderSize = 0;
        Metrics metrics;
        // The font file, mapped: read from memory, a glyph costs no seeks and reads of the file.
        void* mapped = nullptr;
        size_t mappedSize = 0;
    };

    bool Open(Face face);
    bool Has(Face face, char32_t codePoint);

    Handle handles_[kFaceCount];
    std::unordered_map<std::string, Layout> layouts_;
};

// Decodes UTF-8, reading a malformed byte as U+FFFD. Calls `visit(codePoint, start, length)`.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        int length = lead < 0x80       ? 1
                     : lead >> 5 == 6  ? 2
                     : lead >> 4 == 14 ? 3
                     : lead >> 3 == 30 ? 4
                                       : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && at + length <= text.size();
        for (int i = 1; valid && i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            valid = next >> 6 == 2;
            code = code << 6 | (next & 0x3F);
        }
        if (!valid) {
            code = 0xFFFD;
            length = 1;
        }
        visit(code, at, static_cast<size_t>(length));
        at += length;
    }
}

}  // namespace wimbly::sdl
