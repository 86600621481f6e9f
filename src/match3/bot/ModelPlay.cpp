/*
 * Plays a level with the bot on the rules model. NewGame builds a level's opening state, keeps it
 * in a process-wide table and hands out copies. Play seeds the random source, starts its copy,
 * then loops: Goals reads what the board is worth now, BotPlayer picks a swap, and the model
 * accepts or refuses it. Refused swaps are collected and passed back as moves to avoid until one
 * is accepted. The loop stops when the game ends, the move cap is reached or no move is left.
 */
#include "match3/bot/ModelPlay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "match3/combiner/BonusItemCombiner.h"
#include "match3/level/LoadingManager.h"
#include "match3/targets/HintSearch.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::Bot {

namespace {

using Blocks::SquareTypes;
using Items::ItemsTypes;
using Model::ModelGame;

// A square on the board's edge yields neighbours off the grid, such as column -1 beside column 0,
// and these are passed to AddCellValue like the others.
void AddAround(BotGoals& goals, int c, int r, float value) {
    for (const Vector2Int n : {Vector2Int{c - 1, r}, Vector2Int{c + 1, r}, Vector2Int{c, r - 1}, Vector2Int{c, r + 1}})
        goals.AddCellValue(n, value);
}

// Outcome of the first load of a level, success or failure; when game is unset, error holds the
// reason.
struct Prototype {
    std::optional<ModelGame> game;
    std::string error;
};

// Fallback for when the scored choice finds nothing. It asks for one hint and gives up if that
// hint is already in avoid, without searching for a second.
std::optional<BotMove> HintedMove(const Model::ModelBoard& board, const std::vector<BotMove>& avoid) {
    System::HintSearch::Options options;
    options.colorCount = board.rules().colorLimit;
    const auto hint = System::HintSearch::Find(board, options);
    if (!hint) return std::nullopt;
    // The hint's direction is a world vector (y up); board rows grow downwards.
    const BotMove move{hint->tipItem,
                       {hint->tipItem.x + static_cast<int>(std::lround(hint->vDirection.x)),
                        hint->tipItem.y - static_cast<int>(std::lround(hint->vDirection.y))}};
    // BotMove equality compares only the two squares, so the zero score of this move does not
    // matter.
    if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) return std::nullopt;
    return move;
}

}  // namespace

std::optional<ModelGame> ModelPlay::NewGame(int level, std::string* error) {
    static std::mutex lock;
    static std::map<int, Prototype> cache;
    // Held through the load as well as the lookup, so two threads asking for the same level cannot
    // both build it, and the copy is taken before the lock is released.
    const std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(level);
    if (it == cache.end()) {
        Prototype p;
        std::string why;
        const auto stored = Level::LoadingManager::LoadlLevel(level, &why);
        const auto targets = stored ? TargetScripts::TargetLevel::Load(level, &why) : std::nullopt;
        // Targets are loaded only once the level itself was read, so why describes whichever step
        // failed first.
        if (!stored || !targets) {
            p.error = "level " + std::to_string(level) + ": " + why;
        } else {
            p.game = ModelGame::Create(*stored, *targets, stored->targetEditorArray(),
                                       System::Combiner::BonusItemCombiner::FromResources(), &p.error);
        }
        // Failures are stored too: a later call for the same level repeats the error without
        // reading the files again.
        it = cache.emplace(level, std::move(p)).first;
    }
    if (!it->second.game && error) *error = it->second.error;
    return it->second.game;
}

BotGoals ModelPlay::Goals(const ModelGame& game) {
    const Model::ModelBoard& board = game.board();
    BotGoals goals(board.MaxCols(), board.MaxRows());
    std::optional<int> movesLeft;
    // Stays empty on a level not limited by moves, and BombUrgency is then given no move count to
    // weigh a bomb's timer against.
    if (game.limitType() == Core::LIMIT::MOVES) movesLeft = game.limit();
    for (const Model::ModelTarget& t : game.targets()) {
        // Targets with nothing left to collect stop steering the bot, which is why Play rebuilds
        // the goals before each move.
        if (t.count <= 0) continue;
        for (const std::string& icon : t.icons) {
            const int color = BotGoals::PieceColor(icon);
            if (color >= 0 && !goals.WantsColor(color)) goals.targetColors.push_back(color);
        }
    }
    for (int r = 0; r < board.MaxRows(); ++r) {
        for (int c = 0; c < board.MaxCols(); ++c) {
            const Model::ModelCell* cell = board.At({c, r});
            if (!cell || cell->hole) continue;
            for (const Model::ModelLayer& l : cell->layers) {
                if (l.kind == SquareTypes::SugarSquare || l.kind == SquareTypes::JellyBlock || l.kind == SquareTypes::WireBlock)
                    goals.AddCellValue({c, r}, BotGoals::kLayerUnder);
                else if (BotGoals::IsBlockBesideMatches(l.kind))
                    AddAround(goals, c, r, BotGoals::kBesideBlock);
            }
            // Tested after the layers, so an empty square still counts for what lies on it.
            if (!cell->piece) continue;
            if (cell->piece->kind == ItemsTypes::TimeBomb) {
                goals.AddBombValue({c, r}, BotGoals::BombUrgency(cell->piece->timer, movesLeft));
            } else if (cell->piece->kind == ItemsTypes::SPIRAL) {
                AddAround(goals, c, r, BotGoals::kBesideBlock);
            } else if (cell->piece->kind == ItemsTypes::INGREDIENT) {
                for (int below = r + 1; below < board.MaxRows(); ++below) {
                    if (!board.HasSquare({c, below})) break;
                    // Squares below an ingredient count less the further down they are: the next
                    // one gets the full value (3/3), the second 3/4, the third 3/5. The walk ends
                    // at the first gap in the column.
                    goals.AddCellValue({c, below}, BotGoals::kUnderIngredient * 3.0f / static_cast<float>(below - r + 2));
                }
            }
        }
    }
    return goals;
}

ModelPlayResult ModelPlay::Play(int level, uint64_t seed, BotProfile profile) {
    ModelPlayResult result;
    auto game = NewGame(level, &result.error);
    if (!game) return result;
    // Seeded after NewGame, so loading a level for the first time or copying it from the table
    // leaves the play with the same random sequence.
    engine::Random::InitState(seed);
    game->Start();
    std::vector<BotMove> refused;
    while (!game->Ended() && game->moves() < kMoveCap) {
        const BotGoals goals = Goals(*game);
        auto& board = game->board();
        auto move = profile == BotProfile::Casual ? BotPlayer::ChooseCasualMove(board, game->rules(), goals, refused)
                                                  : BotPlayer::ChooseMove(board, game->rules(), goals, refused);
        // As in the running game, the idle hint's move when no predicted swap is left.
        if (!move) move = HintedMove(board, refused);
        if (!move) {
            result.state = "no move the bot sees stands on board " + std::to_string(game->boardIndex() + 1);
            break;
        }
        if (game->Play(move->from, move->to)) {
            // An accepted move changes the board, so earlier refusals no longer apply.
            refused.clear();
        } else {
            // Without this the same board could offer the same refused swap again.
            refused.push_back(*move);
        }
    }
    result.ended = game->Ended();
    result.won = game->state() == ModelGame::State::Won;
    result.stars = game->stars();
    result.score = game->score();
    result.limitLeft = game->limitLeftAtEnd();
    result.seconds = game->seconds();
    result.moves = game->moves();
    // A reason set inside the loop is kept; state is still empty here only when the move cap
    // stopped the play.
    if (result.ended) result.state = result.won ? "Win" : "GameOver";
    else if (result.state.empty()) result.state = "no win or loss after " + std::to_string(game->moves()) + " moves";
    return result;
}

}  // namespace Glintfield::Scripts::Bot
