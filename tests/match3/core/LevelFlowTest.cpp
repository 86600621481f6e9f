// The level flow around the turns: the win and loss test, the clock, the moves between boards, the
// end-of-level sparks and what a win stores, the regeneration of a board without moves, the
// boosters placed before play, the lives and the first run, and the delayed pre-fail menu.
#include <filesystem>
#include <fstream>
#include <map>

#include "core/CrosssceneData.h"
#include "core/GUIUtils.h"
#include "core/ILevelFlow.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "match3/core/LevelFlow.h"
#include "match3/gui/Counter_.h"
#include "match3/items/BonusFixture.h"
#include "match3/items/itemTimeBomb.h"
#include "match3/level/LevelData.h"
#include "match3/level/TargetCounter.h"
#include "match3/support/BoardPicture.h"
#include "platform/engine/Time.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIBuilder.h"
#include "support/TempDir.h"

namespace gftest {
namespace {

using Core::BoostType;
using Core::LIMIT;
using engine::PlayerPrefs;
namespace Keys = Core::Keys;

// The tests take one of two routes. BuildPlain sets up a pattern board whose state is then changed
// by hand; WriteLevel, PlaceController and InPlay, in that order, run a level from files through
// the real controller. Both leave the controller in lm and the board in board, which the counting
// helpers read.
class LevelFlowTest : public BonusTest {
protected:
    // The store is kept in memory and emptied, so each test starts without keys and a missing key
    // really means that nothing was stored.
    LevelFlowTest() {
        PlayerPrefs::UseMemory();
        PlayerPrefs::DeleteAll();
    }
    // The override root is set through a static call and would outlive the test. The destructor
    // body runs before the members go, so the root is cleared while the assets folder object still
    // exists.
    ~LevelFlowTest() override { engine::Resources::SetOverrideRoot({}); }

    // A pattern board whose win and loss test is the real one.
    FieldBoard* BuildPlain(int size, const std::map<Cell, std::string>& overrides = {}) {
        FieldBoard* b = BuildBonus(size, overrides);
        // With a hook installed here the real test would not be the one under examination, so it
        // is removed; the targets are emptied as well, and each test adds just the ones it needs.
        lm->onCheckWinLose = nullptr;
        lm->levelData->TargetCounters.clear();
        return b;
    }

    // A counter the board does not count: `left` still to collect; `perBoard` lets a level of
    // several boards move on when the current board's part is met.
    std::shared_ptr<TargetScripts::TargetCounter> Target(int left, bool perBoard = false) {
        auto counter = std::make_shared<TargetScripts::TargetCounter>();
        counter->count = left;
        counter->targetLevel.name = perBoard ? "Ingredients" : "CollectItems";
        counter->targetLevel.CanSwithSublevel = perBoard;
        // The level and the caller share the same counter, so a test can change the count later
        // and the win test sees it.
        lm->levelData->TargetCounters.push_back(counter);
        return counter;
    }

    int CountKind(std::initializer_list<ItemsTypes> kinds) const {
        // Pieces are counted by their current type, so one that has been turned into a bonus piece
        // counts under its new kind at once.
        int n = 0;
        for (Item* it : board->GetItems()) {
            if (std::find(kinds.begin(), kinds.end(), it->currentType) != kinds.end()) ++n;
        }
        return n;
    }

    // Any 2 x 2 block of simple pieces of one colour.
    bool HasSquareBlock() const {
        auto colour = [this](int c, int r) {
            Item* it = ItemAt(c, r);
            // Missing pieces and bonus pieces yield -1, which the k >= 0 test below throws out, so
            // four empty cells never pass for a block of one colour.
            return it && it->currentType == ItemsTypes::NONE ? it->color() : -1;
        };
        // Both loops stop one short of the edge because each cell is taken as the top left corner
        // of a block.
        for (int r = 0; r + 1 < board->maxRows(); ++r) {
            for (int c = 0; c + 1 < board->maxCols(); ++c) {
                const int k = colour(c, r);
                if (k >= 0 && colour(c + 1, r) == k && colour(c, r + 1) == k && colour(c + 1, r + 1) == k) return true;
            }
        }
        return false;
    }

    std::vector<int> Colours() const {
        std::vector<int> out;
        // Empty squares are recorded as -1 instead of being skipped, so two snapshots stay aligned
        // square by square and can be compared directly.
        for (Square* s : board->GetSquares()) out.push_back(s->item() ? s->item()->color() : -1);
        return out;
    }

    // The condition never holds, so the engine runs for the full time. It is used to give delayed
    // actions their chance to happen, or to show that they do not.
    void Wait(float seconds) { engine.RunUntil([] { return false; }, seconds); }

    // ---- the full flow: levels loaded from files, boards built by the controller --------------

    // Writes level 1 (one board per picture) with a single "collect 50" target.
    void WriteLevel(std::initializer_list<BoardPicture::Rows> boards) {
        namespace fs = std::filesystem;
        fs::create_directories(assets.path() / "Resources/Levels/Targets");
        ASSERT_TRUE(engine::Resources::SetOverrideRoot(assets.path()));
        Level::LevelData level = BoardPicture::Level(boards);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a level is loaded from it. The same holds for the target file below.
        std::ofstream(assets.path() / "Resources/Levels/Level_1.json")
            << engine::json_detail::Write(Level::LevelContainer{level}).dump();
        std::ofstream(assets.path() / "Resources/Levels/Targets/TargetLevel1.json")
            << R"({"targets":[{"targetType":{"type":0},"sprites":[{"icon":"Items/piece_1"}],"CountDrawer":{"count":50}}]})";
    }

    // The controller as the match-3 scene places it, with the economy that starts levels.
    void PlaceController(int lives) {
        Core::LevelFlow::Install();
        // The launch marker and the lives are stored before the InitScript component is added, so
        // they are already in place when it comes up.
        PlayerPrefs::SetInt(Keys::Lauched, 1);
        PlayerPrefs::SetInt(Keys::Lifes, lives);
        init = engine::GameObject::Create("InitScript")->AddComponent<Core::InitScript>();
        // From here lm is the controller of the full flow, so hooks must be set on it after this
        // call; the booster recorder below is one of them.
        lm = Core::BoardSession::EnsureController();
        lm->spendBoost = [this](BoostType t) { spent.push_back(t); };
    }

    bool InPlay(float seconds = 30.0f) {
        // Reaching Playing is not enough: dragging must be free too, or a test could act while the
        // board is still settling.
        const bool ok = engine.RunUntil([this] { return lm->GameStatus == GameState::Playing && !lm->DragBlocked(); }, seconds);
        // Each level start or board change can bring another board, so the pointer is refreshed
        // here, even when the wait ran out. Call this after such a change and before the helpers
        // that read board.
        board = lm->field();
        return ok;
    }

    gftest::TempDir assets;
    Core::InitScript* init = nullptr;
};

// ---- the win and loss test ----------------------------------------------------------------------

TEST_F(LevelFlowTest, CheckWinLoseDecidesFromTheLimitTargetsBoardsAndBombs) {
    enum Targets { Met, Unmet, BoardPartMet, BoardPartUnmet };
    struct Case {
        const char* name;
        LIMIT limitType;
        int limit;
        Targets targets;
        bool waitMoveOut;
        // Boards are counted from 1, as currentSubLevel is.
        int boards, onBoard;
        int bombTimer;  // -1: no bomb on the board
        GameState expected;
        int limitAfter;
    };
    // The combined rows fix the precedence. Met targets win over an exhausted bomb, and an empty
    // limit gives PreFailed rather than BombFailed. A target that waits for moving out holds the
    // win back while moves are left, but not at limit 0. Meeting all targets wins at once even on
    // board 1 of 2.
    const Case cases[] = {
        {"last move meets the targets", LIMIT::MOVES, 0, Met, false, 1, 1, -1, GameState::PreWinAnimations, 0},
        {"last move, targets unmet", LIMIT::MOVES, 0, Unmet, false, 1, 1, -1, GameState::PreFailed, 0},
        {"limit below zero, met", LIMIT::MOVES, -3, Met, false, 1, 1, -1, GameState::PreWinAnimations, 0},
        {"limit below zero, unmet", LIMIT::MOVES, -2, Unmet, false, 1, 1, -1, GameState::PreFailed, 0},
        {"time is up", LIMIT::TIME, 0, Unmet, false, 1, 1, -1, GameState::PreFailed, 0},
        {"met with moves left", LIMIT::MOVES, 10, Met, false, 1, 1, -1, GameState::PreWinAnimations, 10},
        {"met with seconds left", LIMIT::TIME, 40, Met, false, 1, 1, -1, GameState::PreWinAnimations, 40},
        {"met, a target waits for moving out", LIMIT::MOVES, 10, Met, true, 1, 1, -1, GameState::Playing, 10},
        {"last move, met, waiting for moving out", LIMIT::MOVES, 0, Met, true, 1, 1, -1, GameState::PreWinAnimations, 0},
        {"nothing met", LIMIT::MOVES, 10, Unmet, false, 1, 1, -1, GameState::Playing, 10},
        {"board part met on board 1 of 2", LIMIT::MOVES, 10, BoardPartMet, false, 2, 1, -1, GameState::ChangeSubLevel, 10},
        {"board part met on board 2 of 3", LIMIT::MOVES, 10, BoardPartMet, false, 3, 2, -1, GameState::ChangeSubLevel, 10},
        {"board part met on the last board", LIMIT::MOVES, 10, BoardPartMet, false, 2, 2, -1, GameState::Playing, 10},
        {"board part met on a one-board level", LIMIT::MOVES, 10, BoardPartMet, false, 1, 1, -1, GameState::Playing, 10},
        {"board part unmet on board 1 of 2", LIMIT::MOVES, 10, BoardPartUnmet, false, 2, 1, -1, GameState::Playing, 10},
        {"all met on board 1 of 2 wins", LIMIT::MOVES, 10, Met, false, 2, 1, -1, GameState::PreWinAnimations, 10},
        {"bomb ran out", LIMIT::MOVES, 10, Unmet, false, 1, 1, 0, GameState::BombFailed, 10},
        {"bomb ran out, targets met", LIMIT::MOVES, 10, Met, false, 1, 1, 0, GameState::PreWinAnimations, 10},
        {"bomb ran out on the last move", LIMIT::MOVES, 0, Unmet, false, 1, 1, 0, GameState::PreFailed, 0},
        {"bomb with moves left", LIMIT::MOVES, 10, Unmet, false, 1, 1, 2, GameState::Playing, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::map<Cell, std::string> overrides;
        if (k.bombTimer >= 0) overrides[{1, 1}] = "%t";
        BuildPlain(4, overrides);
        lm->showPreFailed = [](bool) {};  // the pre-fail menu stays open
        Level::LevelData& level = *lm->levelData;
        level.limitType = k.limitType;
        level.limit = k.limit;
        switch (k.targets) {
            case Met: Target(0); break;
            case Unmet: Target(5); break;
            case BoardPartMet: Target(5); break;  // a whole-level target: never holds a board back
            case BoardPartUnmet:
                // The whole-level target stays unmet in both board cases; what keeps this one in
                // play is the additional per-board target with 3 still to collect.
                Target(5);
                Target(3, true);
                break;
        }
        if (k.waitMoveOut) level.TargetCounters.front()->NotFinishUntilMoveOut = true;
        if (k.bombTimer >= 0) {
            auto* bomb = ItemAt(1, 1)->GetComponent<Items::itemTimeBomb>();
            ASSERT_NE(bomb, nullptr);
            // The timer is written after the board is built, so the case starts at the wanted
            // value without playing any turn. At 0 the bomb has run out; at 2 play goes on.
            bomb->timer = k.bombTimer;
        }
        // The built board stands at `onBoard` among empty places for the others.
        std::vector<engine::Handle<FieldBoard>> boards(static_cast<std::size_t>(k.boards));
        // The board number starts at 1 and the vector at 0: board 2 of 3 goes to index 1, with
        // empty handles on both sides.
        boards[static_cast<std::size_t>(k.onBoard - 1)] = engine::Handle<FieldBoard>(board);
        lm->fieldBoards = boards;
        lm->currentSubLevel = k.onBoard;

        lm->CheckWinLose();
        // No frame runs between the call and this check, so it sees the state the test itself
        // chose, before any delayed step can move on from it.
        EXPECT_EQ(lm->GameStatus, k.expected) << Core::GameStateName(lm->GameStatus);
        // A limit that fell below zero is raised to 0, as in the rows with -3 and -2; any other
        // limit comes out unchanged.
        EXPECT_EQ(level.limit, k.limitAfter);
    }
}

// Met targets and a limit of -1 are set up so that a test that did run would show twice: the state
// would change and the limit would be raised to 0.
TEST_F(LevelFlowTest, CheckWinLoseActsOnlyWhilePlaying) {
    BuildPlain(4);
    Target(0);
    for (GameState state : {GameState::Map, GameState::PrepareGame, GameState::RegenLevel, GameState::Tutorial,
                            GameState::Pause, GameState::PreFailed, GameState::GameOver, GameState::ChangeSubLevel,
                            GameState::PreWinAnimations, GameState::Win, GameState::WaitForPopup,
                            GameState::WaitAfterClose, GameState::BombFailed}) {
        SCOPED_TRACE(Core::GameStateName(state));
        lm->GameStatus = state;  // without the entry actions
        lm->levelData->limit = -1;
        lm->CheckWinLose();
        EXPECT_EQ(lm->GameStatus, state);
        EXPECT_EQ(lm->levelData->limit, -1) << "the limit was touched";
    }
}

// The clock of a time level runs the real win and loss test: paused it stands still, playing it
// runs out into the pre-fail offer and stops there.
TEST_F(LevelFlowTest, TimeLevelCountsDownOnlyWhilePlaying) {
    BuildPlain(4);
    Target(5);
    lm->showPreFailed = [](bool) {};
    lm->levelData->limitType = LIMIT::TIME;
    lm->levelData->limit = 3;
    for (GameState still : {GameState::Pause, GameState::Tutorial, GameState::RegenLevel}) {
        lm->GameStatus = still;
        auto* canvas = engine::UIBuilder::CreateCanvas("Hud");
        auto* label = engine::UIBuilder::CreateText(canvas->transform(), "Limit", "", 48, {200, 80});
        label->gameObject()->AddComponent<GUI::Counter_>();
        // Four seconds outlast the limit of 3, so a clock that ran in one of these states would be
        // noticed.
        Wait(4.0f);
        EXPECT_EQ(lm->levelData->limit, 3) << Core::GameStateName(still);
        EXPECT_EQ(lm->GameStatus, still);
        // The canvas is destroyed and a frame run before the next one is made, so two counters
        // never take the same limit down together.
        engine::Destroy(canvas->gameObject());
        engine.RunFrames(1);
    }
    auto* canvas = engine::UIBuilder::CreateCanvas("Hud");
    engine::UIBuilder::CreateText(canvas->transform(), "Limit", "", 48, {200, 80})->gameObject()->AddComponent<GUI::Counter_>();
    // The method is used here, not the GameStatus field: it enters the state with its actions,
    // while an assignment to the field only changes the value.
    lm->gameStatus(GameState::Playing);
    EXPECT_TRUE(engine.RunUntil([this] { return lm->GameStatus == GameState::PreFailed; }, 5.0f));
    EXPECT_EQ(lm->levelData->limit, 0);
    // Three more seconds would take a clock that was still running below zero.
    Wait(3.0f);
    EXPECT_EQ(lm->levelData->limit, 0);
}

// ---- boards of a level --------------------------------------------------------------------------

TEST_F(LevelFlowTest, ThreeBoardsRaiseSublevelChangedOnEachArrivalButTheFirst) {
    const BoardPicture::Rows rows(6, ". . . . . .");
    WriteLevel({rows, rows, rows});
    PlaceController(3);
    // Marking the player as returning keeps the first-run path, tested further down, out of this
    // test.
    PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
    PlayerPrefs::SetInt(Keys::OpenLevel, 1);
    int changed = 0;
    auto sub = LevelManager::OnSublevelChanged.Subscribe([&] { ++changed; });
    ASSERT_TRUE(GUI::GUIUtils::StartGame());
    ASSERT_TRUE(InPlay());
    ASSERT_EQ(lm->GetLastSubLevel(), 3);
    EXPECT_EQ(lm->CurrentSubLevel(), 1);
    // The count is taken once the first board is in play, so it proves that arriving there raises
    // no event.
    EXPECT_EQ(changed, 0);

    // The level's only target counts the whole level, so each test moves on to the next board.
    for (int next = 2; next <= 3; ++next) {
        SCOPED_TRACE(next);
        lm->CheckWinLose();
        // The state is read before InPlay runs any frames, while the change of boards is still
        // under way.
        EXPECT_EQ(lm->GameStatus, GameState::ChangeSubLevel);
        ASSERT_TRUE(InPlay());
        EXPECT_EQ(lm->CurrentSubLevel(), next);
        // Three numberings meet here: for next = 2 the board number is 2, its index in the level
        // data and in fieldBoards is 1, and one change has been raised so far.
        EXPECT_EQ(lm->levelData->currentSublevelIndex, next - 1);
        EXPECT_EQ(changed, next - 1);
        EXPECT_EQ(lm->field(), lm->fieldBoards[static_cast<std::size_t>(next - 1)].get());
        // The camera stands over the board in play.
        EXPECT_NEAR(lm->transform()->position().x, lm->field()->GetFieldRect().center().x, 0.01f);
    }
    lm->CheckWinLose();
    // The target of 50 is still unmet, but after board 3 there is nowhere to go. The wait gives a
    // wrongly started change time to show itself.
    Wait(2.0f);
    EXPECT_EQ(lm->GameStatus, GameState::Playing);
    EXPECT_EQ(lm->CurrentSubLevel(), 3);
    EXPECT_EQ(changed, 2);
}

// ---- end of level -------------------------------------------------------------------------------

TEST_F(LevelFlowTest, EndOfLevelSparksUseUpTheLimit) {
    struct Case {
        const char* name;
        int size;
        LIMIT limitType;
        int limit;
        // The limit as it stands after each arrival, so its length is also the number of sparks.
        // Nine moves give 8, 7, 6, 5, 4, since five sparks are the most; a 2 x 2 board has only
        // four pieces and stops at 5. A time level sends five sparks and keeps its 40 meanwhile.
        std::vector<int> limitAtArrivals;
    };
    const Case cases[] = {
        {"two moves left", 5, LIMIT::MOVES, 2, {1, 0}},
        {"nine moves left: five sparks", 5, LIMIT::MOVES, 9, {8, 7, 6, 5, 4}},
        {"no move left", 5, LIMIT::MOVES, 0, {}},
        {"time level", 5, LIMIT::TIME, 40, {40, 40, 40, 40, 40}},
        {"four pieces for nine moves", 2, LIMIT::MOVES, 9, {8, 7, 6, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildPlain(k.size);
        lm->levelData->limitType = k.limitType;
        lm->levelData->limit = k.limit;
        std::vector<int> arrivals;
        int striped = 0;
        // The replacement calls arrive at once instead of after a flight, so the striped pieces
        // counted just before and just after differ by what this one arrival made.
        lm->launchSpark = [&](engine::Vector3, engine::Vector3, std::function<void()> arrive) {
            const int before = CountKind({ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::VERTICAL_STRIPED});
            arrive();
            striped += CountKind({ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::VERTICAL_STRIPED}) - before;
            arrivals.push_back(lm->levelData->limit);
            engine::GameObject* spark = engine::GameObject::Create("Spark");
            // The flow gets a real object back that disappears by itself after half a second, as a
            // spark in flight would.
            engine::Destroy(spark, 0.5f);
            return spark;
        };
        lm->gameStatus(GameState::PreWinAnimations);
        ASSERT_TRUE(engine.RunUntil([this] { return lm->GameStatus == GameState::Win; }, 120.0f));
        EXPECT_EQ(arrivals, k.limitAtArrivals);
        // Each spark must turn exactly one piece into a striped one.
        EXPECT_EQ(striped, static_cast<int>(k.limitAtArrivals.size()));
        // Whatever the sparks left over is gone by the time of the win: the 4 remaining moves of
        // the second case as well as the 40 seconds of the time level.
        EXPECT_EQ(lm->levelData->limit, 0);
        EXPECT_TRUE(Core::CrosssceneData::win);
        // Every bonus piece went off before the win.
        EXPECT_TRUE(board->GetAllExtaItems().empty());
    }
}

// A two-board ingredient level: the first board, which holds its own ingredients, is done once none
// is left on it, although the level's count still waits for the second board's.
TEST_F(LevelFlowTest, BoardWithPlacedIngredientsMovesOnWhenItsIngredientsAreDown) {
    BuildPlain(4, {{{1, 0}, "I0"}});
    // The rule under test applies to boards whose ingredients were placed in the level, so the
    // setup is checked first.
    ASSERT_TRUE(board->IngredientsByEditor);
    auto counter = Target(2, true);
    counter->collectingAction = TargetScripts::CollectingTypes::ReachBottom;
    counter->targetLevel.name = "Ingredients";
    lm->levelData->limit = 10;
    // The second board is an empty handle; the win test only needs to know that another board
    // follows.
    lm->fieldBoards = {engine::Handle<FieldBoard>(board), engine::Handle<FieldBoard>()};
    lm->currentSubLevel = 1;
    lm->CheckWinLose();
    EXPECT_EQ(lm->GameStatus, GameState::Playing) << "an ingredient is still on the first board";
    for (Item* it : board->GetItems()) {
        if (it->currentType == ItemsTypes::INGREDIENT) {
            // The piece is detached from its square before it is put back, so the square does not
            // go on holding a piece that has left the board.
            it->square->set_item(nullptr);
            it->PutBack();
        }
    }
    // The count falls from 2 to 1 and so stays unmet. The move to the next board can therefore
    // only come from the first board having no ingredient left.
    counter->changeCount(-1);
    lm->CheckWinLose();
    EXPECT_EQ(lm->GameStatus, GameState::ChangeSubLevel) << Core::GameStateName(lm->GameStatus);
}

// The detonation loop takes any combinable piece of a kind, not only striped, package, multicolour
// and marmalade: a time bomb left on the board goes off before the win too.
TEST_F(LevelFlowTest, EndOfLevelSetsOffEveryCombinableBonusPiece) {
    BuildPlain(4, {{{1, 1}, "%t"}});
    ASSERT_EQ(CountKind({ItemsTypes::TimeBomb}), 1);
    // With no moves left no sparks fly, so no striped piece can set the bomb off by chance; the
    // detonation loop has to take it.
    lm->levelData->limit = 0;
    lm->gameStatus(GameState::PreWinAnimations);
    ASSERT_TRUE(engine.RunUntil([this] { return lm->GameStatus == GameState::Win; }, 60.0f));
    EXPECT_EQ(CountKind({ItemsTypes::TimeBomb}), 0);
    EXPECT_TRUE(board->GetAllExtaItems().empty());
}

// Stars and score are compared separately, each against its own stored value. With 3 stars and 100
// points stored, a win with 1 star and 400 points leaves 3 stars and 400 points.
TEST_F(LevelFlowTest, WinStoresStarsAndScoreOnlyWhenHigher) {
    struct Case {
        const char* name;
        int storedStars, storedScore;  // -1: nothing stored
        int stars, score;
        int starsAfter, scoreAfter;
    };
    const Case cases[] = {
        {"first win", -1, -1, 2, 300, 2, 300},
        {"better", 1, 100, 3, 500, 3, 500},
        {"worse", 3, 900, 1, 200, 3, 900},
        {"better score, fewer stars", 3, 100, 1, 400, 3, 400},
        {"same", 2, 300, 2, 300, 2, 300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerPrefs::DeleteAll();
        // Level 7's keys; another level's must stay as they are.
        if (k.storedStars >= 0) PlayerPrefs::SetInt("Level.007.StarsCount", k.storedStars);
        if (k.storedScore >= 0) PlayerPrefs::SetInt("Score7", k.storedScore);
        // The star key pads the level to three digits while the score key uses the bare number.
        // Level 70 is there to catch a key built with the 7 in the wrong place.
        PlayerPrefs::SetInt("Level.070.StarsCount", 1);
        BuildPlain(4);
        lm->currentLevel = 7;
        lm->levelData->limit = 0;  // no spark, no bonus piece: the score stays as set
        lm->stars = k.stars;
        LevelManager::Score = k.score;
        lm->gameStatus(GameState::PreWinAnimations);
        ASSERT_TRUE(engine.RunUntil([this] { return lm->GameStatus == GameState::Win; }, 60.0f));
        EXPECT_EQ(PlayerPrefs::GetInt("Level.007.StarsCount"), k.starsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Score7"), k.scoreAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Level.070.StarsCount"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("Score70"));
    }
}

// The 3 stars and 999 points of this run beat the stored 1 and 100, so if a loss stored anything
// the values would visibly change.
TEST_F(LevelFlowTest, LostLevelStoresNoStarsNorScore) {
    BuildPlain(4);
    Target(5);
    lm->currentLevel = 7;
    PlayerPrefs::SetInt("Level.007.StarsCount", 1);
    PlayerPrefs::SetInt("Score7", 100);
    lm->stars = 3;
    LevelManager::Score = 999;
    lm->levelData->limit = 0;
    lm->CheckWinLose();
    ASSERT_EQ(lm->GameStatus, GameState::PreFailed);
    // No pre-fail menu: the offer is declined and the level lost.
    ASSERT_TRUE(engine.RunUntil([this] { return lm->GameStatus == GameState::GameOver; }, 5.0f));
    // The extra seconds let anything still pending after the loss run before the store is read.
    Wait(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level.007.StarsCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Score7"), 100);
    EXPECT_FALSE(Core::CrosssceneData::win);
}

TEST_F(LevelFlowTest, WinRaisesTheLastPassedLevelOnly) {
    struct Case {
        int openLevel, lastPassed;
        int lastPassedAfter;
        bool levelUp;
    };
    // The three rows cover above, equal and below. Winning level 5 after 3 raises the mark to 5;
    // winning 4 again keeps 4 but still reports a level up; replaying 3 after 5 neither lowers the
    // mark nor reports one.
    for (const Case& k : {Case{5, 3, 5, true}, Case{4, 4, 4, true}, Case{3, 5, 5, false}}) {
        SCOPED_TRACE("open " + std::to_string(k.openLevel) + ", last passed " + std::to_string(k.lastPassed));
        BuildPlain(3);
        PlayerPrefs::SetInt(Keys::OpenLevel, k.openLevel);
        PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, k.lastPassed);
        std::vector<int> levelUps;
        lm->onLevelUp = [&](int level) { levelUps.push_back(level); };
        int wins = 0;
        auto sub = LevelManager::OnWin.Subscribe([&] { ++wins; });
        // The Win state is entered directly, without the bonus sequence, because the last passed
        // level and the events belong to the entry into this state.
        lm->gameStatus(GameState::Win);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::LastPassedLevelNumber), k.lastPassedAfter);
        EXPECT_EQ(levelUps, k.levelUp ? std::vector<int>{k.openLevel} : std::vector<int>{});
        // The win event is raised once in every case, also for a replay that reports no level up.
        EXPECT_EQ(wins, 1);
    }
}

// ---- regeneration -------------------------------------------------------------------------------

TEST_F(LevelFlowTest, RegeneratedBoardHasNeitherMatchNorSquareBlock) {
    // Three colours leave the recolouring little room: matches and blocks come up and must go.
    for (int colours : {5, 3}) {
        Build(BoardPicture::Rows(6, ". . . . . ."), colours);
        lm->onCheckWinLose = nullptr;
        // The field must permit regeneration, or NoMatches would leave the board as it is, as the
        // next test shows.
        lm->levelData->GetField()->noRegenLevel = false;
        int loaded = 0;
        auto sub = LevelManager::OnLevelLoaded.Subscribe([&] { ++loaded; });
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::to_string(colours) + " colours, round " + std::to_string(round));
            sounds->played.clear();
            const std::vector<int> before = Colours();
            lm->NoMatches();
            // State, drag lock and sound are checked before any frame runs: they must take effect
            // within the call, so that the player cannot move a piece on a board about to be
            // recoloured.
            EXPECT_EQ(lm->GameStatus, GameState::RegenLevel);
            EXPECT_TRUE(lm->DragBlocked());
            EXPECT_EQ(sounds->Count("noMatch"), 1);
            ASSERT_TRUE(InPlay());
            engine.RunFrames(30);  // the pieces grow back
            // The loaded event comes once per regeneration, so after round 0 the count is 1 and
            // after round 3 it is 4.
            EXPECT_EQ(loaded, round + 1);
            // The new colours must differ from the old ones in at least one square; an unchanged
            // board would still have no move.
            EXPECT_NE(Colours(), before);
            EXPECT_EQ(MatchCount(), 0);
            EXPECT_FALSE(HasSquareBlock());
            EXPECT_TRUE(board->GetEmptySquares().empty());
            for (Item* it : board->GetItems()) {
                // Pieces are hidden during the recolouring, and every sprite of every piece has to
                // be visible again.
                for (auto* sprite : it->sprRenderer()) EXPECT_TRUE(sprite->enabled()) << "a piece stayed hidden";
            }
        }
    }
}

TEST_F(LevelFlowTest, BoardIsNotRegeneratedWhenItsFieldForbidsItOrOutsidePlay) {
    struct Case {
        const char* name;
        bool noRegen;
        GameState state;
    };
    for (const Case& k : {Case{"field forbids it", true, GameState::Playing}, Case{"paused", false, GameState::Pause},
                          Case{"tutorial", false, GameState::Tutorial}}) {
        SCOPED_TRACE(k.name);
        BuildPlain(5);
        lm->levelData->GetField()->noRegenLevel = k.noRegen;
        // The field is assigned directly, so no entry action of Pause or Tutorial can disturb the
        // colours or the sound count.
        lm->GameStatus = k.state;
        sounds->played.clear();
        const std::vector<int> before = Colours();
        lm->NoMatches();
        // Regeneration takes time, so the board is watched for three seconds instead of being
        // checked right after the call.
        Wait(3.0f);
        EXPECT_EQ(lm->GameStatus, k.state);
        EXPECT_EQ(Colours(), before);
        EXPECT_EQ(sounds->Count("noMatch"), 0);
    }
}

// ---- boosters placed before play ----------------------------------------------------------------

TEST_F(LevelFlowTest, PreBoostsPlaceTheirPiecesAndSpendOncePerKind) {
    // A stripe booster may place either direction, so both kinds are counted together.
    const auto stripes = {ItemsTypes::HORIZONTAL_STRIPED, ItemsTypes::VERTICAL_STRIPED};
    struct Case {
        const char* name;
        int size;
        std::map<Cell, std::string> overrides;
        bool spend;
        int package, colourBomb, striped, marmalade;        // counters
        int packages, multicolors, stripedPieces, marmalades;  // pieces placed
        std::vector<BoostType> spent;
    };
    // A 2 x 2 board with a single simple piece, and one with none.
    const std::map<Cell, std::string> oneSimple = {{{1, 0}, "%h"}, {{0, 1}, "%v"}, {{1, 1}, "%h"}};
    std::map<Cell, std::string> noSimple = oneSimple;
    noSimple[{0, 0}] = "%v";
    // The short rows fix two rules. Boosters are served in turn, so with one simple piece the
    // first package takes it and marmalade finds none. A kind is spent once if it placed at least
    // one piece, whatever its counter, and not at all if it placed nothing.
    const Case cases[] = {
        {"the level-start choice", 5, {}, true, 2, 1, 2, 1, 2, 1, 2, 1,
         {BoostType::Packages, BoostType::MulticolorCandy, BoostType::Stripes, BoostType::Marmalade}},
        {"granted by a continue", 5, {}, false, 2, 1, 2, 1, 2, 1, 2, 1, {}},
        {"one kind only", 5, {}, true, 0, 0, 3, 0, 0, 0, 3, 0, {BoostType::Stripes}},
        {"fewer pieces than asked", 2, oneSimple, true, 2, 0, 0, 1, 1, 0, 0, 0, {BoostType::Packages}},
        {"nothing to convert", 2, noSimple, true, 2, 1, 2, 1, 0, 0, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildPlain(k.size, k.overrides);
        spent.clear();
        // The small boards already hold striped pieces as filler, so only the increase counts as
        // placed.
        const int stripedBefore = CountKind(stripes);
        lm->BoostPackage = k.package;
        lm->BoostColorfullBomb = k.colourBomb;
        lm->BoostStriped = k.striped;
        lm->BoostMarmalade = k.marmalade;
        lm->SetPreBoosts(k.spend);
        engine.RunFrames(5);
        EXPECT_EQ(CountKind({ItemsTypes::PACKAGE}), k.packages);
        EXPECT_EQ(CountKind({ItemsTypes::MULTICOLOR}), k.multicolors);
        EXPECT_EQ(CountKind(stripes) - stripedBefore, k.stripedPieces);
        EXPECT_EQ(CountKind({ItemsTypes::MARMALADE}), k.marmalades);
        EXPECT_EQ(spent, k.spent);
        if (k.packages) {
            // The counter is cleared even when fewer pieces were placed than asked for: with 2
            // packages wanted and 1 placed, the second is not kept for later.
            EXPECT_EQ(lm->BoostPackage, 0);
        }
        if (k.stripedPieces) {
            EXPECT_EQ(lm->BoostStriped, 0);
        }
        // A second call places nothing more and spends nothing more.
        if (!k.spent.empty()) {
            spent.clear();
            // Spending is asked for again, so a counter that had not been cleared would show up
            // both as new pieces and as a new entry in spent.
            lm->SetPreBoosts(true);
            engine.RunFrames(5);
            EXPECT_EQ(CountKind({ItemsTypes::PACKAGE}), k.packages);
            EXPECT_TRUE(spent.empty());
        }
    }
}

// ---- lives and the first run --------------------------------------------------------------------

TEST_F(LevelFlowTest, WinGivesBackOnlyALifeThatWasSpent) {
    struct Case {
        const char* name;
        bool infinite;
        bool losingLifeEveryGame;
        // Every case starts with 3 lives. An ordinary start takes one, so 2 are left in play, and
        // the win returns it; when a life is lost in every game the win leaves 2.
        int livesInPlay, livesAfterWin;
    };
    const Case cases[] = {
        {"a life was spent", false, false, 2, 3},
        {"infinite lives", true, false, 3, 3},
        {"lives are lost every game", false, true, 2, 2},
        {"a life was spent again", false, false, 2, 3},
    };
    WriteLevel({BoardPicture::Rows(6, ". . . . . .")});
    PlaceController(3);
    PlayerPrefs::SetInt(Keys::NotFirstTime, 1);
    PlayerPrefs::SetInt(Keys::OpenLevel, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The lives and the infinite flag are static and carry over from one case to the next, so
        // both are set afresh before each start.
        Core::InitScript::lifes = 3;
        Core::InitScript::isInfiniteLifeEnable = k.infinite;
        init->losingLifeEveryGame = k.losingLifeEveryGame;
        ASSERT_TRUE(GUI::GUIUtils::StartGame());
        ASSERT_TRUE(InPlay());
        EXPECT_EQ(Core::InitScript::lifes, k.livesInPlay);
        // The level's only target is declared met by hand, so the win test below succeeds without
        // playing the board.
        lm->levelData->TargetCounters.front()->count = 0;
        lm->CheckWinLose();
        ASSERT_EQ(lm->GameStatus, GameState::PreWinAnimations);
        engine.RunFrames(2);
        EXPECT_EQ(Core::InitScript::lifes, k.livesAfterWin);
        // The bonus sequence started again (the test button's win) gives nothing more.
        lm->StopLevelRoutines();
        // Returning the life must happen once per game: a second return in the first case would
        // raise the lives from 3 to 4.
        lm->gameStatus(GameState::PreWinAnimations);
        engine.RunFrames(2);
        EXPECT_EQ(Core::InitScript::lifes, k.livesAfterWin);
    }
}

// On a first run the flow skips the map although entering it was asked for, writes its starting
// keys and goes straight into level 1. No life is taken, so the later win must not give one back.
TEST_F(LevelFlowTest, FirstRunStartsLevelOneWithoutALifeAndWritesTheFirstRunKeys) {
    WriteLevel({BoardPicture::Rows(6, ". . . . . .")});
    PlaceController(3);
    PlayerPrefs::SetInt(Keys::OpenLevel, 4);  // left by nobody: a first run starts at level 1
    int maps = 0;
    auto sub = LevelManager::OnMapState.Subscribe([&] { ++maps; });
    lm->enterMapOnStart = true;
    lm->StartFlow();
    EXPECT_NE(lm->GameStatus, GameState::Map) << "a first run showed the map";
    const std::pair<std::string_view, int> written[] = {
        {Keys::OpenLevel, 1},         {Keys::LastPlayedLevel, 1},   {Keys::LastPassedLevelNumber, 1},
        {Keys::NotFirstTime, 1},      {Keys::PuzzleMemoryLimit, 5}, {Keys::WatchVideoToSpinWheel, 0},
    };
    for (const auto& [key, value] : written) {
        // Presence is checked apart from the value because one of the keys holds 0, which could be
        // mistaken for a key that was never written.
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    }
    EXPECT_EQ(lm->currentLevel, 1);
    EXPECT_EQ(Core::CrosssceneData::passLevelCounter, 1);
    ASSERT_TRUE(InPlay());
    EXPECT_EQ(Core::InitScript::lifes, 3);
    // This flag is what the win has to respect: no life was taken at the start, so the lives must
    // stay at 3 afterwards.
    EXPECT_FALSE(lm->LifeSpent());
    EXPECT_EQ(maps, 0);
    lm->levelData->TargetCounters.front()->count = 0;
    lm->CheckWinLose();
    engine.RunFrames(2);
    EXPECT_EQ(Core::InitScript::lifes, 3) << "a life that was never spent came back";

    // The next start of the program goes to the map.
    lm->StopLevelRoutines();
    // The level's routines have been stopped first, so the win sequence started above cannot
    // change the state again after the map is entered.
    lm->gameStatus(GameState::Map);
    EXPECT_EQ(lm->GameStatus, GameState::Map);
    EXPECT_EQ(maps, 1);
    // Showing the map does not count as starting a level, so the counter keeps the 1 it got from
    // the first run.
    EXPECT_EQ(Core::CrosssceneData::passLevelCounter, 1);
}

TEST_F(LevelFlowTest, ARestartKeepsTheTakenDownBoardsSettleCycleOffTheNewBoard) {
    // A designer match stands on the board until the first move sets off a settle cycle.
    BoardPicture::Rows rows(6, ". . . . . .");
    // The last of six rows is row 5, so the match covers columns 0 to 2 there, the cells examined
    // at the end.
    rows.back() = "0 0 0 . . .";
    WriteLevel({rows});
    PlaceController(5);
    lm->enterMapOnStart = true;
    lm->StartFlow();
    ASSERT_TRUE(InPlay());
    // The restart puts the old board's pieces back; its entry squares refill, and the falls ask
    // that board for a settle cycle.
    Core::LevelFlow().PrepareGame();
    ASSERT_TRUE(InPlay());
    // Thirty frames give a settle cycle left over from the old board time to reach the new one, if
    // it were still running.
    engine.RunFrames(30);
    EXPECT_FALSE(lm->findMatchesStarted);
    for (int c = 0; c < 3; ++c) {
        Item* designer = ItemAt(c, 5);
        ASSERT_NE(designer, nullptr) << c;
        // A cycle on the new board would find the three 0s and start to destroy them, so an
        // untouched row shows that none took place.
        EXPECT_FALSE(designer->destroying) << "the old board's cycle went on over the new one";
        EXPECT_TRUE(designer->tutorialItem);
    }
    // Destroying the designer match would have earned points; the score confirms that nothing was
    // matched.
    EXPECT_EQ(LevelManager::Score, 0);
}

// A store salvaged from a damaged file may lose the first-run marker; its progress is kept and
// the map is shown, as for any returning player.
TEST_F(LevelFlowTest, StoreWithProgressButNoFirstRunMarkerIsNoFirstRun) {
    WriteLevel({BoardPicture::Rows(6, ". . . . . .")});
    PlaceController(3);
    // PlaceController does not write the first-run marker, so this progress is all that tells the
    // flow it is dealing with a returning player.
    PlayerPrefs::SetInt(Keys::LastPassedLevelNumber, 12);
    PlayerPrefs::SetInt("Level.011.StarsCount", 3);
    lm->enterMapOnStart = true;
    lm->StartFlow();
    EXPECT_EQ(lm->GameStatus, GameState::Map);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LastPassedLevelNumber), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("Level.011.StarsCount"), 3);
    // The missing marker is written again, so later starts no longer depend on finding progress in
    // the store.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NotFirstTime), 1);
}

// ---- the delayed pre-fail menu ------------------------------------------------------------------

TEST_F(LevelFlowTest, DelayedPreFailActionsLapseOnceTheStateHasMovedOn) {
    struct Case {
        const char* name;
        GameState failure;
        // With two entries, Playing is set 0.2 s after the failure and PreFailed 0.4 s after it,
        // both well before the first failure's menu would be due at 3 s.
        std::vector<GameState> after;  // states set 0.2 s apart after the failure
        int menus;                      // pre-fail menus shown in the end
        // The word belongs to the ordinary failure only; a bomb failure shows its menu without it.
        // Leaving the failure early must keep the word hidden too.
        bool wordShown;
    };
    const Case cases[] = {
        {"stays in pre-fail", GameState::PreFailed, {}, 1, true},
        {"continued", GameState::PreFailed, {GameState::Playing}, 0, false},
        {"closed", GameState::PreFailed, {GameState::GameOver}, 0, false},
        {"continued and failed again", GameState::PreFailed, {GameState::Playing, GameState::PreFailed}, 1, true},
        {"bomb, stays", GameState::BombFailed, {}, 1, false},
        {"bomb, continued", GameState::BombFailed, {GameState::Playing}, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BuildPlain(3);
        Target(5);
        auto* word = engine::GameObject::Create("FailedWord");
        word->SetActive(false);
        lm->FailedWord = word->handle();
        std::vector<std::pair<bool, float>> menus;  // (bomb, when)
        const float start = engine::Time::time();
        // The hook only records which menu was asked for and when. It does not answer, so the
        // state stays where the case put it.
        lm->showPreFailed = [&](bool bomb) { menus.emplace_back(bomb, engine::Time::time() - start); };
        lm->gameStatus(k.failure);
        for (GameState next : k.after) {
            Wait(0.2f);
            lm->gameStatus(next);
        }
        // Five seconds cover the longest delay of 3 s, so a menu that should have lapsed would
        // appear within this wait and be counted.
        Wait(5.0f);
        EXPECT_EQ(static_cast<int>(menus.size()), k.menus);
        for (const auto& [bomb, when] : menus) {
            EXPECT_EQ(bomb, k.failure == GameState::BombFailed);
            // Counted from the last failure: 3.0 s, or 0.3 s for a bomb.
            const float expected = (k.failure == GameState::BombFailed ? 0.3f : 3.0f) + 0.2f * k.after.size();
            // For the case that fails twice the menu is due at 3.0 + 2 x 0.2 = 3.4 s. One at 3.0 s
            // would come from the first failure, whose delayed action has to lapse even though the
            // state is PreFailed again by then.
            EXPECT_NEAR(when, expected, 0.05f);
        }
        EXPECT_EQ(word->activeSelf(), k.wordShown);
        if (!k.after.empty()) {
            // The last state set must survive the wait: a lapsed action may neither show the menu
            // nor change the state.
            EXPECT_EQ(lm->GameStatus, k.after.back());
        }
    }
}

}  // namespace
}  // namespace gftest
