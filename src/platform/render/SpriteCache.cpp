/*
 * Finds sprites by name, making each on first request and keeping it in a map so later requests
 * get the same object. On a miss, Get and Find both go through Load, which tries the file resolver
 * and then the generators. They differ on failure: Get warns and stores a placeholder, while Find
 * returns null and stores nothing. All settings and sprites live in one static State, with no
 * locking.
 */
#include "platform/render/SpriteCache.h"

#include <filesystem>
#include <map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/ImageFile.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, SpriteRef, std::less<>> sprites;
    SpriteCache::FileResolver resolver = SpriteCache::DefaultFileResolver();
    std::vector<std::pair<int, SpriteCache::Generator>> generators;
    int nextGeneratorId = 1;
    Vector2 filePivot{0.5f, 0.5f};
    float filePpu = 100.0f;
};

State& state() {
    static State s;
    return s;
}

// Files win over generators, and generators are asked in the order they were added. A file that
// can't be resolved or decoded falls through to them. The result isn't cached here; the callers do
// that.
SpriteRef Load(std::string_view name) {
    State& s = state();
    if (s.resolver) {
        if (auto path = s.resolver(name)) {
            if (auto img = ImageFile::LoadPng(*path)) {
                return Sprite::FromImage(std::move(*img), std::string(name), s.filePivot, s.filePpu);
            }
        }
    }
    // A generator may add another; iterate over a copy.
    const auto generators = s.generators;
    for (const auto& [id, gen] : generators) {
        if (!gen) continue;
        if (auto g = gen(name)) {
            if (g->image.empty()) {
                Debug::LogWarning("sprite '" + std::string(name) + "': generator gave an empty picture");
                continue;
            }
            return Sprite::FromImage(std::move(g->image), std::string(name), g->pivot, g->pixelsPerUnit, g->border);
        }
    }
    return nullptr;
}

}  // namespace

SpriteCache::FileResolver SpriteCache::DefaultFileResolver() {
    return [](std::string_view name) -> std::optional<std::string> {
        if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
        // "tree/oak" becomes Resources/tree/oak.png under the assets directory; a name with an
        // extension is used as given.
        std::filesystem::path p = std::filesystem::path(GF_ASSETS_DIR) / "Resources" / std::string(name);
        if (!p.has_extension()) p += ".png";
        std::error_code ec;
        // The error_code overload reports a file system error as "not a file" instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
        return std::nullopt;
    };
}

SpriteRef SpriteCache::Find(std::string_view name) {
    State& s = state();
    // A placeholder left by an earlier Get still counts as not found, and Load isn't tried again
    // for that name.
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second->isPlaceholder() ? nullptr : it->second;
    SpriteRef loaded = Load(name);
    if (loaded) s.sprites.emplace(std::string(name), loaded);
    return loaded;
}

SpriteRef SpriteCache::Get(std::string_view name) {
    State& s = state();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    SpriteRef loaded = Load(name);
    if (!loaded) {
        Debug::LogWarning("sprite '" + std::string(name) + "' not found; showing a placeholder");
        loaded = Placeholder(name);
    }
    // Storing the placeholder too limits the warning to one per name until the cache is cleared.
    s.sprites.emplace(std::string(name), loaded);
    return loaded;
}

// Replaces any cached entry, including a placeholder; references already handed out keep the old
// sprite.
void SpriteCache::Put(std::string name, SpriteRef sprite) {
    if (!sprite) return;
    state().sprites.insert_or_assign(std::move(name), std::move(sprite));
}

void SpriteCache::SetFileResolver(FileResolver resolver) { state().resolver = std::move(resolver); }

// Affects only files loaded from now on; cached sprites keep their pivot and scale.
void SpriteCache::SetFileSpriteDefaults(Vector2 pivot, float pixelsPerUnit) {
    state().filePivot = pivot;
    state().filePpu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
}

int SpriteCache::AddGenerator(Generator generator) {
    State& s = state();
    const int id = s.nextGeneratorId++;
    s.generators.emplace_back(id, std::move(generator));
    return id;
}

// Sprites the generator already made stay cached.
void SpriteCache::RemoveGenerator(int id) {
    std::erase_if(state().generators, [id](const auto& g) { return g.first == id; });
}

// Sprites still held elsewhere live on, but the next lookup makes a new object that no longer
// compares equal to them.
void SpriteCache::Clear() { state().sprites.clear(); }

void SpriteCache::Reset() { state() = State{}; }

// Calls the constructor directly because Create always passes false for the placeholder flag. At
// 32 pixels per unit the picture is one world unit wide.
SpriteRef SpriteCache::Placeholder(std::string_view name) {
    // Magenta and dark checks: impossible to miss on any background.
    Image img(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = img.pixel(x, y);
            // Checks are 8 pixels wide: (8, 0) sums to 1 and is dark, (8, 8) sums to 2 and is
            // magenta.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 1;
            p[0] = dark ? 60 : 255;
            p[1] = 0;
            p[2] = dark ? 60 : 255;
            p[3] = 255;
        }
    }
    auto tex = Texture::FromImage(std::move(img), std::string(name));
    return std::make_shared<const Sprite>(tex, RectInt{0, 0, 32, 32}, Vector2{0.5f, 0.5f}, 32.0f, std::string(name),
                                          Vector4{}, true);
}

}  // namespace engine
