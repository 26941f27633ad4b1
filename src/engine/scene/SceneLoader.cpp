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
    std::vector<std::string> out;
    if (!root.is_object()) return out;
    if (const auto assets = root.find("assets"); assets != root.end() && assets->is_array())
        for (const Json& file : *assets)
            if (file.is_string()) out.push_back(file.get<std::string>());
    if (const auto templates = root.find("templates");
        templates != root.end() && templates->is_object())
        for (const Json& t : *templates) CollectIncludes(t, out);
    if (const auto objects = root.find("objects"); objects != root.end() && objects->is_array()) {
        for (const Json& object : *objects) CollectIncludes(object, out);
    } else {
        CollectIncludes(root, out);
    }
    return out;
}

// One layer of an object. The object as written is the lowest; an include entry, a template use
// and an entry that changes a template's child by its name each set what they name over the
// layers below them.
struct Layer {
    enum class Kind { Object, Include, TemplateUse, ChildOverride };
    Kind kind;
    const Json* node;
    const Document* doc;
    std::string at;  // JSON pointer of the node in its file
};

// Where the fields of one component are written: each layer over the ones before it.
struct FieldLayer {
    const Json* value;
    const Document* doc;
    std::string pointer;
};

// The fields of one component, loaded once every object exists.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    std::vector<FieldLayer> layers;
};

// An object written once under the scene's "templates", used by name.
struct Template {
    const Json* node;
    const Document* doc;
    std::string at;
};

// A child about to be built, with what the layers above its parent change in it.
struct ChildEntry {
    const Json* node;
    const Document* doc;
    std::string at;
    std::vector<Layer> overrides;
};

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
        const PathLookup lookup = LookUpPath(scene, path, holder);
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
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& k = it.key();
            if (k != "assets" && k != "lists" && k != "localisation" && k != "camera" &&
                k != "templates" && k != "objects")
                return Fail(doc, PointerStep(k), "unknown member \"" + k + "\"");
        }
        if (root.contains("assets") && !LoadAssetFiles(doc, root["assets"])) return false;
        if (root.contains("lists") && !LoadLists(doc, root["lists"])) return false;
        if (root.contains("localisation") && !ListSheets(doc, root["localisation"])) return false;
        if (root.contains("camera") && !LoadCamera(doc, root["camera"])) return false;
        if (root.contains("templates") && !ListTemplates(doc, root["templates"])) return false;
        if (!root.contains("objects")) return true;
        const Json& objects = root["objects"];
        if (!objects.is_array()) return Fail(doc, "/objects", "expected an array of objects");
        includeStack.push_back(doc.file);
        for (size_t i = 0; i < objects.size(); ++i)
            if (!BuildNode(objects[i], doc, "/objects/" + std::to_string(i), nullptr)) return false;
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

    // The scene's templates by name; each is built only where an object uses it.
    bool ListTemplates(const Document& doc, const Json& list) {
        if (!list.is_object())
            return Fail(doc, "/templates", "expected an object of named objects");
        for (auto it = list.begin(); it != list.end(); ++it) {
            const std::string at = "/templates" + PointerStep(it.key());
            if (it.key().empty()) return Fail(doc, at, "expected a non-empty template name");
            if (!it.value().is_object()) return Fail(doc, at, "expected an object");
            templates[it.key()] = Template{&it.value(), &doc, at};
        }
        return true;
    }

    static std::string_view KindName(Layer::Kind kind) {
        switch (kind) {
            case Layer::Kind::Include:
                return "an include";
            case Layer::Kind::TemplateUse:
                return "a template use";
            default:
                return "an object";
        }
    }

    bool CheckMembers(const Json& node, const Document& doc, const std::string& at,
                      Layer::Kind kind) {
        static constexpr std::string_view kObject[] = {"name",     "tag",        "active",
                                                       "position", "scale",      "rotation",
                                                       "rect",     "components", "children"};
        static constexpr std::string_view kInclude[] = {"include", "name", "active", "rect"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            if (kind == Layer::Kind::Include) {
                if (std::find(std::begin(kInclude), std::end(kInclude), k) == std::end(kInclude))
                    return Fail(doc, at + PointerStep(k),
                                "unknown member \"" + k +
                                    "\" of an include (allowed: include, name, active, rect)");
                continue;
            }
            if (kind == Layer::Kind::TemplateUse && k == "template") continue;
            if (std::find(std::begin(kObject), std::end(kObject), k) == std::end(kObject))
                return Fail(doc, at + PointerStep(k),
                            "unknown member \"" + k + "\" of " + std::string(KindName(kind)));
        }
        return true;
    }

    // What the include stack and the template stack gained while an object was resolved: they
    // stay until its children are built, so that a cycle through them is seen.
    struct Pushed {
        size_t includes = 0;
        size_t templates = 0;
    };

    // The layers of the object a node stands for, lowest first: an include entry over the
    // included file's object, a template use over the template's object, or the object itself.
    bool Resolve(const Json& node, const Document& doc, const std::string& at,
                 std::vector<Layer>& layers, Pushed& pushed) {
        if (!node.is_object()) return Fail(doc, at, "expected an object");
        if (node.contains("include")) {
            if (!CheckMembers(node, doc, at, Layer::Kind::Include)) return false;
            const Json& path = node["include"];
            if (!path.is_string() || path.get_ref<const std::string&>().empty())
                return Fail(doc, at + "/include", "expected a file path under scenes/");
            const std::string file = "scenes/" + path.get<std::string>();
            if (std::find(includeStack.begin(), includeStack.end(), file) != includeStack.end()) {
                std::string chain;
                for (const std::string& f : includeStack) chain += f + " -> ";
                return Fail(doc, at + "/include", "include cycle: " + chain + file);
            }
            const Document* included = Read(file, &doc, at + "/include");
            if (!included) return false;
            includeStack.push_back(file);
            ++pushed.includes;
            if (!Resolve(included->root, *included, "", layers, pushed)) return false;
            layers.push_back({Layer::Kind::Include, &node, &doc, at});
            return true;
        }
        if (node.contains("template")) {
            if (!CheckMembers(node, doc, at, Layer::Kind::TemplateUse)) return false;
            const Json& name = node["template"];
            if (!name.is_string() || name.get_ref<const std::string&>().empty())
                return Fail(doc, at + "/template", "expected the name of a template");
            const std::string& key = name.get_ref<const std::string&>();
            const auto found = templates.find(key);
            if (found == templates.end())
                return Fail(doc, at + "/template",
                            "no template \"" + key + "\" in the scene's templates");
            if (std::find(templateStack.begin(), templateStack.end(), key) != templateStack.end()) {
                std::string chain;
                for (const std::string& t : templateStack) chain += t + " -> ";
                return Fail(doc, at + "/template", "template cycle: " + chain + key);
            }
            templateStack.push_back(key);
            ++pushed.templates;
            const Template& t = found->second;
            if (!Resolve(*t.node, *t.doc, t.at, layers, pushed)) return false;
            layers.push_back({Layer::Kind::TemplateUse, &node, &doc, at});
            return true;
        }
        if (!CheckMembers(node, doc, at, Layer::Kind::Object)) return false;
        layers.push_back({Layer::Kind::Object, &node, &doc, at});
        return true;
    }

    // Builds the object a node stands for, with the layers that change it from above.
    bool BuildNode(const Json& node, const Document& doc, const std::string& at,
                   SceneObject* parent, const std::vector<Layer>& overrides = {}) {
        std::vector<Layer> layers;
        Pushed pushed;
        bool ok = Resolve(node, doc, at, layers, pushed);
        if (ok) {
            layers.insert(layers.end(), overrides.begin(), overrides.end());
            ok = BuildLayered(layers, parent);
        }
        includeStack.resize(includeStack.size() - pushed.includes);
        templateStack.resize(templateStack.size() - pushed.templates);
        return ok;
    }

    // The name a child entry gives its object, as far as it can be told before it is built: its
    // own, else its template's or included file's; "" when it names none (the build then says
    // why).
    std::string NameOf(const Json& node, int depth = 0) {
        if (!node.is_object() || depth > 32) return {};
        if (const auto name = node.find("name"); name != node.end())
            return name->is_string() ? name->get<std::string>() : std::string();
        if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
            const auto found = templates.find(t->get<std::string>());
            return found == templates.end() ? std::string()
                                            : NameOf(*found->second.node, depth + 1);
        }
        if (const auto i = node.find("include"); i != node.end() && i->is_string()) {
            const content::JsonFile& file = files.Get("scenes/" + i->get<std::string>());
            return file.error.empty() ? NameOf(file.root, depth + 1) : std::string();
        }
        return {};
    }

    // Loads a single value into out, which also supplies the value kept when the member is absent,
    // as callers then skip the call. False means the error has been set.
    template <typename V>
    bool LoadPlain(const Json& j, V& out, const Document& doc, const std::string& at) {
        std::string where = at;
        const std::string err = LoadValue(content::ToPlain(j), out, *this, where);
        return err.empty() || Fail(doc, where, err);
    }

    bool BuildLayered(const std::vector<Layer>& layers, SceneObject* parent) {
        const Layer& base = layers.front();
        // The name: the highest layer's that gives one.
        const Layer* named = nullptr;
        for (const Layer& l : layers)
            if (l.node->contains("name")) named = &l;
        if (!named) return Fail(*base.doc, base.at, "missing \"name\"");
        const Json& name = (*named->node)["name"];
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().find('/') != std::string::npos ||
            name.get_ref<const std::string&>() == "." || name.get_ref<const std::string&>() == "..")
            return Fail(*named->doc, named->at + "/name",
                        "expected a non-empty name without '/', other than . and ..");

        SceneObject& o = scene.CreateObject(name.get<std::string>(), parent);
        bool active = true;
        Vec3 position = o.Position(), scale = o.Scale();
        float rotation = o.Rotation();
        for (const Layer& l : layers) {
            const Json& node = *l.node;
            if (node.contains("tag")) {
                std::string tag;
                if (!LoadPlain(node["tag"], tag, *l.doc, l.at + "/tag")) return false;
                o.SetTag(std::move(tag));
            }
            if (node.contains("active") &&
                !LoadPlain(node["active"], active, *l.doc, l.at + "/active"))
                return false;
            if (node.contains("position") &&
                !LoadPlain(node["position"], position, *l.doc, l.at + "/position"))
                return false;
            if (node.contains("scale") && !LoadPlain(node["scale"], scale, *l.doc, l.at + "/scale"))
                return false;
            if (node.contains("rotation") &&
                !LoadPlain(node["rotation"], rotation, *l.doc, l.at + "/rotation"))
                return false;
        }
        o.SetActive(active);
        o.SetPosition(position);
        o.SetScale(scale);
        o.SetRotation(rotation);

        // The rectangle comes first, so that the UI components made next find it.
        std::map<const TypeInfo*, size_t> madeHere;  // component type -> its pending fields
        for (const Layer& l : layers) {
            if (!l.node->contains("rect")) continue;
            const Json& r = (*l.node)["rect"];
            if (!r.is_object())
                return Fail(*l.doc, l.at + "/rect", "expected an object of RectTransform fields");
            const TypeInfo* rectType = TypeRegistry::Get().Find("RectTransform");
            if (!rectType || !rectType->makeComponent)
                return Fail(*l.doc, l.at + "/rect",
                            "the RectTransform component is not registered");
            if (!madeHere.count(rectType)) {
                pending.push_back({Make(o, *rectType), rectType, {}});
                madeHere[rectType] = pending.size() - 1;
            }
            pending[madeHere[rectType]].layers.push_back({&r, l.doc, l.at + "/rect"});
        }
        // A "rect" made the RectTransform: a RectTransform under "components" is one too many.
        const bool rectMade = !madeHere.empty();

        for (const Layer& l : layers) {
            if (!l.node->contains("components")) continue;
            const Json& components = (*l.node)["components"];
            if (!components.is_object())
                return Fail(*l.doc, l.at + "/components",
                            "expected an object keyed by component type");
            for (auto it = components.begin(); it != components.end(); ++it) {
                const std::string cat = l.at + "/components" + PointerStep(it.key());
                const TypeInfo* type = TypeRegistry::Get().Find(it.key());
                if (!type || !type->isComponent || !type->makeComponent)
                    return Fail(*l.doc, cat, "unknown component type \"" + it.key() + "\"");
                const auto made = madeHere.find(type);
                if (made != madeHere.end() && !(rectMade && it.key() == "RectTransform")) {
                    // A layer above changes the fields of a component a layer below made.
                    if (!it.value().is_object())
                        return Fail(*l.doc, cat, "expected an object of " + it.key() + " fields");
                    pending[made->second].layers.push_back({&it.value(), l.doc, cat});
                    continue;
                }
                for (const auto& existing : o.Components())
                    if (existing->Type() == type)
                        return Fail(*l.doc, cat,
                                    "the object has a " + it.key() + " already" +
                                        (it.key() == "RectTransform" ? " (from \"rect\")" : ""));
                if (!it.value().is_object())
                    return Fail(*l.doc, cat, "expected an object of " + it.key() + " fields");
                pending.push_back({Make(o, *type), type, {{&it.value(), l.doc, cat}}});
                madeHere[type] = pending.size() - 1;
            }
        }

        std::vector<ChildEntry> children;
        if (!CollectChildren(layers, children)) return false;
        for (const ChildEntry& c : children)
            if (!BuildNode(*c.node, *c.doc, c.at, &o, c.overrides)) return false;
        return true;
    }

    // The children of a layered object: those of the object as written, then, layer by layer
    // above it, an entry that names one of them changes it and any other entry adds a child.
    bool CollectChildren(const std::vector<Layer>& layers, std::vector<ChildEntry>& children) {
        for (const Layer& l : layers) {
            if (!l.node->contains("children")) continue;
            const Json& list = (*l.node)["children"];
            if (!list.is_array())
                return Fail(*l.doc, l.at + "/children", "expected an array of objects");
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& child = list[i];
                const std::string at = l.at + "/children/" + std::to_string(i);
                if (l.kind == Layer::Kind::Object || !child.is_object() ||
                    !child.contains("name")) {
                    children.push_back({&child, l.doc, at, {}});
                    continue;
                }
                const std::string name = NameOf(child);
                ChildEntry* changed = nullptr;
                int matches = 0;
                for (ChildEntry& c : children)
                    if (!name.empty() && NameOf(*c.node) == name) {
                        changed = &c;
                        ++matches;
                    }
                if (matches == 0) {
                    children.push_back({&child, l.doc, at, {}});
                    continue;
                }
                if (matches > 1)
                    return Fail(
                        *l.doc, at + "/name",
                        "\"" + name + "\" names " + std::to_string(matches) + " children, not one");
                if (child.contains("include") || child.contains("template"))
                    return Fail(*l.doc, at,
                                "\"" + name +
                                    "\" is a child already: it is changed by its name, "
                                    "without an include or a template");
                if (!CheckMembers(child, *l.doc, at, Layer::Kind::ChildOverride)) return false;
                changed->overrides.push_back({Layer::Kind::ChildOverride, &child, l.doc, at});
            }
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

    // Fields load one at a time in the file's order, each layer's over the one below, so the
    // first error is the first in the file. A relative path starts at the component's object.
    bool LoadComponentFields(const PendingFields& p) {
        holder = &p.component->Object();
        for (const FieldLayer& l : p.layers) {
            for (auto it = l.value->begin(); it != l.value->end(); ++it) {
                const Json* list = nullptr;
                if (!ResolveList(it.value(), *l.doc, l.pointer + PointerStep(it.key()), list))
                    return false;
                nlohmann::json one = nlohmann::json::object();
                one[it.key()] = content::ToPlain(list ? *list : it.value());
                std::string where = l.pointer;
                lastFailed.reset();
                std::string err =
                    LoadFields(p.type->fields, one, p.component, *this, where, p.type->name);
                if (err.empty()) continue;
                // A "**/Name" path that names several objects deserves to say so.
                if (lastFailed && lastFailed->second.matches > 1 &&
                    err.find("\"" + lastFailed->first + "\"") != std::string::npos)
                    err = DescribeFailedLookup(lastFailed->first, lastFailed->second);
                return Fail(*l.doc, where, err);
            }
        }
        if (const std::string missing = MissingRequiredField(p.type->fields,
                                                             [&](const std::string& name) {
                                                                 for (const FieldLayer& l :
                                                                      p.layers)
                                                                     if (l.value->contains(name))
                                                                         return true;
                                                                 return false;
                                                             });
            !missing.empty())
            return Fail(*p.layers.front().doc, p.layers.front().pointer, missing);
        return true;
    }

    Scene& scene;
    std::filesystem::path contentDir;
    AssetLibrary& assets;
    LoadedContent& loaded;
    content::JsonReadAhead files;  // before the documents that refer into it
    std::vector<std::unique_ptr<Document>> docs;
    std::vector<PendingFields> pending;
    std::map<std::string, Json> namedLists;
    std::vector<std::string> includeStack;
    std::map<std::string, Template> templates;
    std::vector<std::string> templateStack;
    const SceneObject* holder = nullptr;  // the object whose component's fields are loading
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
