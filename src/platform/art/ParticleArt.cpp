#include "platform/art/ArtCatalogue.h"
#include "platform/art/ArtStyle.h"

namespace engine::art {
void AddParticleArt(ArtCatalogue& cat) {}
}  // namespace engine::art
