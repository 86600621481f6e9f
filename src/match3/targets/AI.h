#pragma once
// The idle hint: while the player waits, search the settled board for a move and play the hint
// animation on its pieces; when the board has no move at all, ask the level to reshuffle.
#include <memory>
#include <optional>
#include <vector>

#include "match3/core/GameState.h"
#include "match3/targets/HintSearch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::System {

class AI : public engine::Component {
public:
    // What the search needs from the level it runs in.
    class Host {
    public:
        virtual ~Host() = default;
        virtual const IBoardView* Board() const = 0;  // null while there is no board
        virtual Core::GameState GetGameStatus() const = 0;
        virtual bool DragBlocked() const = 0;
        virtual int moveID() const = 0;
        virtual int ColorCount() const = 0;
        // Some piece is falling or being destroyed.
        virtual bool PiecesMoving() const = 0;
        // The debug switch that keeps boards without moves from being reshuffled.
        virtual bool DebugAI() const { return false; }
        virtual void NoMatches() = 0;
        // A hint was found: remember its pieces (they may be gone by the time it is shown).
        virtual void HoldTip(const Hint& hint) = 0;
        // Play the "tip" animation on the held pieces; false when one of them is gone.
        virtual bool PlayTip(const Hint& hint) = 0;
    };

    static inline engine::Service<AI> THIS;

    static constexpr float kSearchDelay = 1.0f;   // idle time before a search
    static constexpr float kShowDelay = 1.0f;     // found hint to animation
    static constexpr float kBlockedPause = 2.0f;  // after a pass while input is blocked

    bool gotTip = false;
    bool allowShowTip = false;
    int tipID = 0;
    int corCount = 0;
    std::vector<Vector2Int> currentPreCombine;
    std::vector<Vector2Int> StaticTutorialFill;  // pieces of the last fixed tutorial hint
    engine::Vector2 vDirection;
    CombineType currentCombineType = CombineType::LShape;
    Vector2Int tipItem = Vector2Int::None();
    bool changeTipAI = false;
    int maxRow = 0;
    int maxCol = 0;

    void SetHost(std::weak_ptr<Host> host) { host_ = std::move(host); }

    // Starts the idle search, stopping the one that runs: only one is ever alive.
    void CheckPossibleCombines();
    // Stops the search and any hint display.
    void StopSearch();
    bool Searching() const { return search_.running(); }
    // Stops any running display and shows this hint after the display delay.
    void showTip(const Hint& hint);

    const std::vector<Vector2Int>& GetCombine() const { return currentPreCombine; }
    // The first three pieces of the move are not all in one row.
    bool IsVerticalCombine() const;
    // The fixed tutorial hint of a level's round; also sets the piece to move and its direction.
    std::vector<Vector2Int> StaticTutorialFilled(int level, int round);
    // A 2 x 2 block of one colour on the host's board (the reshuffle breaks such blocks up).
    std::optional<Combiner::Combine> GetMarmaladeCombines() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine SearchRoutine();
    engine::Routine ShowTipRoutine(Hint hint);
    std::shared_ptr<Host> host() const { return host_.lock(); }
    void StopDisplay();
    void ReleaseDisplay();

    std::weak_ptr<Host> host_;
    engine::RoutineHandle search_;
    engine::RoutineHandle display_;
    bool displayHolds_ = false;  // the running display has raised corCount
};

}  // namespace Glintfield::Scripts::System
