#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../GameData.h"
#include "../engine/FakePlatform.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/i18n/Localization.h"

namespace wimbly {
namespace {

namespace fs = std::filesystem;

using SecondSetTemplates = testing::GameWorld;

// The second-set stages 0002 to 00011 and their panels, on the real templates and texts: each
// loads in every language (a missing picture, term, field or handler fails it), and each has
// its question and clue there.
TEST_F(SecondSetTemplates, EveryStageAndPanelLoadsInEveryLanguage) {
    for (const char* language : {"en-US", "en-GB", "zh-TW"}) {
        ASSERT_TRUE(texts.SetLanguage(language));
        for (const char* name : {"0002", "0003", "0005", "0007", "0008", "00010", "00011"}) {
            const std::string sku = name;
            ExpectStageAndPanelLoad(sku, language);
            for (const std::string& term :
                 {"Stage" + sku + "_QuestionText", "Clue" + sku + "_ClueText"})
                EXPECT_TRUE(texts.Has(term)) << language << " " << term;
        }
    }
    t.Frames(1);
}

}  // namespace
}  // namespace wimbly
