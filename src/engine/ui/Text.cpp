/*
 * Lays out and draws text with colour tags, wrapping, shrinking to fit and localised terms.
 * Tokenise cuts the string into pieces, Wrap gathers them into lines of coloured runs, and Layout
 * keeps those lines together with the font size they were laid at. Setters that affect the lines
 * mark them dirty, and the next Layout rebuilds them. Code that reads the kept lines or size must
 * therefore call Layout first, as Draw, WordRect and CaretRect do. Alignment is no part of the
 * kept layout: BlockTop and LineLeft apply it on each use.
 */
#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

// One unit of wrapping: a word with the spaces after it, or a single wide character.
struct Piece {
    // The bytes to show, without tags. Empty only in a newline piece.
    std::string text;
    Color color;
    // True inside a colour tag, even one whose colour could not be read. Draw uses it to choose
    // between the piece's colour and the text's own.
    bool tinted = false;
    bool breakAfter = false;  // a line may end after it
    bool newline = false;     // a line must end after it
};

size_t CodePointLength(unsigned char lead) {
    return utf8::CharacterLength(lead);
}

// Characters of the scripts that wrap between any two characters.
bool IsWide(std::string_view character) {
    // Lead byte 0xE2 starts at U+2000, so Chinese and Japanese characters count as wide, and so
    // does a long dash. Thai, which leads with 0xE0, does not, and neither do two-byte letters
    // such as é.
    if (character.size() < 3) return false;
    const auto lead = static_cast<unsigned char>(character[0]);
    return lead >= 0xE2;
}

std::vector<Piece> Tokenise(std::string_view text, Color base) {
    std::vector<Piece> tokens;
    // A stack, so that tags can nest. The base colour at the bottom is never popped, which keeps
    // `back()` valid even after a stray closing tag.
    std::vector<Color> colours{base};
    Piece current{"", base, false};
    auto flush = [&](bool breakAfter) {
        if (current.text.empty()) return;
        current.breakAfter = breakAfter;
        tokens.push_back(current);
        current.text.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            const size_t end = text.find('>', i);
            // An opening tag without its closing bracket falls through and is shown as ordinary
            // text.
            if (end != std::string_view::npos) {
                flush(false);
                if (auto colour = Color::Parse(text.substr(i + 7, end - i - 7))) {
                    colours.push_back(*colour);
                } else {
                    // An unreadable colour repeats the current one, so that its closing tag
                    // removes this entry and not the colour of an outer tag.
                    colours.push_back(colours.back());
                }
                current.color = colours.back();
                current.tinted = colours.size() > 1;
                i = end + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0) {
            flush(false);
            if (colours.size() > 1) colours.pop_back();
            current.color = colours.back();
            current.tinted = colours.size() > 1;
            i += 8;
            continue;
        }
        // Text cut off in the middle of a character would otherwise count bytes past its end.
        const size_t length = std::min(CodePointLength(text[i]), text.size() - i);
        const std::string_view character = text.substr(i, length);
        i += length;
        if (character == "\n") {
            flush(false);
            tokens.push_back({"", current.color, current.tinted, true, true});
            continue;
        }
        if (IsWide(character)) {
            flush(true);
            current.text = std::string(character);
            flush(true);
            continue;
        }
        current.text += character;
        // The space stays with the word before it, and each further space is a piece of its own:
        // "a", two spaces and "b" give "a ", " " and "b".
        if (character == " ") flush(true);
    }
    flush(true);
    return tokens;
}

Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

void Text::Awake() {
    // The callback holds a Ref, not `this`, so a language change that reaches it after the text is
    // gone does nothing.
    Ref<Text> self(this);
    languageSubscription_ = Localization::Current().Subscribe([self] {
        if (self) self->Refresh();
    });
    Refresh();
}

void Text::OnDestroy() {
    if (languageSubscription_) Localization::Current().Unsubscribe(languageSubscription_);
    languageSubscription_ = 0;
}

void Text::Refresh() {
    if (term_.empty()) return;
    // A term with no entry leaves the old text in place.
    if (auto text = Localization::Current().Get(term_)) {
        text_ = *text;
        dirty_ = true;
        if (IsAttached()) GetWorld().MarkChanged();
    }
}

void Text::SetText(std::string text) {
    // Dropped even when the text is the same, or the next language change would overwrite what was
    // set here.
    term_.clear();
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    if (IsAttached()) GetWorld().MarkChanged();
}

void Text::SetTerm(std::string term) {
    term_ = std::move(term);
    Refresh();
}

void Text::SetFontSize(float size) {
    size_ = size;
    dirty_ = true;
    if (IsAttached()) GetWorld().MarkChanged();
}

void Text::SetFont(std::string font) {
    // "bold" is stored as the empty name, so the two count as the same font and switching between
    // them causes no new layout.
    if (font == "bold") font.clear();
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
    if (IsAttached()) GetWorld().MarkChanged();
}

void Text::SetAlignment(Align horizontal, Align vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    // The lines do not depend on the alignment, so a redraw is enough and `dirty_` stays as it is.
    if (IsAttached()) GetWorld().MarkChanged();
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    dirty_ = true;
}

void Text::SetFit(bool fit, float minSize) {
    fit_ = fit;
    minSize_ = minSize;
    dirty_ = true;
}

void Text::SetLineSpacing(float factor) {
    lineSpacing_ = factor;
    dirty_ = true;
}

// Fills each line with as many pieces as fit, without counting a piece's trailing spaces. At width
// 100, a line of 70 still takes a word of 30 whose space adds 5. The first piece of a line always
// stays, however wide, so an overlong word sticks out and makes no empty line.
std::vector<Text::Line> Text::Wrap(float size, float width) {
    auto& display = GetWorld().GetPlatform().display;
    std::vector<Line> lines(1);
    // White only fills the slot: Draw gives untagged runs the text's own colour, so the lines do
    // not depend on it.
    for (const Piece& token : Tokenise(text_, palette::white)) {
        Line& line = lines.back();
        if (!token.text.empty()) {
            const float tokenWidth = display.TextWidth(token.text, size, font_);
            const float visibleWidth = display.TextWidth(TrimEnd(token.text), size, font_);
            const bool breakHere = wrap_ && !line.runs.empty() && line.width + visibleWidth > width;
            if (breakHere) {
                lines.push_back({});
            }
            // Fetched again, because adding a line may have moved the others and left `line`
            // dangling.
            Line& target = lines.back();
            // Runs of one colour join, so that a line draws as few pieces as it can.
            if (!target.runs.empty() && target.runs.back().tinted == token.tinted &&
                target.runs.back().color == token.color) {
                target.runs.back().text += token.text;
                target.runs.back().width += tokenWidth;
            } else {
                target.runs.push_back(
                    {token.text, token.color, token.tinted, target.width, tokenWidth});
            }
            target.width += tokenWidth;
        }
        if (token.newline) lines.push_back({});
    }
    // Trailing spaces take no room at the end of a line.
    for (Line& line : lines) {
        if (line.runs.empty()) continue;
        Run& last = line.runs.back();
        const std::string_view trimmed = TrimEnd(last.text);
        // A last run of nothing but spaces ends up empty with no width, and Draw passes over it.
        if (trimmed.size() != last.text.size()) {
            last.text = std::string(trimmed);
            last.width = display.TextWidth(last.text, size, font_);
            line.width = last.x + last.width;
        }
    }
    return lines;
}

void Text::Layout() {
    const Vec2 box = GetObject().Size();
    // The box is compared as well, since a resized object does not set `dirty_`.
    if (!dirty_ && box == laidFor_) return;
    dirty_ = false;
    laidFor_ = box;
    laidSize_ = size_;
    lines_ = Wrap(laidSize_, box.x);
    if (!fit_) return;
    auto fits = [&](const std::vector<Line>& lines, float size) {
        // The half unit of slack in both directions keeps rounding in the measurements from
        // shrinking text that just fits.
        if (float(lines.size()) * size * lineSpacing_ > box.y + 0.5f) return false;
        return std::all_of(lines.begin(), lines.end(),
                           [&](const Line& line) { return line.width <= box.x + 0.5f; });
    };
    // Tries smaller sizes in steps of 2 and wraps again each time: from 47 with a minimum of 36 it
    // goes 45, 43 and so on to 37, then 36. It stops at the minimum even if the text still does
    // not fit. A size already below the minimum is left alone.
    while (laidSize_ > minSize_ && !fits(lines_, laidSize_)) {
        laidSize_ = std::max(minSize_, laidSize_ - 2);
        lines_ = Wrap(laidSize_, box.x);
    }
}

float Text::DrawnSize() {
    Layout();
    return laidSize_;
}

float Text::PreferredWidth() {
    // Measured without wrapping, line by line.
    float widest = 0;
    // Wrap reads the member, so it is switched off for the call and put back after. The result is
    // for the full font size, not the fitted one, and the kept lines are not touched.
    const bool wrap = wrap_;
    wrap_ = false;
    for (const Line& line : Wrap(size_, 0)) widest = std::max(widest, line.width);
    wrap_ = wrap;
    return widest;
}

float Text::PreferredHeight() {
    // Depends on the object's present box: the number of lines follows its width, and a fitted
    // text counts at its reduced size.
    Layout();
    return float(lines_.size()) * laidSize_ * lineSpacing_;
}

// y grows upwards, so the top is the larger value. Two lines of 50 centred in a box start 50 above
// its middle. The lines must already be laid out.
float Text::BlockTop(const Rect& rect) const {
    const float total = float(lines_.size()) * laidSize_ * lineSpacing_;
    switch (vertical_) {
        case Align::Start: return rect.max.y;
        case Align::Centre: return rect.Centre().y + total / 2;
        case Align::End: return rect.min.y + total;
    }
    return rect.max.y;
}

float Text::LineLeft(const Rect& rect, float width) const {
    switch (horizontal_) {
        case Align::Start: return rect.min.x;
        case Align::Centre: return rect.Centre().x - width / 2;
        case Align::End: return rect.max.x - width;
    }
    return rect.min.x;
}

// Finds the first match within a single run, so a word that is split by a colour change or a line
// break is not found.
std::optional<Rect> Text::WordRect(std::string_view word) {
    Layout();
    auto& display = GetWorld().GetPlatform().display;
    const Rect rect = GetObject().LocalRect();
    const float lineHeight = laidSize_ * lineSpacing_;
    float top = BlockTop(rect);
    for (const Line& line : lines_) {
        const float left = LineLeft(rect, line.width);
        for (const Run& run : line.runs) {
            const size_t at = run.text.find(word);
            if (at == std::string::npos) continue;
            const float x =
                left + run.x + display.TextWidth(run.text.substr(0, at), laidSize_, font_);
            const float w = display.TextWidth(word, laidSize_, font_);
            return Rect{{x, top - lineHeight}, {x + w, top}};
        }
        top -= lineHeight;
    }
    return std::nullopt;
}

Rect Text::CaretRect() {
    Layout();
    const Rect rect = GetObject().LocalRect();
    const float lineHeight = laidSize_ * lineSpacing_;
    const float top = BlockTop(rect);
    // The last line's top. Counting at least one line keeps the unsigned subtraction from wrapping
    // round when there are none.
    const float lineTop = top - float(std::max<size_t>(lines_.size(), 1) - 1) * lineHeight;
    const float width = lines_.empty() ? 0 : lines_.back().width;
    const float left = LineLeft(rect, width);
    // Wrapping drops the spaces at the end of a line, but a caret stands after them.
    size_t spaces = 0;
    while (spaces < text_.size() && text_[text_.size() - 1 - spaces] == ' ') ++spaces;
    float x = left + width;
    if (spaces)
        x += GetWorld().GetPlatform().display.TextWidth(std::string(spaces, ' '), laidSize_, font_);
    return {{x, lineTop - lineHeight}, {x, lineTop}};
}

void Text::Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) {
    if (text_.empty()) return;
    Layout();
    const Rect rect = GetObject().LocalRect();
    const float lineHeight = laidSize_ * lineSpacing_;
    float top = BlockTop(rect);
    for (const Line& line : lines_) {
        const float left = LineLeft(rect, line.width);
        for (const Run& run : line.runs) {
            if (run.text.empty()) continue;
            // A tag gives the run its colour; its alpha multiplies the text's, so that fading
            // the text fades the tagged words too.
            Color colour = run.tinted ? run.color.WithAlpha(run.color.a * color_.a) : color_;
            // `tint` carries the alpha of the canvas groups above, so fading a group fades tagged
            // and plain words alike.
            colour = Tinted(colour, tint);
            // Words that are fully transparent add nothing to the draw list.
            if (colour.a <= 0) continue;
            const Rect box{{left + run.x, top - lineHeight}, {left + run.x + run.width, top}};
            items.push_back(
                {DrawItem::Words{run.text, laidSize_, font_}, box, toScreen, colour.Clamped()});
        }
        top -= lineHeight;
    }
}

}  // namespace wimbly
