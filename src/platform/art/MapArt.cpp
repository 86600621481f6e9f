#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
void AddMapArt(ArtCatalogue& cat) {}
}  // namespace engine::art
