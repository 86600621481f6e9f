/*
 * Checks that a language switch and a cleared save take effect in the running game scene. Each
 * test gets its own headless host with the "game" scene loaded, opens the settings panel by
 * activating it and finds labels by their path under CanvasGlobal. The language test sets the
 * dropdown and reads the labels straight away. The other fills both the stored keys and the static
 * InitScript fields, presses the clear button and expects both to be back at their starting
 * values.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/InitScript.h"
#include "core/Keys.h"
#include "core/LocalizationManager.h"
#include "platform/engine/AllEngine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/GameHost.h"

using Glintfield::Scenes::GameHost;
using Glintfield::Scenes::HostConfig;
using Glintfield::Scripts::Core::InitScript;
using Glintfield::Scripts::Localization::LocalizationManager;
namespace Keys = Glintfield::Scripts::Core::Keys;

namespace {

HostConfig Headless() {
    HostConfig c;
    c.options.headless = true;
    c.options.seed = 3;
    c.memoryStore = true;
    return c;
}

// Under "CanvasGlobal", shown or hidden.
engine::GameObject* Panel(const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// A missing object or label comes back as a message naming the path, so a failed comparison shows
// what was not found instead of crashing.
std::string TextAt(const std::string& path) {
    engine::GameObject* object = Panel(path);
    if (!object) return "<no " + path + ">";
    const auto* text = object->GetComponent<engine::Text>();
    return text ? text->text() : "<no text at " + path + ">";
}

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        host.engine().LoadSceneNow("game");
        host.driver().Frames(2);
    }
    // Gives nullptr if the object has no Dropdown; the panel stays open afterwards.
    engine::Dropdown* OpenLanguages() {
        // Opened as the menus open a panel: by showing it.
        Panel("Menus/Settings")->SetActive(true);
        host.driver().Frames(1);
        return Panel("Menus/Settings/Image/Language/Dropdown")->GetComponent<engine::Dropdown>();
    }
    // Exact match on the option's text, -1 if absent. Options are looked up by name so the tests
    // do not depend on their order.
    static int IndexOf(const engine::Dropdown& box, const std::string& name) {
        for (std::size_t i = 0; i < box.options.size(); ++i) {
            if (box.options[i].text == name) return static_cast<int>(i);
        }
        return -1;
    }
    GameHost host{Headless()};
};

TEST_F(SettingsPanel, LanguageSwitchRedrawsShownLabelsAtOnceAndHiddenOnesWhenShown) {
    engine::Dropdown* box = OpenLanguages();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->options[static_cast<std::size_t>(box->value())].text, "English");
    EXPECT_EQ(TextAt("Menus/Settings/Image/Ribbon/Title"), "Settings");
    const int german = IndexOf(*box, "German");
    ASSERT_GE(german, 0);
    // Setting the value is enough to switch the language; no click on the list is needed.
    box->set_value(german);
    // No frame in between: the shown labels changed with the switch.
    EXPECT_EQ(TextAt("Menus/Settings/Image/Ribbon/Title"), "Einstellungen");
    EXPECT_EQ(TextAt("Menus/Settings/Image/Language/Caption"), "Sprache");
    // The life shop was hidden; it takes the language when it is shown.
    Panel("Menus/LiveShop")->SetActive(true);
    // No frame runs after SetActive either, so the label must be translated by the activation
    // itself.
    EXPECT_EQ(TextAt("Menus/LiveShop/Image/Title"), "Leben");
    EXPECT_EQ(TextAt("Menus/LiveShop/Image/Buttons/BuyLife/Text"), "Auffüllen");
    // And back: the authored text is the default again, not the German one.
    box->set_value(IndexOf(*box, "English"));
    // The life shop is still shown at this point, so it has to follow the switch back directly,
    // like the settings title.
    EXPECT_EQ(TextAt("Menus/LiveShop/Image/Title"), "Lives");
    EXPECT_EQ(TextAt("Menus/Settings/Image/Ribbon/Title"), "Settings");
}

TEST_F(SettingsPanel, ClearProgressWipesTheSaveAndStartsAsAFirstLaunch) {
    engine::PlayerPrefs::SetInt(Keys::Gems, 900);
    engine::PlayerPrefs::SetInt("Level.005.StarsCount", 3);
    engine::PlayerPrefs::SetInt(Keys::isInfiniteLifeEnable, 1);
    // The static copies are set as well, because wiping the store alone would leave them at the
    // old values.
    InitScript::Gems = 900;
    InitScript::isInfiniteLifeEnable = true;
    InitScript::RestLifeTimer = 5000;
    // Only the opened panel matters here, since the button to press lies in it; the returned
    // dropdown is not used.
    OpenLanguages();
    std::string error;
    ASSERT_TRUE(host.driver().Press("CanvasGlobal/Menus/Settings/Image/ClearProgress", error)) << error;
    host.driver().Frames(3);
    EXPECT_EQ(host.engine().activeSceneName(), "game");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level.005.StarsCount"));
    // 20 gems and 5 lives are what a first launch gives, so the save was filled again after the
    // wipe and not just emptied.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Gems), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::Lifes), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Keys::isInfiniteLifeEnable), 0);
    EXPECT_EQ(InitScript::Gems, 20);
    EXPECT_FALSE(InitScript::isInfiniteLifeEnable);
}

}  // namespace
