/*
 * Builds a scene's objects and components from a JSON scene file and the files it includes.
 * LoadScene makes one SceneLoader, whose Load works in two passes: LoadTop takes in assets, lists,
 * localisation sheets and camera and creates the object tree with its components still unfilled,
 * then LoadComponentFields fills each component from the pending list. The second pass has to wait
 * for the first, because a field may name an object that comes later in the file. The loader is
 * also the LoadContext that the field loaders ask for objects, assets and files. Steps report
 * failure by setting the shared error and returning false, and the first failure ends the load.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/JsonReadAhead.h"
#include "engine/scene/ScenePath.h"

namespace engine {

namespace {

using content::ErrorLine;
using content::PointerStep;
using Json = nlohmann::ordered_json;

// One scene file read for this load; kept until the fields are loaded.
struct Document {
    std::string file;  // relative to the content folder
    const Json& root;  // held by the loader's read-ahead
};

// Adds the files that an object and its children include. An entry with a string include is a
// leaf, as BuildInclude accepts no children there. The "scenes/" prefix has to match the one
// BuildInclude adds, since the read-ahead finds files by their spelling: "hud.json" becomes
// "scenes/hud.json" in both places.
void CollectIncludes(const Json& object, std::vector<std::string>& out) {
    if (!object.is_object()) return;
    if (const auto include = object.find("include");
        include != object.end() && include->is_string()) {
        // An empty name is passed over here; BuildInclude reports it when the load gets there.
        if (!include->get_ref<const std::string&>().empty())
            out.push_back("scenes/" + include->get<std::string>());
        return;
    }
    if (const auto children = object.find("children");
        children != object.end() && children->is_array())
        for (const Json& child : *children) CollectIncludes(child, out);
}

// The files a scene file leads to, read ahead while the objects before them are built: the
// data files it lists, then the files its objects include (the main file's objects, or the
// one object an included file holds). Nothing here decides what the load does.
std::vector<std::string> FilesNamedBy(const Json& root) {
    // Runs on whichever thread parsed the file, so it works from the JSON alone and touches no
    // loader state. Parts of the wrong shape are skipped without a word, because the load itself
    // reports them.
    std::vector<std::string> out;
    if (!root.is_object()) return out;
    if (const auto assets = root.find("assets"); assets != root.end() && assets->is_array())
        for (const Json& file : *assets)
            if (file.is_string()) out.push_back(file.get<std::string>());
    if (const auto objects = root.find("objects"); objects != root.end() && objects->is_array()) {
        for (const Json& object : *objects) CollectIncludes(object, out);
    } else {
        CollectIncludes(root, out);
    }
    return out;
}

// What an include entry sets over the included object.
struct IncludeOverrides {
    // The file holding the include entry, so that an error in an overriding value names that file
    // and not the included one.
    const Document* doc = nullptr;
    std::string pointer;  // of the include entry
    const Json* entry = nullptr;
};

// The fields of one component, loaded once every object exists.
struct PendingFields {
    // Owned by its scene object. The other pointers lead to the type registry, the parsed JSON and
    // the loader's documents, which have to stay in place until the second pass is over.
    Component* component;
    const TypeInfo* type;
    const Json* value;
    const Document* doc;
    std::string pointer;
};

// Serves a single load: error, pending, includeStack and the caches are never reset.
class SceneLoader final : public LoadContext {
  public:
    // The member contentDir is copied from the parameter before files moves it away. That holds
    // because members are initialised in the order they are declared, so contentDir has to stay
    // declared above files.
    SceneLoader(Scene& scene, std::filesystem::path contentDir, AssetLibrary& assets,
                LoadedContent& loaded)
        : scene(scene),
          contentDir(contentDir),
          assets(assets),
          loaded(loaded),
          files(std::move(contentDir), FilesNamedBy) {}

    std::string Load(const std::string& sceneFile) {
        // Reading the main file also queues the files it names for the helper threads, through
        // FilesNamedBy.
        const Document* doc = Read(sceneFile, nullptr, "");
        if (!doc) return error;
        if (!LoadTop(*doc)) return error;
        // By now every object of the scene file and its includes exists, so the order of objects
        // in the files does not matter to references between them.
        for (const PendingFields& p : pending)
            if (!LoadComponentFields(p)) return error;
        return {};
    }

    SceneObject* FindObject(std::string_view path) override {
        const PathLookup lookup = LookUpPath(scene, path);
        // Kept so that LoadComponentFields can explain a path that failed because it matched
        // several objects; the field loader itself sees only null.
        if (!lookup.object) lastFailed = std::make_pair(std::string(path), lookup);
        return lookup.object;
    }
    const void* FindAsset(std::type_index type, std::string_view id) override {
        return assets.Find(type, id);
    }
    std::string ContentPath(std::string_view relative) override {
        return (contentDir / std::string(relative)).string();
    }
    // Asked once a file: a scene names the same sprites hundreds of times.
    bool FileExists(std::string_view relative) override {
        const std::string key(relative);
        if (const auto it = existing.find(key); it != existing.end()) return it->second;
        // The qualified call runs the base class's check instead of calling this override again.
        // Negative answers are kept too, so a file that appears during the load is not noticed
        // once it was found missing.
        const bool exists = LoadContext::FileExists(relative);
        existing.emplace(key, exists);
        return exists;
    }

  private:
    // Returns false so that a caller can report and stop in one statement.
    bool Fail(const Document& doc, const std::string& pointer, const std::string& what) {
        error = ErrorLine(doc.file, pointer, what);
        return false;
    }

    // Reads a scene file; on an error names the place that asked for it (the include entry)
    // when the file is missing, or the file itself when it is not JSON.
    const Document* Read(const std::string& file, const Document* from, const std::string& at) {
        // Waits if a helper is still reading the file, and parses it here if none has begun.
        const content::JsonFile& json = files.Get(file);
        if (!json.error.empty()) {
            std::error_code ec;
            // The main scene file has no including document, so its own error line is used even
            // when it is missing.
            if (from && !std::filesystem::is_regular_file(contentDir / file, ec))
                error = ErrorLine(from->file, at, "missing file \"" + file + "\"");
            else
                error = json.error;
            return nullptr;
        }
        // A file included twice is parsed once but gets a Document and an entry in loaded.files
        // for each include.
        loaded.files.push_back(file);
        // Held by unique_ptr so that the Document pointers in pending and in the overrides stay
        // valid while docs grows.
        docs.push_back(std::make_unique<Document>(Document{file, json.root}));
        return docs.back().get();
    }

    bool LoadTop(const Document& doc) {
        const Json& root = doc.root;
        if (!root.is_object()) return Fail(doc, "", "expected an object");
        // Names are checked before anything is loaded, so a misspelt member fails the load before
        // the library or the scene changes.
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& k = it.key();
            if (k != "assets" && k != "lists" && k != "localisation" && k != "camera" &&
                k != "objects")
                return Fail(doc, PointerStep(k), "unknown member \"" + k + "\"");
        }
        // The sections are taken in this order whatever their order in the file. Assets come
        // before lists, because an itemsOf list relies on its data file having passed
        // LoadAssetFiles.
        if (root.contains("assets") && !LoadAssetFiles(doc, root["assets"])) return false;
        if (root.contains("lists") && !LoadLists(doc, root["lists"])) return false;
        if (root.contains("localisation") && !ListSheets(doc, root["localisation"])) return false;
        if (root.contains("camera") && !LoadCamera(doc, root["camera"])) return false;
        if (!root.contains("objects")) return true;
        const Json& objects = root["objects"];
        if (!objects.is_array()) return Fail(doc, "/objects", "expected an array of objects");
        // The main file opens the stack, so an include that leads back to it counts as a cycle.
        includeStack.push_back(doc.file);
        for (size_t i = 0; i < objects.size(); ++i)
            if (!BuildObject(objects[i], doc, "/objects/" + std::to_string(i), nullptr))
                return false;
        includeStack.pop_back();
        return true;
    }

    bool LoadAssetFiles(const Document& doc, const Json& list) {
        if (!list.is_array()) return Fail(doc, "/assets", "expected an array of file paths");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/assets/" + std::to_string(i);
            if (!list[i].is_string()) return Fail(doc, at, "expected a file path");
            const std::string file = list[i].get<std::string>();
            // Tested first so that the error points at the entry in the scene file that names the
            // missing file.
            if (!ContentFileExists(*this, file))
                return Fail(doc, at, "missing file \"" + file + "\"");
            // Files load in list order, so a data file may refer to assets of the files listed
            // above it. The library returns at once for a file it already holds.
            error = assets.LoadFile(contentDir, file, files.Get(file));
            if (!error.empty()) return false;
            loaded.files.push_back(file);
        }
        return true;
    }

    // Named lists that fields take by name ({"list": "<name>"}), so that a list several
    // components hold is written once. A list is an array, or {"itemsOf": "<data file>"}: the
    // ids of every item of one of the scene's asset files, in file order.
    bool LoadLists(const Document& doc, const Json& lists) {
        if (!lists.is_object()) return Fail(doc, "/lists", "expected an object of named lists");
        // LoadAssetFiles has already made sure that this is an array of strings.
        const Json* assetFiles = doc.root.contains("assets") ? &doc.root["assets"] : nullptr;
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            const std::string at = "/lists" + PointerStep(it.key());
            const Json& value = it.value();
            if (value.is_array()) {
                // An array is stored as written; its elements are first checked when a field that
                // uses the list is loaded.
                namedLists[it.key()] = value;
                continue;
            }
            if (!value.is_object() || value.size() != 1 || !value.contains("itemsOf") ||
                !value["itemsOf"].is_string())
                return Fail(doc, at, "expected an array or {\"itemsOf\": \"<data file>\"}");
            const std::string file = value["itemsOf"].get<std::string>();
            // Only a listed asset file may be named, since those have been through the library's
            // checks for an items array and ids.
            if (!assetFiles ||
                std::find(assetFiles->begin(), assetFiles->end(), file) == assetFiles->end())
                return Fail(doc, at + "/itemsOf",
                            "\"" + file + "\" is not one of the scene's asset files");
            const content::JsonFile& data = files.Get(file);
            // Needed although the file was listed: the library skips a file it loaded earlier
            // without looking at the error of this read.
            if (!data.error.empty()) {
                error = data.error;
                return false;
            }
            // The file loaded as assets already, so every item has a string id.
            Json ids = Json::array();
            // Items with the ids "a" and "b" give the list ["a", "b"].
            for (const Json& item : data.root["items"]) ids.push_back(item["id"]);
            namedLists[it.key()] = std::move(ids);
        }
        return true;
    }

    // The named list a field value stands for, when it is {"list": "<name>"}; null otherwise.
    // An unknown name fails the load.
    bool ResolveList(const Json& value, const Document& doc, const std::string& at,
                     const Json*& out) {
        // Returning true with out still null means the value is no list reference and is to be
        // used as it stands.
        out = nullptr;
        // The object must hold "list" and nothing else; with a second member it is taken as an
        // ordinary field value.
        if (!value.is_object() || value.size() != 1 || !value.contains("list")) return true;
        const Json& name = value["list"];
        if (!name.is_string()) return Fail(doc, at + "/list", "expected the name of a list");
        const auto found = namedLists.find(name.get<std::string>());
        if (found == namedLists.end())
            return Fail(doc, at + "/list",
                        "no list \"" + name.get<std::string>() + "\" in the scene's lists");
        // Points into namedLists, which is complete before the first field is loaded.
        out = &found->second;
        return true;
    }

    // Checks and records the sheet paths only; the sheets are not read here.
    bool ListSheets(const Document& doc, const Json& list) {
        if (!list.is_array()) return Fail(doc, "/localisation", "expected an array of file paths");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/localisation/" + std::to_string(i);
            if (!list[i].is_string()) return Fail(doc, at, "expected a file path");
            const std::string file = list[i].get<std::string>();
            if (!ContentFileExists(*this, file))
                return Fail(doc, at, "missing file \"" + file + "\"");
            loaded.localisationSheets.push_back(file);
        }
        return true;
    }

    bool LoadCamera(const Document& doc, const Json& j) {
        if (!j.is_object()) return Fail(doc, "/camera", "expected an object");
        // Starts from a default Camera, so a member the file leaves out gets its default and not
        // the value the scene's camera had before.
        Camera camera;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = "/camera" + PointerStep(it.key());
            const nlohmann::json value = content::ToPlain(it.value());
            std::string where = at, err;
            if (it.key() == "position")
                err = LoadValue(value, camera.position, *this, where);
            else if (it.key() == "halfHeight") {
                err = LoadValue(value, camera.halfHeight, *this, where);
                // Written as a negation so that NaN would be refused along with zero and negative
                // numbers.
                if (err.empty() && !(camera.halfHeight > 0)) err = "expected a number above 0";
            } else
                err = "unknown member \"" + it.key() + "\"";
            if (!err.empty()) return Fail(doc, where, err);
        }
        // Copied out only after every member loaded, so an error leaves both the scene's camera
        // and the loaded content's camera as they were.
        loaded.camera = camera;
        loaded.hasCamera = true;
        scene.MainCamera() = camera;
        return true;
    }

    // Builds the object of another scene file in place of the entry. Only its name, active state
    // and rectangle can be set from the entry; any other member is an error.
    bool BuildInclude(const Json& entry, const Document& doc, const std::string& at,
                      SceneObject* parent) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& k = it.key();
            if (k != "include" && k != "name" && k != "active" && k != "rect")
                return Fail(doc, at + PointerStep(k),
                            "unknown member \"" + k +
                                "\" of an include (allowed: include, "
                                "name, active, rect)");
        }
        const Json& path = entry["include"];
        if (!path.is_string() || path.get_ref<const std::string&>().empty())
            return Fail(doc, at + "/include", "expected a file path under scenes/");
        const std::string file = "scenes/" + path.get<std::string>();
        // Looks only at the files being built right now, so including one file twice side by side
        // is allowed. If scenes/a.json includes scenes/b.json and that includes scenes/a.json
        // again, the message ends in "scenes/a.json -> scenes/b.json -> scenes/a.json". The test
        // comes before Read, and without it BuildObject would recurse without end.
        if (std::find(includeStack.begin(), includeStack.end(), file) != includeStack.end()) {
            std::string chain;
            for (const std::string& f : includeStack) chain += f + " -> ";
            return Fail(doc, at + "/include", "include cycle: " + chain + file);
        }
        const Document* included = Read(file, &doc, at + "/include");
        if (!included) return false;
        includeStack.push_back(file);
        // Lives only for the BuildObject call below; what goes into pending points at the document
        // and the JSON, not at this struct.
        IncludeOverrides overrides{&doc, at, &entry};
        // The pointer starts empty because the included file's root is itself the object.
        const bool ok = BuildObject(included->root, *included, "", parent, &overrides);
        includeStack.pop_back();
        return ok;
    }

    // Loads a single value into out, which also supplies the value kept when the member is absent,
    // as callers then skip the call. False means the error has been set.
    template <typename V>
    bool LoadPlain(const Json& j, V& out, const Document& doc, const std::string& at) {
        std::string where = at;
        const std::string err = LoadValue(content::ToPlain(j), out, *this, where);
        return err.empty() || Fail(doc, where, err);
    }

    // Creates one object, attaches its components, then recurses into its children. Name, tag,
    // active state and transform are set at once, since they refer to no other object; rectangle
    // and component fields are only queued.
    bool BuildObject(const Json& node, const Document& doc, const std::string& at,
                     SceneObject* parent, const IncludeOverrides* overrides = nullptr) {
        if (!node.is_object()) return Fail(doc, at, "expected an object");
        // An include entry has its own set of allowed members, so it branches off before the check
        // below.
        if (node.contains("include")) return BuildInclude(node, doc, at, parent);
        static constexpr std::string_view kMembers[] = {"name",     "tag",        "active",
                                                        "position", "scale",      "rotation",
                                                        "rect",     "components", "children"};
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find(std::begin(kMembers), std::end(kMembers), it.key()) == std::end(kMembers))
                return Fail(doc, at + PointerStep(it.key()),
                            "unknown member \"" + it.key() + "\" of an object");

        // The name: the include entry's, else the object's own.
        const Document* nameDoc = &doc;
        std::string nameAt = at + "/name";
        const Json* name = node.contains("name") ? &node["name"] : nullptr;
        if (overrides && overrides->entry->contains("name")) {
            name = &(*overrides->entry)["name"];
            nameDoc = overrides->doc;
            nameAt = overrides->pointer + "/name";
        }
        if (!name) return Fail(doc, at, "missing \"name\"");
        if (!name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().find('/') != std::string::npos)
            return Fail(*nameDoc, nameAt, "expected a non-empty name without '/'");

        SceneObject& o = scene.CreateObject(name->get<std::string>(), parent);
        if (node.contains("tag")) {
            std::string tag;
            if (!LoadPlain(node["tag"], tag, doc, at + "/tag")) return false;
            o.SetTag(std::move(tag));
        }
        bool active = true;
        if (node.contains("active") && !LoadPlain(node["active"], active, doc, at + "/active"))
            return false;
        // Loaded second into the same variable, so the include entry wins: false in the included
        // file and true in the entry gives an active object. The included file's value is still
        // checked.
        if (overrides && overrides->entry->contains("active") &&
            !LoadPlain((*overrides->entry)["active"], active, *overrides->doc,
                       overrides->pointer + "/active"))
            return false;
        o.SetActive(active);
        // Starts from what the new object has, so members left out keep those values.
        Vec3 position = o.Position(), scale = o.Scale();
        float rotation = o.Rotation();
        if (node.contains("position") &&
            !LoadPlain(node["position"], position, doc, at + "/position"))
            return false;
        if (node.contains("scale") && !LoadPlain(node["scale"], scale, doc, at + "/scale"))
            return false;
        if (node.contains("rotation") &&
            !LoadPlain(node["rotation"], rotation, doc, at + "/rotation"))
            return false;
        o.SetPosition(position);
        o.SetScale(scale);
        o.SetRotation(rotation);

        // The rectangle comes first, so that the UI components made next find it.
        const bool overrideRect = overrides && overrides->entry->contains("rect");
        if (node.contains("rect") || overrideRect) {
            const TypeInfo* rectType = TypeRegistry::Get().Find("RectTransform");
            if (!rectType || !rectType->makeComponent)
                return Fail(doc, at + "/rect", "the RectTransform component is not registered");
            // Made once even when both the object and the include entry give a rect. The object's
            // fields are queued first and the entry's after them, so the entry wins for the fields
            // it names and the others stay.
            Component* rect = Make(o, *rectType);
            if (node.contains("rect")) {
                if (!node["rect"].is_object())
                    return Fail(doc, at + "/rect", "expected an object of RectTransform fields");
                pending.push_back({rect, rectType, &node["rect"], &doc, at + "/rect"});
            }
            if (overrideRect) {
                const Json& r = (*overrides->entry)["rect"];
                if (!r.is_object())
                    return Fail(*overrides->doc, overrides->pointer + "/rect",
                                "expected an object of RectTransform fields");
                pending.push_back(
                    {rect, rectType, &r, overrides->doc, overrides->pointer + "/rect"});
            }
        }

        if (node.contains("components")) {
            const Json& components = node["components"];
            if (!components.is_object())
                return Fail(doc, at + "/components", "expected an object keyed by component type");
            for (auto it = components.begin(); it != components.end(); ++it) {
                const std::string cat = at + "/components" + PointerStep(it.key());
                const TypeInfo* type = TypeRegistry::Get().Find(it.key());
                if (!type || !type->isComponent || !type->makeComponent)
                    return Fail(doc, cat, "unknown component type \"" + it.key() + "\"");
                // The JSON reader already refuses a key given twice, so the clash to expect here
                // is a RectTransform made from "rect" just above.
                for (const auto& existing : o.Components())
                    if (existing->Type() == type)
                        return Fail(doc, cat,
                                    "the object has a " + it.key() + " already" +
                                        (it.key() == "RectTransform" ? " (from \"rect\")" : ""));
                if (!it.value().is_object())
                    return Fail(doc, cat, "expected an object of " + it.key() + " fields");
                // The component is attached now and filled later, so fields of other components
                // can already find its object.
                pending.push_back({Make(o, *type), type, &it.value(), &doc, cat});
            }
        }

        if (node.contains("children")) {
            const Json& children = node["children"];
            if (!children.is_array())
                return Fail(doc, at + "/children", "expected an array of objects");
            // Children come after the parent's own components, so pending fills a parent before
            // its children.
            for (size_t i = 0; i < children.size(); ++i)
                if (!BuildObject(children[i], doc, at + "/children/" + std::to_string(i), &o))
                    return false;
        }
        return true;
    }

    static Component* Make(SceneObject& o, const TypeInfo& type) {
        std::unique_ptr<Component> c = type.makeComponent();
        // Taken before ownership moves to the object; pending uses this pointer later. The
        // component is attached under the type actually made, not under Component.
        Component* raw = c.get();
        o.Attach(std::move(c), typeid(*raw));
        return raw;
    }

    // Fields load one at a time in the file's order, so the first error is the first in the
    // file.
    bool LoadComponentFields(const PendingFields& p) {
        for (auto it = p.value->begin(); it != p.value->end(); ++it) {
            const Json* list = nullptr;
            if (!ResolveList(it.value(), *p.doc, p.pointer + PointerStep(it.key()), list))
                return false;
            nlohmann::json one = nlohmann::json::object();
            // A one-member object keeps file order, which ToPlain would lose by sorting: if "size"
            // and then "color" are both wrong, the error is about "size". A list reference is
            // replaced by the list's contents here.
            one[it.key()] = content::ToPlain(list ? *list : it.value());
            std::string where = p.pointer;
            // Cleared for each field, so a lookup that failed for an earlier field cannot colour
            // this one's message.
            lastFailed.reset();
            std::string err =
                LoadFields(p.type->fields, one, p.component, *this, where, p.type->name);
            if (err.empty()) continue;
            // A "**/Name" path that names several objects deserves to say so.
            if (lastFailed && lastFailed->second.matches > 1 &&
                err.find("\"" + lastFailed->first + "\"") != std::string::npos)
                err = DescribeFailedLookup(lastFailed->first, lastFailed->second);
            return Fail(*p.doc, where, err);
        }
        // Each pending entry is checked by itself: a rect from an include entry is not credited
        // with fields given in the included file.
        if (const std::string missing = MissingRequiredField(
                p.type->fields, [&](const std::string& name) { return p.value->contains(name); });
            !missing.empty())
            return Fail(*p.doc, p.pointer, missing);
        return true;
    }

    Scene& scene;
    std::filesystem::path contentDir;
    AssetLibrary& assets;
    LoadedContent& loaded;
    content::JsonReadAhead files;  // before the documents that refer into it
    std::vector<std::unique_ptr<Document>> docs;
    std::vector<PendingFields> pending;
    // Filled by LoadLists before any object is built, and only read after that.
    std::map<std::string, Json> namedLists;
    // Files whose objects are being built, outermost first.
    std::vector<std::string> includeStack;
    std::optional<std::pair<std::string, PathLookup>> lastFailed;
    std::unordered_map<std::string, bool> existing;  // content files asked about, and the answer
    std::string error;
};

}  // namespace

// On an error, objects already created stay in the scene and loaded keeps what was gathered so
// far; nothing here takes them back. When the loader goes out of scope it waits for helpers still
// reading a file, then frees the parsed JSON.
LoadResult LoadScene(Scene& scene, const std::filesystem::path& contentDir,
                     const std::string& sceneFile, AssetLibrary& assets, LoadedContent& loaded) {
    SceneLoader loader(scene, contentDir, assets, loaded);
    return LoadResult{loader.Load(sceneFile)};
}

}  // namespace engine
