/*
 * Looks up types by name or C++ type, and their fields and methods by name, through linear scans
 * that return null when nothing matches. Registrations collect in one list shared by the whole
 * process.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::Field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::Method(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : types)
        if (t->type == type) return t.get();
    return nullptr;
}

TypeInfo& TypeRegistry::Insert(TypeInfo info) {
    for (auto& t : types)
        if (t->type == info.type) return *t;  // registering twice keeps the first
    // Each entry has its own heap allocation, so pointers and references handed out earlier stay
    // valid when the vector grows.
    types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *types.back();
}

}  // namespace engine
