// The difficulty curve and bot results files: what is refused, and which measured rates warn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/level/DifficultyCurve.h"

using namespace Glintfield::Scripts::Level;

namespace {

// Turns problems into their printed lines and keeps their order, so the callers check the order of
// the report too. An error among them fails the test, but its text is still returned for the
// comparison.
std::vector<std::string> Messages(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) {
        EXPECT_TRUE(p.warning) << p.ToString();
        out.push_back(p.ToString());
    }
    return out;
}

// Each bad text breaks one rule, and the message has to name the field, with its index inside the
// list, or the level. The second half reads a good curve.
TEST(DifficultyCurve, RefusesBadFilesNamingTheField) {
    struct Case {
        std::string text, error;
    };
    const std::vector<Case> cases{
        {"[1]", "c.json: not a JSON object"},
        {R"({"strongMin": 120, "casual": []})", "field 'strongMin': must be a percentage"},
        {R"({"casual": {}})", "field 'casual': must be a list"},
        {R"({"casual": [{"target": 50}]})", "field 'casual[0]': 'level' is missing"},
        {R"({"casual": [{"level": 2}]})", "field 'casual[0].target': is missing"},
        {R"({"casual": [{"level": 2, "target": 50, "low": 60}]})", "needs low <= target <= high (level 2)"},
        {R"({"casual": [{"level": 2, "target": 50}, {"level": 2, "target": 40}]})", "level 2 is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DifficultyCurve::Parse(c.text, "c.json", &error)) << c.text;
        // Looks for a part of the message, so the cases can leave out what stands around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    // An open side reaches ten points from the target, within 0 to 100.
    const auto curve = DifficultyCurve::Parse(
        R"({"casual": [{"level": 3, "target": 95}, {"level": 1, "target": 5, "high": 40}]})", "c.json");
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->casual.size(), 2u);
    // The file lists level 3 first; the curve is sorted by level after parsing.
    EXPECT_EQ(curve->casual[0].level, 1);
    // Target 5 minus ten would be -5, so it stops at 0; the given high of 40 is kept although it
    // lies 35 points off the target.
    EXPECT_DOUBLE_EQ(curve->casual[0].low, 0);
    EXPECT_DOUBLE_EQ(curve->casual[0].high, 40);
    EXPECT_DOUBLE_EQ(curve->For(3)->low, 85);
    // 95 plus ten would be 105 and stops at 100, while the low side has room for the full ten, 85.
    EXPECT_DOUBLE_EQ(curve->For(3)->high, 100);
    EXPECT_EQ(curve->For(2), nullptr);
}

TEST(BotResults, ReadsAutoplayLinesAndRefusesBadOnes) {
    const auto results = BotResults::Parse(
        "{\"level\":1,\"runs\":100,\"wins\":97,\"avg_stars\":2.1}\n\n"
        "{\"level\":2,\"runs\":10,\"wins\":4,\"three_star_wins\":1,\"bot\":\"casual\"}\n",
        "r.jsonl");
    ASSERT_TRUE(results);
    ASSERT_EQ(results->levels.size(), 2u);
    // A percentage, not a fraction: 97 wins of 100 runs give 97.
    EXPECT_DOUBLE_EQ(results->Find(1)->WinRate(), 97);
    // Left unset rather than 0, so a bot that did not count three-star wins is not taken for one
    // that had none.
    EXPECT_FALSE(results->Find(1)->threeStarWins);
    EXPECT_EQ(results->Find(2)->line, 3);
    EXPECT_EQ(results->Find(2)->threeStarWins, 1);
    EXPECT_EQ(results->Find(2)->bot, "casual");

    struct Case {
        std::string text, error;
    };
    // The counts must nest: three-star wins within wins, wins within runs, and at least one run,
    // or there is no rate to work out.
    const std::vector<Case> cases{
        {"level 1 won", "r.jsonl: line 1: not a JSON object"},
        {"{\"runs\":1,\"wins\":1}", "line 1: 'level' is missing"},
        {"{\"level\":1,\"runs\":0,\"wins\":0}", "'runs' must be a whole number of at least 1"},
        {"{\"level\":1,\"runs\":5,\"wins\":6}", "'wins' 6 is more than 'runs' 5"},
        {"{\"level\":1,\"runs\":5,\"wins\":2,\"three_star_wins\":3}", "'three_star_wins' must be a whole number"},
        {"{\"level\":1,\"runs\":5,\"wins\":2}\n{\"level\":1,\"runs\":5,\"wins\":2}", "line 2: level 1 is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BotResults::Parse(c.text, "r.jsonl", &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// Rates sit exactly on a limit or one point beyond it, so a slip between "less" and "less or
// equal" shows up.
TEST(DifficultyCurve, WarnsWhereMeasuredRatesLeaveTheCurve) {
    // Levels 2 and 3 give no band and get 40 to 60 from their target of 50.
    const auto curve = DifficultyCurve::Parse(R"({"strongMin": 95, "threeStarShareMax": 50, "casual": [
        {"level": 1, "target": 95, "low": 90, "high": 100},
        {"level": 2, "target": 50},
        {"level": 3, "target": 50},
        {"level": 4, "target": 80}]})",
                                              "c.json");
    ASSERT_TRUE(curve);
    // Level 1 in its band at its edge; 2 under it; 3 over it and three stars too often; 4 not
    // measured; 9 measured but not shipped.
    const auto casual = BotResults::Parse(
        "{\"level\":1,\"runs\":100,\"wins\":90,\"three_star_wins\":45}\n"
        "{\"level\":2,\"runs\":100,\"wins\":39}\n"
        "{\"level\":3,\"runs\":100,\"wins\":61,\"three_star_wins\":31}\n"
        "{\"level\":9,\"runs\":100,\"wins\":50}\n",
        "casual.jsonl");
    // The limit of 95 is itself allowed: level 1 passes with 95 and level 2 warns with 94.
    const auto strong = BotResults::Parse(
        "{\"level\":1,\"runs\":100,\"wins\":95}\n{\"level\":2,\"runs\":100,\"wins\":94}\n"
        "{\"level\":3,\"runs\":100,\"wins\":100}\n",
        "strong.jsonl");
    ASSERT_TRUE(casual && strong);
    // The report goes level by level in shipped order, casual before strong, and ends with
    // measured levels that are not shipped. The three-star share is taken of wins, not runs: 45 of
    // 90 is exactly 50% and passes, 31 of 61 is about 50.8% and warns. A level without a result
    // has no line to point to.
    EXPECT_EQ(Messages(curve->Check({1, 2, 3, 4}, &*casual, &*strong)),
              (std::vector<std::string>{
                  "casual.jsonl: warning: line 2, level 2: casual wins 39% (39 of 100), under its band 40% to 60% (target 50%)",
                  "strong.jsonl: warning: line 2, level 2: strong wins 94% (94 of 100), under 95%",
                  "casual.jsonl: warning: line 3, level 3: casual wins 61% (61 of 100), over its band 40% to 60% (target 50%)",
                  "casual.jsonl: warning: line 3, level 3: casual earns three stars on 31 of its 61 wins (at most 50%)",
                  "casual.jsonl: warning: level 4: has no casual result",
                  "strong.jsonl: warning: level 4: has no strong result",
                  "casual.jsonl: warning: line 4, level 9: is not a shipped level",
              }));
    // One profile alone is checked alone; a shipped level the curve lacks is named.
    EXPECT_EQ(Messages(curve->Check({1, 5}, nullptr, &*strong)),
              (std::vector<std::string>{"strong.jsonl: warning: level 5: has no strong result",
                                        "strong.jsonl: warning: line 2, level 2: is not a shipped level",
                                        "strong.jsonl: warning: line 3, level 3: is not a shipped level"}));
    // The band belongs to the casual profile: the strong check above says nothing of level 5
    // lacking one. Only the first message is compared, as the measured levels are not shipped here
    // either.
    EXPECT_EQ(Messages(curve->Check({5}, &*casual, nullptr)).front(),
              "casual.jsonl: warning: level 5: has no band in the difficulty curve");
}

}  // namespace
