#pragma once

#include <string>
#include <vector>

#include "game/GameDb.h"

namespace wimbly {

// The stage-order table: the play order of the stages, by order number. Order 0 is the teaser,
// orders 1 to 50 the questions. Adding a stage to the game means adding its row here.
class StageData {
public:
    struct StageSetting {
        static constexpr std::string_view kModelName = "StageSetting";
        std::string sku = "000";
        int order = 0;
        template <class V>
        void Visit(V& v) {
            v("sku", sku);
            v("order", order);
        }
    };
    // One entry of the remote configuration's per-stage list.
    struct StageRemote {
        static constexpr std::string_view kModelName = "StageRemote";
        std::string sku = "000";
        std::string likeUrl;
        template <class V>
        void Visit(V& v) {
            v("sku", sku);
            v("likeUrl", likeUrl);
        }
    };

    StageData();

    // The one table of the run.
    static const StageData& Table();

    std::vector<StageSetting> StagesSetting;

    // The order number of the last stage: 50.
    int TotalStageNum() const { return static_cast<int>(StagesSetting.size()) - 1; }
    // The table's row of a sku, or null.
    const StageSetting* Find(const std::string& sku) const;

    // The first record of `db.stages` with this order, or null (as for 51, once all are passed).
    static GameDb::Stage* Get(GameDb& db, int curStageNum);
    // The same lookups on the datastore's record.
    static GameDb::Stage* Get(int curStageNum);
    static GameDb::Stage* CustomGet(int i) { return Get(i); }
    // The record to write to; the same as Get.
    static GameDb::Stage* Set(int curStageNum) { return Get(curStageNum); }
    // The record of the progress, GameMgr::CurStageNum; null without a game manager.
    static GameDb::Stage* Get();
    static GameDb::Stage* SetCurr() { return Get(); }
    // The record of the level being played, GameMgr::GetNum, which is lower than the progress
    // while an earlier level is replayed; null without a game manager.
    static GameDb::Stage* CustomSetCurr();
};

}  // namespace wimbly
