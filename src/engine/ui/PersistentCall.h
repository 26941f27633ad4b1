#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// An authored button binding: a method of a component, with an optional argument, or the
// target object shown or hidden (`shown`), which content does without a component of its own.
struct PersistentCall {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    nlohmann::json argument;
    SceneObject* object = nullptr;
    bool shown = false;
    void Invoke() const {
        if (target && method && !target->Destroyed()) method->invoke(*target, argument);
        if (object && !object->Destroyed()) object->SetActive(shown);
    }
};

// The operation every object has: {"target": "<path>", "method": "SceneObject.SetActive",
// "arg": true or false} shows or hides the object at the path.
inline constexpr std::string_view kSetActiveCall = "SceneObject.SetActive";

// Authored as {"target": "<object path>", "method": "<Component>.<Method>", "arg": <value>};
// "arg" may be left out for a method without argument.
template <>
struct FieldValue<PersistentCall> {
    static std::string Load(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx,
                            std::string& where);
    static PersistentCall Clone(const PersistentCall& v, const CloneMap& map);
};

}  // namespace engine
