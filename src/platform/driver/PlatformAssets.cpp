/*
 * Registers two sprite sources with SpriteCache: a resolver that maps a name to a picture file,
 * and a generator that hands over art from the shared catalogue.
 */
#include "platform/driver/PlatformAssets.h"

#include "platform/art/ArtCatalogue.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteCache.h"

namespace engine {

void InstallAssetProviders() {
    SpriteCache::SetFileResolver([](std::string_view name) -> std::optional<std::string> {
        // Only pictures: a level or text asset may share the name.
        if (auto path = Resources::ResolveFile(name); path && path->extension() == ".png") return path->string();
        return std::nullopt;
    });
    SpriteCache::AddGenerator([](std::string_view name) -> std::optional<GeneratedSprite> {
        ArtCatalogue& art = ArtCatalogue::Shared();
        const SpriteInfo* info = art.Info(name);
        // Returning nullopt tells the cache this source has no such sprite.
        if (!info) return std::nullopt;
        const Image* image = art.Get(name);
        if (!image) return std::nullopt;
        return GeneratedSprite{*image, info->pivot, info->pixelsPerUnit, info->border};
    });
}

}  // namespace engine
