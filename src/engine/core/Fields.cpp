/*
 * Matches the members of a JSON object against a type's field table and runs each match's load
 * closure, stopping at the first error. Success is an empty string; on failure the path in `where`
 * is moved to the offending member.
 */
#include "engine/core/Fields.h"

#include <filesystem>

namespace engine {

bool LoadContext::FileExists(std::string_view relative) {
    std::error_code ec;
    // The error_code overload reports a failed look-up as false instead of throwing.
    return std::filesystem::is_regular_file(ContentPath(relative), ec);
}

bool ContentFileExists(LoadContext& ctx, const std::string& relative) {
    return ctx.FileExists(relative);
}

std::string LoadFields(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* self,
                       LoadContext& ctx, std::string& where, std::string_view typeName) {
    if (!j.is_object()) return "expected an object";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == it.key()) field = &f;
        // Built aside so that `where` changes only on failure: member "speed" under "/enemy" gives
        // "/enemy/speed", which nested loaders may extend.
        std::string sub = where + "/" + it.key();
        if (!field) {
            where = sub;
            return typeName.empty()
                       ? "unknown field \"" + it.key() + "\""
                       : "unknown field \"" + it.key() + "\" of " + std::string(typeName);
        }
        std::string err = field->load(self, it.value(), ctx, sub);
        if (!err.empty()) {
            where = sub;
            return err;
        }
    }
    return {};
}

std::string MissingRequiredField(const std::vector<FieldInfo>& fields,
                                 const std::function<bool(const std::string&)>& given) {
    for (const FieldInfo& f : fields)
        if (f.required && !given(f.name)) return "missing field \"" + f.name + "\"";
    return {};
}

}  // namespace engine
