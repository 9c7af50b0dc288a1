#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Math.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/BaseStage.h"
#include "game/StageKit.h"

namespace wimbly {

// The puzzle, as the stage sets it:
//   question  "Make the sum add up!" Three squares read _ + _ = _ over six pictures: rain, the
//             sun, a bow tie, a rainbow, an umbrella and a snowflake.
//   tempting  sun + rain = rainbow: that is how the sky makes one.
//   trick     it is a sum of words: rain + bow = rainbow, and the bow is the bow tie.
//   clue      "Say the pictures out loud."
//   solution  rain and the bow tie on the first two squares, the rainbow on the third.
// Each square takes one picture. A picture dropped on a filled square sends the old one home; a
// press on a filled square sends its picture home. Once all three are filled the board is judged
// at once: right, rain and the bow tie take their places; wrong, every picture goes home.
class Stage132 : public BaseStage {
public:
    // One picture: its object, its name and where it starts.
    struct ItemClass {
        Ref<Object> gameObject;
        std::string name;
        Vec3 position{0};
    };

    WIMBLY_FIELD(Ref<Image>, m_square01);
    WIMBLY_FIELD(Ref<Image>, m_square02);
    WIMBLY_FIELD(Ref<Image>, m_square03);
    WIMBLY_FIELD(Ref<Text>, m_explainText01);
    WIMBLY_FIELD(Ref<Text>, m_explainText02);
    WIMBLY_FIELD(Ref<Text>, m_explainText03);
    WIMBLY_FIELD(Ref<Text>, m_explainText04);
    WIMBLY_FIELD(Ref<Text>, m_explainText05);
    WIMBLY_FIELD(Ref<Object>, m_itemGroup);

    bool m_canTouch = false;
    std::vector<ItemClass> m_itemList;
    // Each holds the picture on its square, or nothing.
    std::vector<ItemClass> m_inSquare01ItemList, m_inSquare02ItemList, m_inSquare03ItemList;
    int m_coutItem = 0;
    // A full board is being judged: from the third drop until the pictures are home again.
    bool m_isJudging = false;

    void PrepareView() override {
        m_itemList.clear();
        m_itemList.reserve(6);
        for (auto* list : SquareLists()) {
            list->clear();
            list->reserve(2);
        }
        m_canTouch = true;
        m_isJudging = false;
        m_coutItem = 0;
        for (const auto& child : m_itemGroup->Children())
            m_itemList.push_back({child.get(), child->Name(), child->LocalPosition()});
    }

    void ShowExplain() override {
        for (const auto* text : {&m_explainText01, &m_explainText02, &m_explainText03})
            kit::FadeInExplain(*text);
        Delay(0.5f, [this] {
            kit::FadeInExplain(m_explainText04);
            kit::FadeInExplain(m_explainText05);
        });
    }

    // The picture follows the finger, drawn over the others.
    WIMBLY_HANDLER(OnDrag)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        Object* item = eventData.dragged ? eventData.dragged->Parent() : nullptr;
        if (!item) return;
        kit::CanvasDrag(*item, eventData);
        item->SetAsLastSibling();
    }

    // A plain tap carried no picture anywhere: there is nothing to drop, and the board stays
    // open to touches.
    WIMBLY_HANDLER(OnPointerUp)(PointerEvent& eventData) {
        if (!m_canTouch || !eventData.dragging || !eventData.dragged) return;
        m_canTouch = false;
        RestartRoutine(&Stage132::CheckIsInThePanel, eventData.Keep());
    }

    WIMBLY_HANDLER(OnSquarePointerDown)(PointerEvent& eventData) {
        if (!m_canTouch) return;
        Object* hit = eventData.pressHit.Get();
        const std::string name = hit ? hit->Name() : std::string();
        log::Info("OnSquarePointerDown 名稱 {}", name);
        std::vector<ItemClass>* list = nullptr;
        if (name == "Subtrahend Zone Panel")
            list = &m_inSquare01ItemList;
        else if (name == "Minuend Zone Panel")
            list = &m_inSquare02ItemList;
        else if (name == "Diffrence Zone Panel")
            list = &m_inSquare03ItemList;
        if (!list || list->empty()) return;
        SendHome(GetItem(*list));
    }

    // The last record of the list, which is emptied.
    ItemClass GetItem(std::vector<ItemClass>& list) {
        ItemClass item = list.empty() ? ItemClass{} : list.back();
        list.clear();
        log::Info("GetItem {}", list.size());
        return item;
    }

    ItemClass FindItem(const Object& object) const {
        ItemClass found;
        for (const ItemClass& item : m_itemList) {
            if (item.name == object.Name()) found = item;
        }
        return found;
    }

    void AddToArrayList(std::vector<ItemClass>& list, const Object& object) {
        list.push_back(FindItem(object));
    }

    // Rain and the bow tie, in either order, then the rainbow. The names alone are compared, so
    // rain on both of the first squares would pass; a picture stands on one square at a time.
    bool CheckAnswer() const {
        const auto half = [](const std::vector<ItemClass>& list) {
            return Holds(list, "Rain Image") || Holds(list, "Bow Tie Image");
        };
        return half(m_inSquare01ItemList) && half(m_inSquare02ItemList) &&
               Holds(m_inSquare03ItemList, "Rainbow Image");
    }

private:
    using Event = std::shared_ptr<PointerEvent>;

    std::vector<std::vector<ItemClass>*> SquareLists() {
        return {&m_inSquare01ItemList, &m_inSquare02ItemList, &m_inSquare03ItemList};
    }

    static bool Holds(const std::vector<ItemClass>& list, const char* name) {
        return !list.empty() && list.back().name == name;
    }

    // Out of its square and back to where it started, at its full size.
    void SendHome(const ItemClass& item) {
        --m_coutItem;
        Object* picture = item.gameObject.Get();
        if (!picture) return;
        picture->SetScale(1);
        MoveLocal(*picture, item.position, 0.1f).SetEase(Ease::InOutSine);
    }

    // A dropped picture leaves any square that listed it, wherever it lands: otherwise a picture
    // moved on stayed counted in the old square, and rain twice with a rainbow passed.
    void TakeOutOfEverySquare(const Object& picture) {
        for (auto* list : SquareLists()) {
            if (!list->empty() && list->back().gameObject == &picture) {
                list->clear();
                --m_coutItem;
            }
        }
    }

    Routine CheckIsInThePanel(Event eventData) {
        Object* dropped = eventData->dragged ? eventData->dragged->Parent() : nullptr;
        Ref<Object> picture = dropped;
        co_await EndOfFrame();
        const Vec2 at = eventData->position;
        Image* squares[] = {m_square01.Get(), m_square02.Get(), m_square03.Get()};
        const auto lists = SquareLists();
        if (picture) TakeOutOfEverySquare(*picture);
        for (int i = 0; i < 3; ++i) {
            if (!picture || !kit::ContainsScreenPoint(squares[i]->GetObject(), at)) continue;
            std::vector<ItemClass>& list = *lists[i];
            if (!list.empty()) SendHome(GetItem(list));
            AddToArrayList(list, *picture);
            ++m_coutItem;
            picture->SetScale(0.85f);
            MoveWorld(*picture, squares[i]->GetObject().WorldPosition(), 0.1f)
                .SetEase(Ease::InOutSine)
                .OnComplete([this] {
                    // While a full board is judged, touches wait for its verdict: a release now
                    // would restart this routine and strand pictures on emptied squares.
                    if (!m_isJudging) m_canTouch = true;
                });
        }
        if (m_coutItem > 2) {
            m_canTouch = false;
            m_isJudging = true;
            log::Info("三個都在格子裡了");
            if (CheckAnswer()) {
                if (Object* bow = Square(0, "Bow Tie Image")) {
                    MoveWorld(*bow, m_square02->GetObject().WorldPosition(), 0.1f)
                        .SetEase(Ease::InOutSine);
                }
                if (Object* rain = Square(1, "Rain Image")) {
                    MoveWorld(*rain, m_square01->GetObject().WorldPosition(), 0.1f)
                        .SetEase(Ease::InOutSine);
                }
                AnswerRight();
                co_return;
            }
            m_coutItem = 0;
            for (auto* list : lists) list->clear();
            co_await Seconds(0.5f);
            // The pictures keep the size they had on the squares.
            for (const ItemClass& item : m_itemList) {
                if (Object* home = item.gameObject.Get())
                    MoveLocal(*home, item.position, 0.1f).SetEase(Ease::InOutSine);
            }
            AnswerWrong([this] {
                m_isJudging = false;
                m_canTouch = true;
            });
        }
        co_await Seconds(0.1f);
        log::Info("END CheckIsInThePanel");
        m_isJudging = false;
        m_canTouch = true;
    }

    // The picture of that name on square `index`, when it is there.
    Object* Square(int index, const char* name) {
        const auto& list = *SquareLists()[index];
        return Holds(list, name) ? list.back().gameObject.Get() : nullptr;
    }
};
WIMBLY_COMPONENT(Stage132);

}  // namespace wimbly
