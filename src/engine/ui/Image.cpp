/*
 * Turns an image's settings into draw items: a box when it has no picture, a single patch, or up
 * to nine patches when sliced. A picture given by name is loaded when GetPicture is first asked
 * for it, and the outcome is kept for later draws. Draw settles colour and rectangle first, then
 * picks the shape, and DrawFilled cuts a box or single patch down to the filled part.
 */
#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {

Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// The point where a ray from the centre of `rect` at `degrees` (0 up, clockwise) leaves it.
Vec2 OnBorder(const Rect& rect, float degrees) {
    const float radians = glm::radians(degrees);
    const Vec2 direction(std::sin(radians), std::cos(radians));
    const Vec2 half = rect.Size() / 2.f;
    // The ray leaves by the side it reaches first, hence the smaller distance. In a rectangle 200
    // wide and 100 high, 90 degrees gives tx = 100 and ty = 1e9, so the result is the middle of
    // the right side. The 1e9 stands in for a division by nearly zero.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f;
    return rect.Centre() + direction * std::min(tx, ty);
}

}  // namespace

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    // The colour may be set before the component is attached, when there is no world to tell.
    if (IsAttached()) GetWorld().MarkChanged();
}

void Image::SetPicture(std::string name) {
    if (name == pictureName_ && pictureLoaded_) return;
    pictureName_ = std::move(name);
    picture_.reset();
    pictureLoaded_ = false;
    GetWorld().MarkChanged();
}

void Image::SetPicture(std::shared_ptr<const Picture> picture) {
    pictureName_.clear();
    picture_ = std::move(picture);
    // Set even for a null picture: with the name cleared there is nothing to load, and the image
    // draws as a plain box.
    pictureLoaded_ = true;
    GetWorld().MarkChanged();
}

const std::shared_ptr<const Picture>& Image::GetPicture() {
    if (!pictureLoaded_) {
        // Set before the attempt, so a name that yields no picture is tried once and not at every
        // draw.
        pictureLoaded_ = true;
        if (!pictureName_.empty())
            picture_ = GetWorld().GetPlatform().display.LoadPicture(pictureName_);
    }
    return picture_;
}

void Image::SetType(Type type) {
    type_ = type;
    GetWorld().MarkChanged();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    // Compared after clamping, so asking for 1.2 on a full image changes nothing.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    GetWorld().MarkChanged();
}

void Image::SetCornerRadius(float radius) {
    radius_ = radius;
    GetWorld().MarkChanged();
}

void Image::SetSlice(glm::vec4 fractions, glm::vec4 drawn) {
    type_ = Type::Sliced;
    sliceFractions_ = fractions;
    sliceDrawn_ = drawn;
}

void Image::SetNativeSize(float scale) {
    if (const auto& picture = GetPicture()) GetObject().SetSize(picture->NaturalSize() * scale);
}

void Image::Update() {
    if (scroll_ == Vec2(0)) return;
    uv_ = uv_.Moved(scroll_ * GetWorld().DeltaTime());
    // Keep the offset small so that precision lasts.
    const Vec2 wrap = glm::floor(uv_.min);
    // Only whole numbers are taken off, so the fraction survives: a min of 1.25 becomes 0.25, and
    // -0.25 becomes 0.75.
    uv_ = uv_.Moved(-wrap);
    GetWorld().MarkChanged();
}

void Image::Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) {
    Rect rect = GetObject().LocalRect();
    const Color color = Tinted(color_, tint);
    // Leaving before GetPicture means that an invisible image doesn't load its picture here.
    if (color.a <= 0 || rect.IsEmpty()) return;
    const auto& picture = GetPicture();
    if (!picture) {
        if (!pictureName_.empty()) return;  // a missing picture draws nothing rather than a box
        DrawItem item{DrawItem::Box{radius_}, rect, toScreen, color.Clamped()};
        if (type_ == Type::Filled) DrawFilled(item, rect);
        items.push_back(std::move(item));
        return;
    }
    if (preserveAspect_) {
        const Vec2 natural = picture->NaturalSize();
        if (natural.x > 0 && natural.y > 0) {
            // The smaller ratio fits both ways: a 200 by 100 picture in a 100 by 100 rectangle
            // gets 0.5 and is drawn 100 by 50 about the centre.
            const float scale = std::min(rect.Size().x / natural.x, rect.Size().y / natural.y);
            rect = Rect::Around(rect.Centre(), natural * scale);
        }
    }
    if (type_ == Type::Sliced) {
        // Three columns and three rows; the corners keep their drawn size.
        const float xs[] = {rect.min.x, rect.min.x + sliceDrawn_.x, rect.max.x - sliceDrawn_.z,
                            rect.max.x};
        const float ys[] = {rect.min.y, rect.min.y + sliceDrawn_.y, rect.max.y - sliceDrawn_.w,
                            rect.max.y};
        // These cuts pair with xs and ys index by index. With a left fraction of 0.25 and a drawn
        // width of 30, the first quarter of the picture covers the leftmost 30 units.
        const float us[] = {0, sliceFractions_.x, 1 - sliceFractions_.z, 1};
        const float vs[] = {0, sliceFractions_.y, 1 - sliceFractions_.w, 1};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect part{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}};
                const Rect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
                // A border of zero gives cells with no area, which are left out.
                if (piece.IsEmpty() || part.IsEmpty()) continue;
                items.push_back({DrawItem::Patch{picture, part}, piece, toScreen, color.Clamped()});
            }
        }
        return;
    }
    // Of the three shapes only this one uses uv_, so scrolling doesn't show on boxes or sliced
    // pictures.
    DrawItem item{DrawItem::Patch{picture, uv_}, rect, toScreen, color.Clamped()};
    if (type_ == Type::Filled) DrawFilled(item, rect);
    items.push_back(std::move(item));
}

void Image::DrawFilled(DrawItem& item, const Rect& rect) {
    // A full image keeps its fan empty and is drawn whole. An empty one therefore can't be
    // expressed by an empty fan, and is hidden through its alpha instead.
    if (fillAmount_ >= 1) return;
    if (fillAmount_ <= 0) {
        item.color.a = 0;
        return;
    }
    const Vec2 size = rect.Size();
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float w = size.x * fillAmount_;
            const float x0 = fillOrigin_ == 0 ? rect.min.x : rect.max.x - w;
            item.fan = {
                {x0, rect.min.y}, {x0 + w, rect.min.y}, {x0 + w, rect.max.y}, {x0, rect.max.y}};
            break;
        }
        case FillMethod::Vertical: {
            const float h = size.y * fillAmount_;
            const float y0 = fillOrigin_ == 0 ? rect.min.y : rect.max.y - h;
            item.fan = {
                {rect.min.x, y0}, {rect.max.x, y0}, {rect.max.x, y0 + h}, {rect.min.x, y0 + h}};
            break;
        }
        case FillMethod::Radial360: {
            // Each origin step is a quarter turn clockwise from the top, so 1 starts at the right.
            const float start = float(fillOrigin_) * 90.f;
            const float sweep = 360.f * fillAmount_ * (fillClockwise_ ? 1.f : -1.f);
            item.fan.push_back(rect.Centre());
            // About one step for each 5 degrees: a fill of 0.25 sweeps 90 degrees in 18 steps,
            // which puts 19 border points after the centre. The sweep is negative when
            // anticlockwise, hence the abs, and thin slices still get two steps.
            const int steps = std::max(2, int(std::abs(sweep) / 5));
            for (int i = 0; i <= steps; ++i)
                item.fan.push_back(OnBorder(rect, start + sweep * float(i) / float(steps)));
            break;
        }
    }
}

// The alpha field is public, and writing it directly doesn't mark the world changed as this does.
void CanvasGroup::SetAlpha(float value) {
    alpha = value;
    GetWorld().MarkChanged();
}

}  // namespace wimbly
