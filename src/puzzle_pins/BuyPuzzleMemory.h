#pragma once
// The puzzle memory panel: offers of more cards for coins ("Gems"). Short of coins, the coin shop
// opens instead; either way the puzzle screen is rebuilt and the panel closes.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::Puzzle {

class PuzzleLevelsController;

class BuyPuzzleMemory : public engine::Component {
public:
    std::vector<int> priceList;
    std::vector<int> cardToAdd;
    std::vector<engine::Handle<engine::Text>> priceListText;
    engine::Handle<PuzzleLevelsController> puzzleScreen;
    // Shows the coin shop in front of the menus (the scene wires the match-3 one).
    std::function<void()> openGemsShop;

    void Start() override;
    void BuyMoreCards(int index);
    void OpenGemsShopForMemory();
};

}  // namespace Glintfield::Scripts::Puzzle
