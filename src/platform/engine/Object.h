#pragma once
// Base of everything the scene holds (objects and components). Each Object owns a slot in the
// handle table; a Handle to it reads as none once the object is destroyed or recycled by a pool.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);             // a copy is a new object with its own slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Components and transforms answer with their object's name.
    virtual const std::string& name() const { return name_; }
    virtual void set_name(std::string n) { name_ = std::move(n); }
    // Unique among live objects of this run, never reused.
    uint64_t GetInstanceID() const { return instanceId_; }

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const;

    // Old handles read as none from now on; the object keeps living (pool reuse).
    void ReissueHandle();

private:
    std::string name_;
    uint32_t slot_;
    uint64_t instanceId_;
};

// The table behind handles. Slots are reused; the generation tells the incarnations apart.
class HandleTable {
public:
    static uint32_t Acquire(Object* obj);
    static void Release(uint32_t slot);
    static void Bump(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= size_) return nullptr;
        const Slot& s = data_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static uint32_t Generation(uint32_t slot) { return data_[slot].generation; }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
    // The table's storage as plain values (set up before any Object exists, whatever the order of
    // static set-up), so resolving a handle is two loads and a compare.
    static inline Slot* data_ = nullptr;
    static inline std::size_t size_ = 0;
};

}  // namespace engine
