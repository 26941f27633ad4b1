/*
 * Reads an authored button call from JSON and carries it over when objects are cloned. Load
 * resolves the path and the names to pointers once, so that Invoke needs no lookups. An empty
 * string returned means success; otherwise it is the error, and the offending field has been
 * appended to where. A call holds either a component with its method or an object to show or hide,
 * and out is written only after the checks for its form have passed.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string FieldValue<PersistentCall>::Load(const nlohmann::json& j, PersistentCall& out,
                                             LoadContext& ctx, std::string& where) {
    if (!j.is_object())
        return "expected {\"target\": \"<object path>\", \"method\": \"<Component>.<Method>\"}";
    // Unknown fields are refused so that a misspelt "arg" is reported instead of being dropped
    // unnoticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
            where += "/" + it.key();
            return "unknown field \"" + it.key() + "\" of a button call";
        }
    }
    const auto target = j.find("target");
    if (target == j.end() || !target->is_string()) {
        where += "/target";
        return "expected an object path";
    }
    const std::string& path = target->get_ref<const std::string&>();
    SceneObject* object = ctx.FindObject(path);
    if (!object) {
        where += "/target";
        return "no object at path \"" + path + "\"";
    }
    const auto method = j.find("method");
    if (method == j.end() || !method->is_string()) {
        where += "/method";
        return "expected a method \"<Component>.<Method>\"";
    }
    const std::string& full = method->get_ref<const std::string&>();
    const size_t dot = full.find('.');
    // The first dot splits the name: "Door.Open" has it at 4, giving "Door" and "Open". "Door",
    // ".Open" and "Door." are refused, as one half would be missing.
    if (dot == std::string::npos || dot == 0 || dot + 1 == full.size()) {
        where += "/method";
        return "expected a method \"<Component>.<Method>\", not \"" + full + "\"";
    }
    // This is handled before the type lookup because it acts on the object itself and needs no
    // component there.
    if (full == kSetActiveCall) {
        const auto shown = j.find("arg");
        if (shown == j.end() || !shown->is_boolean()) {
            where += "/arg";
            return full + " expects true or false";
        }
        out = PersistentCall{nullptr, nullptr, {}, object, shown->get<bool>()};
        return {};
    }
    const std::string typeName = full.substr(0, dot);
    const std::string methodName = full.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Get().Find(std::string_view(typeName));
    if (!type || !type->isComponent) {
        where += "/method";
        return "no component type \"" + typeName + "\"";
    }
    Component* component = nullptr;
    // The first component of exactly this type is taken, so a second one of the same type cannot
    // be targeted.
    for (const auto& c : object->Components())
        if (c->Type() == type) {
            component = c.get();
            break;
        }
    if (!component) {
        where += "/target";
        return "the object at \"" + path + "\" has no " + typeName;
    }
    const MethodInfo* info = type->Method(methodName);
    if (!info) {
        where += "/method";
        return "no method \"" + methodName + "\" on " + typeName;
    }
    const auto arg = j.find("arg");
    // A missing "arg" becomes a JSON null, which leaves it to the method's own check whether it
    // can do without one.
    const nlohmann::json argument = arg == j.end() ? nlohmann::json() : *arg;
    if (std::string err = info->check(argument); !err.empty()) {
        where += "/arg";
        return full + " " + err;
    }
    out = PersistentCall{component, info, argument};
    return {};
}

// The target and the object are mapped to their counterparts in the clone, while the method
// describes the type and is shared. A show or hide call has no target, so MapComponent is handed
// null for it.
PersistentCall FieldValue<PersistentCall>::Clone(const PersistentCall& v, const CloneMap& map) {
    return PersistentCall{map.MapComponent(v.target), v.method, v.argument,
                          v.object ? map.Map(v.object) : nullptr, v.shown};
}

}  // namespace engine
