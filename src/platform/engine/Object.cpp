/*
 * Backs handles with a table of slots. Constructing an object takes a slot and destroying it gives
 * the slot back, while the slot's generation moves on so that older handles stop resolving. Slots
 * are reused, but instance ids only count up.
 */
#include "platform/engine/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
std::size_t liveCount = 0;
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 is never handed out: a default handle is none
    return s;
}
std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t HandleTable::Acquire(Object* obj) {
    ++liveCount;
    auto& free = freeList();
    if (!free.empty()) {
        const uint32_t slot = free.back();
        free.pop_back();
        slots()[slot].object = obj;
        return slot;
    }
    std::vector<Slot>& all = slots();
    all.push_back(Slot{obj, 1});
    // push_back may move the storage, so the copies that Resolve and Generation read must be
    // refreshed here. Reusing a free slot changes neither.
    data_ = all.data();
    size_ = all.size();
    return static_cast<uint32_t>(all.size() - 1);
}

void HandleTable::Release(uint32_t slot) {
    --liveCount;
    Slot& s = slots()[slot];
    s.object = nullptr;
    // A handle made at generation 1 misses once this reads 2, even after the slot holds another
    // object.
    ++s.generation;
    freeList().push_back(slot);
}

void HandleTable::Bump(uint32_t slot) { ++slots()[slot].generation; }
std::size_t HandleTable::LiveCount() { return liveCount; }

Object::Object() : Object(std::string{}) {}
Object::Object(std::string name) : name_(std::move(name)), slot_(HandleTable::Acquire(this)), instanceId_(nextInstanceId++) {}
Object::Object(const Object& other)
    : name_(other.name_), slot_(HandleTable::Acquire(this)), instanceId_(nextInstanceId++) {}
Object::~Object() { HandleTable::Release(slot_); }

uint32_t Object::handleGeneration() const { return HandleTable::Generation(slot_); }
void Object::ReissueHandle() { HandleTable::Bump(slot_); }

}  // namespace engine
