/*
 * Answers hint queries mostly through the level's AI object, which also holds the piece to move
 * and its direction. A prediction writes both there and TipItem and Direction read them back, so
 * the pieces have to be requested before the hand asks where to go. Without an AI the fixed table
 * can still be read, while the other calls fall back to empty results or do nothing.
 */
#include "match3/tutorial/TutorialHints.h"

#include <memory>
#include <string>

#include "match3/combiner/BonusItemCombiner.h"
#include "match3/combiner/BonusItemPrediction.h"
#include "match3/combiner/ItemCombineBehaviour.h"
#include "match3/core/LevelManager.h"
#include "match3/system/FieldBoardView.h"
#include "match3/targets/AI.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::GUI::TutorialHints {

namespace {

// Built on the first call and shared afterwards, so the rules are loaded, and their load errors
// logged, only once.
System::Combiner::CombineManager& Rules() {
    static System::Combiner::CombineManager manager = [] {
        std::vector<std::string> errors;
        auto library = System::Combiner::BonusItemCombiner::FromResources(System::Combiner::ItemCombineBehaviour::kFolder, &errors);
        for (const std::string& e : errors) engine::Debug::LogWarning("tutorial: " + e);
        return System::Combiner::CombineManager(library);
    }();
    return manager;
}

}  // namespace

std::vector<Level::Vector2Int> StaticFilled(int level, int round) {
    // Both branches take the same level and round; the direct search serves when no AI exists and
    // returns just the pieces.
    if (System::AI* ai = System::AI::THIS.get()) return ai->StaticTutorialFilled(level, round);
    return System::HintSearch::StaticTutorialFilled(level, round).pieces;
}

std::vector<Level::Vector2Int> Predicted(Items::ItemsTypes type) {
    const Core::LevelManager* lm = Core::LM();
    const Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return {};
    const System::Combiner::FieldBoardView view(*board);
    const auto p = System::Combiner::BonusItemPrediction::IsItemPredicted(view, Rules(), type, true);
    // Returning here leaves the AI's earlier tip as it was, so an empty result says nothing about
    // what TipItem gives.
    if (!p) return {};
    if (System::AI* ai = System::AI::THIS.get()) {
        ai->tipItem = p->tipItem;
        ai->vDirection = p->vDirection;
    }
    return p->pieces;
}

void StartSearch() {
    if (System::AI* ai = System::AI::THIS.get()) ai->CheckPossibleCombines();
}

Level::Vector2Int TipItem() {
    const System::AI* ai = System::AI::THIS.get();
    // Without an AI the cell is the None marker, which callers have to expect.
    return ai ? ai->tipItem : Level::Vector2Int::None();
}

engine::Vector2 Direction() {
    const System::AI* ai = System::AI::THIS.get();
    return ai ? ai->vDirection : engine::Vector2{};
}

}  // namespace Glintfield::Scripts::GUI::TutorialHints
