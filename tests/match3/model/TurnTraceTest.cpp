/*
 * Checks how turn records are written, read back, compared and drawn. One small board, built by
 * hand, feeds a sample record, and both serve as known good input. The reading tests send that
 * record out as a line of text and parse it again, whole or with one field spoiled, while the
 * comparing test edits a copy of the board. Cells are stored row by row, so square (col, row) sits
 * at index row * cols + col, and the expected messages and pictures depend on that layout.
 */
#include "match3/model/TurnTrace.h"

#include <gtest/gtest.h>

namespace {

using namespace Glintfield::Scripts;
using Model::TraceCell;
using Model::TracePiece;
using Model::TraceState;
using Model::TurnRecord;
using Model::TurnTrace;

// Three columns by two rows: index 1 is the hole at (1, 0), index 3 is the layered square (0, 1)
// without a piece, and index 4 is the bomb at (1, 1). The colours from i % 3 remain only at
// indexes 0 and 2, because the later lines replace or clear the rest.
TraceState SmallBoard() {
    TraceState s;
    s.cols = 3;
    s.rows = 2;
    s.cells.resize(6);
    for (int i = 0; i < 6; ++i) s.cells[static_cast<std::size_t>(i)].piece = TracePiece{Items::ItemsTypes::NONE, i % 3};
    s.cells[1].hole = true;
    s.cells[1].piece.reset();
    s.cells[3].layers = {Blocks::SquareTypes::SugarSquare, Blocks::SquareTypes::SolidBlock, Blocks::SquareTypes::SolidBlock};
    s.cells[3].piece.reset();
    s.cells[4].piece = TracePiece{Items::ItemsTypes::TimeBomb, 2, 7, false};
    s.cells[5].piece = TracePiece{Items::ItemsTypes::NONE, 1, 0, true};
    s.score = 340;
    s.limit = 12;
    s.seconds = 31.5;
    s.targets = {{"Blocks", -1, 4}, {"Items", 2, 9}};
    return s;
}

// The swap joins (0, 0) and (0, 1), which are neighbours, and both boards have the same size. The
// reader rejects records that break either rule, so keep both when changing these values.
TurnRecord SmallRecord() {
    TurnRecord r;
    r.level = 7;
    r.board = 2;
    r.boardAfter = 3;
    r.run = 3;
    r.turn = 5;
    r.cycles = 2;
    r.complete = false;
    r.interrupted = true;
    r.taken = {{{1, 1}, {1, 0}}};
    r.marmaladeHits = {{2, 0}, {0, 1}};
    r.cycleEnds = {"0 1\n", "1 0\n"};
    r.before = SmallBoard();
    r.from = {0, 0};
    r.to = {0, 1};
    r.drawn = {{{2, 0}, {Items::ItemsTypes::NONE, 4}}, {{0, 0}, {Items::ItemsTypes::INGREDIENT, 1}}};
    r.after = SmallBoard();
    r.after.cells[0].piece->kind = Items::ItemsTypes::VERTICAL_STRIPED;
    r.after.score = 420;
    r.after.limit = 11;
    return r;
}

TEST(TurnTrace, ARecordReadsBackEqualThroughItsLine) {
    const TurnRecord r = SmallRecord();
    std::vector<TurnRecord> back;
    std::string error;
    // The empty line between the two records must be skipped, not counted as a record or reported
    // as an error.
    ASSERT_TRUE(TurnTrace::ReadText(TurnTrace::Line(r) + "\n\n" + TurnTrace::Line(r) + "\n", "t.jsonl", back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], r);
    EXPECT_EQ(back[1], r);
    EXPECT_EQ(back[0].after.At({0, 1})->Hits(Blocks::SquareTypes::SolidBlock), 2);
    // Cells speak the level files' names.
    const auto j = TurnTrace::ToJson(r);
    EXPECT_EQ(j["before"]["cells"][1], nullptr);
    EXPECT_EQ(j["before"]["cells"][3]["layers"][1], "SolidBlock");
    EXPECT_EQ(j["before"]["cells"][4]["piece"]["kind"], "TimeBomb");
    EXPECT_EQ(j["drawn"][1]["kind"], "INGREDIENT");
}

TEST(TurnTrace, BadRecordsNameTheFileRecordAndField) {
    const std::string good = TurnTrace::Line(SmallRecord());
    // Starts from a fresh copy of the good record on each call, so the edits of one case don't
    // carry over into the next.
    const auto broken = [&](auto edit) {
        auto j = TurnTrace::ToJson(SmallRecord());
        edit(j);
        return j.dump();
    };
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "not valid JSON"},
        {broken([](auto& j) { j["before"]["cells"][4]["piece"]["kind"] = "ROCKET"; }),
         "field 'before.cells[4].piece.kind': unknown piece kind 'ROCKET'"},
        {broken([](auto& j) { j["after"]["cells"][3]["layers"][0] = "EmptySquare"; }),
         "field 'after.cells[3].layers[0]': unknown layer kind 'EmptySquare'"},
        {broken([](auto& j) { j["before"]["cells"].erase(0); }),
         "field 'before.cells': expected 6 squares (cols x rows), got 5"},
        {broken([](auto& j) { j["swap"]["to"] = {2, 1}; }), "field 'swap': the swap (0, 0) -> (2, 1) is not between neighbours"},
        {broken([](auto& j) { j["swap"]["from"] = {0, 5}; }), "leaves the board"},
        {broken([](auto& j) { j["drawn"][1]["at"] = {0, "x"}; }), "field 'drawn[1].at[1]': expected a whole number"},
        {broken([](auto& j) { j.erase("after"); }), "field 'after': missing"},
        {broken([](auto& j) { j["cycles"] = 0; }), "field 'cycles': a turn runs at least one settle cycle"},
        {broken([](auto& j) { j["after"]["rows"] = 3; j["after"]["cells"].push_back(nullptr);
                              // Three null cells bring the count to 9, which matches 3 columns by
                              // 3 rows. The square count is therefore right, and the complaint
                              // left is that the two boards differ in size.
                              j["after"]["cells"].push_back(nullptr); j["after"]["cells"].push_back(nullptr); }),
         "field 'after': the board changed size during the turn"},
    };
    for (const auto& c : cases) {
        std::vector<TurnRecord> out;
        std::string error;
        EXPECT_FALSE(TurnTrace::ReadText(good + "\n" + c.text + "\n", "t.jsonl", out, error)) << c.text;
        EXPECT_NE(error.find("t.jsonl: record 2 (line 2): "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::vector<TurnRecord> out;
    std::string error;
    EXPECT_FALSE(TurnTrace::ReadFile("/nonexistent/t.jsonl", out, error));
    EXPECT_EQ(error, "/nonexistent/t.jsonl: cannot be read");
}

TEST(TurnTrace, CompareNamesEachDifferenceByKindAndCell) {
    const TraceState game = SmallBoard();
    TraceState model = game;
    EXPECT_TRUE(TurnTrace::Compare(game, model).empty());
    // Seven edits, one per expected difference. Differences come back with the squares row by row
    // first, then score, limit and targets, and the indexes below rely on that order.
    model.At({0, 0})->piece->color = 2;
    model.At({2, 0})->piece->kind = Items::ItemsTypes::PACKAGE;
    model.At({0, 1})->layers.pop_back();
    model.At({1, 1})->piece.reset();
    model.score += 10;
    model.limit -= 1;
    model.targets[1].left = 8;
    const auto diffs = TurnTrace::Compare(game, model);
    ASSERT_EQ(diffs.size(), 7u);
    EXPECT_EQ(diffs[0].kind, "piece colour");
    EXPECT_EQ(diffs[0].where, "(0, 0)");
    EXPECT_EQ(diffs[1].kind, "piece kind");
    EXPECT_EQ(diffs[2].kind, "layers");
    // The first argument of Compare supplies the expected side and the second the actual side, so
    // the full layer list here is the game's.
    EXPECT_EQ(diffs[2].expected, "SugarSquare, SolidBlock, SolidBlock");
    EXPECT_EQ(diffs[3].kind, "piece");
    EXPECT_EQ(diffs[3].actual, "none");
    EXPECT_EQ(diffs[4].kind, "score");
    EXPECT_EQ(diffs[5].kind, "limit");
    EXPECT_EQ(diffs[6].kind, "target");
    EXPECT_EQ(diffs[6].where, "Items");
    // Passing false leaves one of the seven differences out.
    EXPECT_EQ(TurnTrace::Compare(game, model, false).size(), 6u);
}

TEST(TurnTrace, PictureShowsHolesLayersAndKinds) {
    // A square is padded to four characters plus a space, so the 0, its padding and the blank hole
    // put nine spaces before the 2. The layered square takes six characters and pushes its row out
    // of line. The last square of a row gets no padding.
    EXPECT_EQ(SmallBoard().Picture(), "0         2\n.[SBB] t2   1\n");
}

}  // namespace
