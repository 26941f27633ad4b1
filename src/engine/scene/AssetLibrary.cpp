/*
 * Loads files of typed records into the library and hands them out by exact type and id. The short
 * LoadFile reads the JSON and passes it to the long one, which checks the file's outline, then
 * makes, fills and files the items one by one. While an item's fields load, an AssetLoadContext
 * sends references back to the same library, so an item can name what was filed before it but not
 * itself. byKey holds positions in order, so the two must change together, and order may only grow
 * or shrink at its end.
 */
#include "engine/scene/AssetLibrary.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace {

// What fields of a data asset may name: other assets and content files, never scene objects.
class AssetLoadContext final : public LoadContext {
  public:
    AssetLoadContext(const AssetLibrary& library, std::filesystem::path contentDir)
        : library(library), contentDir(std::move(contentDir)) {}
    SceneObject* FindObject(std::string_view) override { return nullptr; }
    const void* FindAsset(std::type_index type, std::string_view id) override {
        return library.Find(type, id);
    }
    std::string ContentPath(std::string_view relative) override {
        return (contentDir / std::string(relative)).string();
    }

  private:
    const AssetLibrary& library;
    std::filesystem::path contentDir;
};

}  // namespace

std::string AssetLibrary::LoadFile(const std::filesystem::path& contentDir,
                                   const std::string& file) {
    // Checked before reading, so asking again costs no disk access. Paths are compared as spelled.
    if (loadedFiles.contains(file)) return {};
    return LoadFile(contentDir, file, content::ReadJsonFile(contentDir, file));
}

std::string AssetLibrary::LoadFile(const std::filesystem::path& contentDir, const std::string& file,
                                   const content::JsonFile& json) {
    using content::ErrorLine;
    if (loadedFiles.contains(file)) return {};
    if (!json.error.empty()) return json.error;
    const nlohmann::ordered_json& root = json.root;
    if (!root.is_object()) return ErrorLine(file, "", "expected an object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "type" && it.key() != "items")
            return ErrorLine(file, content::PointerStep(it.key()),
                             "unknown member \"" + it.key() + "\"");
    // Members are tested with contains first, because operator[] on a const JSON value requires
    // the key to exist.
    if (!root.contains("type")) return ErrorLine(file, "", "missing \"type\"");
    if (!root["type"].is_string()) return ErrorLine(file, "/type", "expected a type name");
    const std::string typeName = root["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // A type registered without makeAsset is refused like an unknown one.
    if (!type || !type->makeAsset)
        return ErrorLine(file, "/type", "unknown data asset type \"" + typeName + "\"");
    if (!root.contains("items")) return ErrorLine(file, "", "missing \"items\"");
    const nlohmann::ordered_json& items = root["items"];
    if (!items.is_array()) return ErrorLine(file, "/items", "expected an array");

    // Items join the library as they load, so later items may name earlier ones; an error
    // takes the whole file back out.
    const size_t firstNew = order.size();
    // With 5 items in the library and a failure at the file's third item, firstNew is 5 and order
    // has 7 entries: the keys of entries 5 and 6 go, then order shrinks back to 5. resize needs a
    // fill Item, though shrinking uses none, because type_index has no default constructor.
    auto fail = [&](const std::string& line) {
        for (size_t i = firstNew; i < order.size(); ++i) byKey.erase({order[i].type, order[i].id});
        order.resize(firstNew, Item{typeid(void), {}, nullptr});
        return line;
    };
    AssetLoadContext ctx(*this, contentDir);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string at = "/items/" + std::to_string(i);
        const nlohmann::ordered_json& item = items[i];
        if (!item.is_object()) return fail(ErrorLine(file, at, "expected an object"));
        if (!item.contains("id")) return fail(ErrorLine(file, at, "missing \"id\""));
        const nlohmann::ordered_json& id = item["id"];
        if (!id.is_string() || id.get_ref<const std::string&>().empty())
            return fail(ErrorLine(file, at + "/id", "expected a non-empty id"));
        const std::string idText = id.get<std::string>();
        // Ids are unique within a type, over all files loaded so far; items of two types may share
        // one.
        if (byKey.contains({type->type, idText}))
            return fail(ErrorLine(file, at + "/id",
                                  "a " + typeName + " with id \"" + idText + "\" exists already"));
        std::shared_ptr<void> value = type->makeAsset();
        const bool typeHasId = type->Field("id") != nullptr;
        for (auto m = item.begin(); m != item.end(); ++m) {
            // The id is the library's key; it goes into the record only when the type declares
            // such a field.
            if (m.key() == "id" && !typeHasId) continue;
            // One member at a time, because ToPlain sorts members: the first error reported is
            // then the first in the file.
            nlohmann::json one = nlohmann::json::object();
            one[m.key()] = content::ToPlain(m.value());
            std::string where = at;
            const std::string err =
                LoadFields(type->fields, one, value.get(), ctx, where, typeName);
            if (!err.empty()) return fail(ErrorLine(file, where, err));
        }
        // Asked of the whole item, since each LoadFields call above saw a single member.
        if (const std::string missing = MissingRequiredField(
                type->fields, [&](const std::string& name) { return item.contains(name); });
            !missing.empty())
            return fail(ErrorLine(file, at, missing));
        // order.size() is the position the push_back below fills, so the key has to be added
        // first.
        byKey.emplace(std::make_pair(type->type, idText), order.size());
        order.push_back(Item{type->type, idText, std::move(value)});
    }
    // Reached only when every item loaded, so a file that failed can be tried again.
    loadedFiles.insert(file);
    return {};
}

const void* AssetLibrary::Find(std::type_index type, std::string_view id) const {
    auto it = byKey.find({type, std::string(id)});
    // The record sits behind a shared_ptr, so its address stays the same when order reallocates.
    return it == byKey.end() ? nullptr : order[it->second].value.get();
}

std::vector<const void*> AssetLibrary::All(std::type_index type) const {
    std::vector<const void*> out;
    for (const Item& item : order)
        if (item.type == type) out.push_back(item.value.get());
    return out;
}

std::string AssetLibrary::IdOf(const void* asset) const {
    // A linear scan by address; nothing is indexed by pointer.
    for (const Item& item : order)
        if (item.value.get() == asset) return item.id;
    return {};
}

}  // namespace engine
