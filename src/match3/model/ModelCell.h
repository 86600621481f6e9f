#pragma once
// One square of the rules model as plain values, in the level files' vocabulary: the layers over
// the plain square (bottom first; a block's hits left are its entries) and the piece on it.
#include <optional>
#include <vector>

#include "match3/blocks/SquareTypes.h"
#include "match3/items/ItemsTypes.h"
#include "match3/level/Vector2Int.h"

namespace Glintfield::Scripts::Model {

using Level::Vector2Int;

struct ModelPiece {
    Items::ItemsTypes kind = Items::ItemsTypes::NONE;
    int color = 0;          // colour index; for an ingredient, which ingredient
    int timer = 0;          // moves left on a time bomb
    bool plusFive = false;  // carries a time badge (time levels)
    bool placed = false;    // set by the level designer (a first fill never recolours it)
    bool operator==(const ModelPiece& o) const {
        return kind == o.kind && color == o.color && timer == o.timer && plusFive == o.plusFive;
    }
};

struct ModelLayer {
    Blocks::SquareTypes kind = Blocks::SquareTypes::EmptySquare;
    // A big block is one body over several squares: the square its body is anchored on.
    Vector2Int anchor = Vector2Int::None();
    bool operator==(const ModelLayer& o) const { return kind == o.kind; }
};

struct ModelCell {
    bool hole = true;
    std::vector<ModelLayer> layers;  // over the plain square, bottom first
    std::optional<ModelPiece> piece;

    Blocks::SquareTypes Top() const { return layers.empty() ? Blocks::SquareTypes::EmptySquare : layers.back().kind; }
    // The top layer lets a piece in / out (the shipped block templates' flags).
    bool CanGoInto() const;
    bool CanGoOut() const;
    bool Undestroyable() const { return Top() == Blocks::SquareTypes::UndestrBlock; }
    // A square a piece may stand on and leave: neither hole nor block nor cage.
    bool Free() const { return !hole && CanGoInto() && CanGoOut(); }
    int Count(Blocks::SquareTypes kind) const;
};

inline bool ModelCell::CanGoInto() const {
    if (hole) return false;
    switch (Top()) {
        case Blocks::SquareTypes::SolidBlock:
        case Blocks::SquareTypes::ThrivingBlock:
        case Blocks::SquareTypes::UndestrBlock:
        case Blocks::SquareTypes::BigBlock: return false;
        default: return true;
    }
}

inline bool ModelCell::CanGoOut() const { return CanGoInto() && Top() != Blocks::SquareTypes::WireBlock; }

inline int ModelCell::Count(Blocks::SquareTypes kind) const {
    int n = 0;
    for (const ModelLayer& l : layers) n += l.kind == kind ? 1 : 0;
    return n;
}

}  // namespace Glintfield::Scripts::Model
