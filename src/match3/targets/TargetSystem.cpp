/*
 * Carries reports of destroyed pieces, hit squares and destroyed layers from a turn to every
 * counter of the played level. Watch hooks a turn's events to Target, whose methods loop over the
 * counters and hand each report to OnCheckTarget or CheckTarget. An ordinary match sends a copy of
 * the picture flying, and the count drops only when the copy lands; spreading and star counters
 * are recomputed instead. Install sets the static hooks through which counters count objects on
 * the boards and announce changes, and a count that reaches zero may lead to the win test.
 */
#include "match3/targets/TargetSystem.h"

#include <algorithm>
#include <memory>
#include <set>

#include "match3/blocks/FieldBoard.h"
#include "match3/blocks/Square.h"
#include "match3/core/LevelManager.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/MarmaladeFly.h"
#include "match3/targets/IngredientSpawner.h"
#include "match3/items/Item.h"
#include "match3/level/LevelData.h"
#include "match3/targets/AnimateItems.h"
#include "match3/targets/ScorePopup.h"
#include "match3/targets/Target.h"
#include "match3/targets/TargetGUI.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Glintfield::Scripts::TargetScripts {

using Blocks::Square;
using Items::Item;

namespace {

// The controller's level comes first; the global one serves when there is no controller or it
// holds no level.
Level::LevelData* PlayedLevel() {
    if (Core::LevelManager* lm = Core::LM(); lm && lm->levelData) return lm->levelData.get();
    return Level::LevelData::THIS.get();
}

std::vector<Blocks::FieldBoard*> Boards(bool subLevel) {
    std::vector<Blocks::FieldBoard*> out;
    Core::LevelManager* lm = Core::LM();
    if (!lm) return out;
    // A sub-level count looks at the current board alone; otherwise every live board of the level
    // is included.
    if (subLevel) {
        if (Blocks::FieldBoard* b = lm->field()) out.push_back(b);
        return out;
    }
    for (const auto& h : lm->fieldBoards) {
        if (Blocks::FieldBoard* b = h.get()) out.push_back(b);
    }
    return out;
}

std::vector<engine::SpriteRenderer*> Renderers(const engine::GameObject& object, bool withChildren) {
    if (withChildren) return object.GetComponentsInChildren<engine::SpriteRenderer>(false);
    std::vector<engine::SpriteRenderer*> own;
    if (auto* sr = object.GetComponent<engine::SpriteRenderer>()) own.push_back(sr);
    return own;
}

std::vector<engine::SpriteRenderer*> Matching(const TargetCounter& counter, const engine::GameObject& object,
                                              bool withChildren) {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* sr : Renderers(object, withChildren)) {
        if (!sr->sprite) continue;
        const std::string& name = sr->sprite->name();
        // Sprite names are compared whole, so a name that merely contains a wanted one does not
        // match.
        if (std::find(counter.extraObjects.begin(), counter.extraObjects.end(), name) != counter.extraObjects.end())
            out.push_back(sr);
    }
    return out;
}

// Finds the owning pointer for a plain reference, so that a flight's callback can tell whether the
// counter still exists. The result is empty for a counter that is not in the played level.
std::weak_ptr<TargetCounter> Shared(const TargetCounter& counter) {
    if (const Level::LevelData* level = PlayedLevel()) {
        for (const auto& c : level->TargetCounters) {
            if (c.get() == &counter) return c;
        }
    }
    return {};
}

// A square without a main square stands for itself, and null stays null.
Square* MainOf(Square* s) { return s && s->GetMainSquare() ? s->GetMainSquare() : s; }

bool ShowsTarget(const TargetCounter& counter, Square& square) {
    if (TargetSystem::Identifies(counter, *square.gameObject(), false)) return true;
    for (Square* layer : square.GetLayers()) {
        if (TargetSystem::Identifies(counter, *layer->gameObject(), false)) return true;
    }
    return false;
}

}  // namespace

std::vector<TargetCounter*> TargetSystem::Counters() {
    std::vector<TargetCounter*> out;
    if (Level::LevelData* level = PlayedLevel()) {
        for (const auto& c : level->TargetCounters) {
            if (c) out.push_back(c.get());
        }
    }
    return out;
}

bool TargetSystem::Identifies(const TargetCounter& counter, const engine::GameObject& object, bool withChildren) {
    return !Matching(counter, object, withChildren).empty();
}

int TargetSystem::GetSquareTargetCount(const TargetCounter& counter, bool subLevel) {
    // Keyed by object, so a piece that shows two matching pictures, or is met twice, counts once.
    std::set<const engine::GameObject*> seen;
    for (Blocks::FieldBoard* board : Boards(subLevel)) {
        for (Item* it : board->GetAllPieces()) {
            // Pieces already being destroyed are left out, as they no longer stand on the board to
            // be collected.
            if (it->destroying || !it->gameObject()->activeInHierarchy()) continue;
            if (Identifies(counter, *it->gameObject(), true)) seen.insert(it->gameObject());
        }
        for (Square* s : board->GetSquares()) {
            for (Square* layer : s->GetLayers()) {
                if (layer->isActiveAndEnabled() && Identifies(counter, *layer->gameObject(), false))
                    seen.insert(layer->gameObject());
            }
        }
    }
    return static_cast<int>(seen.size());
}

int TargetSystem::GetSquareSpreadCount(const TargetCounter& counter, bool subLevel) {
    int open = 0;
    for (Blocks::FieldBoard* board : Boards(subLevel)) {
        for (Square* s : board->GetSquares()) {
            // Holes are not counted, since jelly cannot cover them: 40 usable squares with 25
            // covered leave 15.
            if (!s->IsNone() && !ShowsTarget(counter, *s)) ++open;
        }
    }
    return open;
}

// Tries the counter's own display, then any display with the same icon, then a point 2 units above
// the middle of the current board's top edge, and last a fixed point, so a flight has an end even
// without a display or board.
engine::Vector3 TargetSystem::FlightEnd(const TargetCounter& counter) {
    if (TargetGUI* gui = counter.TargetGui.get()) return gui->transform()->position();
    if (auto pos = TargetGUI::GetTargetGUIPosition(counter.extraObject)) return *pos;
    Core::LevelManager* lm = Core::LM();
    if (Blocks::FieldBoard* board = lm ? lm->field() : nullptr) {
        const auto r = board->GetFieldRect();
        return {r.x + r.width * 0.5f, r.yMax() + 2.0f, -1.0f};
    }
    return {0, 5, -1};
}

void TargetSystem::OnCheckTarget(TargetCounter& counter, engine::GameObject& object, bool withChildren) {
    // For bottom targets only a piece on a square with no next square counts; a piece destroyed
    // higher up, or a report that carries no piece, changes nothing here.
    if (counter.collectingAction == CollectingTypes::ReachBottom) {
        const Item* it = object.GetComponent<Item>();
        const Square* sq = it ? it->square.get() : nullptr;
        if (!sq || sq->GetNextSquare()) {
            AfterReport(counter);
            return;
        }
    }
    const auto matching = Matching(counter, object, withChildren);
    if (matching.empty() || counter.GetCount() == 0) {
        // AfterReport runs on every way out, because star counters depend on the score or stars
        // and not on the reported object.
        AfterReport(counter);
        return;
    }
    // With several matching pictures on one object, the one drawn in front is the one that flies.
    const engine::SpriteRenderer* top = *std::max_element(
        matching.begin(), matching.end(), [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    // The same object can be reported more than once, for instance as a hit square and then as a
    // destroyed layer; while its copy flies for this counter, no second one starts.
    if (!AnimateItems::FlyingFrom(&object, &counter)) {
        auto shared = Shared(counter);
        if (shared.expired()) {
            // A counter outside the played level has nothing to fly to.
            counter.changeCount(-1);
        } else {
            AnimateItems::Fly(top->sprite, top->sortingOrder, top->transform()->position(), FlightEnd(counter), &object,
                              &counter, [shared] {
                                  // The callback holds only a weak reference, so a copy that lands
                                  // after its level was dropped does nothing.
                                  if (auto c = shared.lock()) c->changeCount(-1);
                              });
        }
    }
    AfterReport(counter);
}

void TargetSystem::AfterReport(TargetCounter& counter) {
    if (!counter.IsTargetStars()) return;
    Core::LevelManager* lm = Core::LM();
    const int reached = counter.showScores ? Core::LevelManager::Score.value() : (lm ? lm->stars : 0);
    // Worked out from the saved goal each time: a goal of 1000 with 400 reached leaves 600, and
    // overshooting leaves 0.
    const int left = std::max(0, counter.Savecount - reached);
    // Stops here when nothing changed, so a counter already at 0 does not ask for the win test on
    // every report.
    if (left == counter.count) return;
    counter.count = counter.preCount = left;
    OnCountChanged(counter);
}

void TargetSystem::CheckTarget(TargetCounter& counter, const std::vector<Square*>& squares, bool afterDestroy) {
    if (counter.collectingAction == CollectingTypes::Spread) {
        // Layers that have just been destroyed do not spread jelly; only squares reported as hit
        // do.
        if (afterDestroy) return;
        // Tested over the whole group before any jelly is laid, so the order of the squares does
        // not matter: if one of five squares has jelly, the other four get it, holes excepted.
        const bool fromJelly = std::any_of(squares.begin(), squares.end(), [&](Square* s) {
            Square* main = MainOf(s);
            return main && ShowsTarget(counter, *main);
        });
        if (!fromJelly) return;
        for (Square* s : squares) {
            Square* main = MainOf(s);
            // Jelly goes only where a piece can stand: never into a hole.
            if (!main || main->IsNone() || ShowsTarget(counter, *main)) continue;
            main->SetType(Blocks::SquareTypes::JellyBlock, 1, Blocks::SquareTypes::NONE, 1);
        }
        // The amount left is counted again rather than lowered per square, as some squares were
        // holes or covered already.
        const int left = counter.GetCountForSquares(false);
        if (left != counter.count) {
            counter.count = counter.preCount = std::max(0, left);
            OnCountChanged(counter);
        }
        return;
    }
    for (Square* s : squares) {
        if (s) OnCheckTarget(counter, *s->gameObject(), false);
    }
}

void TargetSystem::CheckBottom(TargetCounter& counter) {
    if (counter.collectingAction != CollectingTypes::ReachBottom) return;
    Core::LevelManager* lm = Core::LM();
    Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return;
    for (Item* it : board->GetItems()) {
        const Square* sq = it->square.get();
        // Pieces still falling or about to fall are passed over until they have come to rest.
        if (!sq || sq->GetNextSquare() || it->falling() || it->needFall) continue;
        // The count is not lowered here; that is left to the handling of destroyed pieces in
        // OnCheckTarget.
        if (Identifies(counter, *it->gameObject(), true)) it->DestroyItem(true, true);
    }
}

void TargetSystem::OnCountChanged(TargetCounter& counter) {
    // A change that leaves something to collect cannot complete the level, so only zero goes on.
    if (counter.count != 0) return;
    Core::LevelManager* lm = Core::LM();
    if (!lm) return;
    // A copy landing after the level moved on still counts, but only play decides a win; during
    // a turn the test comes when the turn ends.
    if (lm->GameStatus != Core::GameState::Playing || lm->DragBlocked() || lm->findMatchesStarted ||
        lm->TurnEndPending())
        return;
    lm->CheckWinLose();
}

void TargetSystem::Watch(Blocks::Turn& turn) {
    turn.ingredientSpawn = [](Square& square) { return IngredientSpawner::Spawn(square); };
    // The handlers need nothing but the turn's own arguments: they end with the turn.
    turn.itemDestroyed.Add([](Item& it) { Target::CheckItems({&it}); });
    turn.layerDestroyed.Add([](Square& layer) { Target::CheckSquare({&layer}); });
    turn.squaresToCheck.Add([](const std::vector<Item*>& items) {
        std::vector<Square*> squares;
        for (Item* it : items) {
            // Several pieces can share a square; each square is passed on once, in the order first
            // met, and pieces without a square are skipped.
            if (Square* s = it->square.get(); s && std::find(squares.begin(), squares.end(), s) == squares.end())
                squares.push_back(s);
        }
        if (!squares.empty()) Target::CheckSquares(squares);
    });
    turn.squaresHit.Add([](const std::vector<Square*>& squares) { Target::CheckSquares(squares); });
}

void TargetSystem::Install(Core::LevelManager& lm) {
    // Spreading targets count the squares still lacking jelly, the others the objects still
    // present, so both run down to 0.
    TargetCounter::CountOnBoard = [](const TargetCounter& c, bool subLevel) {
        return c.collectingAction == CollectingTypes::Spread ? GetSquareSpreadCount(c, subLevel)
                                                             : GetSquareTargetCount(c, subLevel);
    };
    TargetCounter::onCountChanged = [](TargetCounter& c) { OnCountChanged(c); };
    TargetCounter::IngredientsOnCurrentField = []() -> std::optional<int> {
        Core::LevelManager* controller = Core::LM();
        const Blocks::FieldBoard* board = controller ? controller->field() : nullptr;
        // Only a board whose design places ingredients wants them brought down itself.
        if (!board || !board->IngredientsByEditor) return std::nullopt;
        int n = 0;
        for (const Item* it : board->GetItems()) n += it->currentType == Items::ItemsTypes::INGREDIENT ? 1 : 0;
        return n;
    };
    Items::MarmaladeFly::isTargetSquare = [](const Square& square) { return IsOnFirstSquareTarget(square); };
    lm.showPopupScore = [](int value, engine::Vector3 pos, int color) { ScorePopup::Show(value, pos, color); };
}

// Judges by the first fitting counter alone, even when that one is already met; later counters are
// not consulted.
bool TargetSystem::IsOnFirstSquareTarget(const Square& square) {
    // The first counter whose objects are the boards' squares and layers.
    const TargetCounter* first = nullptr;
    for (TargetCounter* c : Counters()) {
        if (c->targetLevel.setCount == SetCount::FromLevel && c->collectingAction != CollectingTypes::ReachBottom) {
            first = c;
            break;
        }
    }
    if (!first) return false;
    // The cast is needed because the helpers take a mutable square; nothing here changes it.
    Square* main = MainOf(const_cast<Square*>(&square));
    if (!main) return false;
    // Jelly is wanted where it is not yet.
    if (first->collectingAction == CollectingTypes::Spread) return !main->IsNone() && !ShowsTarget(*first, *main);
    return ShowsTarget(*first, *main);
}

// ---- Target ------------------------------------------------------------------------------------

void Target::CheckItems(const std::vector<Item*>& items) {
    for (TargetCounter* c : TargetSystem::Counters()) {
        for (Item* it : items) {
            // Children are included because a piece's picture may sit on a child object.
            if (it) TargetSystem::OnCheckTarget(*c, *it->gameObject(), true);
        }
    }
}

void Target::CheckSquares(const std::vector<Square*>& squares) {
    // Passing false marks the squares as hit but not yet destroyed, the one case in which jelly
    // spreads.
    for (TargetCounter* c : TargetSystem::Counters()) TargetSystem::CheckTarget(*c, squares, false);
}

void Target::CheckSquare(const std::vector<Square*>& layers) {
    for (TargetCounter* c : TargetSystem::Counters()) TargetSystem::CheckTarget(*c, layers, true);
}

void Target::CheckBottom() {
    for (TargetCounter* c : TargetSystem::Counters()) TargetSystem::CheckBottom(*c);
}

}  // namespace Glintfield::Scripts::TargetScripts
