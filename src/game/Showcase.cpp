#include "engine/Binder.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"

namespace wimbly {

// The first scene until the game's own start-up stands: it switches the language, so that both
// scripts can be seen in one place.
class EngineShowcase : public Component {
public:
    void Bind(Binder& b) override { b.Handler("SwitchLanguage", &EngineShowcase::SwitchLanguage); }

    void SwitchLanguage() {
        auto& texts = Localization::Current();
        texts.SetLanguage(texts.CurrentCode() == "zh-TW" ? "en-US" : "zh-TW");
    }
};
WIMBLY_COMPONENT(EngineShowcase);

}  // namespace wimbly
