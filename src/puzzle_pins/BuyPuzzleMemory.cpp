/*
 * Sells extra puzzle memory by offer index, with priceList, cardToAdd and priceListText read as
 * parallel lists. A purchase spends Gems through InitScript and raises the stored limit.
 */
#include "puzzle_pins/BuyPuzzleMemory.h"

#include "core/InitScript.h"
#include "core/Keys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "puzzle_pins/PuzzleLevelsController.h"

namespace Glintfield::Scripts::Puzzle {

namespace Keys = Scripts::Core::Keys;
using engine::PlayerPrefs;

void BuyPuzzleMemory::Start() {
    // Stops at the shorter list, so spare labels keep their text.
    for (std::size_t i = 0; i < priceListText.size() && i < priceList.size(); ++i) {
        // The premium currency is stored as "Gems" and called coins on screen.
        if (engine::Text* t = priceListText[i].get()) t->set_text(std::to_string(priceList[i]) + " Coins");
    }
}

void BuyPuzzleMemory::BuyMoreCards(int index) {
    // An offer needs both a price and a card count. A bad index returns early and leaves the panel
    // open.
    if (index < 0 || index >= static_cast<int>(priceList.size()) || index >= static_cast<int>(cardToAdd.size())) {
        engine::Debug::LogError("BuyPuzzleMemory: no offer " + std::to_string(index));
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    Core::InitScript* purse = Core::InitScript::Instance.get();
    // The balance is checked before the purse, so being short opens the shop even without one.
    if (Core::InitScript::Gems < priceList[i]) {
        OpenGemsShopForMemory();
    } else if (!purse) {
        engine::Debug::LogError("BuyPuzzleMemory: no coin keeper in this scene; nothing bought");
    } else {
        purse->SpendGems(priceList[i]);
        // The cards add to the stored limit, with a missing value counting as 0: 10 plus an offer
        // of 5 stores 15.
        PlayerPrefs::SetInt(Keys::PuzzleMemoryLimit, PlayerPrefs::GetInt(Keys::PuzzleMemoryLimit, 0) + cardToAdd[i]);
        PlayerPrefs::Save();
    }
    if (PuzzleLevelsController* screen = puzzleScreen.get()) screen->Clear_n_SetPuzzleList();
    gameObject()->SetActive(false);
}

void BuyPuzzleMemory::OpenGemsShopForMemory() {
    if (openGemsShop) openGemsShop();
}

}  // namespace Glintfield::Scripts::Puzzle
