#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
void AddBoosterArt(ArtCatalogue& cat) {}
}  // namespace engine::art
