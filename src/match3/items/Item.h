#pragma once
// One piece on the board: a coloured simple piece or a bonus piece. It falls by itself (falling
// methods live with the board's fall code), is dragged and swapped, changes kind and leaves the
// board through the destroy routine, back to the pool.
#include <functional>
#include <string>
#include <vector>

#include "match3/core/GameState.h"
#include "match3/items/ItemsTypes.h"
#include "match3/items/Waypoint.h"
#include "match3/level/ItemForEditor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}
namespace Glintfield::Scripts::Blocks {
class Square;
class FieldBoard;
class Turn;
}
namespace Glintfield::Scripts::Level {
class LevelData;
}
namespace Glintfield::Scripts::System::Combiner {
struct BoardCombine;
}

namespace Glintfield::Scripts::Items {

class IItemInterface;
class IColorableComponent;

struct SpawnAmountObj {
    int SpawnAmount = 3;
};

class Item : public engine::Component {
public:
    using Waypoint = Items::Waypoint;

    int instanceID = 0;
    bool Combinable = true;
    bool CombinableWithBonus = true;
    int scoreForItem = 10;
    SpawnAmountObj SpawnAmount;
    engine::Handle<Blocks::Square> square;
    engine::Handle<Blocks::Square> previousSquare;
    bool needFall = false;
    engine::Handle<Blocks::FieldBoard> field;
    bool dragThis = false;
    engine::Handle<engine::GameObject> marmaladeTarget;
    engine::Vector2 mousePos;
    engine::Vector2 deltaPos;
    engine::Vector2 switchDirection;
    ItemsTypes currentType = ItemsTypes::NONE;
    ItemsTypes debugType = ItemsTypes::NONE;
    engine::Handle<engine::GameObject> itemAnimTransform;
    int orderInSequence = 0;
    bool canBePooled = true;
    int COLORView = 0;
    bool destroying = false;
    bool animationFinished = false;
    bool tutorialItem = false;
    bool tutorialUsableItem = false;
    bool globalExplEffect = false;
    bool destroyNext = false;
    bool dontDestroyOnThisMove = false;
    const Level::ItemForEditor* itemForEditor = nullptr;
    bool dontDestroyForThisCombine = false;
    engine::Handle<Item> explodedItem;
    // The colour of explodedItem when the destruction was accepted (-1: none); the exploder may
    // have left the board by the time this piece goes off.
    int explodedColor = -1;
    // A bonus effect of this piece is under way: nothing may set it off again, it does not fall,
    // and the settle loop never retries its destruction.
    bool effectRunning = false;
    // How the piece moves: still on its square, falling towards one, or carried by a swap. A piece
    // in a swap keeps to the square the swap gave it and starts no fall until the swap stands or
    // has gone back, so the swap back finds both pieces where it put them.
    enum class Motion { Resting, Falling, Swapping };
    Motion motion = Motion::Resting;
    bool falling() const { return motion == Motion::Falling; }
    bool swapping() const { return motion == Motion::Swapping; }
    // Ending a motion the piece is not in leaves it as it is.
    void SetFalling(bool on) { SetMotion(Motion::Falling, on); }
    void SetSwapping(bool on) { SetMotion(Motion::Swapping, on); }

    // The piece scale on the board; the piece art is drawn one unit wide, so its picture child is
    // scaled up to fill kPieceFill of a square.
    static constexpr float kBoardScale = 0.42f;
    static constexpr float kPieceFill = 0.86f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    // Properties.
    bool Explodable() const;
    void SetExplodable(bool flag);
    ItemsTypes NextType() const { return nextType; }
    void NextType(ItemsTypes type) { nextType = type; }
    int color() const;
    void color(int c);
    bool JustCreatedItem() const { return justCreatedItem; }
    void JustCreatedItem(bool value);
    std::vector<engine::SpriteRenderer*> sprRenderer() const;
    IColorableComponent* colorableComponent() const;
    IItemInterface* kind() const;

    // Overridables.
    virtual bool IsBottom() const { return false; }
    Blocks::FieldBoard* GetField() const;
    // The turn of the board the piece is on (null off a board), its level data and the level state.
    Blocks::Turn* GetTurn() const;
    Level::LevelData* GetLevel() const;
    Core::GameState State() const;
    virtual void OnColorChanged(int c) {}
    virtual void InitItem();
    // Idle breathing (the ItemIdle part of the piece) starts again from rest at a new speed.
    void AnimIdleStart();
    virtual void Check(Item* item1, Item* item2);
    virtual void OnStopFall() {}

    void GenColor();
    // Whether the new simple piece about to be made on `square` comes as a marmalade instead: on
    // a level that allows marmalade, in play, 1 in 10, while the board holds fewer than
    // kMaxRandomMarmalades of them.
    static bool GenMarmalade(const Blocks::Square& square);
    static constexpr int kMaxRandomMarmalades = 2;
    // On a time level, may give this simple piece a plus-five time badge (see PlusFiveBonus).
    void CheckPlusFive();
    // The badge, when the piece carries one.
    engine::Handle<engine::GameObject> plusTimeObj;

    // Drag and swap.
    void SwitchDirection(engine::Vector2 delta);
    bool IsSwitchBonus(const Item& other) const;
    static bool ContainsBoth(const Item& a, const Item& b, ItemsTypes t1, ItemsTypes t2);
    static bool NotContainsBoth(const Item& a, const Item& b, ItemsTypes t1, ItemsTypes t2);
    std::vector<System::Combiner::BoardCombine> GetMatchesAround();
    void ResetDrag();
    Item* switchItem() const { return switchItem_.get(); }

    // Type change.
    void SetType(ItemsTypes newType, std::function<void(Item*)> callback = nullptr);
    void ChangeType(std::function<void(Item*)> callback = nullptr, bool dontDestroyForThisCombine = false);
    // Turns every piece of the board with a pending kind into it (only in play).
    static void CheckAndChangeTypes(Blocks::FieldBoard* board);

    // Destruction.
    void DestroyItem(bool showScore = false, bool particles = true, Item* explodedItem = nullptr, bool explEffect = false);
    void StopDestroy();
    void SmoothDestroy();
    void Hide(bool hide);
    void HideSprites(bool hide);
    void OnNextMove();
    // The simple piece's end of the destruction: damage the square, turn into the next kind when
    // there is one, leave the board. `done` runs once the piece is back in the pool.
    void FinishDestroy(std::function<void()> done);
    // The same without damaging the square (for kinds that damaged it when they went off).
    void Remove(std::function<void()> done = nullptr);
    void PutBack();

    // Falling.
    void CheckSquareBelow();
    void ReplaceCurrentSquareToFalling(Blocks::Square* target);
    void StartFalling();
    std::vector<Waypoint> GenerateWaypoints(Blocks::Square* target) const;
    void StartFallingTo(std::vector<Waypoint> waypoints, bool animate = true, std::function<void()> callback = nullptr);
    void StartFallingSides();
    bool CheckNearEmptySquares();
    static bool GetBarrierBefore(const Blocks::Square& sq);
    bool CheckNearSquare(bool detected, Blocks::Square* sq);
    void TeleportationEffect(Blocks::Square* sq);
    int FallingID() const { return fallingID; }
    // Teleports the piece passed, for effects and tests.
    int teleportsPassed = 0;

    std::string KindName() const { return std::string(ItemsTypesName(currentType)); }

private:
    void SetMotion(Motion m, bool on) {
        if (on) motion = m;
        else if (motion == m) motion = Motion::Resting;
    }

    friend class ItemSwitch;
    // The steps of a fall (see FallingCor).
    struct FallLeg {
        engine::Vector3 start, dest;
        float distance = 0;
        float startedAt = 0;
    };
    struct FallClock {
        float fallStart = 0;  // the speed curve runs from here
        float pausedAt = 0;
        bool stopped = false;
        void ResumeAfterHold(float now, bool stillHeld, FallLeg& leg);
        void Hold(float now);
    };
    engine::Routine FallingCor(std::vector<Waypoint> waypoints, bool animate, std::function<void()> callback);
    bool BeginFall();
    FallLeg StartLeg(const Waypoint& wp);
    void RestartLeg(FallLeg& leg, FallClock& clock, float now) const;
    // Moves the piece along the leg for the time fallen; the part of the leg travelled (may pass 1).
    float MoveAlongLeg(const FallLeg& leg, const FallClock& clock, float now);
    // A teleport's exit is far from the entrance: the fall restarts there. True when it did.
    bool ReenterThroughTeleport(bool animate, const std::function<void()>& callback);
    void ExtendFallToNextSquare(std::vector<Waypoint>& waypoints, FallLeg& leg);
    // False when the piece lost its square on the way and went back to the pool.
    bool Land(engine::Vector3 destPos, float lastLeg, bool animate);
    void MatchWhereLanded();
    engine::Routine DestroyCor(bool showScore, bool particles, engine::Handle<Item> exploded, bool explEffect);
    engine::Routine ChangeTypeCor(std::function<void(Item*)> callback, bool dontDestroy);
    engine::Routine ProtectionTimer();
    bool BlockedAhead(engine::Vector3 segmentStart, engine::Vector3 travelDir) const;

    engine::Handle<Blocks::Square> neighborSquare;
    engine::Handle<Item> switchItem_;
    ItemsTypes nextType = ItemsTypes::NONE;
    int COLOR = 0;
    bool justCreatedItem = false;
    float xScale = 1, yScale = 1;
    int fallingID = 0;
    bool destroycoroutineStarted = false;
    bool explodable_ = true;
};

}  // namespace Glintfield::Scripts::Items
