/*
 * Feeds the idle hint search with the state of the level in play and makes the pieces of a found
 * hint pulse. The search asks through the Host, which looks up the current LevelManager on each
 * call and falls back to no board, zero or false when there is none.
 */
#include "match3/core/LevelHintHost.h"

#include "match3/core/LevelManager.h"
#include "match3/level/LevelData.h"
#include "match3/system/FieldBoardView.h"
#include "match3/targets/AI.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::Core {

class LevelHintHost::Host : public System::AI::Host {
public:
    const System::Combiner::IBoardView* Board() const override {
        LevelManager* lm = LM();
        Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
        if (!board) {
            // The view is tied to the board it was built from, so it is dropped together with it.
            view_.reset();
            viewBoard_ = nullptr;
            return nullptr;
        }
        // The view only reads the board; a new one when the board in play changes.
        if (!view_ || viewBoard_ != board) {
            view_ = std::make_unique<System::Combiner::FieldBoardView>(*board);
            viewBoard_ = board;
        }
        // The host keeps ownership: the pointer holds until a later call finds another board or
        // none.
        return view_.get();
    }
    GameState GetGameStatus() const override { return LevelManager::GetGameStatus(); }
    bool DragBlocked() const override {
        const LevelManager* lm = LM();
        return lm && lm->DragBlocked();
    }
    int moveID() const override {
        const LevelManager* lm = LM();
        return lm ? lm->moveID : 0;
    }
    int ColorCount() const override {
        const LevelManager* lm = LM();
        return lm && lm->levelData ? lm->levelData->colorLimit : 0;
    }
    bool PiecesMoving() const override { return LevelPieces::AnyMoving(); }
    bool DebugAI() const override {
        const LevelManager* lm = LM();
        return lm && lm->DebugSettings.AI;
    }
    void NoMatches() override {
        if (LevelManager* lm = LM()) lm->NoMatches();
    }
    void HoldTip(const System::Hint& hint) override { held_ = hint.pieces; }
    bool PlayTip(const System::Hint&) override {
        // An empty hint counts as not played.
        bool allThere = !held_.empty();
        // Pulse stands left of the && so that each cell is asked even after one has failed.
        for (const auto& cell : held_) allThere = LevelPieces::Pulse(cell.x, cell.y) && allThere;
        return allThere;
    }

private:
    mutable std::unique_ptr<System::Combiner::FieldBoardView> view_;
    mutable const Blocks::FieldBoard* viewBoard_ = nullptr;
    std::vector<Level::Vector2Int> held_;
};

void LevelHintHost::Create() {
    engine::GameObject* go = engine::GameObject::Create("AI");
    // The holder comes first because its Awake makes the host_ that the AI is given next.
    auto* holder = go->AddComponent<LevelHintHost>();
    go->AddComponent<System::AI>()->SetHost(holder->host_);
}

void LevelHintHost::Awake() { host_ = std::make_shared<Host>(); }

}  // namespace Glintfield::Scripts::Core
