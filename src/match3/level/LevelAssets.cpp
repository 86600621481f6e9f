/*
 * Builds the words of a load error: the file name shown to the reader and a problem text that says
 * what kind of name was not recognised.
 */
#include "match3/level/LevelAssets.h"

#include <map>

namespace Glintfield::Scripts::Level {

std::string LevelAssets::DisplayName(std::string_view path) {
    const auto file = engine::Resources::ResolveFile(path);
    return std::string(path) + (file ? file->extension().string() : std::string(".json"));
}

std::string LevelAssets::Describe(const engine::JsonReadError& error) {
    static const std::map<std::string, std::string, std::less<>> kinds{
        {"squareType", "square type"},    {"block", "square type"},         {"obstacle", "square type"},
        {"ItemType", "piece kind"},       {"limitType", "limit type"},      {"collectAction", "collecting type"},
        {"setCount", "count source"},
    };
    std::string problem = error.Problem();
    constexpr std::string_view kUnknown = "unknown name ";
    if (problem.rfind(kUnknown, 0) == 0) {
        const std::string& path = error.Path();
        // Only the last part of the path picks the kind, without its index:
        // "fields[0].levelSquares[3].block" gives "block", so an unknown name there is told as an
        // unknown square type. A field not in the table keeps the general wording.
        const auto cut = path.find_last_of('.');
        std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
        if (const auto bracket = last.find('['); bracket != std::string::npos) last.resize(bracket);
        if (const auto it = kinds.find(last); it != kinds.end()) {
            problem = "unknown " + it->second + " " + problem.substr(kUnknown.size());
        }
    }
    return error.Path().empty() ? problem : "field '" + error.Path() + "': " + problem;
}

}  // namespace Glintfield::Scripts::Level
