/*
 * Builds shared immutable textures, giving each a distinct id from an atomic counter.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace engine {

std::shared_ptr<const Texture> Texture::FromImage(Image image, std::string name) {
    static std::atomic<uint64_t> next{1};
    return std::make_shared<const Texture>(std::move(image), std::move(name), next++);
}

}  // namespace engine
