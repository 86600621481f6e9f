#pragma once
// Sprites by name, made once and shared (so the same name always gives the same sprite object).
// Sources, in order: a PNG file found by the file resolver, then each generator in the order added.
// A name nobody knows gives one warning and a magenta placeholder, never null.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

struct GeneratedSprite {
    Image image;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border;  // nine-slice insets in pixels (left, bottom, right, top)
};

class SpriteCache {
public:
    using FileResolver = std::function<std::optional<std::string>(std::string_view name)>;
    using Generator = std::function<std::optional<GeneratedSprite>(std::string_view name)>;

    // The sprite of that name (placeholder when unknown).
    static SpriteRef Get(std::string_view name);
    // The sprite of that name, or null when no source knows it (no warning, no placeholder).
    static SpriteRef Find(std::string_view name);
    // Registers a ready sprite under a name (replaces an earlier one).
    static void Put(std::string name, SpriteRef sprite);

    // Finds the file for a name; nullopt when there is none. Default: GF_ASSETS_DIR/Resources/<name>
    // with ".png" added when the name has no extension.
    static void SetFileResolver(FileResolver resolver);
    static FileResolver DefaultFileResolver();
    // Pixels-per-unit and pivot of sprites read from files.
    static void SetFileSpriteDefaults(Vector2 pivot, float pixelsPerUnit);
    // Returns an id for RemoveGenerator.
    static int AddGenerator(Generator generator);
    static void RemoveGenerator(int id);

    // Forgets every cached sprite (live SpriteRefs stay valid). Providers are kept.
    static void Clear();
    // Forgets sprites and providers and restores the default resolver (tests).
    static void Reset();
    static SpriteRef Placeholder(std::string_view name);
};

}  // namespace engine
