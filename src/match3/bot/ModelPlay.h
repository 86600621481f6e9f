#pragma once
// The bot playing a level on the rules model instead of the running game: no engine, no frames,
// the same move choice (strong or casual) on the model's board. A level is read from the game's
// files once per process and copied for each play.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "match3/bot/BotGoals.h"
#include "match3/bot/BotPlayer.h"
#include "match3/model/ModelGame.h"

namespace Glintfield::Scripts::Bot {

struct ModelPlayResult {
    bool ended = false;
    bool won = false;
    int stars = 0;
    int score = 0;
    int limitLeft = 0;     // moves or seconds left when the targets were met or the limit ran out
    double seconds = 0;    // game time the play would take at the game's pace
    int moves = 0;
    std::string state;     // "Win", "GameOver" or why the play did not end
    std::string error;     // why the level cannot be played on the model
};

class ModelPlay {
public:
    // Moves after which a play that has not ended counts as hung.
    static constexpr int kMoveCap = 2000;

    // A fresh game of `level` on the model (the level's files read once per process); nullopt with
    // the level and the feature in `error` when the model cannot play it.
    static std::optional<Model::ModelGame> NewGame(int level, std::string* error = nullptr);
    // What the bot reads of the model's level: the colours its targets collect and each cell's worth.
    static BotGoals Goals(const Model::ModelGame& game);
    // One play, seeded with `seed` (the game's random source is reseeded).
    static ModelPlayResult Play(int level, uint64_t seed, BotProfile profile);
};

}  // namespace Glintfield::Scripts::Bot
