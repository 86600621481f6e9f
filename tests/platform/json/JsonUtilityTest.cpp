/*
 * Checks conversion between C++ records and JSON text in both directions. The records sit in their
 * own namespace, outside engine, and list their fields through macros; JsonUtility then writes
 * them out, reads them back or overwrites an existing object. Reading is lenient about absent and
 * unknown fields but strict about types, and a failure yields the path of the field in the error
 * string without throwing. The defaults in the records matter, since several tests tell "kept"
 * from "read" by them.
 */
#include "platform/json/JsonUtility.h"

#include <gtest/gtest.h>

namespace game_records {

// Has no name list, so it is written as a number, in contrast to BoostType below.
enum class Limit { MOVES = 0, TIME = 1 };
enum BoostType { ExtraMoves = 0, Packages = 1, Stripes = 2 };
// Lists the enumerators to be written as text; a record then accepts only these names and no
// number for such a field.
GF_JSON_ENUM_BY_NAME(BoostType, ExtraMoves, Packages, Stripes)

struct Target {
    int count = 0;
    std::string kind = "none";
    bool done = false;
};
// Only the fields named here take part in reading and writing, so a new member has to be added to
// the list too.
GF_JSON_RECORD(Target, count, kind, done)

struct Level {
    int number = 1;
    float moveBonus = 0.5f;
    Limit limit = Limit::MOVES;
    // Not the zero enumerator, so a field left at its default can be told from one that was set to
    // zero.
    BoostType boost = Stripes;
    std::vector<Target> targets;
    // Not empty, so reading an empty array has to clear these values instead of leaving them.
    std::vector<int> colors{0, 1, 2};
    engine::Vector2 offset{1, 2};
    engine::Quaternion rotation;
    engine::Color tint;
    std::optional<int> seed;
};
GF_JSON_RECORD(Level, number, moveBonus, limit, boost, targets, colors, offset, rotation, tint, seed)

bool operator==(const Target& a, const Target& b) { return a.count == b.count && a.kind == b.kind && a.done == b.done; }

}  // namespace game_records

namespace engine {
namespace {

using game_records::Level;
using game_records::Target;

TEST(JsonUtilityTest, NestedRecordRoundTrip) {
    Level level;
    level.number = 12;
    level.moveBonus = 0.1f;
    level.limit = game_records::Limit::TIME;
    level.boost = game_records::Packages;
    level.targets = {{3, "blue", false}, {7, "jelly", true}};
    // Emptied on purpose: the record's default has three colors, so the round trip shows that an
    // empty array is written and read as such.
    level.colors = {};
    level.offset = {-1.5f, 1e-3f};
    level.rotation = Quaternion::FromZ(90);
    level.tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
    level.seed = 42;

    const std::string text = JsonUtility::ToJson(level);
    // Floats are written in their short form; enums as numbers unless declared by name.
    EXPECT_NE(text.find("\"moveBonus\":0.1,"), std::string::npos) << text;
    // TIME has the value 1, and without a name list that number is what appears in the text.
    EXPECT_NE(text.find("\"limit\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"boost\":\"Packages\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"offset\":{\"x\":-1.5,\"y\":0.001}"), std::string::npos) << text;

    std::string error;
    const auto back = JsonUtility::FromJson<Level>(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->number, 12);
    // Compared exactly: the short form 0.1 has to read back as the very same float.
    EXPECT_EQ(back->moveBonus, 0.1f);
    EXPECT_EQ(back->limit, game_records::Limit::TIME);
    EXPECT_EQ(back->boost, game_records::Packages);
    EXPECT_EQ(back->targets, level.targets);
    EXPECT_TRUE(back->colors.empty());
    EXPECT_EQ(back->offset, level.offset);
    EXPECT_EQ(back->rotation, level.rotation);
    EXPECT_EQ(back->tint, level.tint);
    EXPECT_EQ(back->seed, 42);

    const auto pretty = JsonUtility::ToJson(level, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    // The indented form must be readable as well, since only the white space differs.
    EXPECT_TRUE(JsonUtility::FromJson<Level>(pretty));
}

TEST(JsonUtilityTest, AbsentFieldsKeepDefaultsAndUnknownFieldsAreIgnored) {
    // One text mixes the cases: a field that is present, an unknown one, partly filled nested
    // objects and a null, which for tint leaves the default just as if the field were absent.
    const auto level = JsonUtility::FromJson<Level>(
        R"({"number": 3, "unknown": [1, 2], "targets": [{"count": 2}], "rotation": {"z": 0.5}, "tint": null})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->number, 3);
    EXPECT_EQ(level->moveBonus, 0.5f);
    EXPECT_EQ(level->boost, game_records::Stripes);
    EXPECT_EQ(level->colors, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(level->targets.size(), 1u);
    // Only count is given, so kind and done come from the defaults of Target; nested records
    // follow the same rule as the outer one.
    EXPECT_EQ(level->targets[0], (Target{2, "none", false}));
    EXPECT_EQ(level->rotation, (Quaternion{0, 0, 0.5f, 1}));  // w keeps its identity default
    EXPECT_EQ(level->tint, Color::white());
    EXPECT_EQ(level->offset, (Vector2{1, 2}));

    // Overwrite writes only the fields present over the target's current values.
    Level existing;
    existing.number = 99;
    existing.moveBonus = 7;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"moveBonus": 2})", existing));
    // This is the value set above, not the record's default of 1, because overwriting starts from
    // the object passed in.
    EXPECT_EQ(existing.number, 99);
    EXPECT_EQ(existing.moveBonus, 2.0f);
}

TEST(JsonUtilityTest, WrongTypesNameTheFieldPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The path joins field names with dots and puts zero-based indexes in brackets, so the third
    // target's count is targets[2].count. A whole-number field refuses 2.5 and also 4294967296,
    // which is 2^32 and does not fit a 32-bit int; 1e300 is beyond float. When the top-level value
    // itself is wrong there is no path to name, so the message has none.
    const Case cases[] = {
        {R"({"targets": [{}, {}, {"count": "5"}]})", "field 'targets[2].count': expected number, got string"},
        {R"({"targets": {"count": 1}})", "field 'targets': expected array, got object"},
        {R"({"offset": {"x": true}})", "field 'offset.x': expected number, got boolean"},
        {R"({"targets": [{"done": 1}]})", "field 'targets[0].done': expected boolean, got number"},
        {R"({"number": 2.5})", "field 'number': expected a whole number, got 2.5"},
        {R"({"number": 4294967296})", "field 'number': number out of range"},
        {R"({"moveBonus": 1e300})", "field 'moveBonus': number out of range"},
        {R"({"boost": "Rocket"})", "field 'boost': unknown name \"Rocket\""},
        {R"({"boost": 1})", "field 'boost': expected string, got number"},
        {R"({"colors": [1, null]})", "field 'colors[1]': expected number, got null"},
        {R"([1, 2])", "expected object, got array"},
    };
    for (const auto& c : cases) {
        Level target;
        // A marker that differs from the default of 1, so a target that was reset or partly
        // written would be noticed.
        target.number = 5;
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, target, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        EXPECT_EQ(target.number, 5) << "a failed read must leave the target unchanged: " << c.text;
    }
}

TEST(JsonUtilityTest, MalformedTextGivesTheParserMessage) {
    // Covers empty input, an object cut short, a missing value, plain words and extra text after a
    // complete object; all must give a parse error.
    for (const char* text : {"", "{", "{\"number\": }", "not json", "{\"a\":1} trailing"}) {
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson<Level>(text, &error)) << text;
        EXPECT_NE(error.find("parse error"), std::string::npos) << text << " -> " << error;
    }
    EXPECT_FALSE(JsonUtility::FromJson<Level>("{"));  // no error sink: still no throw
}

TEST(JsonUtilityTest, InteroperatesWithPlainNlohmann) {
    // Plain nlohmann conversions work for engine types too, without going through JsonUtility.
    nlohmann::json j = Vector3{1, 2, 3};
    EXPECT_EQ(j, (nlohmann::json{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));
    EXPECT_EQ(j.get<Vector3>(), (Vector3{1, 2, 3}));
    EXPECT_EQ(nlohmann::json(game_records::ExtraMoves), "ExtraMoves");
    // Text with broken UTF-8 is still written rather than throwing.
    Target bad{1, std::string("\xff\xfe"), false};
    // The bytes ff and fe cannot occur in valid UTF-8; the output carries the replacement
    // character U+FFFD, encoded as ef bf bd, in their place.
    EXPECT_NE(JsonUtility::ToJson(bad).find("\xef\xbf\xbd"), std::string::npos);
}

}  // namespace
}  // namespace engine
