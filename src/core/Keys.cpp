/*
 * Builds the per-level store keys by joining a fixed prefix and the level number, padded only in
 * the star key, and takes booster keys from the type's name.
 */
#include "core/Keys.h"

#include <cstdlib>

namespace Glintfield::Scripts::Core::Keys {

namespace {
// Zero padding keeps the sign in front ("-005"), as the game's number formatting does.
std::string PadThree(int number) {
    // Widened before taking the absolute value, because the lowest int has no positive int
    // counterpart.
    const long long magnitude = std::llabs(static_cast<long long>(number));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}
}  // namespace

std::string LevelStarsCount(int level) { return "Level." + PadThree(level) + ".StarsCount"; }
std::string Score(int level) { return "Score" + std::to_string(level); }
std::string PowerOnceGet(int level) { return "PowerOnceGet" + std::to_string(level); }
std::string Bonus(int level) { return "Bonus" + std::to_string(level); }
std::string_view Booster(BoostType type) { return BoostTypeName(type); }

}  // namespace Glintfield::Scripts::Core::Keys
