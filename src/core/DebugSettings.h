#pragma once
// Developer switches read from "Scriptable/DebugSettings": the level hotkeys (off in a shipped
// build) and the automatic player. Keys are written as their names ("R", "Escape", "F5"); an
// empty name leaves that action without a key.
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Core {

struct DebugSettings {
    static constexpr std::string_view kAsset = "Scriptable/DebugSettings";

    bool enableHotkeys = false;
    bool AI = false;
    std::string Regen = "R";
    std::string Win = "W";
    std::string Lose = "L";
    std::string Restart = "T";
    std::string SubSwitch = "S";
    std::string Back = "Escape";

    // The asset's settings; the defaults when there is no asset. A broken asset is logged with
    // its file and field and gives the defaults too, with the message in `error`.
    static DebugSettings Load(std::string* error = nullptr);
    // Reads settings from JSON text; `source` names the file in the message. Key names are
    // checked and brought to the input's spelling ("esc" -> "Escape", "r" -> "R").
    static std::optional<DebugSettings> Parse(std::string_view text, std::string_view source, std::string* error = nullptr);

    // The input's name of a key written in a settings file, or nullopt for a name no key has.
    // Letters and names are matched without regard to case; "" stays "" (no key).
    static std::optional<std::string> KeyName(std::string_view written);
};
GF_JSON_RECORD(DebugSettings, enableHotkeys, AI, Regen, Win, Lose, Restart, SubSwitch, Back)

}  // namespace Glintfield::Scripts::Core
