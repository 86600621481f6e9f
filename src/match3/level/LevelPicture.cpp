/*
 * Turns lines of text into a FieldData, or stops at the first problem and returns nullopt with a
 * message. Parse cuts the lines into a grid of tokens, checks that it is rectangular and then
 * fills one square per token. Whatever depends on other squares is only noted during that pass:
 * covered squares and teleport ends are resolved once the grid has been read. Entries are marked
 * after that, because the step looks at the holes, flows and teleport links of neighbouring
 * squares.
 */
#include "match3/level/LevelPicture.h"

#include <cctype>
#include <map>
#include <sstream>

#include "match3/level/Directions.h"

namespace Glintfield::Scripts::Level {

using Blocks::SquareTypes;
using Items::ItemsTypes;

namespace {

// Keeps empty parts, so a stray '+' can be reported: "1++W" gives "1", "" and "W", and "1+" ends
// with an empty part.
std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == by) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

SquareTypeLayer Layer(SquareTypes type) {
    SquareTypeLayer layer;
    layer.squareType = type;
    return layer;
}

}  // namespace

std::optional<FieldData> LevelPicture::Parse(const std::vector<std::string>& rows, const Options& options,
                                             std::string* error) {
    std::vector<std::vector<std::string>> grid;
    for (const auto& line : rows) {
        std::istringstream in(line);
        std::vector<std::string> tokens;
        // Extraction skips runs of whitespace, so columns may be padded for alignment. Blank lines
        // add no row, and the row numbers in messages do not count them.
        for (std::string t; in >> t;) tokens.push_back(t);
        if (!tokens.empty()) grid.push_back(std::move(tokens));
    }
    auto fail = [&](std::string message) -> std::optional<FieldData> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (grid.empty()) return fail("the picture has no rows");
    const std::size_t cols = grid.front().size();
    // The field is stored as cols * rows squares, so a short or long row would leave squares
    // without a token or tokens without a square.
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (grid[r].size() != cols) {
            return fail("row " + std::to_string(r) + " has " + std::to_string(grid[r].size()) + " squares, row 0 has " +
                        std::to_string(cols));
        }
    }
    FieldData field;
    field.maxCols = static_cast<int>(cols);
    field.maxRows = static_cast<int>(grid.size());
    field.bombTimer = options.bombTimer;
    field.levelSquares.assign(cols * grid.size(), SquareBlocks{});
    std::map<int, Vector2Int> entrances, exits;
    std::vector<Vector2Int> covered;

    for (int r = 0; r < field.maxRows; ++r) {
        for (int c = 0; c < field.maxCols; ++c) {
            const std::string& token = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            SquareBlocks& s = *field.GetSquare(c, r);
            s.position = {c, r};
            s.direction = options.flow;
            auto bad = [&](const std::string& part, const std::string& why) {
                return fail("row " + std::to_string(r) + ", column " + std::to_string(c) + ": token '" + token +
                            "': part '" + part + "' " + why);
            };
            // A hole is recognised only as the whole token; "X+1" goes on to the parts and fails
            // there. It gets no layers, and with the ground kind NONE that is what IsHole() tests
            // for.
            if (token == "X") {
                s.block = SquareTypes::NONE;
                continue;
            }
            s.block = SquareTypes::EmptySquare;
            // The plain ground is layer 0 and later parts stack on it: "G+W" becomes EmptySquare,
            // SugarSquare, WireBlock, with the wire on top.
            s.blocks.push_back(Layer(SquareTypes::EmptySquare));
            for (const std::string& part : Split(token, '+')) {
                if (part.empty()) return bad(part, "is empty");
                auto place = [&](ItemsTypes type, int colour) {
                    ItemForEditor item;
                    item.ItemType = type;
                    item.SetColor(colour);
                    s.item = item;
                };
                const char head = part[0];
                // The cast matters: isdigit is undefined for negative values, which a plain char
                // can hold for non-ASCII input.
                const bool colour = std::isdigit(static_cast<unsigned char>(head)) || head == '*';
                if (part == ".") continue;
                // "3h" gives colour 3 with HORIZONTAL_STRIPED, and "*p" gives colour -1 with
                // PACKAGE. A lone "3" maps to the '\0' kind, a simple piece. Longer parts such as
                // "12h" fall through to the legend error.
                if (colour && part.size() <= 2) {
                    const int col = head == '*' ? -1 : head - '0';
                    const char kind = part.size() == 2 ? part[1] : '\0';
                    static const std::map<char, ItemsTypes> kinds{{'\0', ItemsTypes::NONE},
                                                                  {'h', ItemsTypes::HORIZONTAL_STRIPED},
                                                                  {'v', ItemsTypes::VERTICAL_STRIPED},
                                                                  {'p', ItemsTypes::PACKAGE},
                                                                  {'m', ItemsTypes::MARMALADE},
                                                                  {'t', ItemsTypes::TimeBomb}};
                    const auto it = kinds.find(kind);
                    if (it == kinds.end()) return bad(part, "is not a piece kind (h v p m t)");
                    place(it->second, col);
                    // Has to follow place(), which fills the optional that is dereferenced here.
                    if (col < 0) s.item->Texture.clear();
                } else if (part == "M") {
                    place(ItemsTypes::MULTICOLOR, -1);
                } else if (part == "I0" || part == "I1") {
                    place(ItemsTypes::INGREDIENT, part[1] - '0');
                } else if (part == "G") {
                    s.blocks.push_back(Layer(SquareTypes::SugarSquare));
                } else if (part == "J") {
                    s.blocks.push_back(Layer(SquareTypes::JellyBlock));
                } else if (part == "W") {
                    s.blocks.push_back(Layer(SquareTypes::WireBlock));
                } else if (part == "S" || part == "S1" || part == "S2" || part == "S3") {
                    // "S" and "S1" both push one layer and "S3" pushes three, so the strength of
                    // the obstacle is its number of equal layers.
                    const int n = part.size() == 1 ? 1 : part[1] - '0';
                    for (int i = 0; i < n; ++i) s.blocks.push_back(Layer(SquareTypes::SolidBlock));
                } else if (part == "T") {
                    s.blocks.push_back(Layer(SquareTypes::ThrivingBlock));
                } else if (part == "U") {
                    s.blocks.push_back(Layer(SquareTypes::UndestrBlock));
                } else if (part == "@") {
                    s.blocks.push_back(Layer(SquareTypes::SpiralBlock));
                } else if (head == 'B' && part.size() >= 4 && part[2] == 'x') {
                    // The size is stored as written and the turn is kept apart: "B2x1r" has size
                    // (2, 1) and rotate set, and covers 1 column by 2 rows. A fifth character is
                    // accepted only if it is 'r'.
                    SquareTypeLayer big = Layer(SquareTypes::BigBlock);
                    big.size = {part[1] - '0', part[3] - '0'};
                    big.rotate = part.size() == 5 && part[4] == 'r';
                    if (big.size.x < 1 || big.size.y < 1 || part.size() > 5 || (part.size() == 5 && !big.rotate)) {
                        return bad(part, "is not a big block size like B2x2");
                    }
                    big.originalPos = {c, r};
                    s.blocks.push_back(big);
                } else if (part == "b") {
                    // Only noted here. The layer is added after the whole grid is read, so it ends
                    // up above the square's other layers wherever 'b' stands in the token.
                    covered.push_back({c, r});
                } else if (part == "v" || part == "^" || part == "<" || part == ">") {
                    s.direction = part == "v" ? Directions::Down : part == "^" ? Directions::Up
                                 : part == "<" ? Directions::Left : Directions::Right;
                } else if (part == "E") {
                    s.enterSquare = true;
                } else if ((head == '#' || head == '=') && part.size() > 1) {
                    // Reads the digits after the sign, so "#12" gives 1 and then 12. A sign
                    // without digits does not get here and is reported as not in the legend.
                    int id = 0;
                    for (std::size_t i = 1; i < part.size(); ++i) {
                        if (!std::isdigit(static_cast<unsigned char>(part[i]))) return bad(part, "needs a number");
                        id = id * 10 + (part[i] - '0');
                    }
                    auto& side = head == '#' ? entrances : exits;
                    // Each id may name one entrance and one exit, because the pairs are matched by
                    // id below.
                    if (side.count(id)) return bad(part, "is used twice");
                    side[id] = {c, r};
                } else {
                    return bad(part, "is not in the legend");
                }
            }
        }
    }
    // Squares covered by a big block share the body of the block whose area holds them.
    for (const auto& at : covered) {
        // Scans row by row from the top left down to the covered square, and the first body whose
        // area reaches it wins. A B2x2 at column 1, row 0 owns column 2, row 1, since 2 < 1 + 2
        // and 1 < 0 + 2, but not column 3, since 3 < 3 fails.
        std::optional<Vector2Int> owner;
        for (int r = 0; r <= at.y && !owner; ++r) {
            for (int c = 0; c <= at.x && !owner; ++c) {
                for (const auto& l : field.GetSquare(c, r)->blocks) {
                    // Layers added by earlier rounds of this loop are also BigBlock, but they only
                    // point to a body and must not be taken for one.
                    if (l.squareType != SquareTypes::BigBlock || l.anotherSquare) continue;
                    // A turned block swaps its width and height.
                    const int w = l.rotate ? l.size.y : l.size.x, h = l.rotate ? l.size.x : l.size.y;
                    if (at.x < c + w && at.y < r + h) owner = Vector2Int{c, r};
                }
            }
        }
        if (!owner) return fail("row " + std::to_string(at.y) + ", column " + std::to_string(at.x) +
                                ": 'b' is covered by no big block");
        SquareTypeLayer part = Layer(SquareTypes::BigBlock);
        part.anotherSquare = true;
        part.originalPos = *owner;
        field.GetSquare(at.x, at.y)->blocks.push_back(part);
    }
    // Links both ends: the entrance gets the forward link and the exit the link back. The entry
    // step below reads both, so it has to come later.
    for (const auto& [id, from] : entrances) {
        const auto to = exits.find(id);
        if (to == exits.end()) return fail("teleport #" + std::to_string(id) + " has no exit =" + std::to_string(id));
        SquareBlocks& in = *field.GetSquare(from.x, from.y);
        in.isEnterTeleport = true;
        in.teleportCoordinatesLinked = to->second;
        field.GetSquare(to->second.x, to->second.y)->teleportCoordinatesLinkedBack = from;
    }
    // The loop above starts from entrances and cannot notice an exit that lacks one.
    for (const auto& [id, to] : exits) {
        if (!entrances.count(id)) return fail("teleport exit =" + std::to_string(id) + " has no entrance #" + std::to_string(id));
    }
    if (options.autoEntries) {
        for (int r = 0; r < field.maxRows; ++r) {
            for (int c = 0; c < field.maxCols; ++c) {
                SquareBlocks& s = *field.GetSquare(c, r);
                // Squares marked with 'E' keep their mark, and a teleport exit gets its pieces
                // from its entrance, so neither needs the neighbour test.
                if (s.IsHole() || s.enterSquare || !(s.teleportCoordinatesLinkedBack == Vector2Int::None())) continue;
                // An undestroyable block never takes a piece, so new ones never enter there.
                if (s.TopType() == Blocks::SquareTypes::UndestrBlock) continue;
                bool fed = false;
                // d has to be a reference to the element of All: the test below compares
                // addresses, and a copy would never match.
                for (const auto& d : Directions::All) {
                    // The neighbour on the side opposite to d, flowing in direction d, feeds this square.
                    const SquareBlocks* n = field.GetSquare(c - d.dCol, r - d.dRow);
                    // A hole holds no pieces, and a teleport entrance sends its pieces to its
                    // exit, so neither feeds the next square. In a column ". X ." flowing down,
                    // rows 0 and 2 both become entries.
                    if (n && !n->IsHole() && !n->HasTeleport() && Directions::Find(n->direction) == &d) fed = true;
                }
                s.enterSquare = !fed;
            }
        }
    }
    field.ConvertToLayered();  // all squares already have layers: only sets `layers`
    return field;
}

}  // namespace Glintfield::Scripts::Level
