#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// An authored button binding: a method of a component, with an optional argument.
struct PersistentCall {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    nlohmann::json argument;
    void Invoke() const {
        if (target && method && !target->Destroyed()) method->invoke(*target, argument);
    }
};

// Authored as {"target": "<object path>", "method": "<Component>.<Method>", "arg": <value>};
// "arg" may be left out for a method without argument.
template <>
struct FieldValue<PersistentCall> {
    static std::string Load(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx,
                            std::string& where);
    static PersistentCall Clone(const PersistentCall& v, const CloneMap& map);
};

}  // namespace engine
