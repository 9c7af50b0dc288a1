#pragma once

#include <string>

#include "base/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wimbly {

class Object;
class Text;

enum class LABEL_SIZE { SMALL = 0, MEDIUM = 1, LARGE = 2 };
enum class SORTING_LAYER { DEFAULT = 0, UI = 1, POPUP = 2, NOTIFICATION = 3 };
enum class LABEL_FONT { PRIMARY = 0, SECONDARY = 1 };
enum class ZuTextAlignment { Left = 0, Center = 1, Right = 2 };
// The nine anchors, row by row from the upper left.
enum class ZuTextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label on its object's Text, with size classes and a timed fade, optionally doubled by a
// shadow that shows the same words. Every font is the game's own font, and drawing order follows
// the scene, so the font and sorting choices are kept only as settings.
class ZuLabel : public Component {
public:
    std::string m_text = "Label";
    LABEL_SIZE m_fontSize = LABEL_SIZE::MEDIUM;
    float m_fontSizeMultiplier = 1;
    SORTING_LAYER m_fontSortingLayer = SORTING_LAYER::UI;
    ZuTextAlignment m_textAlignment = ZuTextAlignment::Center;
    ZuTextAnchor m_textAnchor = ZuTextAnchor::MiddleCenter;
    int FONT_SIZE_SMALL = 40;
    int FONT_SIZE_MEDIUM = 100;
    int FONT_SIZE_LARGE = 200;
    Color m_textColor = palette::white;
    LABEL_FONT m_fontType = LABEL_FONT::PRIMARY;
    int m_fontSortingOrder = 0;
    std::string FONT_PRIMARY, FONT_SECONDARY;
    Ref<Object> m_shadow;
    float m_fade = 0;
    float m_fadeCounter = 0;
    Color m_defaultColor = palette::white;
    Ref<Text> m_textMesh;

    void Bind(Binder& b) override;
    void Awake() override;
    void FixedUpdate() override;

    void UpdateLabel(const std::string& text);
    void UpdateLabel(const char* text) { UpdateLabel(std::string(text)); }
    void UpdateLabel(int value);
    void UpdateLabel(float value);
    void UpdateLabel(bool value);
    // Fully visible until 1.5 s remain, then 0.05 less alpha each physics step, and gone when the
    // time is up. The rate changes nothing.
    void AnimateFade(float duration, float rate = 0);
    // The layer's name in the original scene files.
    static const char* SortingLayerName(SORTING_LAYER layer);
};

}  // namespace wimbly
