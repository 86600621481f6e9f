/*
 * Reads and writes recorded turns as JSON, one record to a line, draws a board as text and lists
 * the differences between two states. Reading goes from ReadFile to ReadText, then FromJson and
 * StateFromJson, down to small readers that throw JsonReadError on a bad value. Field and List add
 * the field name or the index as the error passes through, and ReadText turns it into a message
 * with the record and line. Writing leaves out some values at their defaults, and the reader's
 * fallbacks must stay equal to those defaults for a record to come back unchanged.
 */
#include "match3/model/TurnTrace.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Model {

namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

OJson Pair(Vector2Int v) { return OJson::array({v.x, v.y}); }
using engine::JsonReadError;

// Reads `j[name]` with `read`, naming the field in any error.
template <class Read>
auto Field(const Json& j, const char* name, Read&& read) -> decltype(read(j)) {
    // Checked first because the lookup below needs an object; the message gives the type found
    // rather than the whole value.
    if (!j.is_object()) throw JsonReadError("", std::string("expected an object, got ") + j.type_name());
    const auto it = j.find(name);
    if (it == j.end()) throw JsonReadError(name, "missing");
    try {
        return read(*it);
    } catch (const JsonReadError& e) {
        // Each level of nesting adds its own name on the way out, so a bad number deep in a record
        // is reported with the path to it.
        throw e.WithField(name);
    }
}

// Absent and null both give the fallback, but a present value of the wrong type is still an error.
// A value that is not an object also counts as lacking the field, so callers read a required field
// of the same object first.
template <class Read>
auto Optional(const Json& j, const char* name, decltype(std::declval<Read>()(j)) fallback, Read&& read) {
    if (!j.contains(name) || j.at(name).is_null()) return fallback;
    return Field(j, name, read);
}

// The range is checked on the wide type before narrowing, so the cast to int cannot change the
// value. A number written as 3.0 is refused, since the JSON library holds it as floating point.
int Int(const Json& j) {
    if (!j.is_number_integer()) throw JsonReadError("", std::string("expected a whole number, got ") + j.dump());
    const auto v = j.get<long long>();
    if (v < -1000000000LL || v > 1000000000LL) throw JsonReadError("", "number out of range: " + j.dump());
    return static_cast<int>(v);
}

// Whole numbers pass too: 12 is read as 12.0.
double Number(const Json& j) {
    if (!j.is_number()) throw JsonReadError("", std::string("expected a number, got ") + j.dump());
    return j.get<double>();
}

bool Bool(const Json& j) {
    if (!j.is_boolean()) throw JsonReadError("", std::string("expected true or false, got ") + j.dump());
    return j.get<bool>();
}

std::string Text(const Json& j) {
    if (!j.is_string()) throw JsonReadError("", std::string("expected a text, got ") + j.dump());
    return j.get<std::string>();
}

Vector2Int Cell(const Json& j) {
    if (!j.is_array() || j.size() != 2) throw JsonReadError("", "expected [col, row], got " + j.dump());
    // The index tells a bad column (0) from a bad row (1) in the error.
    const auto part = [&j](std::size_t i) {
        try {
            return Int(j[i]);
        } catch (const JsonReadError& e) {
            throw e.WithIndex(i);
        }
    };
    return {part(0), part(1)};
}

// The element type is whatever `read` returns, and the order of the list is kept. One bad element
// fails the whole list, with its index in the error.
template <class Read>
auto List(const Json& j, Read&& read) {
    if (!j.is_array()) throw JsonReadError("", std::string("expected a list, got ") + j.type_name());
    std::vector<decltype(read(j))> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.push_back(read(j[i]));
        } catch (const JsonReadError& e) {
            throw e.WithIndex(i);
        }
    }
    return out;
}

Items::ItemsTypes PieceKind(const Json& j) {
    const std::string name = Text(j);
    if (const auto kind = Items::ParseItemsTypes(name)) return *kind;
    throw JsonReadError("", "unknown piece kind '" + name + "'");
}

// NONE and EmptySquare are refused even when the name parses: a square without layers is written
// by leaving the list out, so neither may stand as a layer.
Blocks::SquareTypes SquareKind(const Json& j) {
    const std::string name = Text(j);
    const auto kind = Blocks::ParseSquareTypes(name);
    if (!kind || *kind == Blocks::SquareTypes::NONE || *kind == Blocks::SquareTypes::EmptySquare)
        throw JsonReadError("", "unknown layer kind '" + name + "'");
    return *kind;
}

// Kind and colour are always written. The timer and the +5 mark appear only when set, and
// PieceFromJson falls back to 0 and false for them.
OJson PieceJson(const TracePiece& p) {
    OJson j;
    j["kind"] = Items::ItemsTypesName(p.kind);
    j["color"] = p.color;
    if (p.timer != 0) j["timer"] = p.timer;
    if (p.plusFive) j["plusFive"] = true;
    return j;
}

TracePiece PieceFromJson(const Json& j) {
    TracePiece p;
    p.kind = Field(j, "kind", PieceKind);
    p.color = Field(j, "color", Int);
    p.timer = Optional(j, "timer", 0, Int);
    p.plusFive = Optional(j, "plusFive", false, Bool);
    return p;
}

OJson CellJson(const TraceCell& c) {
    if (c.hole) return nullptr;
    // Must start as an object: a default JSON value is null, which would make a bare square with
    // no layer and no piece read back as a hole. Such a square is written as {}.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!c.layers.empty()) {
        j["layers"] = nlohmann::ordered_json::array();
        for (const auto kind : c.layers) j["layers"].push_back(Blocks::SquareTypesName(kind));
    }
    if (c.piece) j["piece"] = PieceJson(*c.piece);
    return j;
}

// Null is a hole and {} an empty square. A null piece counts as no piece, while a null layer list
// is an error.
TraceCell CellFromJson(const Json& j) {
    TraceCell c;
    if (j.is_null()) {
        c.hole = true;
        return c;
    }
    if (!j.is_object()) throw JsonReadError("", std::string("expected a square (an object) or null for a hole, got ") + j.dump());
    if (j.contains("layers")) c.layers = Field(j, "layers", [](const Json& l) { return List(l, SquareKind); });
    if (j.contains("piece") && !j.at("piece").is_null()) c.piece = Field(j, "piece", PieceFromJson);
    return c;
}

// The colour falls back to -1, the value TurnReplay::State writes for targets that have none.
TraceTarget TargetFromJson(const Json& j) {
    return {Field(j, "name", Text), Optional(j, "color", -1, Int), Field(j, "left", Int)};
}

// The piece's fields stand beside "at" in the same object, not in one of their own, so the whole
// object is passed on to the piece reader.
TraceDraw DrawFromJson(const Json& j) { return {Field(j, "at", Cell), PieceFromJson(j)}; }

std::string PieceText(const std::optional<TracePiece>& p) {
    if (!p) return "none";
    std::string s(Items::ItemsTypesName(p->kind));
    s += " colour " + std::to_string(p->color);
    if (p->timer) s += " timer " + std::to_string(p->timer);
    if (p->plusFive) s += " +5";
    return s;
}

std::string LayersText(const std::vector<Blocks::SquareTypes>& layers) {
    if (layers.empty()) return "none";
    std::string s;
    for (const auto kind : layers) s += (s.empty() ? "" : ", ") + std::string(Blocks::SquareTypesName(kind));
    return s;
}

// Zero means the kind has no letter, and Picture then shows the colour alone. Case matters: 'm' is
// MULTICOLOR and 'M' is MARMALADE.
char KindLetter(Items::ItemsTypes kind) {
    switch (kind) {
        case Items::ItemsTypes::HORIZONTAL_STRIPED: return 'h';
        case Items::ItemsTypes::VERTICAL_STRIPED: return 'v';
        case Items::ItemsTypes::PACKAGE: return 'p';
        case Items::ItemsTypes::MULTICOLOR: return 'm';
        case Items::ItemsTypes::MARMALADE: return 'M';
        case Items::ItemsTypes::INGREDIENT: return 'i';
        case Items::ItemsTypes::SPIRAL: return 's';
        case Items::ItemsTypes::TimeBomb: return 't';
        default: return 0;
    }
}

// An unlisted kind still gives one character, so the number of letters in a picture equals the
// number of layers.
char LayerLetter(Blocks::SquareTypes kind) {
    switch (kind) {
        case Blocks::SquareTypes::SugarSquare: return 'S';
        case Blocks::SquareTypes::WireBlock: return 'W';
        case Blocks::SquareTypes::SolidBlock: return 'B';
        case Blocks::SquareTypes::ThrivingBlock: return 'T';
        case Blocks::SquareTypes::JellyBlock: return 'J';
        case Blocks::SquareTypes::SpiralBlock: return 'P';
        case Blocks::SquareTypes::UndestrBlock: return 'U';
        case Blocks::SquareTypes::BigBlock: return 'G';
        default: return '?';
    }
}

}  // namespace

// Counts repeats of the kind: a square with SugarSquare twice in its layers gives 2.
int TraceCell::Hits(Blocks::SquareTypes kind) const {
    return static_cast<int>(std::count(layers.begin(), layers.end(), kind));
}

// Cells are stored row by row: with 9 columns, column 2 of row 3 is index 3 * 9 + 2 = 29. Null is
// returned outside the board and also when the list holds fewer cells than the size promises.
const TraceCell* TraceState::At(Vector2Int c) const {
    if (c.x < 0 || c.y < 0 || c.x >= cols || c.y >= rows) return nullptr;
    const auto i = static_cast<std::size_t>(c.y * cols + c.x);
    return i < cells.size() ? &cells[i] : nullptr;
}

// as_const picks the const overload, without which this would call itself. Casting the const away
// is allowed because the object is not const here.
TraceCell* TraceState::At(Vector2Int c) { return const_cast<TraceCell*>(std::as_const(*this).At(c)); }

// One text line per row: a blank for a hole, a dot for a square without a piece, otherwise an
// optional kind letter and the colour, with layer letters in brackets. A horizontal striped piece
// of colour 3 on one SugarSquare layer is h3[S].
std::string TraceState::Picture() const {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TraceCell* cell = At({c, r});
            std::string pic;
            if (!cell || cell->hole) pic = " ";
            else if (!cell->piece) pic = ".";
            else if (const char k = KindLetter(cell->piece->kind)) pic = std::string(1, k) + std::to_string(cell->piece->color);
            else pic = std::to_string(cell->piece->color);
            if (cell && !cell->layers.empty()) {
                pic += '[';
                for (const auto kind : cell->layers) pic += LayerLetter(kind);
                pic += ']';
            }
            out += pic;
            // Pads to five characters, or adds one space when the text is already that long: "3"
            // gets four spaces and "h3[S]" gets one. Squares with longer text push the rest of
            // their row to the right.
            out.append(pic.size() < 5 ? 5 - pic.size() : 1, ' ');
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

nlohmann::ordered_json TurnTrace::ToJson(const TraceState& s) {
    nlohmann::ordered_json j;
    j["cols"] = s.cols;
    j["rows"] = s.rows;
    j["cells"] = nlohmann::ordered_json::array();
    for (const TraceCell& c : s.cells) j["cells"].push_back(CellJson(c));
    j["score"] = s.score;
    j["limit"] = s.limit;
    j["seconds"] = s.seconds;
    j["targets"] = nlohmann::ordered_json::array();
    for (const TraceTarget& t : s.targets) j["targets"].push_back({{"name", t.name}, {"color", t.color}, {"left", t.left}});
    return j;
}

// Fields left out here are those FromJson can fill in: an unchanged board, no interruption and
// empty lists. The ordered JSON type keeps the fields in the order they are set.
nlohmann::ordered_json TurnTrace::ToJson(const TurnRecord& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["board"] = r.board;
    if (r.boardAfter != r.board) j["board_after"] = r.boardAfter;
    j["run"] = r.run;
    j["turn"] = r.turn;
    j["state"] = r.state;
    j["settled"] = r.settled;
    j["cycles"] = r.cycles;
    j["complete"] = r.complete;
    if (r.interrupted) j["interrupted"] = true;
    if (!r.marmaladeHits.empty()) {
        j["marmalade_hits"] = nlohmann::ordered_json::array();
        for (const auto& h : r.marmaladeHits) j["marmalade_hits"].push_back(Pair(h));
    }
    if (!r.taken.empty()) {
        j["taken"] = nlohmann::ordered_json::array();
        for (const auto& t : r.taken) j["taken"].push_back({{"from", Pair(t.from)}, {"to", Pair(t.to)}});
    }
    if (!r.cycleEnds.empty()) j["cycle_ends"] = r.cycleEnds;
    j["before"] = ToJson(r.before);
    j["swap"] = {{"from", Pair(r.from)}, {"to", Pair(r.to)}};
    j["drawn"] = nlohmann::ordered_json::array();
    for (const TraceDraw& d : r.drawn) {
        OJson dj;
        dj["at"] = Pair(d.at);
        // Kept in a named variable because items() only refers to the object; looping over a
        // temporary's items could outlive it.
        const OJson piece = PieceJson(d.piece);
        for (const auto& [k, v] : piece.items()) dj[k] = v;
        j["drawn"].push_back(dj);
    }
    j["after"] = ToJson(r.after);
    return j;
}

TraceState TurnTrace::StateFromJson(const Json& j) {
    TraceState s;
    s.cols = Field(j, "cols", Int);
    s.rows = Field(j, "rows", Int);
    // This has to come before the product below: with both sides at most 64 it is at most 4096,
    // while two sides of 100000 would overflow an int.
    if (s.cols < 1 || s.rows < 1 || s.cols > 64 || s.rows > 64)
        throw JsonReadError("cols", "a board is 1 to 64 squares wide and high, got " + std::to_string(s.cols) + " x " +
                                        std::to_string(s.rows));
    s.cells = Field(j, "cells", [](const Json& c) { return List(c, CellFromJson); });
    // With the count exact, At finds a cell for every position on a board that was read, which the
    // swap check and Compare rely on.
    if (s.cells.size() != static_cast<std::size_t>(s.cols * s.rows))
        throw JsonReadError("cells", "expected " + std::to_string(s.cols * s.rows) + " squares (cols x rows), got " +
                                         std::to_string(s.cells.size()));
    s.score = Field(j, "score", Int);
    s.limit = Field(j, "limit", Int);
    s.seconds = Optional(j, "seconds", 0.0, Number);
    s.targets = Field(j, "targets", [](const Json& t) { return List(t, TargetFromJson); });
    return s;
}

TurnRecord TurnTrace::FromJson(const Json& j) {
    TurnRecord r;
    r.level = Field(j, "level", Int);
    r.board = Field(j, "board", Int);
    // The fallback is the board read just above, so the order of these two lines matters. It
    // mirrors ToJson, which writes the field only when the board changed.
    r.boardAfter = Optional(j, "board_after", r.board, Int);
    r.run = Optional(j, "run", 0, Int);
    r.turn = Field(j, "turn", Int);
    r.state = Optional(j, "state", std::string("Playing"), Text);
    r.settled = Optional(j, "settled", true, Bool);
    r.cycles = Optional(j, "cycles", 1, Int);
    r.complete = Optional(j, "complete", true, Bool);
    r.interrupted = Optional(j, "interrupted", false, Bool);
    // Only absence is allowed for these lists. Null goes on to List and fails there, unlike the
    // fields read through Optional.
    if (j.contains("marmalade_hits")) r.marmaladeHits = Field(j, "marmalade_hits", [](const Json& h) { return List(h, Cell); });
    if (j.contains("taken"))
        r.taken = Field(j, "taken", [](const Json& t) {
            return List(t, [](const Json& e) { return TurnRecord::Taken{Field(e, "from", Cell), Field(e, "to", Cell)}; });
        });
    if (j.contains("cycle_ends")) r.cycleEnds = Field(j, "cycle_ends", [](const Json& c) { return List(c, Text); });
    if (r.cycles < 1) throw JsonReadError("cycles", "a turn runs at least one settle cycle, got " + std::to_string(r.cycles));
    r.before = Field(j, "before", StateFromJson);
    r.from = Field(j, "swap", [](const Json& s) { return Field(s, "from", Cell); });
    r.to = Field(j, "swap", [](const Json& s) { return Field(s, "to", Cell); });
    // Needs the starting board, so it comes after "before" is read. A hole inside the board
    // passes, since At returns a cell for it.
    if (!r.before.At(r.from) || !r.before.At(r.to))
        throw JsonReadError("swap", "the swap " + r.from.ToString() + " -> " + r.to.ToString() + " leaves the board");
    // The steps in both directions must add up to one: (2,3) to (3,3) gives 1, a diagonal gives 2
    // and a square with itself 0. Both ends are known to be on the board by now, so the
    // differences stay small.
    if (std::abs(r.from.x - r.to.x) + std::abs(r.from.y - r.to.y) != 1)
        throw JsonReadError("swap", "the swap " + r.from.ToString() + " -> " + r.to.ToString() + " is not between neighbours");
    r.drawn = Field(j, "drawn", [](const Json& d) { return List(d, DrawFromJson); });
    r.after = Field(j, "after", StateFromJson);
    // Compare stops at a size difference, so a record whose two boards differ in size is refused
    // here.
    if (r.after.cols != r.before.cols || r.after.rows != r.before.rows)
        throw JsonReadError("after", "the board changed size during the turn");
    return r;
}

// Records are appended to `out`, which is not cleared, and those read before a bad line stay there
// when this returns false. Text with no records at all succeeds and adds nothing.
bool TurnTrace::ReadText(const std::string& text, const std::string& name, std::vector<TurnRecord>& out,
                         std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, recordNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ++recordNo;
        const std::string at = name + ": record " + std::to_string(recordNo) + " (line " + std::to_string(lineNo) + "): ";
        // With exceptions turned off, a syntax error comes back as a discarded value; the catch
        // below handles JsonReadError only.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            error = at + "not valid JSON";
            return false;
        }
        try {
            out.push_back(FromJson(j));
        } catch (const JsonReadError& e) {
            error = at + e.what();
            return false;
        }
    }
    return true;
}

// The path doubles as the name in error messages. Binary mode leaves line endings as they are,
// which ReadText copes with.
bool TurnTrace::ReadFile(const std::string& path, std::vector<TurnRecord>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(text.str(), path, out, error);
}

// `e` is the expected state and `a` the actual one, and each difference gives their values in that
// order. Seconds and target colours are not compared, and the limit only when the caller asks.
std::vector<TraceDifference> TurnTrace::Compare(const TraceState& e, const TraceState& a, bool limit) {
    std::vector<TraceDifference> out;
    if (e.cols != a.cols || e.rows != a.rows) {
        out.push_back({"size", "", std::to_string(e.cols) + " x " + std::to_string(e.rows),
                       std::to_string(a.cols) + " x " + std::to_string(a.rows)});
        // Squares of boards of different sizes do not line up, so the size is the only difference
        // given.
        return out;
    }
    for (int r = 0; r < e.rows; ++r) {
        for (int c = 0; c < e.cols; ++c) {
            const TraceCell* x = e.At({c, r});
            const TraceCell* y = a.At({c, r});
            if (!x || !y) continue;
            const std::string where = Vector2Int{c, r}.ToString();
            if (x->hole != y->hole) {
                out.push_back({"hole", where, x->hole ? "hole" : "square", y->hole ? "hole" : "square"});
                // When just one side is a hole, that one difference stands for the square;
                // comparing its contents too would only repeat it.
                continue;
            }
            // The lists must agree in order as well as in content. Layers and piece are checked
            // apart, so one square can give two differences.
            if (x->layers != y->layers) out.push_back({"layers", where, LayersText(x->layers), LayersText(y->layers)});
            if (x->piece == y->piece) continue;
            // Names the first thing that differs, from coarse to fine: one side without a piece,
            // then kind, then colour. The same kind and colour with timer 5 against timer 4 ends
            // up as "piece state".
            const char* kind = !x->piece || !y->piece               ? "piece"
                               : x->piece->kind != y->piece->kind   ? "piece kind"
                               : x->piece->color != y->piece->color ? "piece colour"
                                                                    : "piece state";
            out.push_back({kind, where, PieceText(x->piece), PieceText(y->piece)});
        }
    }
    if (e.score != a.score) out.push_back({"score", "", std::to_string(e.score), std::to_string(a.score)});
    if (limit && e.limit != a.limit) out.push_back({"limit", "", std::to_string(e.limit), std::to_string(a.limit)});
    // Targets are paired by position, up to the longer list, and the missing side shows "none".
    // With 2 expected and 3 actual, the third is reported under the actual name.
    for (std::size_t i = 0; i < std::max(e.targets.size(), a.targets.size()); ++i) {
        const TraceTarget* x = i < e.targets.size() ? &e.targets[i] : nullptr;
        const TraceTarget* y = i < a.targets.size() ? &a.targets[i] : nullptr;
        if (x && y && x->left == y->left && x->name == y->name) continue;
        // At least one of the two exists, because the index is below the longer length, so `y` is
        // there whenever `x` is null. When the names differ, the expected one is used as the
        // label.
        out.push_back({"target", x ? x->name : y->name, x ? std::to_string(x->left) : "none",
                       y ? std::to_string(y->left) : "none"});
    }
    return out;
}

}  // namespace Glintfield::Scripts::Model
