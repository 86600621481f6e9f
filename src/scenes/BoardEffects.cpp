/*
 * Creates the canvas for the score pop-ups and four hidden praise labels. The canvas is made only
 * when no object of its name is found, while the labels are built on each call and their handles
 * replace the level manager's list.
 */
#include "scenes/BoardEffects.h"

#include <array>

#include "core/TextIds.h"
#include "match3/core/LevelManager.h"
#include "match3/gui/LevelWord.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "scenes/LanguageDropdown.h"
#include "scenes/SceneKit.h"

namespace Glintfield::Scenes {

namespace TextIds = Scripts::Localization::TextIds;

void PlaceScoreCanvas() {
    if (engine::GameObject::Find("CanvasScore")) return;
    // Above the boards' pieces and effects, below the board screen's panels.
    engine::Canvas* canvas = engine::UIBuilder::CreateCanvas("CanvasScore", 1, engine::RenderMode::WorldSpace);
    canvas->transform()->SetPosition({0, 0, 0});
    // At this scale 100 canvas units cover one world unit, so canvas sizes stay in familiar text
    // units.
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
}

void BuildPraiseWords(engine::Transform* root, Scripts::Core::LevelManager& lm) {
    struct Word {
        const char* name;
        const char* text;
        int number;
        engine::Color fill;
    };
    static const std::array<Word, 4> kWords{{
        {"Sweet", "Sweet!", TextIds::Sweet, engine::Color::FromBytes(255, 150, 200)},
        {"Great", "Great!", TextIds::Great, engine::Color::FromBytes(140, 230, 120)},
        {"Super", "Super!", TextIds::Super, engine::Color::FromBytes(120, 200, 255)},
        {"Amazing", "Amazing!", TextIds::Amazing, engine::Color::FromBytes(255, 222, 90)},
    }};
    // Emptied first so that building again leaves four entries, without handles from the earlier
    // call.
    lm.gratzWords.clear();
    for (const Word& w : kWords) {
        engine::Text* t = OutlinedLabel(root, std::string("Gratz") + w.name, w.text, 92, {700, 150}, {0, 230});
        t->color = w.fill;
        t->outlineWidth = 6;
        t->outlineColor = engine::Color::FromBytes(90, 20, 80);
        // A translation wider than the 700-unit box runs past its edges instead of wrapping.
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        engine::GameObject* go = t->gameObject();
        go->AddComponent<Scripts::GUI::LevelWord>()->showSeconds = 1.2f;
        // Hidden only after the LevelWord component is added and set up; the label waits for its
        // object to be activated.
        go->SetActive(false);
        Localize(go->transform(), w.number);
        lm.gratzWords.push_back(go->handle());
    }
}

}  // namespace Glintfield::Scenes
