/*
 * Decides whether a level may start. StartGame needs an economy object and either a life or a
 * running infinite period; otherwise it hands over to BuyLifeShop, which opens the shop only below
 * the life cap.
 */
#include "core/GUIUtils.h"

#include "core/IAnalytics.h"
#include "core/ILevelFlow.h"
#include "core/IMenus.h"
#include "core/InitScript.h"
#include "core/Keys.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::GUI {

using Core::InitScript;

bool GUIUtils::StartGame() {
    InitScript* economy = InitScript::Instance.get();
    bool started = false;
    if (economy && (InitScript::lifes >= 1 || InitScript::isInfiniteLifeEnable)) {
        // An infinite period keeps the life count as it is.
        if (!InitScript::isInfiniteLifeEnable) economy->SpendLife(1);
        Core::IAnalytics::Instance().DevToDevAnalyticsEvent("LevelStart",
                                                            engine::PlayerPrefs::GetInt(Core::Keys::OpenLevel));
        Core::IAnalytics::Instance().SetPlayRecord(Core::PlayRecordField::availableCoin_LevelStart, InitScript::Gems);
        Core::ILevelFlow::Instance().PrepareGame();
        started = true;
    } else {
        BuyLifeShop();
    }
    // Runs on both paths, so a refused start also clears the failure count.
    engine::PlayerPrefs::SetInt(Core::Keys::FailedCount, 0);
    engine::PlayerPrefs::Save();
    return started;
}

void GUIUtils::BuyLifeShop() {
    const InitScript* economy = InitScript::Instance.get();
    if (economy && InitScript::lifes < economy->CapOfLife) Core::IMenus::Instance().ShowPanel("LiveShop");
}

}  // namespace Glintfield::Scripts::GUI
