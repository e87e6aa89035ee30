#include "CardSight.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "rules/Data.h"

namespace sol::soak {
namespace {

using game::CardItem;
using game::CardTable;

/// How far a card's picture may lie from its slot, in canvas units, besides the half pixel
/// that drawing on whole pixels may move it.
constexpr float kSlotTolerance = 1.0f;
/// The share of a card's index that another card must cover to hide it.
constexpr float kHiddenShare = 0.5f;
/// The face's index: the rank in the top-left corner.
constexpr const char* kIndexName = "[Num]";

/// One picture as drawn: its place in the draw order and its bounds in canvas units.
struct Drawn {
    int order = -1;
    Rect bounds;
};

/// Draw order by mesh: what the renderer sorts the list into, stably by sort order.
std::unordered_map<const Mesh*, int> DrawOrder(const DrawCommands& commands) {
    std::vector<std::size_t> order(commands.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return commands[a].sortOrder < commands[b].sortOrder; });
    std::unordered_map<const Mesh*, int> at;
    for (std::size_t k = 0; k < order.size(); ++k)
        at[commands[order[k]].mesh] = static_cast<int>(k);
    return at;
}

/// The graphic on the named child as the draw list holds it; order -1 when it is not drawn.
Drawn Picture(const Object& card, const char* child, const std::unordered_map<const Mesh*, int>& order) {
    Drawn drawn;
    Object* object = card.Find(child);
    Graphic* graphic = object ? object->Get<Graphic>() : nullptr;
    if (!graphic) return drawn;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& part : graphic->Parts()) {
        const auto it = order.find(&part.world);
        if (it == order.end()) continue;
        drawn.order = std::max(drawn.order, it->second);
        for (const Vertex& v : part.world.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    }
    if (drawn.order >= 0) drawn.bounds = {x0, y0, x1 - x0, y1 - y0};
    return drawn;
}

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string Name(int id) { return "card " + std::to_string(id); }

}  // namespace

std::string CardSightFault(App& app, CardTable& table) {
    Scene& scene = app.GetScene();
    auto& ui = UiSystem::Of(scene);
    ui.Collect(scene);
    const auto order = DrawOrder(ui.Commands());
    const Vec2 pixel = app.ScreenToCanvas({1, 1}) - app.ScreenToCanvas({0, 0});
    const Vec2 tolerance{kSlotTolerance + std::abs(pixel.x) / 2, kSlotTolerance + std::abs(pixel.y) / 2};

    struct Seen {
        CardItem* card = nullptr;
        Drawn body, index;
        int pile = 0, place = 0;
    };
    std::vector<Seen> seen(rules::CARD_COUNT + 1);
    std::vector<int> piles{rules::DECK_PIVOT, rules::WASTE_HOLDER};
    piles.insert(piles.end(), rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    for (int pile : piles) {
        Object* holder = table.Holder(pile);
        if (!holder) return "pile " + std::to_string(pile) + " is gone";
        std::vector<CardItem*> cards;
        for (const auto& listed : table.List(pile))
            if (!listed.isRoot) cards.push_back(table.Item(listed.Id));
        // Where the table lays out each place of the pile: a column steps down by the gap
        // below each card, the waste fans its top three, every other pile stacks its cards.
        float down = 0;
        const int count = static_cast<int>(cards.size());
        for (int place = 0; place < count; ++place) {
            CardItem* card = cards[place];
            if (!card) return "pile " + std::to_string(pile) + " lists a card with no view";
            Vec3 slot{0, 0, 0};
            if (rules::IsColumnId(pile)) {
                slot.y = -down;
                down += card->Spacing;
            } else if (pile == rules::WASTE_HOLDER) {
                const Vec2 step = table.IsLandscape() ? CardTable::kLandscapeWasteStep : CardTable::kPortraitWasteStep;
                const Vec2 out = step * static_cast<float>(std::max(0, 2 - (count - 1 - place)));
                slot = {out.x, out.y, 0};
            }
            const Vec3 want = holder->ToWorld(slot);
            Seen& s = seen[card->Id];
            s.card = card;
            s.pile = pile;
            s.place = place;
            s.body = Picture(card->Owner(), card->isOpen ? CardTable::kFaceName : CardTable::kBackName, order);
            if (Object* face = card->isOpen ? card->Owner().Find(CardTable::kFaceName) : nullptr)
                s.index = Picture(*face, kIndexName, order);
            // What shows: every card of a column, the waste's fan of three and the top of each
            // stacked pile. A card stacked under another lies wholly beneath it and need not be
            // drawn at all (the stock draws only its top few).
            const int fromTop = count - 1 - place;
            const bool shows = rules::IsColumnId(pile) || fromTop == 0 || (pile == rules::WASTE_HOLDER && fromTop <= 2);
            Vec2 at;
            if (s.body.order < 0 && !shows) {
                const Vec3 p = card->Owner().WorldPosition();
                at = {p.x, p.y};
            } else if (s.body.order < 0) {
                return Name(card->Id) + " at place " + std::to_string(place + 1) + " of pile " + std::to_string(pile) +
                       " is not drawn";
            } else {
                at = s.body.bounds.Center();
            }
            if (std::abs(at.x - want.x) > tolerance.x || std::abs(at.y - want.y) > tolerance.y)
                return Name(card->Id) + " shows off the slot of place " + std::to_string(place + 1) + " of pile " +
                       std::to_string(pile) + ", by " + std::to_string(at.x - want.x) + ", " +
                       std::to_string(at.y - want.y);
        }
    }

    // No card's index may lie under any card but the one placed on it. A card buried under
    // its successor (a stacked pile, the waste below its fan) is hidden by design, and the
    // cards of its own pile further up may lie over it too.
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        const Seen& x = seen[id];
        if (!x.card || x.index.order < 0) continue;
        const Rect& index = x.index.bounds;
        const float area = index.width * index.height;
        if (area <= 0) continue;
        auto hides = [&](const Seen& y) {
            return y.body.order > x.index.order && Overlap(y.body.bounds, index) >= kHiddenShare * area;
        };
        const int next = x.card->NextId;
        const bool buried = rules::IsCardId(next) && seen[next].card && hides(seen[next]);
        for (int other = 1; other <= rules::CARD_COUNT; ++other) {
            const Seen& y = seen[other];
            if (other == id || other == next || !y.card || y.body.order < 0 || !hides(y)) continue;
            if (buried && y.pile == x.pile && y.place > x.place) continue;
            return Name(id) + "'s index is hidden by " + Name(other) + ", which does not lie on it";
        }
    }
    return "";
}

}  // namespace sol::soak
