/*
 * Keeps one process-wide list of type descriptions, in the order they were inserted, and renders
 * it as Markdown. Insert fills the list, and the lookups scan it from the front and return
 * borrowed pointers, or null when nothing matches. Describe works on a sorted copy of those
 * pointers, so the list itself keeps its order.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

// The pointer leads into the fields vector, so adding a field afterwards may leave it dangling.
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

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> all;
    for (const auto& t : types) all.push_back(t.get());
    return all;
}

std::string TypeRegistry::Describe() const {
    std::vector<const TypeInfo*> sorted = Types();
    // Sorting by kind first keeps each group contiguous, which the once-only headings and the
    // blank line after each group rely on.
    std::sort(sorted.begin(), sorted.end(), [](const TypeInfo* a, const TypeInfo* b) {
        if (a->isComponent != b->isComponent) return a->isComponent;
        return a->name < b->name;
    });
    std::string text;
    bool components = false, assets = false;
    for (size_t at = 0; at < sorted.size(); ++at) {
        const TypeInfo* t = sorted[at];
        if (t->isComponent && !components) {
            text += "### Components\n\n";
            components = true;
        }
        if (!t->isComponent && !assets) {
            text += "### Data assets\n\n";
            assets = true;
        }
        // A component Door with required field width and operation Open taking an integer gives,
        // backticks aside: - Door: width (required); calls Door.Open (an integer).
        text += "- `" + t->name + "`: ";
        if (t->fields.empty()) text += "no fields";
        for (size_t i = 0; i < t->fields.size(); ++i) {
            if (i > 0) text += ", ";
            text += "`" + t->fields[i].name + "`";
            if (t->fields[i].required) text += " (required)";
        }
        if (!t->methods.empty()) {
            text += "; calls ";
            for (size_t i = 0; i < t->methods.size(); ++i) {
                const MethodInfo& m = t->methods[i];
                if (i > 0) text += ", ";
                text += "`" + t->name + "." + m.name + "`";
                if (!m.argument.empty()) text += " (" + m.argument + ")";
            }
        }
        text += "\n";
        // A blank line ends each group.
        if (at + 1 == sorted.size() || sorted[at + 1]->isComponent != t->isComponent) text += "\n";
    }
    return text;
}

// Duplicates are judged by C++ type, not by name: two types sharing a name are both stored, and
// Find by name returns the earlier.
TypeInfo& TypeRegistry::Insert(TypeInfo info) {
    for (auto& t : types)
        if (t->type == info.type) return *t;  // registering twice keeps the first
    // Each entry has its own allocation, so pointers and references already handed out stay valid
    // when the vector grows.
    types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *types.back();
}

}  // namespace engine
