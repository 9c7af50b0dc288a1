/*
 * Applies a label's bound fields to the Text on the same object and keeps a shadow's words in step
 * with it. Awake finds the Text and sets it up; the UpdateLabel overloads end in the string one,
 * which writes to both Texts. AnimateFade only arms a countdown, and FixedUpdate carries it out
 * one physics step at a time.
 */
#include "framework/ZuLabel.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/data/Model.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

void ZuLabel::Bind(Binder& b) {
    b.Optional("m_text", m_text);
    b.Optional("m_fontSize", m_fontSize);
    b.Optional("m_fontSizeMultiplier", m_fontSizeMultiplier);
    b.Optional("m_fontSortingLayer", m_fontSortingLayer);
    b.Optional("m_textAlignment", m_textAlignment);
    b.Optional("m_textAnchor", m_textAnchor);
    b.Optional("m_textColor", m_textColor);
    b.Optional("m_fontType", m_fontType);
    b.Optional("m_fontSortingOrder", m_fontSortingOrder);
    b.Optional("m_shadow", m_shadow);
}

void ZuLabel::Awake() {
    Object& object = GetObject();
    m_textMesh = object.Get<Text>();
    Text* text = m_textMesh.Get();
    // Read before m_textColor is applied below, so this is the colour the Text came with;
    // AnimateFade goes back to it.
    if (text) m_defaultColor = text->GetColor();
    object.SetScale(0.05f * m_fontSizeMultiplier);
    UpdateLabel(m_text);
    if (!text) return;
    // Lines align by the alignment; the block sits by the anchor's row (upper is the end of a
    // y-up rectangle).
    static constexpr Text::Align kAlign[] = {Text::Align::Start, Text::Align::Centre,
                                             Text::Align::End};
    const int alignment = std::clamp(static_cast<int>(m_textAlignment), 0, 2);
    // Dividing by 3 drops the anchor's column: MiddleRight is 5, which gives row 1 and Centre,
    // while UpperLeft gives row 0 and kAlign[2], End. The clamps keep an out-of-range value inside
    // the array.
    const int row = std::clamp(static_cast<int>(m_textAnchor) / 3, 0, 2);
    text->SetAlignment(kAlign[alignment], kAlign[2 - row]);
    text->SetColor(m_textColor);
    switch (m_fontSize) {
        case LABEL_SIZE::LARGE: text->SetFontSize(float(FONT_SIZE_LARGE)); break;
        case LABEL_SIZE::SMALL: text->SetFontSize(float(FONT_SIZE_SMALL)); break;
        default: text->SetFontSize(float(FONT_SIZE_MEDIUM)); break;
    }
}

void ZuLabel::UpdateLabel(const std::string& text) {
    // Kept even while there is no Text, since Awake shows whatever m_text holds.
    m_text = text;
    if (Text* mesh = m_textMesh.Get()) mesh->SetText(text);
    if (Object* shadow = m_shadow.Get()) {
        if (Text* mesh = shadow->Get<Text>()) mesh->SetText(text);
    }
}

void ZuLabel::UpdateLabel(int value) {
    UpdateLabel(std::to_string(value));
}

void ZuLabel::UpdateLabel(float value) {
    UpdateLabel(data::FormatFloat(value));
}

void ZuLabel::UpdateLabel(bool value) {
    UpdateLabel(std::string(value ? "True" : "False"));
}

void ZuLabel::AnimateFade(float duration, float) {
    // With a duration of zero or less the label simply stays visible, because FixedUpdate returns
    // at once.
    m_fade = duration;
    m_fadeCounter = 1;
    if (Text* text = m_textMesh.Get()) text->SetColor(m_defaultColor.WithAlpha(1));
}

void ZuLabel::FixedUpdate() {
    if (m_fade <= 0) return;
    m_fade -= float(World::kPhysicsSeconds);
    Text* text = m_textMesh.Get();
    if (m_fade < 0) {
        if (text) text->SetAlpha(0);
    } else if (m_fade <= 1.5f) {
        // Twenty steps bring the counter from 1 to 0; if the time runs out sooner, the branch
        // above hides what is left.
        m_fadeCounter -= 0.05f;
        if (text) text->SetAlpha(m_fadeCounter);
    }
}

const char* ZuLabel::SortingLayerName(SORTING_LAYER layer) {
    switch (layer) {
        case SORTING_LAYER::DEFAULT: return "Default";
        case SORTING_LAYER::POPUP: return "Popup";
        case SORTING_LAYER::NOTIFICATION: return "Notification";
        default: return "UI";
    }
}

WIMBLY_COMPONENT(ZuLabel);

}  // namespace wimbly
