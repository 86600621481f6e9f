#pragma once
// A plain layer on a square.
#include "match3/blocks/Square.h"

namespace Glintfield::Scripts::Blocks {

class SubSquare : public Square {};

}  // namespace Glintfield::Scripts::Blocks
