#pragma once
// The text table of the chosen language, looked up by number. One persistent object loads it at
// start (always English first) and keeps it for the whole run.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/SystemLanguage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Localization {

class LocalizationManager : public engine::Component {
public:
    static constexpr std::string_view kFolder = "Localization/";
    static constexpr std::string_view kDebugSettings = "Scriptable/DebugSettings";

    static inline engine::Service<LocalizationManager> THIS;
    static inline engine::GameValue<std::optional<nlohmann::json>> _debugSettings;
    static inline engine::GameValue<std::optional<std::map<int, std::string>>> _dic;

    void Awake() override;
    void OnDestroy() override;

    // The entry of `instanceId`, or `defaultText` when the entry is empty. The empty text before
    // any table is loaded. A number the table lacks is logged and answered with `defaultText`.
    static std::string GetText(int instanceId, std::string_view defaultText);
    // Loads "Localization/<language>" (English when it has no table, or when none is given).
    // False when the table was malformed; it then holds the lines read before the fault.
    static bool LoadLanguage(std::optional<SystemLanguage> language);
    // The language to load at start: always English, also recorded as the selected language.
    static std::optional<SystemLanguage> GetSystemLanguage(const std::optional<nlohmann::json>& debugSettings);

    // Reads "number:text" lines into `table`, stopping at the first bad line. `source` names the
    // asset in the error.
    static bool ParseTable(std::string_view content, std::string_view source, std::map<int, std::string>& table,
                           std::string* error = nullptr);
    static bool HasTable(SystemLanguage language);

    // Raised after each load, so labels already shown take the new language at once.
    static engine::Event<>& OnLanguageChanged();

    // Forget the table (a full restart; a new game starts without one by itself).
    static void ResetStatics();

private:
    bool duplicate_ = false;
};

}  // namespace Glintfield::Scripts::Localization
