#pragma once
// The first levels' lessons: before a move the board dims, the pieces of the move are lifted above
// the dimming, a hand slides the piece to move, and a line of text may explain it. Only that piece
// can be dragged; the player's first touch closes the hint, and on some levels another round follows
// once the move has settled. Then the level is played normally.
#include <optional>
#include <string>
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Services.h"

namespace engine {
class Text;
}
namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::GUI {

class TutorialManager : public engine::Component {
public:
    static constexpr const char* kBonusText = "Combine candies this way to get bonus item!";
    static constexpr const char* kTimeBombText = "Time bomb should be destroyed before the counter reaches 0";
    // Sorting order of the lifted pieces is this + 4 while a hint is shown.
    static constexpr int kLiftedLayer = 4;

    static inline engine::Service<TutorialManager> THIS;
    // Pieces of the current hint; an entry is empty when its square held no piece.
    static inline engine::GameValue<std::vector<engine::Handle<Items::Item>>> items;

    engine::Handle<engine::GameObject> tutorial;  // the overlay: dimming, hand, text
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> canvas;
    // Only the count matters: levels below it show the bonus text.
    std::vector<engine::Handle<engine::GameObject>> tutorials;
    int counterForLevelOne = 0;  // the hint round of the current level, from 0

    // The lesson kind of a level's `selectedTutorial`: NONE (a plain match), a bonus kind, TimeBomb,
    // or nothing when the level has no lesson.
    static std::optional<Items::ItemsTypes> IsTutorialRequirePregeneration(int selectedTutorial);
    // The last round index of a level, or -1 when it has none.
    static int LastRound(int level);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the hint check unless one runs or a hint is shown.
    void Check();
    // The player touched a piece.
    void DisableTutorial();

    bool Showed() const { return showed; }
    bool CheckStarted() const { return checkStarted; }
    // The hint is on screen now.
    bool Shown() const;
    // The one piece that may be dragged during the hint, and where the hand moves it (the previous
    // piece loses the right).
    void MarkUsable(Items::Item* piece, engine::Vector2 direction);
    struct Move {
        Level::Vector2Int from;
        engine::Vector2 direction;
    };
    // The move the hint on screen asks for, or nothing while no hint is shown.
    std::optional<Move> ShownMove() const;
    // Cells of the current hint's pieces, in the order they are kept (the piece to move last).
    std::vector<Level::Vector2Int> ItemCells() const;

    void FillTutorial(Items::ItemsTypes type);
    void FillTutorialByStatic();
    void CheckNewTarget(Items::ItemsTypes kind);
    void ShowItems();
    void ShowStarsTutorial() { ShowItems(); }
    void ChangeLayerNum(int num);
    // Farther from the hint's first piece sorts first.
    static bool SortByDistance(engine::Vector3 first, engine::Vector3 a, engine::Vector3 b);

private:
    engine::Routine CheckTutorial();
    engine::Routine CheckMoreTutorial();
    engine::Routine WaitForCombine();
    void FillFromCells(const std::vector<Level::Vector2Int>& cells);
    void ReportHint(int level, int round, bool last);
    void ResetForLevel();
    void SetText(const std::string& value);
    // Writes `Playing`, but only over `Tutorial`: a level decided meanwhile keeps its state.
    void EndLesson();
    // Ends the level's lesson for good: no round of it comes back on this level.
    void FinishLesson();

    bool showed = false;
    bool checkStarted = false;
    bool turnEnded_ = false;
    bool finished_ = false;
    int touches_ = 0;
    std::string defaultText_;
    engine::Handle<Items::Item> usable_;
    engine::Vector2 usableDirection_;
    engine::RoutineHandle nextRound_;
    engine::EventSubscription waitFor_, sublevel_, startPlay_, turnEnd_, loaded_;
};

}  // namespace Glintfield::Scripts::GUI
