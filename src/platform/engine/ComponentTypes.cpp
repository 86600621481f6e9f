/*
 * Hands out the ids and stores the offsets behind ComponentTypes::As. Both kinds of id count up
 * from 0 because they index the table, concrete classes as rows and queried types as columns.
 */
#include "platform/engine/ComponentTypes.h"

#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::unordered_map<const std::type_info*, uint32_t> concrete;
    uint32_t queries = 0;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

uint32_t ComponentTypes::ConcreteId(const std::type_info& type) {
    Registry& r = TheRegistry();
    // The size is read before the insertion, so the first class gets 0; a known class keeps its
    // id.
    const auto [it, added] = r.concrete.try_emplace(&type, static_cast<uint32_t>(r.concrete.size()));
    return it->second;
}

uint32_t ComponentTypes::NewQueryId() { return TheRegistry().queries++; }

int32_t ComponentTypes::StoreOffset(uint32_t concrete, uint32_t query, int32_t offset) {
    if (concrete >= rows_.size()) rows_.resize(concrete + 1);
    auto& row = rows_[concrete];
    // Columns skipped over stay kUnknown, so As still works them out when asked.
    if (query >= row.size()) row.resize(query + 1, kUnknown);
    row[query] = offset;
    return offset;
}

}  // namespace engine
