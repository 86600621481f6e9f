/*
 * Sets up a playable board without the full level flow, and reports on it as JSON. The StartLevel
 * and field-definition entry points both end in the Start that takes a level, which makes sure a
 * controller exists, clears the previous boards, resets the controller's counters and builds the
 * new board. The snapshot and swap functions work on whichever controller is running and give a
 * null value or an error when there is none.
 */
#include "match3/core/BoardSession.h"
#include "match3/core/LevelHintHost.h"

#include "match3/blocks/BlockTemplate.h"
#include "match3/blocks/FieldBoard.h"
#include "match3/core/LevelManager.h"
#include "match3/items/DestroyingPipeline.h"
#include "match3/items/Item.h"
#include "match3/items/PieceTemplates.h"
#include "match3/level/LevelData.h"
#include "match3/level/LoadingManager.h"
#include "match3/system/ObjectPooler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace Glintfield::Scripts::Core {

void BoardSession::UseBoardFallingCurve(LevelManager& lm) {
    // Squares per second (times the side-fall factor of 2): a quick start that settles to a steady speed.
    lm.fallingCurve = engine::AnimationCurve({{0.0f, 4.0f, 0, 8.0f}, {0.5f, 6.5f, 2.0f, 0}, {3.0f, 7.0f, 0, 0}});
}

LevelManager* BoardSession::EnsureController() {
    // A running controller is reused, so the pool and pipeline are not installed twice by repeated
    // starts.
    if (LevelManager* lm = LM()) return lm;
    // Outside the level flow: the host sets the states itself.
    return InstallController(*engine::GameObject::Create("LevelManager"));
}

LevelManager* BoardSession::InstallController(engine::GameObject& host) {
    Items::PieceTemplates::Register();
    // Pieces are only ever found by point and line tests; contacts between them would cost a
    // trigger pass over every piece pair each physics step.
    const int itemLayer = engine::LayerMask::NameToLayer("Item");
    // A negative result means there is no such layer, and it must not be used as an index.
    if (itemLayer >= 0) engine::Physics2D::IgnoreLayerCollision(itemLayer, itemLayer);
    engine::GameObject* go = &host;
    auto* lm = go->AddComponent<LevelManager>();
    go->AddComponent<Items::DestroyingPipeline>();
    auto* poolObject = engine::GameObject::Create("Pool");
    auto* pooler = poolObject->AddComponent<System::Pool::ObjectPooler>();
    // The settings go in before Fill is called, so the pool starts with the default piece list.
    pooler->settings = Items::PieceTemplates::DefaultPool();
    pooler->Fill();
    UseBoardFallingCurve(*lm);
    LevelHintHost::Create();
    return lm;
}

Blocks::FieldBoard* BoardSession::Start(std::shared_ptr<Level::LevelData> level) {
    // Checked before anything is torn down, so a bad level leaves the running board as it was.
    if (!level || !level->GetField()) {
        engine::Debug::LogError("board: the level has no field to build");
        return nullptr;
    }
    LevelManager* lm = EnsureController();
    // Routines of the previous level are stopped before its boards and pieces are taken away from
    // under them.
    lm->StopLevelRoutines();
    for (auto& h : lm->fieldBoards) {
        auto* b = h.get();
        // Slots can be empty, because the padding further down adds blank entries for earlier
        // sublevels.
        if (!b) continue;
        engine::Destroy(b->gameObject());
        // The pieces are handed back one by one. The board is still asked for them after Destroy,
        // so this step relies on it staying readable for the rest of the loop body.
        for (Items::Item* it : b->GetAllPieces()) it->PutBack();
    }
    lm->fieldBoards.clear();
    lm->levelData = level;
    // The static and the controller's levelData must point at the same level, so they are replaced
    // together.
    Level::LevelData::THIS = level;
    // A level without a positive number counts as level 1.
    lm->currentLevel = level->levelNum > 0 ? level->levelNum : 1;
    // The index starts at 0 and the sublevel number at 1, so index 2 is shown as sublevel 3.
    lm->currentSubLevel = level->currentSublevelIndex + 1;
    lm->moveID = 0;
    lm->ResetScore();
    // Straight into the state the board expects while it is built, without the level flow's loading.
    lm->GameStatus = GameState::PrepareGame;
    auto* go = engine::GameObject::Create("FieldBoard");
    auto* board = go->AddComponent<Blocks::FieldBoard>();
    board->fieldData = *level->GetField();
    // Blank slots keep a board's place in the list equal to its sublevel index: for index 2, slots
    // 0 and 1 are empty and the new board lands in slot 2.
    for (int i = 0; i < level->currentSublevelIndex; ++i) lm->fieldBoards.emplace_back();
    lm->fieldBoards.emplace_back(board);
    // The field definition is set and the board attached before CreateField, which builds from
    // them.
    lm->AttachBoard(*board);
    board->CreateField();
    // Raised before the event, so listeners already see the level as loaded.
    lm->levelLoaded = true;
    LevelManager::OnLevelLoaded.Invoke();
    return board;
}

Blocks::FieldBoard* BoardSession::Start(const Level::FieldData& field, int colorLimit, int number) {
    auto level = std::make_shared<Level::LevelData>();
    level->levelNum = number;
    level->Name = "Level " + std::to_string(number);
    level->colorLimit = colorLimit;
    level->fields = {field};
    // The limit is clamped once the field is in place. The returned warning is dropped here, while
    // StartLevel logs it.
    level->ClampColorLimit();
    return Start(level);
}

Blocks::FieldBoard* BoardSession::StartLevel(int n, std::string* error) {
    std::string message;
    auto level = Level::LoadingManager::LoadForPlay(n, &message);
    if (!level) {
        // The loader's own message is preferred; the general one is used only when it gave none.
        if (error) *error = message.empty() ? "level " + std::to_string(n) + " cannot be loaded" : message;
        return nullptr;
    }
    if (auto warning = level->ClampColorLimit()) engine::Debug::LogWarning("level " + std::to_string(n) + ": " + *warning);
    level->GetField(0);
    return Start(level);
}

bool StartLevelHeadless(int n, std::string* error) { return BoardSession::StartLevel(n, error) != nullptr; }

nlohmann::json LevelSnapshot() {
    LevelManager* lm = LM();
    // Returning nullptr yields a JSON null, not an empty object, so callers can test for it.
    if (!lm) return nullptr;
    nlohmann::json j;
    j["state"] = GameStateName(lm->GameStatus);
    j["level"] = lm->currentLevel;
    j["score"] = LevelManager::Score.value();
    const Level::LevelData* level = lm->levelData.get();
    // Without level data the limit reads 0 and the targets stay an empty list, while the other
    // fields are still filled.
    j["limit"] = level ? level->limit : 0;
    j["stars"] = lm->stars;
    auto targets = nlohmann::json::array();
    if (level) {
        for (const auto& c : level->TargetCounters) {
            if (c) targets.push_back({{"kind", c->GetTargetName()}, {"left", c->GetCount()}});
        }
    }
    j["targets"] = std::move(targets);
    j["dragBlocked"] = lm->DragBlocked();
    j["findMatchesStarted"] = lm->findMatchesStarted.get();
    return j;
}

bool SwapByCoordinates(int c1, int r1, int c2, int r2, std::string& error) {
    LevelManager* lm = LM();
    if (!lm) {
        error = "swap: no level is running";
        return false;
    }
    return lm->SwapByCoordinates(c1, r1, c2, r2, error);
}

nlohmann::json BoardSnapshot() {
    nlohmann::json j = nlohmann::json::object();
    LevelManager* lm = LM();
    Blocks::FieldBoard* board = lm ? lm->field() : nullptr;
    if (!board) return nullptr;
    j["cols"] = board->maxCols();
    j["rows"] = board->maxRows();
    j["state"] = GameStateName(lm->GameStatus);
    auto squares = nlohmann::json::array();
    for (int r = 0; r < board->maxRows(); ++r) {
        for (int c = 0; c < board->maxCols(); ++c) {
            Blocks::Square* s = board->GetSquare(c, r);
            // Positions without a square are skipped, so the list can be shorter than cols * rows.
            // Readers must go by "col" and "row", not by index.
            if (!s) continue;
            nlohmann::json sq;
            sq["col"] = c;
            sq["row"] = r;
            sq["type"] = std::string(Blocks::SquareTypesName(s->type));
            auto layers = nlohmann::json::array();
            // The first entry is the base, NONE or EmptySquare; the square's own layers follow in
            // the order GetLayers gives them.
            layers.push_back(s->IsNone() ? "NONE" : "EmptySquare");
            for (Blocks::Square* l : s->GetLayers()) layers.push_back(std::string(Blocks::SquareTypesName(l->type)));
            sq["layers"] = layers;
            // The key is present either way, with null for a square that holds no piece.
            if (Items::Item* it = s->item()) sq["item"] = {{"kind", it->KindName()}, {"color", it->color()}};
            else sq["item"] = nullptr;
            squares.push_back(std::move(sq));
        }
    }
    j["squares"] = std::move(squares);
    return j;
}

}  // namespace Glintfield::Scripts::Core
