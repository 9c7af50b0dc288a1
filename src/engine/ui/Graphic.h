#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/Component.h"
#include "platform/Display.h"

namespace wimbly {

// Something drawn over its object's rectangle: a picture or a box (Image), or words (Text).
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
    // Whether a finger that lands on it stops here. Transparent graphics take hits too.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Appends what to draw, in the units of the object's rectangle.
    virtual void Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) = 0;

protected:
    Color color_ = palette::white;
    bool raycastTarget_ = true;
};

// A picture stretched over the rectangle, or, with no picture, a box with rounded corners.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // "ui/coin" or "set:apple"; empty for a plain box.
    const std::string& PictureName() const { return pictureName_; }
    void SetPicture(std::string name);
    void SetPicture(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& GetPicture();
    bool HasPicture() { return GetPicture() != nullptr; }

    Type GetType() const { return type_; }
    void SetType(Type type);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom; radial: 0
    // from the top, going clockwise unless told otherwise.
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float CornerRadius() const { return radius_; }
    void SetCornerRadius(float radius);
    // Keeps the picture's proportions inside the rectangle.
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    // Nine-slice borders, as fractions of the picture: left, bottom, right, top; and how large the
    // borders are drawn, in the rectangle's units.
    void SetSlice(glm::vec4 fractions, glm::vec4 drawn);
    // The part of the picture shown, for scrolling backgrounds; it moves by `scroll` a second.
    void SetUv(Rect part) { uv_ = part; }
    void SetScroll(Vec2 perSecond) { scroll_ = perSecond; }
    // Makes the rectangle the picture's natural size times `scale`.
    void SetNativeSize(float scale = 1);

    void Update() override;
    void Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) override;

private:
    void DrawFilled(DrawItem& item, const Rect& rect);
    std::string pictureName_;
    std::shared_ptr<const Picture> picture_;
    bool pictureLoaded_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true, preserveAspect_ = false;
    float fillAmount_ = 1, radius_ = 0;
    glm::vec4 sliceFractions_{0}, sliceDrawn_{0};
    Rect uv_{Vec2(0), Vec2(1)};
    Vec2 scroll_{0};
};

// Words in the rectangle: wrapped, aligned, shrunk to fit where asked, with colour tags
// ("<color=#CF2A11>red</color>", or "#RRGGBBAA", whose alpha multiplies the text's) and a
// fallback font for glyphs the main one lacks.
class Text : public Graphic {
public:
    enum class Align { Start, Centre, End };

    Text() { raycastTarget_ = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // A localised term: the text follows it, and the language.
    const std::string& Term() const { return term_; }
    void SetTerm(std::string term);
    float FontSize() const { return size_; }
    void SetFontSize(float size);
    // A face of kFontNames ("regular", "light", ...); empty or "bold" for the game's own.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    void SetAlignment(Align horizontal, Align vertical);
    void SetWrap(bool wrap);
    // Shrinks the size, down to `minSize`, until the text fits the rectangle.
    void SetFit(bool fit, float minSize = 48);
    void SetLineSpacing(float factor);
    // The width of the text on one line, without wrapping, and the height it takes when wrapped
    // to the rectangle.
    float PreferredWidth();
    float PreferredHeight();
    // The rectangle of the first occurrence of `word`, in the object's units; empty when absent.
    std::optional<Rect> WordRect(std::string_view word);
    // The size used after fitting.
    float DrawnSize();
    // Where a caret after the last character stands, in the object's units: one line high and
    // of no width.
    Rect CaretRect();

    void Awake() override;
    void OnDestroy() override;
    void Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) override;

    struct Run {
        std::string text;
        Color color;
        bool tinted = false;  // from a colour tag
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };

private:
    void Layout();
    std::vector<Line> Wrap(float size, float width);
    // Where the laid-out block's first line starts, and a line of this width.
    float BlockTop(const Rect& rect) const;
    float LineLeft(const Rect& rect, float width) const;
    void Refresh();

    std::string text_, term_, font_;
    float size_ = 64, minSize_ = 48, lineSpacing_ = 1.2f;
    Align horizontal_ = Align::Centre, vertical_ = Align::Centre;
    bool wrap_ = true, fit_ = false;
    int languageSubscription_ = 0;
    // The layout is kept until the text, size or rectangle changes.
    std::vector<Line> lines_;
    float laidSize_ = 0;
    Vec2 laidFor_{-1};
    bool dirty_ = true;
};

// A group's alpha multiplies everything under it; it can also stop hits.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    void SetAlpha(float value);
};

// Clips what lies under it to its rectangle.
class Mask : public Component {};

}  // namespace wimbly
