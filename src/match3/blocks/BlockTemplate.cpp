/*
 * Loads block templates by kind and keeps the results for the rest of the run or until Clear. Get
 * returns a pointer into the cache, so callers do not own it and must not hold it across Clear.
 */
#include "match3/blocks/BlockTemplate.h"

#include <algorithm>

#include "match3/level/LevelAssets.h"
#include "platform/engine/Debug.h"

namespace Glintfield::Scripts::Blocks {

const BlockLayerTemplate* BlockTemplate::Layer(int index) const {
    if (layers.empty()) return nullptr;
    // An index out of range gives the nearest layer: with three layers, 5 gives the last and -1
    // the first.
    return &layers[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(layers.size()) - 1))];
}

namespace {
std::map<SquareTypes, std::optional<BlockTemplate>>& Cache() {
    static std::map<SquareTypes, std::optional<BlockTemplate>> cache;
    return cache;
}
}  // namespace

const BlockTemplate* BlockTemplates::Get(SquareTypes kind) {
    auto& cache = Cache();
    auto it = cache.find(kind);
    if (it == cache.end()) {
        const std::string path = "Blocks/" + std::string(SquareTypesName(kind));
        std::string error;
        Level::AssetStatus status = Level::AssetStatus::Missing;
        auto loaded = Level::LevelAssets::Load<BlockTemplate>(path, &error, &status);
        if (status == Level::AssetStatus::Broken) engine::Debug::LogError(error);
        if (loaded && loaded->name.empty()) loaded->name = std::string(SquareTypesName(kind));
        // A failed load is stored too, as an empty value, so the file is not tried again at each
        // call. Adding other kinds to a std::map does not move this entry, which keeps pointers
        // handed out earlier valid.
        it = cache.emplace(kind, std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void BlockTemplates::Clear() { Cache().clear(); }

}  // namespace Glintfield::Scripts::Blocks
