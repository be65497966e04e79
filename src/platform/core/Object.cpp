/*
 * Gives each Object an id on construction and retires it on destruction. Freed slots are reused
 * under a higher generation, so ids kept in a Ref stop matching in Lookup. Destroy only files a
 * request with World.
 */
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace engine {

#ifdef ENGINE_CLONE_AUDIT
CloneAudit* CloneAudit::current = nullptr;
#endif

// The free list is never destroyed either (see slots()).
namespace {
std::vector<std::uint32_t>& FreeList() {
    static auto* f = new std::vector<std::uint32_t>();
    return *f;
}
size_t& Live() {
    static size_t n = 0;
    return n;
}
}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    auto& s = slots();
    std::uint32_t index;
    if (!FreeList().empty()) {
        index = FreeList().back();
        FreeList().pop_back();
    } else {
        s.push_back(Slot{});
        index = static_cast<std::uint32_t>(s.size());
    }
    Slot& slot = s[index - 1];
    slot.object = object;
    ++Live();
    // Generation in the high half, one-based index in the low half, so 0 can mean no object. Slot
    // 5 at generation 2 gives 0x200000005.
    return (static_cast<ObjectId>(slot.generation) << 32) | index;
}

void ObjectRegistry::Unregister(ObjectId id) {
    std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
    auto& s = slots();
    if (index == 0 || index > s.size()) return;
    Slot& slot = s[index - 1];
    // An outdated id must not clear a slot that now belongs to another object.
    if (slot.generation != static_cast<std::uint32_t>(id >> 32)) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(index);
    --Live();
}

size_t ObjectRegistry::LiveCount() { return Live(); }

Object::Object() : id_(ObjectRegistry::Register(this)) {}
Object::Object(std::string n) : name(std::move(n)), id_(ObjectRegistry::Register(this)) {}
// A copy registers itself, because a shared id would be retired by whichever object died first; a
// pending destroy request is not copied.
Object::Object(const Object& other) : name(other.name), id_(ObjectRegistry::Register(this)) {}
Object::~Object() { ObjectRegistry::Unregister(id_); }

void Object::Destroy(Object* object, float delay) { World::Get().RequestDestroy(object, delay); }

}  // namespace engine
