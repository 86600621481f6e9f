/*
 * Simulates a match-three board in memory: it builds the squares from level data, fills them with
 * pieces and plays turns to rest. A turn enters through PlaySwap or Detonate, which remove pieces
 * by way of DestroyMatches, PairEffect or Kill; bonus pieces that go queue effects, RunEffects
 * works the queue off, and Settle repeats falls and matches until nothing changes. pass_ numbers
 * the waves of destruction and limits each square to one blow per wave, while tally_ gathers
 * score, removed pieces and layers along the way. The rules must be in place before Fill, since
 * drawing pieces reads them.
 */
#include "match3/model/ModelBoard.h"

#include <algorithm>
#include <cmath>

#include "match3/combiner/SwapRules.h"
#include "match3/level/Directions.h"
#include "platform/engine/Random.h"

namespace Glintfield::Scripts::Model {

namespace {

using Blocks::SquareTypes;
using Items::ItemsTypes;
using System::Combiner::CombineManager;
using System::Combiner::kCrossSteps;

// Stands for "no square" in the flow links, the teleport list and the big block anchors, and as
// the self argument of HitSquares when no square is to be left out.
constexpr Vector2Int kNone = Vector2Int::None();

// The result is the slot of a step in a square's restricted_ entry. A step that is not one of the
// four cross steps gives -1, which must be tested before it is used as an index.
int StepIndex(Vector2Int step) {
    for (int i = 0; i < 4; ++i) {
        if (kCrossSteps[i] == step) return i;
    }
    return -1;
}

// Points a destroyed piece gives (the piece templates' scores).
int ScoreOf(ItemsTypes kind) {
    switch (kind) {
        case ItemsTypes::NONE: return 10;
        case ItemsTypes::MULTICOLOR: return 50;
        case ItemsTypes::INGREDIENT: return 100;
        case ItemsTypes::SPIRAL:
        case ItemsTypes::TimeBomb: return 20;
        default: return 30;
    }
}

bool IsStriped(ItemsTypes k) { return k == ItemsTypes::HORIZONTAL_STRIPED || k == ItemsTypes::VERTICAL_STRIPED; }

// Kinds that go off when destroyed.
bool Fires(ItemsTypes k) { return Items::IsBonusKind(k); }

// Kinds a multicolor's colour reaches.
bool Coloured(ItemsTypes k) {
    // Time bombs stay in, so a bomb can be matched and is reached by a multicolor like a plain
    // piece of its colour.
    return k != ItemsTypes::MULTICOLOR && k != ItemsTypes::INGREDIENT && k != ItemsTypes::SPIRAL;
}

// The two diagonal squares a resting piece may slide into, in the order the game tries them:
// the flow's step turned 45 degrees one way, then the other.
std::array<Vector2Int, 2> Diagonals(Vector2Int flow) {
    // Rows grow downwards, so a piece at (2,2) flowing down tries (3,3) first and (1,3) second.
    // The order matters because DiagonalSlide takes the first square that accepts the piece.
    if (flow == Vector2Int{0, 1}) return {Vector2Int{1, 1}, Vector2Int{-1, 1}};     // down
    if (flow == Vector2Int{0, -1}) return {Vector2Int{-1, -1}, Vector2Int{1, -1}};  // up
    if (flow == Vector2Int{-1, 0}) return {Vector2Int{-1, 1}, Vector2Int{-1, -1}};  // left
    return {Vector2Int{1, -1}, Vector2Int{1, 1}};                                   // right
}

}  // namespace

// ---- building ------------------------------------------------------------------------------------

ModelBoard ModelBoard::FromField(const Level::FieldData& source) {
    // Works on a copy, because ConvertToLayered changes the field and the caller's one is const.
    Level::FieldData field = source;
    field.ConvertToLayered();
    ModelBoard b;
    b.cols_ = std::max(field.maxCols, 0);
    b.rows_ = std::max(field.maxRows, 0);
    const std::size_t n = static_cast<std::size_t>(b.cols_ * b.rows_);
    b.cells_.assign(n, ModelCell{});
    b.next_.assign(n, kNone);
    b.previous_.assign(n, kNone);
    b.enter_.assign(n, false);
    b.restricted_.assign(n, {false, false, false, false});
    // -1 marks a square that no pass has hit or protected yet; later these hold the number of the
    // last pass that did.
    b.damagedPass_.assign(n, -1);
    b.protectedPass_.assign(n, -1);
    b.bombTimer_ = field.bombTimer;
    std::vector<Vector2Int> teleport(n, kNone);
    // A square without a known direction keeps this default and flows down.
    std::vector<Vector2Int> flow(n, Vector2Int{0, 1});
    for (int r = 0; r < b.rows_; ++r) {
        for (int c = 0; c < b.cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(b.Index({c, r}));
            const Level::SquareBlocks* s = field.GetSquare(c, r);
            // A missing square or a hole keeps the default cell and has no links, so nothing flows
            // into or out of it.
            if (!s || s->IsHole()) continue;
            ModelCell& cell = b.cells_[i];
            cell.hole = false;
            bool spiral = false;
            for (const auto& layer : s->blocks) {
                if (layer.squareType == SquareTypes::EmptySquare || layer.squareType == SquareTypes::NONE) continue;
                if (layer.squareType == SquareTypes::SpiralBlock) {
                    // A spiral arrives as a layer of the level data but lives on the board as a
                    // piece, so it is kept out of the layers and, further down, takes precedence
                    // over an item placed on the same square.
                    spiral = true;
                    continue;
                }
                ModelLayer l{layer.squareType, kNone};
                // All squares of one big block share an anchor, which is how RemoveTopLayer finds
                // the rest of the body. A square not flagged as another square's part is its own
                // anchor.
                if (layer.squareType == SquareTypes::BigBlock) l.anchor = layer.anotherSquare ? layer.originalPos : Vector2Int{c, r};
                cell.layers.push_back(l);
            }
            if (spiral) {
                cell.piece = ModelPiece{ItemsTypes::SPIRAL, 0, 0, false, true};
            } else if (s->item && s->item->IsPlaced()) {
                ModelPiece p{s->item->ItemType, s->item->Color, 0, false, true};
                if (p.kind == ItemsTypes::TimeBomb) p.timer = field.bombTimer;
                // An ingredient placed in the level turns off the random drawing of ingredients in
                // Draw.
                if (p.kind == ItemsTypes::INGREDIENT) b.ingredientsByEditor_ = true;
                // A placed piece without a colour gets one drawn at the first fill.
                if (p.color < 0) p.color = -1;
                cell.piece = p;
            }
            b.enter_[i] = s->enterSquare;
            teleport[i] = s->teleportCoordinatesLinked;
            if (const auto* d = Level::Directions::Find(s->direction)) flow[i] = {d->dCol, d->dRow};
        }
    }
    // Squares whose flows point at each other are not neighbours.
    for (int r = 0; r < b.rows_; ++r) {
        for (int c = 0; c < b.cols_; ++c) {
            if (b.cells_[static_cast<std::size_t>(b.Index({c, r}))].hole) continue;
            // Looking only right and down visits each pair of neighbours once; both sides of the
            // pair are then marked, so the restriction holds from either square.
            for (Vector2Int step : {System::Combiner::kStepRight, System::Combiner::kStepDown}) {
                const Vector2Int o{c + step.x, r + step.y};
                if (!b.Inside(o) || b.cells_[static_cast<std::size_t>(b.Index(o))].hole) continue;
                const Vector2Int f1 = flow[static_cast<std::size_t>(b.Index({c, r}))];
                const Vector2Int f2 = flow[static_cast<std::size_t>(b.Index(o))];
                // Two flows are opposite when they add up to zero, as down (0,1) and up (0,-1) do.
                // The side they share plays no part in the test, so columns standing next to each
                // other with opposite flows are separated too.
                if (f1.x + f2.x != 0 || f1.y + f2.y != 0) continue;
                b.restricted_[static_cast<std::size_t>(b.Index({c, r}))][static_cast<std::size_t>(StepIndex(step))] = true;
                b.restricted_[static_cast<std::size_t>(b.Index(o))][static_cast<std::size_t>(StepIndex({-step.x, -step.y}))] = true;
            }
        }
    }
    // Where each square sends its pieces: its teleport's far end, else the neighbour its flow
    // points at. A square fed by a teleport is no entry.
    for (int r = 0; r < b.rows_; ++r) {
        for (int c = 0; c < b.cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(b.Index({c, r}));
            if (b.cells_[i].hole) continue;
            const Vector2Int t = teleport[i];
            // A teleport that leads nowhere, off the board, to its own square or into a hole is
            // ignored, and the square falls back to its flow.
            if (!(t == kNone) && b.Inside(t) && !(t == Vector2Int{c, r}) && !b.cells_[static_cast<std::size_t>(b.Index(t))].hole) {
                b.next_[i] = t;
                // The entry flags of all squares were read in the first loop, so clearing one here
                // cannot be undone by a square visited later.
                b.enter_[static_cast<std::size_t>(b.Index(t))] = false;
                continue;
            }
            const Vector2Int f = flow[i];
            // Without such a neighbour the link stays kNone. That makes the square the end of its
            // flow, which is where CollectIngredients takes ingredients off.
            if (auto nb = b.Neighbor({c, r}, f)) b.next_[i] = *nb;
        }
    }
    // previous_ is the reverse of next_ and needs every next_ link to be set first. Where two
    // squares feed the same one, as a teleport and the neighbour above may, the first in row order
    // is kept as its source.
    for (int r = 0; r < b.rows_; ++r) {
        for (int c = 0; c < b.cols_; ++c) {
            const Vector2Int nx = b.next_[static_cast<std::size_t>(b.Index({c, r}))];
            if (nx == kNone) continue;
            Vector2Int& prev = b.previous_[static_cast<std::size_t>(b.Index(nx))];
            if (prev == kNone) prev = {c, r};
        }
    }
    // The raw directions are kept besides next_ because DiagonalSlide turns the flow itself, which
    // a teleport link could not tell it.
    b.flow_ = std::move(flow);
    return b;
}

// Replaces only the contents of the squares. Flow links, entries and restrictions stay as
// FromField built them, so the cells must be in the same row by row order; a list of another size
// is refused and changes nothing.
bool ModelBoard::SetCells(const std::vector<ModelCell>& cells) {
    if (cells.size() != cells_.size()) return false;
    cells_ = cells;
    // Big block bodies: a square whose big block has no anchor joins the nearest one up and left.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            for (ModelLayer& l : cells_[static_cast<std::size_t>(Index({c, r}))].layers) {
                if (l.kind != SquareTypes::BigBlock || !(l.anchor == kNone)) continue;
                // Starts as its own anchor, then takes over one from the left, above or the upper
                // left, the last one found winning. Row order guarantees that those squares
                // already have theirs: for a block at (3,2) to (4,3), (3,2) keeps itself, and
                // (4,2), (3,3) and (4,3) all end with (3,2).
                l.anchor = {c, r};
                for (Vector2Int o : {Vector2Int{c - 1, r}, Vector2Int{c, r - 1}, Vector2Int{c - 1, r - 1}}) {
                    const ModelCell* oc = At(o);
                    if (!oc) continue;
                    for (const ModelLayer& ol : oc->layers) {
                        if (ol.kind == SquareTypes::BigBlock && !(ol.anchor == kNone)) l.anchor = ol.anchor;
                    }
                }
            }
        }
    }
    // Worked out afresh from the new pieces, since the old flag described the cells just replaced.
    ingredientsByEditor_ = false;
    for (const ModelCell& c : cells_) {
        if (c.piece && c.piece->kind == ItemsTypes::INGREDIENT) ingredientsByEditor_ = true;
    }
    return true;
}

// ---- the view ------------------------------------------------------------------------------------

const ModelCell* ModelBoard::At(Vector2Int cell) const {
    // The pointer leads into cells_, so a write through the non-const overload changes the board
    // directly. Outside the board the result is null.
    return Inside(cell) ? &cells_[static_cast<std::size_t>(Index(cell))] : nullptr;
}
ModelCell* ModelBoard::At(Vector2Int cell) { return Inside(cell) ? &cells_[static_cast<std::size_t>(Index(cell))] : nullptr; }

bool ModelBoard::HasSquare(Vector2Int cell) const {
    const ModelCell* c = At(cell);
    return c && !c->hole;
}
bool ModelBoard::CanGoInto(Vector2Int cell) const {
    const ModelCell* c = At(cell);
    return c && c->CanGoInto();
}
bool ModelBoard::CanGoOut(Vector2Int cell) const {
    const ModelCell* c = At(cell);
    return c && c->CanGoOut();
}
bool ModelBoard::IsDirectionRestricted(Vector2Int cell, Vector2Int step) const {
    const int i = StepIndex(step);
    // A cell off the board or a step that is not a cross step counts as unrestricted, so a false
    // answer does not prove that there is a neighbour.
    return Inside(cell) && i >= 0 && restricted_[static_cast<std::size_t>(Index(cell))][static_cast<std::size_t>(i)];
}

std::optional<PieceView> ModelBoard::Piece(Vector2Int cell) const {
    const ModelCell* c = At(cell);
    if (!c || c->hole || !c->piece) return std::nullopt;
    PieceView v;
    v.kind = c->piece->kind;
    v.color = c->piece->color;
    v.tutorialItem = c->piece->placed;
    // Ingredients and spirals are reported as unable to combine, either in a match or with a bonus
    // piece, whatever colour number they carry.
    if (v.kind == ItemsTypes::INGREDIENT || v.kind == ItemsTypes::SPIRAL) {
        v.combinable = false;
        v.combinableWithBonus = false;
    }
    return v;
}

std::optional<Vector2Int> ModelBoard::Next(Vector2Int cell) const {
    if (!Inside(cell)) return std::nullopt;
    const Vector2Int n = next_[static_cast<std::size_t>(Index(cell))];
    // An empty result means the end of a flow, not an error.
    if (n == kNone) return std::nullopt;
    return n;
}

std::optional<Vector2Int> ModelBoard::Previous(Vector2Int cell) const {
    if (!Inside(cell)) return std::nullopt;
    const Vector2Int p = previous_[static_cast<std::size_t>(Index(cell))];
    if (p == kNone) return std::nullopt;
    return p;
}

ModelBoard::Neighbours ModelBoard::Cross(Vector2Int cell) const {
    Neighbours out;
    for (Vector2Int step : kCrossSteps) {
        // Missing neighbours are skipped rather than left as gaps, so only the first count entries
        // are valid, in the order of kCrossSteps.
        if (auto n = Neighbor(cell, step)) out.cells[static_cast<std::size_t>(out.count++)] = *n;
    }
    return out;
}

int ModelBoard::CountPieces(ItemsTypes kind) const {
    int n = 0;
    for (const ModelCell& c : cells_) n += c.piece && c.piece->kind == kind ? 1 : 0;
    return n;
}

// Draws one line of text per row: blanks for a hole, a dot for an empty square, the colour alone
// for a plain piece and a kind letter before it for others. A plain piece of colour 3 is "3 " and
// a horizontal striped one "h3". Layers are listed after a bar with their column and row.
std::vector<std::string> ModelBoard::Picture() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows_; ++r) {
        std::string line, layers;
        for (int c = 0; c < cols_; ++c) {
            const ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
            if (cell.hole) {
                line += "  ";
                continue;
            }
            for (const ModelLayer& l : cell.layers)
                layers += " (" + std::to_string(c) + "," + std::to_string(r) + ")" + std::string(Blocks::SquareTypesName(l.kind));
            if (!cell.piece) {
                line += ". ";
                continue;
            }
            const ModelPiece& p = *cell.piece;
            char k = ' ';
            switch (p.kind) {
                case ItemsTypes::NONE: break;
                case ItemsTypes::HORIZONTAL_STRIPED: k = 'h'; break;
                case ItemsTypes::VERTICAL_STRIPED: k = 'v'; break;
                case ItemsTypes::PACKAGE: k = 'p'; break;
                case ItemsTypes::MULTICOLOR: k = 'm'; break;
                case ItemsTypes::MARMALADE: k = 'M'; break;
                case ItemsTypes::INGREDIENT: k = 'i'; break;
                case ItemsTypes::SPIRAL: k = 's'; break;
                case ItemsTypes::TimeBomb: k = 't'; break;
            }
            line += k == ' ' ? std::to_string(p.color) + " " : std::string(1, k) + std::to_string(p.color);
        }
        out.push_back(line + (layers.empty() ? "" : " |" + layers));
    }
    return out;
}

// ---- drawing pieces --------------------------------------------------------------------------------

bool ModelBoard::ColorForbidden(Vector2Int at, int color) const {
    // Each direction counts its own run; a run of two beside the square forbids the colour.
    for (Vector2Int step : kCrossSteps) {
        auto first = Neighbor(at, step);
        if (!first) continue;
        const ModelCell* a = At(*first);
        // The colour number of a multicolor, ingredient or spiral does not count, because such a
        // piece cannot extend a run of that colour.
        if (!a->piece || a->piece->color != color || !Coloured(a->piece->kind)) continue;
        auto beyond = Neighbor(*first, step);
        if (!beyond) continue;
        const ModelCell* b = At(*beyond);
        // Only two in line on the same side forbid the colour. One such piece on either side of
        // the square is two runs of one and passes here; the match search in RecolourMatches deals
        // with that case after a fill.
        if (b->piece && b->piece->color == color && Coloured(b->piece->kind)) return true;
    }
    return false;
}

int ModelBoard::DrawColor(Vector2Int at) {
    // The limit is held between 2 and 6, so the range drawn from is never empty.
    const int limit = std::clamp(rules_.colorLimit, 2, 6);
    int forbidden = 0;
    for (int c = 0; c < limit; ++c) forbidden += ColorForbidden(at, c) ? 1 : 0;
    int c = engine::Random::Range(0, limit);
    // With at most one colour left to choose, the first draw is accepted as it is. This also keeps
    // the loop below from running forever: with 4 colours and 3 forbidden it is skipped, while
    // with 2 forbidden it still has two colours to land on.
    if (forbidden >= limit - 1) return c;
    while (ColorForbidden(at, c)) c = engine::Random::Range(0, limit);
    return c;
}

ModelPiece ModelBoard::Draw(Vector2Int at, bool falling) {
    // A caller's hook comes before all random choice; when it returns nothing for this square, the
    // normal draw goes on.
    if (forcedDraw) {
        if (auto p = forcedDraw(at)) return *p;
    }
    ModelPiece p;
    // Ingredients come only through entry squares, on boards that collect at the bottom and have
    // none placed by the level. The callback is told whether this is the first fill and decides
    // whether one is due; the colour it returns is used unchanged.
    if (rules_.collectBottom && !ingredientsByEditor_ && enter_[static_cast<std::size_t>(Index(at))] &&
        rules_.drawIngredient) {
        if (auto colour = rules_.drawIngredient(!falling)) {
            p.kind = ItemsTypes::INGREDIENT;
            p.color = *colour;
            return p;
        }
    }
    // The dice are rolled only once the cheap conditions hold, and the board is counted only on
    // the one roll in ten that succeeds. With two marmalades already present none is added.
    if (falling && rules_.marmalade && rules_.playing && engine::Random::Range(0, 10) == 0 &&
        CountPieces(ItemsTypes::MARMALADE) < 2)
        p.kind = ItemsTypes::MARMALADE;
    // A refill in play takes any colour: the game picks it against the entry square's neighbours
    // while the column is still moving, and recorded games show its refills landing beside their
    // colour as often as random ones do (and matching on arrival as often).
    p.color = falling && rules_.playing ? engine::Random::Range(0, std::clamp(rules_.colorLimit, 2, 6)) : DrawColor(at);
    // Only a plain piece can carry the bonus seconds, so one that has just become a marmalade is
    // passed over.
    if (rules_.timeLevel && p.kind == ItemsTypes::NONE) {
        int badges = 0;
        for (const ModelCell& c : cells_) badges += c.piece && c.piece->plusFive ? 1 : 0;
        // The chance is 1 in 30 for refills in play and 1 in 5 for the first fill, with no more
        // than three such pieces on the board at once.
        if (engine::Random::Range(0, rules_.playing ? 30 : 5) == 0 && badges < 3) p.plusFive = true;
    }
    return p;
}

void ModelBoard::Fill(const CombineManager& library) {
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
            // A square that cannot be entered gets no piece, so whatever stands there is left
            // alone.
            if (cell.hole || !cell.CanGoInto()) continue;
            // A negative colour is the mark FromField leaves on a placed piece without one. It is
            // settled here, before neighbours further along are drawn against it.
            if (cell.piece && cell.piece->color < 0) cell.piece->color = DrawColor({c, r});
            if (!cell.piece) cell.piece = Draw({c, r}, false);
        }
    }
    RecolourMatches(library, true);
}

void ModelBoard::RecolourMatches(const CombineManager& library, bool squareBlocks) {
    // Searches with a manager of its own, built on the same library, so the one passed in is not
    // touched.
    CombineManager finder(library.library());
    // A redraw can pick the same colour again or complete another match, so the search is repeated
    // until a round changes nothing. The cap of 100 ends it on boards where no colouring without
    // matches turns up.
    for (int round = 0; round < 100; ++round) {
        bool recoloured = false;
        const auto recolour = [&](Vector2Int cell) {
            ModelCell* c = At(cell);
            // Placed pieces keep the colour the level gave them, and pieces with a special kind
            // are left alone. A match made up of such pieces alone does not count as a change, so
            // it cannot keep the loop going.
            if (!c || !c->piece || c->piece->placed || c->piece->kind != ItemsTypes::NONE) return;
            c->piece->color = DrawColor(cell);
            recoloured = true;
        };
        for (const auto& m : finder.GetCombines(*this)) {
            for (Vector2Int cell : m.DistinctItems()) recolour(cell);
        }
        // A 2 x 2 block of one colour would hand the player a marmalade on the first move.
        if (squareBlocks) {
            for (int r = 0; r + 1 < rows_; ++r) {
                for (int c = 0; c + 1 < cols_; ++c) {
                    const ModelCell* a = At({c, r});
                    // An empty corner or a special piece means there is no block to break up.
                    if (!a->piece || a->piece->kind != ItemsTypes::NONE) continue;
                    bool same = true;
                    for (Vector2Int o : {Vector2Int{c + 1, r}, Vector2Int{c, r + 1}, Vector2Int{c + 1, r + 1}}) {
                        const ModelCell* b = At(o);
                        same = same && b->piece && b->piece->kind == ItemsTypes::NONE && b->piece->color == a->piece->color;
                    }
                    // Redrawing the upper left corner alone is enough to break the block; the next
                    // round checks the outcome.
                    if (same) recolour({c, r});
                }
            }
        }
        if (!recoloured) return;
    }
}

// Pieces are not moved: each plain one gets a new colour where it stands, placed ones included,
// while bonus pieces and ingredients stay as they are. Matches this creates are then redrawn,
// again for at most 100 rounds.
void ModelBoard::Shuffle() {
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
            if (!cell.piece || cell.piece->kind != ItemsTypes::NONE || cell.Undestroyable()) continue;
            cell.piece->color = DrawColor({c, r});
        }
    }
    CombineManager finder(nullptr);
    for (int round = 0; round < 100; ++round) {
        bool again = false;
        for (const auto& m : finder.GetCombines(*this)) {
            for (Vector2Int cell : m.DistinctItems()) {
                ModelCell* c = At(cell);
                // Only a plain piece sets again, so a match of special pieces alone does not hold
                // up the end.
                if (!c->piece || c->piece->kind != ItemsTypes::NONE) continue;
                c->piece->color = DrawColor(cell);
                again = true;
            }
        }
        if (!again) return;
    }
}

bool ModelBoard::HasMove(CombineManager& rules) const {
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            // A swap to the left or upwards is the same pair seen from the other square, so two
            // directions cover every pair. The first swap that stands ends the search.
            for (Vector2Int step : {System::Combiner::kStepRight, System::Combiner::kStepDown}) {
                if (System::Combiner::SwapRules::Try(*this, rules, {c, r}, step).stands) return true;
            }
        }
    }
    return false;
}

// ---- destruction -----------------------------------------------------------------------------------

void ModelBoard::RemoveTopLayer(Vector2Int cell) {
    ModelCell& c = cells_[static_cast<std::size_t>(Index(cell))];
    if (c.layers.empty()) return;
    const ModelLayer top = c.layers.back();
    // Counted before the layer is taken off, so the number includes it: the first blow to a square
    // with two layers of a kind records 2, the next one 1.
    tally_.layers.push_back({top.kind, c.Count(top.kind)});
    // GrowThriving reads this flag and skips its growth once.
    if (top.kind == SquareTypes::ThrivingBlock) thrivingDestroyed_ = true;
    c.layers.pop_back();
    if (top.kind != SquareTypes::BigBlock) return;
    // The other squares of the body lose it too.
    for (ModelCell& other : cells_) {
        // The hit square has already lost its layer. Another part loses its own only if the block
        // is on top there and has the same anchor, so a different big block next to it stays
        // whole. The tally holds a single entry for the whole body.
        if (&other == &c || other.layers.empty()) continue;
        const ModelLayer& l = other.layers.back();
        if (l.kind == SquareTypes::BigBlock && l.anchor == top.anchor) other.layers.pop_back();
    }
}

void ModelBoard::DamageSquare(Vector2Int cell) {
    ModelCell* c = At(cell);
    if (!c || c->hole) return;
    int& damaged = damagedPass_[static_cast<std::size_t>(Index(cell))];
    // A square takes one blow a pass however many reach it.
    if (damaged == pass_) return;
    // Marked before the neighbours are visited, which is what stops two squares from damaging each
    // other back and forth.
    damaged = pass_;
    if (c->Undestroyable()) return;
    const bool ownSpiral = c->piece && c->piece->kind == ItemsTypes::SPIRAL;
    // Only an open square passes the blow on. If A is hit and the blocked squares B and C lie
    // beyond it in a line, B loses a layer but C does not, because B is not open.
    if (c->CanGoInto()) {
        for (Vector2Int n : Cross(cell)) {
            if (!CanGoInto(n)) DamageSquare(n);
        }
        // Spirals on open squares beside the blow go too, but a spiral that is hit does not set
        // off the next one, so a row of spirals is not cleared by one blow.
        for (Vector2Int n : Cross(cell)) {
            const ModelCell* nc = At(n);
            if (nc->CanGoInto() && nc->piece && nc->piece->kind == ItemsTypes::SPIRAL && !ownSpiral) DamageSquare(n);
        }
    }
    c = At(cell);
    // Any blow removes a spiral. There is no return after it, so a layer under the spiral can be
    // lost to the same blow.
    if (c->piece && c->piece->kind == ItemsTypes::SPIRAL) {
        tally_.score += ScoreOf(ItemsTypes::SPIRAL);
        tally_.pieces.push_back({ItemsTypes::SPIRAL, c->piece->color});
        c->piece.reset();
    }
    if (c->layers.empty()) return;
    // Jelly stays: it is spread, never cleared.
    if (c->Top() == SquareTypes::JellyBlock) return;
    RemoveTopLayer(cell);
}

void ModelBoard::Kill(Vector2Int cell, bool byEffect) {
    ModelCell* c = At(cell);
    if (!c || c->hole || !c->piece) return;
    // A cage takes the blow for its piece.
    if (c->Top() == SquareTypes::WireBlock) {
        // The piece stays on its square: only the cage is damaged, and nothing is scored for the
        // piece or queued as an effect.
        DamageSquare(cell);
        return;
    }
    // Copied, because the square is emptied before the score, the damage and the effect are all
    // worked out from the piece.
    const ModelPiece p = *c->piece;
    // Ingredients only leave at the bottom.
    if (p.kind == ItemsTypes::INGREDIENT) return;
    // A bonus piece formed in this pass survives the effects of the same pass, otherwise the blast
    // that comes with its match could remove it at once. Kills that do not come from an effect
    // ignore the protection.
    if (byEffect && protectedPass_[static_cast<std::size_t>(Index(cell))] == pass_) return;
    tally_.score += ScoreOf(p.kind);
    tally_.pieces.push_back({p.kind, p.color});
    if (p.plusFive) tally_.plusSeconds += 5;
    // Emptied before DamageSquare runs, which would otherwise find a spiral still standing there
    // and score it a second time.
    c->piece.reset();
    DamageSquare(cell);
    // The effect is queued instead of fired here, so a chain of bonus pieces runs in the order
    // they were hit and not as deep recursion. Colour and jelly state are fixed now, since the
    // board may look different when its turn comes.
    if (Fires(p.kind)) {
        // A multicolor hit by another piece takes that piece's colour; hit by nothing, any colour.
        const int colour = p.kind != ItemsTypes::MULTICOLOR ? p.color
                           : hitColour_ >= 0             ? hitColour_
                                                         : engine::Random::Range(0, std::clamp(rules_.colorLimit, 2, 6));
        effects_.push_back({cell, p.kind, colour, ItemsTypes::NONE, IsJelly(cell)});
    }
}

void ModelBoard::SpreadJelly(const std::vector<Vector2Int>& cells) {
    if (!rules_.spreadJelly) return;
    // One square with jelly, even covered by other layers, is enough to spread it over the whole
    // group.
    const bool fromJelly = std::any_of(cells.begin(), cells.end(), [&](Vector2Int v) {
        const ModelCell* c = At(v);
        return c && !c->hole && c->Count(SquareTypes::JellyBlock) > 0;
    });
    if (!fromJelly) return;
    for (Vector2Int v : cells) {
        ModelCell* c = At(v);
        if (!c || c->hole || c->Count(SquareTypes::JellyBlock) > 0) continue;
        // Goes in at the bottom of the stack, the last layer being the top, so obstacles already
        // there stay above the jelly and take the blows first.
        c->layers.insert(c->layers.begin(), ModelLayer{SquareTypes::JellyBlock, kNone});
        tally_.jellySpread = true;
    }
}

void ModelBoard::HitSquares(const std::vector<Vector2Int>& cells, Vector2Int self, bool spread) {
    for (Vector2Int v : cells) {
        // The effect's own square was already damaged by the Kill that queued it.
        if (v == self) continue;
        const ModelCell* c = At(v);
        if (!c || c->hole) continue;
        // Kill damages the square itself after removing the piece, so DamageSquare is called
        // directly only where there is no piece.
        if (c->piece) Kill(v, true);
        else DamageSquare(v);
    }
    if (spread) SpreadJelly(cells);
}

bool ModelBoard::IsJelly(Vector2Int cell) const {
    const ModelCell* c = At(cell);
    // Looks through the whole stack, so jelly hidden under an obstacle counts as well.
    return c && !c->hole && c->Count(SquareTypes::JellyBlock) > 0;
}

void ModelBoard::MakeJelly(Vector2Int cell) {
    ModelCell* c = At(cell);
    if (!c || c->hole || IsJelly(cell)) return;
    c->layers.insert(c->layers.begin(), ModelLayer{SquareTypes::JellyBlock, kNone});
    tally_.jellySpread = true;
}

std::optional<Vector2Int> ModelBoard::MarmaladeTarget(bool jelly, const std::vector<Vector2Int>& aimed) const {
    std::vector<Vector2Int> candidates;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
            // Ingredients are no targets, because Kill leaves them standing and the part would be
            // wasted.
            if (!cell.piece || cell.piece->kind == ItemsTypes::INGREDIENT) continue;
            // Squares chosen by earlier parts are left out, so the parts spread over different
            // pieces.
            if (std::find(aimed.begin(), aimed.end(), Vector2Int{c, r}) != aimed.end()) continue;
            candidates.push_back({c, r});
        }
    }
    using Rule = std::function<bool(Vector2Int)>;
    const Rule rules[] = {
        // Caged or alone: no piece on a square beside it.
        [&](Vector2Int v) {
            // A caged piece qualifies at once, whatever stands around it.
            if (At(v)->Top() == SquareTypes::WireBlock) return true;
            for (Vector2Int n : Cross(v)) {
                if (At(n)->piece) return false;
            }
            return true;
        },
        [&](Vector2Int v) { return jelly && !IsJelly(v); },
        // Its going chips the obstacle beside it.
        [&](Vector2Int v) {
            for (Vector2Int n : Cross(v)) {
                const ModelCell* nc = At(n);
                if (!nc->Undestroyable() && !nc->CanGoInto()) return true;
            }
            return false;
        },
        [&](Vector2Int v) { return rules_.isTargetSquare && rules_.isTargetSquare(*this, v); },
        [](Vector2Int) { return true; },
    };
    // The rules run from most to least wanted, and the first that fits any candidate decides. With
    // two caged pieces on the board one of them is drawn at random, and the later rules are not
    // asked. The last rule accepts everything, so an empty result means that there was no
    // candidate at all.
    for (const Rule& rule : rules) {
        std::vector<Vector2Int> found;
        for (Vector2Int v : candidates) {
            if (rule(v)) found.push_back(v);
        }
        if (!found.empty()) return found[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
    }
    return std::nullopt;
}

void ModelBoard::FireMarmalade(const Effect& e) {
    // Every part picks its own target before any lands.
    std::vector<Vector2Int> aimed;
    for (int part = 0; part < kMarmaladeParts; ++part) {
        const auto t = MarmaladeTarget(e.jelly, aimed);
        // With fewer candidates than parts, the remaining parts are dropped.
        if (!t) break;
        aimed.push_back(*t);
    }
    for (Vector2Int t : aimed) {
        if (e.jelly && rules_.spreadJelly) MakeJelly(t);
        ModelCell* c = At(t);
        // The blow of an earlier part may already have taken this piece, for example a spiral next
        // to that part's target.
        if (!c->piece) continue;
        // A carried kind turns the target into that bonus piece, which goes off where it landed.
        if (e.carry != ItemsTypes::NONE && c->Top() != SquareTypes::WireBlock) {
            // Changed before Kill, which then scores the new kind and queues its effect. A caged
            // target is not changed, since only its cage will be hit.
            c->piece->kind = e.carry;
            c->piece->plusFive = false;
        }
        Kill(t, true);
    }
}

void ModelBoard::FireEffect(const Effect& e) {
    ++tally_.effects;
    std::vector<Vector2Int> area;
    switch (e.kind) {
        case ItemsTypes::HORIZONTAL_STRIPED:
            // Rows and columns are listed in full, holes included; HitSquares passes over the
            // holes.
            for (int c = 0; c < cols_; ++c) area.push_back({c, e.at.y});
            break;
        case ItemsTypes::VERTICAL_STRIPED:
            for (int r = 0; r < rows_; ++r) area.push_back({e.at.x, r});
            break;
        case ItemsTypes::PACKAGE:
            for (int r = e.at.y - 1; r <= e.at.y + 1; ++r) {
                for (int c = e.at.x - 1; c <= e.at.x + 1; ++c) {
                    // Clipped at the edges, so a package in a corner reaches 4 squares instead of
                    // 9.
                    if (Inside({c, r})) area.push_back({c, r});
                }
            }
            // The package's own square takes its blow too.
            for (Vector2Int v : area) {
                if (v == e.at) DamageSquare(v);
            }
            break;
        case ItemsTypes::MULTICOLOR: {
            // Alone it clears the colour it took when hit; it spreads no jelly.
            const int colour = e.color;
            // The squares are collected before the first one is hit, so what happens during the
            // hits cannot add to the list.
            for (int r = 0; r < rows_; ++r) {
                for (int c = 0; c < cols_; ++c) {
                    const ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
                    if (cell.piece && Coloured(cell.piece->kind) && cell.piece->color == colour) area.push_back({c, r});
                }
            }
            break;
        }
        case ItemsTypes::MARMALADE: {
            const int before = hitColour_;
            // A multicolor among the targets takes its colour from hitColour_, so it is set for as
            // long as the parts land and put back afterwards.
            hitColour_ = e.color;
            FireMarmalade(e);
            hitColour_ = before;
            return;
        }
        default: return;
    }
    // The old value is kept so that this effect's colour applies to its own hits and does not leak
    // into later ones.
    const int before = hitColour_;
    hitColour_ = e.color;
    HitSquares(area, e.at, e.kind != ItemsTypes::MULTICOLOR);
    hitColour_ = before;
}

void ModelBoard::RunEffects() {
    for (int guard = 0; !effects_.empty() && guard < 10000; ++guard) {
        // Copied and removed before it fires, because firing can push new effects onto the same
        // queue. Those join at the end and run after the ones already waiting.
        const Effect e = effects_.front();
        effects_.pop_front();
        FireEffect(e);
    }
    // Matters only when the cap of 10000 was reached: what is left is dropped and does not run
    // into the next pass.
    effects_.clear();
}

void ModelBoard::PairEffect(Vector2Int a, Vector2Int b) {
    // `a` holds the dragged piece after the swap, `b` its partner.
    const ModelPiece pa = *At(a)->piece;
    // Both squares must hold a piece. The two are copied, since take empties the squares while
    // kinds and colours are still needed.
    const ModelPiece pb = *At(b)->piece;
    const bool am = pa.kind == ItemsTypes::MULTICOLOR, bm = pb.kind == ItemsTypes::MULTICOLOR;
    // The swapped pair fades out rather than being destroyed: it scores nothing.
    const auto take = [&](Vector2Int v, const ModelPiece& p) {
        // Works around Kill on purpose of the pairing: the piece is listed in the tally without
        // points, its own effect is not queued, and the square still takes its blow.
        tally_.pieces.push_back({p.kind, p.color});
        At(v)->piece.reset();
        DamageSquare(v);
    };
    if (am && bm) {
        take(a, pa);
        take(b, pb);
        std::vector<Vector2Int> all;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) all.push_back({c, r});
        }
        ++tally_.effects;
        // Column by column: a column turns to jelly when the pair stood on jelly, or when one of
        // its squares has it.
        const bool jelly = rules_.spreadJelly && (IsJelly(a) || IsJelly(b));
        // Each column is hit before the next is looked at. With jelly set, every square of the
        // column has it before the blows land; without it, HitSquares still spreads jelly within a
        // column that holds some.
        for (int c = 0; c < cols_; ++c) {
            std::vector<Vector2Int> column;
            for (int r = 0; r < rows_; ++r) column.push_back({c, r});
            if (jelly) {
                for (Vector2Int v : column) MakeJelly(v);
            }
            HitSquares(column, kNone);
        }
        return;
    }
    if (am || bm) {
        // From here on the order of the swap no longer matters: mc is the multicolor's square and
        // other its partner's.
        const Vector2Int mc = am ? a : b, other = am ? b : a;
        const ModelPiece& po = am ? pb : pa;
        take(mc, am ? pa : pb);
        ++tally_.effects;
        // Gathered after the multicolor is gone but with the partner still in place, so a coloured
        // partner finds itself in the list and is hit with the rest.
        std::vector<Vector2Int> same;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                const ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
                if (cell.piece && Coloured(cell.piece->kind) && cell.piece->color == po.color) same.push_back({c, r});
            }
        }
        if (po.kind == ItemsTypes::MARMALADE) {
            // Every plain piece of the colour becomes a marmalade, left on the board.
            At(other)->piece.reset();
            for (Vector2Int v : same) {
                ModelPiece& p = *At(v)->piece;
                if (p.kind == ItemsTypes::NONE) p.kind = ItemsTypes::MARMALADE;
            }
            return;
        }
        if (Fires(po.kind)) {
            // Every piece of the colour becomes the partner's kind and goes off.
            for (Vector2Int v : same) {
                ModelPiece& p = *At(v)->piece;
                // Only plain pieces change; a bonus piece of the colour goes off as what it
                // already is. With a striped partner the direction is drawn separately for each
                // piece.
                if (p.kind == ItemsTypes::NONE)
                    p.kind = IsStriped(po.kind) ? (engine::Random::value() < 0.5f ? ItemsTypes::VERTICAL_STRIPED
                                                                                : ItemsTypes::HORIZONTAL_STRIPED)
                                                : po.kind;
            }
        }
        // A partner that Coloured leaves out, such as a spiral, is not in the list and is added so
        // that it is hit too.
        if (std::find(same.begin(), same.end(), other) == same.end()) same.push_back(other);
        // Every square it reaches turns to jelly when the pair stood on jelly.
        if (rules_.spreadJelly && (IsJelly(a) || IsJelly(b))) {
            for (Vector2Int v : same) MakeJelly(v);
        }
        const int before = hitColour_;
        hitColour_ = po.color;
        // Spreading is switched off because jelly for these squares was settled just above, from
        // the pair's own squares.
        HitSquares(same, kNone, false);
        hitColour_ = before;
        return;
    }
    if (IsStriped(pa.kind) && IsStriped(pb.kind)) {
        take(a, pa);
        take(b, pb);
        ++tally_.effects;
        std::vector<Vector2Int> area;
        // The cross is centred on the dragged piece's square, whichever way the two were striped.
        // Its row is skipped in the column loop so the centre appears once: 17 squares on a 9 by 9
        // board.
        for (int c = 0; c < cols_; ++c) area.push_back({c, a.y});
        for (int r = 0; r < rows_; ++r) {
            if (r != a.y) area.push_back({a.x, r});
        }
        HitSquares(area, kNone);
        return;
    }
    const bool stripedPackage = (IsStriped(pa.kind) && pb.kind == ItemsTypes::PACKAGE) ||
                                (IsStriped(pb.kind) && pa.kind == ItemsTypes::PACKAGE);
    if (stripedPackage) {
        const Vector2Int pk = pa.kind == ItemsTypes::PACKAGE ? a : b;
        const Vector2Int st = pk == a ? b : a;
        take(a, pa);
        take(b, pb);
        ++tally_.effects;
        std::vector<int> rows, cols;
        const auto add = [](std::vector<int>& v, int x) {
            if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        };
        // The package gives three rows and three columns around itself. With the package at (4,4)
        // and the striped piece at (5,4) these are rows 3 to 5 and columns 3 to 5, 45 squares on a
        // 9 by 9 board; the striped piece's own lines are already among them and add drops them.
        // Lines off the board match no square.
        for (int d = -1; d <= 1; ++d) {
            add(rows, pk.y + d);
            add(cols, pk.x + d);
        }
        add(rows, st.y);
        add(cols, st.x);
        std::vector<Vector2Int> area;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                const bool inRow = std::find(rows.begin(), rows.end(), r) != rows.end();
                const bool inCol = std::find(cols.begin(), cols.end(), c) != cols.end();
                if (inRow || inCol) area.push_back({c, r});
            }
        }
        HitSquares(area, kNone);
        return;
    }
    const bool amar = pa.kind == ItemsTypes::MARMALADE, bmar = pb.kind == ItemsTypes::MARMALADE;
    if (amar || bmar) {
        // The parts spread jelly when either square has it, and carry a striped or package
        // partner's kind; the partner goes off on its own too.
        const bool jelly = IsJelly(a) || IsJelly(b);
        const Vector2Int first = amar ? a : b, second = amar ? b : a;
        const ModelPiece& partner = amar ? pb : pa;
        const ItemsTypes carry = IsStriped(partner.kind) || partner.kind == ItemsTypes::PACKAGE ? partner.kind : ItemsTypes::NONE;
        // Kill queues nothing when, for example, a cage takes the blow. Comparing the size makes
        // sure that the entry changed below is the one this marmalade added and not an older
        // effect.
        const std::size_t before = effects_.size();
        Kill(first, false);
        if (effects_.size() > before) {
            effects_.back().carry = carry;
            effects_.back().jelly = jelly;
        }
        const std::size_t beforeSecond = effects_.size();
        Kill(second, false);
        // Only a second marmalade uses this flag for its parts; a striped or package partner fires
        // with what Kill recorded.
        if (partner.kind == ItemsTypes::MARMALADE && effects_.size() > beforeSecond) effects_.back().jelly = jelly;
        return;
    }
    // Any other pair: each piece goes off on its own.
    Kill(a, false);
    Kill(b, false);
}

void ModelBoard::DestroyMatches(const std::vector<System::Combiner::Combine>& combines,
                                const std::vector<System::Combiner::BonusMark>& bonuses) {
    // Matches can share a square, so each one is listed once and its piece is not handled twice.
    std::vector<Vector2Int> cells;
    for (const auto& m : combines) {
        for (Vector2Int v : m.DistinctItems()) {
            if (std::find(cells.begin(), cells.end(), v) == cells.end()) cells.push_back(v);
        }
    }
    // The matched pieces go as one bunch: jelly under one of them spreads over all their squares.
    SpreadJelly(cells);
    for (Vector2Int v : cells) {
        const auto mark = std::find_if(bonuses.begin(), bonuses.end(), [v](const auto& b) { return b.cell == v; });
        ModelCell* c = At(v);
        if (!c || !c->piece) continue;
        // A caged piece forms no bonus: the blow opens the cage and the piece stays.
        if (mark == bonuses.end() || mark->type == ItemsTypes::NONE || c->Top() == SquareTypes::WireBlock) {
            Kill(v, false);
            continue;
        }
        // The piece goes and a bonus piece of its colour takes its place, safe from this pass.
        const int colour = c->piece->color;
        // Goes through Kill like any matched piece, so it is scored, its square is damaged, and if
        // it was a bonus piece itself its effect is queued.
        Kill(v, false);
        c = At(v);
        c->piece = ModelPiece{mark->type, colour, 0, false, false};
        // RunEffects follows within the same pass, and this mark is what keeps the new piece from
        // being caught by it.
        protectedPass_[static_cast<std::size_t>(Index(v))] = pass_;
    }
}

// ---- falls -------------------------------------------------------------------------------------------

bool ModelBoard::StraightFalls(std::vector<int>& travelled) {
    bool moved = false;
    // Bottom of each flow first, so a column moves down together in one sweep.
    for (int r = rows_ - 1; r >= 0; --r) {
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(Index({c, r}));
            ModelCell& cell = cells_[i];
            if (!cell.piece || !cell.CanGoOut()) continue;
            // The link may be a teleport, so the next square need not be a neighbour. A piece at
            // the end of its flow has none and rests.
            const Vector2Int nx = next_[i];
            if (nx == kNone) continue;
            ModelCell& to = cells_[static_cast<std::size_t>(Index(nx))];
            if (to.hole || to.piece || !to.CanGoInto()) continue;
            to.piece = cell.piece;
            cell.piece.reset();
            // The count travels with the piece: after falling three squares its new square holds 3
            // and the ones it left hold 0.
            travelled[static_cast<std::size_t>(Index(nx))] = travelled[i] + 1;
            travelled[i] = 0;
            moved = true;
        }
    }
    return moved;
}

bool ModelBoard::Refill(std::vector<int>& travelled) {
    bool drawn = false;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(Index({c, r}));
            ModelCell& cell = cells_[i];
            // Only empty, open entry squares receive a piece, one for each call; Fall then moves
            // it on before asking for the next.
            if (!enter_[i] || cell.hole || cell.piece || !cell.CanGoInto()) continue;
            cell.piece = Draw({c, r}, true);
            // Coming in counts as a step, so a new piece that stays on its entry square is still
            // reported as landed.
            travelled[i] = 1;
            drawn = true;
        }
    }
    return drawn;
}

// Follows the flow backwards to see whether a piece stands upstream with nothing but free squares
// between. If so the square is left for that piece instead of being filled from the side.
bool ModelBoard::ItemAbove(Vector2Int cell) const {
    if (enter_[static_cast<std::size_t>(Index(cell))]) return false;
    Vector2Int cur = cell;
    // Teleports can join a flow into a ring, so the walk is limited to the number of squares on
    // the board.
    for (int guard = 0; guard < cols_ * rows_; ++guard) {
        const auto prev = Previous(cur);
        if (!prev) return false;
        const ModelCell* p = At(*prev);
        if (p->piece) return true;
        if (p->hole || !p->Free()) return false;
        cur = *prev;
    }
    return false;
}

// Tells whether the square is cut off from new pieces. Reaching an entry through free squares
// means a refill will come, so the answer is false; a blocked square or a flow that starts nowhere
// means it will not.
bool ModelBoard::BarrierBefore(Vector2Int cell) const {
    Vector2Int cur = cell;
    for (int guard = 0; guard < cols_ * rows_; ++guard) {
        const ModelCell* c = At(cur);
        if (!c->Free()) return true;
        if (enter_[static_cast<std::size_t>(Index(cur))]) return false;
        const auto prev = Previous(cur);
        if (!prev) return true;
        cur = *prev;
    }
    return true;
}

bool ModelBoard::DiagonalSlide(std::vector<int>& travelled) {
    for (int r = rows_ - 1; r >= 0; --r) {
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(Index({c, r}));
            const ModelCell& cell = cells_[i];
            if (!cell.piece || !cell.CanGoOut()) continue;
            const Vector2Int f = flow_[i];
            for (Vector2Int d : Diagonals(f)) {
                const Vector2Int to{c + d.x, r + d.y};
                const ModelCell* t = At(to);
                // Takes only squares that the straight flow cannot fill. With an obstacle at (3,2)
                // and (3,3) empty below it, a piece at (2,2) flowing down may slide into (3,3);
                // without the obstacle the square would wait for its own column.
                if (!t || t->hole || !t->CanGoInto() || t->piece || ItemAbove(to) || !BarrierBefore(to)) continue;
                cells_[static_cast<std::size_t>(Index(to))].piece = cells_[i].piece;
                cells_[i].piece.reset();
                travelled[static_cast<std::size_t>(Index(to))] = travelled[i] + 1;
                travelled[i] = 0;
                // One slide at a time: the gap left behind must be offered to straight falls and
                // refills before another piece moves sideways.
                return true;
            }
        }
    }
    return false;
}

int ModelBoard::Fall(std::vector<Vector2Int>* landed) {
    std::vector<int> travelled(cells_.size(), 0);
    // The limit grows with the board, 340 rounds for 81 squares, and ends the loop should pieces
    // circle through teleports without coming to rest.
    for (int guard = 0; guard < 4 * static_cast<int>(cells_.size()) + 16; ++guard) {
        // The order sets the priority: refills wait until nothing can fall straight, and diagonal
        // slides until nothing can be refilled either. Any change starts again from the top.
        if (StraightFalls(travelled)) continue;
        if (Refill(travelled)) continue;
        if (!DiagonalSlide(travelled)) break;
    }
    if (landed) {
        // Lowest first: the pieces at the bottom of a fall land before those above them.
        landed->clear();
        for (int r = rows_ - 1; r >= 0; --r) {
            for (int c = 0; c < cols_; ++c) {
                if (travelled[static_cast<std::size_t>(Index({c, r}))] > 0 && At({c, r})->piece) landed->push_back({c, r});
            }
        }
    }
    // The longest way travelled by a piece, which Settle adds up as the length of the fall in
    // steps.
    return travelled.empty() ? 0 : *std::max_element(travelled.begin(), travelled.end());
}

bool ModelBoard::MatchWhereLanded(const std::vector<Vector2Int>& landed, CombineManager& rules) {
    bool any = false;
    for (Vector2Int cell : landed) {
        const ModelCell* c = At(cell);
        // The list dates from before this loop began, so an earlier match in it may have removed
        // the piece.
        if (!c || !c->piece) continue;
        // A landed piece matches with the group of its colour joined to it through their sides;
        // it receives the bonus piece its match forms. Without a neighbour of its colour there is
        // no group to look for.
        const int colour = c->piece->color;
        const Neighbours around = Cross(cell);
        // A cheap look at the neighbours that spares the full match search for most squares at
        // rest.
        const bool paired = std::any_of(around.begin(), around.end(), [&](Vector2Int n) {
            const ModelCell* nc = At(n);
            return nc->piece && nc->piece->color == colour && Coloured(nc->piece->kind);
        });
        if (!paired || !Coloured(c->piece->kind)) continue;
        const auto matches = rules.GetMatchesAround(*this, cell);
        if (matches.empty()) continue;
        std::vector<System::Combiner::BonusMark> bonuses;
        for (const auto& m : matches) {
            // The bonus is put on the landed piece, and only if that piece belongs to the match.
            if (m.Contains(cell) && m.nextType != ItemsTypes::NONE) bonuses.push_back({cell, m.nextType});
        }
        // The board changes at once, so pieces later in the list are matched against what is left.
        // All of these matches share one pass, and their effects wait until Settle runs them.
        DestroyMatches(matches, bonuses);
        any = true;
    }
    return any;
}

bool ModelBoard::CollectIngredients() {
    if (!rules_.collectBottom) return false;
    bool any = false;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            ModelCell& cell = cells_[static_cast<std::size_t>(Index({c, r}))];
            // No next square means the end of the flow, which after teleports or turned flows need
            // not be the bottom row.
            if (!cell.piece || cell.piece->kind != ItemsTypes::INGREDIENT || Next({c, r})) continue;
            tally_.score += ScoreOf(ItemsTypes::INGREDIENT);
            tally_.ingredients.push_back(cell.piece->color);
            cell.piece.reset();
            any = true;
        }
    }
    return any;
}

// ---- turns -------------------------------------------------------------------------------------------

void ModelBoard::Settle(CombineManager& rules) {
    std::vector<Vector2Int> landed;
    for (int guard = 0; guard < 200; ++guard) {
        tally_.fallSteps += Fall(&landed);
        // A collected ingredient leaves a gap, so the board falls again before matches are looked
        // for.
        if (CollectIngredients()) continue;
        // A new number opens every square to damage again and ends the protection of bonus pieces
        // formed earlier.
        ++pass_;
        if (MatchWhereLanded(landed, rules)) {
            ++tally_.passes;
            RunEffects();
            continue;
        }
        // Reached only when no landed piece matched. The whole board is searched for what remains,
        // such as matches made by pieces that changed without moving.
        std::vector<System::Combiner::Combine> combines = rules.GetCombines(*this);
        std::erase_if(combines, [](const auto& m) { return m.items.empty(); });
        // Nothing falls and nothing matches: the board is at rest.
        if (combines.empty()) return;
        ++tally_.passes;
        // Each cascade match forms its bonus piece on one of its pieces, drawn at random.
        std::vector<System::Combiner::BonusMark> bonuses;
        for (const auto& m : combines) {
            const auto cells = m.DistinctItems();
            if (cells.empty()) continue;
            // Drawn even when the match forms no bonus, so every match uses up one random number;
            // moving the draw would change the sequence for a given seed.
            const Vector2Int who = cells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))];
            if (m.nextType != ItemsTypes::NONE) bonuses.push_back({who, m.nextType});
        }
        DestroyMatches(combines, bonuses);
        RunEffects();
    }
}

bool ModelBoard::PlaySwap(Vector2Int from, Vector2Int to, CombineManager& rules) {
    const Vector2Int step{to.x - from.x, to.y - from.y};
    const auto outcome = System::Combiner::SwapRules::Try(*this, rules, from, step);
    // A refused swap leaves board and tally as they were, since Try is given the board before
    // anything is exchanged.
    if (!outcome.stands) return false;
    // Cleared at the start so that GrowThriving, called after the turn, learns only about blocks
    // destroyed during it.
    thrivingDestroyed_ = false;
    ModelCell& a = cells_[static_cast<std::size_t>(Index(from))];
    ModelCell& b = cells_[static_cast<std::size_t>(Index(to))];
    // Only the pieces change places; layers belong to their squares.
    std::swap(a.piece, b.piece);
    ++pass_;
    tally_.passes += 1;
    // Read after the exchange, so the dragged piece is now found at to. This is also why
    // PairEffect gets to as its first square.
    const PieceView dragged = *Piece(to), partner = *Piece(from);
    if (System::Combiner::SwapRules::IsSwitchBonus(dragged, partner)) {
        PairEffect(to, from);
    } else {
        DestroyMatches(outcome.combines, outcome.bonuses);
    }
    RunEffects();
    Settle(rules);
    return true;
}

void ModelBoard::Detonate(Vector2Int cell, CombineManager& rules) {
    ++pass_;
    ModelCell* c = At(cell);
    if (c && c->piece && c->piece->kind == ItemsTypes::MULTICOLOR) {
        // A multicolor pairs with the first simple piece in the board's order.
        std::vector<Vector2Int> simple;
        for (int r = 0; r < rows_; ++r) {
            for (int col = 0; col < cols_; ++col) {
                const ModelCell& o = cells_[static_cast<std::size_t>(Index({col, r}))];
                if (o.piece && o.piece->kind == ItemsTypes::NONE) simple.push_back({col, r});
            }
        }
        // The partner can be anywhere on the board. When there is no plain piece left, the
        // multicolor goes off alone through Kill below.
        if (!simple.empty()) {
            PairEffect(cell, simple.front());
            RunEffects();
            Settle(rules);
            return;
        }
    }
    Kill(cell, false);
    RunEffects();
    Settle(rules);
}

void ModelBoard::GrowThriving() {
    // A thriving block destroyed since the flag was last cleared buys one call without growth, and
    // the flag is used up by it.
    if (thrivingDestroyed_) {
        thrivingDestroyed_ = false;
        return;
    }
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            if (At({c, r})->Top() != SquareTypes::ThrivingBlock) continue;
            for (Vector2Int n : Cross({c, r})) {
                ModelCell* nc = At(n);
                // Grows only over a plain piece on an open square without layers, so bonus pieces,
                // ingredients and jelly are not overgrown.
                if (!nc->CanGoInto() || !nc->layers.empty() || !nc->piece || nc->piece->kind != ItemsTypes::NONE) continue;
                nc->piece.reset();
                nc->layers.push_back({SquareTypes::ThrivingBlock, kNone});
                // At most one square is taken per call, the first that fits in row order. The
                // piece it covers is not added to the tally.
                return;
            }
        }
    }
}

bool ModelBoard::TickBombs() {
    bool expired = false;
    for (ModelCell& c : cells_) {
        if (!c.piece || c.piece->kind != ItemsTypes::TimeBomb) continue;
        // Every bomb is counted down even after one has run out. A timer of 1 drops to 0 and
        // reports the end; the bomb itself stays on the board, and acting on the result is left to
        // the caller.
        c.piece->timer -= 1;
        expired = expired || c.piece->timer <= 0;
    }
    return expired;
}

}  // namespace Glintfield::Scripts::Model
