#include "platform/engine/Services.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Registries alive, innermost last. Engines may be made and dropped out of order (a tool's fresh
// game inside a running one), so a registry leaves the list wherever it stands.
std::vector<Services*>& Open() {
    static std::vector<Services*> open;
    return open;
}
}  // namespace

Services::Services() {
    Open().push_back(this);
    ++stamp_;
}

Services::~Services() {
    Clear();
    std::erase(Open(), this);
    ++stamp_;
}

Services& Services::Current() {
    if (!Open().empty()) return *Open().back();
    static Services* standIn = [] {
        // Made once and never dropped; it must not stay in the list of open registries.
        auto* s = new Services();
        std::erase(Open(), s);
        return s;
    }();
    return *standIn;
}

void Services::Clear() {
    // Values may reach for other values while they go (a service's destructor): take them out first.
    auto values = std::move(values_);
    values_.clear();
    ++stamp_;
    values.clear();
}

}  // namespace engine
