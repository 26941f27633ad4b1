#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// Resolves what authored fields name while a scene or a data asset loads.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // The object at a scene path ("Canvas/TopBar/Gold" or "**/Gold"), or null.
    virtual SceneObject* FindObject(std::string_view path) = 0;
    // The data asset of that type and id, or null.
    virtual const void* FindAsset(std::type_index type, std::string_view id) = 0;
    // Where file paths in fields (sprites, sheets) are found.
    virtual std::string ContentPath(std::string_view relative) = 0;
    // Whether that content file exists (a regular file at ContentPath).
    virtual bool FileExists(std::string_view relative);
};

// Maps the objects and components of a template to those of its clone, so that references
// inside the template point into the clone.
struct CloneMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    SceneObject* Map(SceneObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    template <typename T>
    T* MapComponent(T* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : static_cast<T*>(it->second);
    }
};

// One authored field: how it loads from JSON and how it is copied to a clone.
struct FieldInfo {
    std::string name;
    // Loads the value into the object; returns an empty string or what is wrong. `where`
    // may be extended with a JSON pointer suffix below the field.
    std::function<std::string(void* self, const nlohmann::json& value, LoadContext& ctx,
                              std::string& where)>
        load;
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
    // A field the content must give: without it the object would be broken (a player with no
    // price), so its absence stops the load.
    bool required = false;
};

// An operation a button can call, with an optional authored argument.
struct MethodInfo {
    std::string name;
    std::function<void(Component& self, const nlohmann::json& argument)> invoke;
    // Checks the argument at load time; empty or what is wrong.
    std::function<std::string(const nlohmann::json& argument)> check;
    // What the argument is, as the scene gives it ("true or false", "an integer", "a number",
    // "a string"); empty for an operation without one.
    std::string argument;
};

// A registered component or data-asset type: its name, how to make one, its fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::shared_ptr<void>()> makeAsset;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* Field(std::string_view n) const;
    const MethodInfo* Method(std::string_view n) const;
};

// Every component and data-asset type that scene files may name. Read-only metadata: it
// outlives scenes on purpose and holds no game state.
class TypeRegistry {
  public:
    static TypeRegistry& Get();

    template <typename T>
    const TypeInfo& RegisterComponent(std::string name);
    template <typename T>
    const TypeInfo& RegisterAsset(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    // Every registered type, in the order registered.
    std::vector<const TypeInfo*> Types() const;
    // The types as Markdown, components first and then data assets, each sorted by name: its
    // fields (the required ones marked) and the operations a button may call, with their
    // argument. The scene format's list of types is this text.
    std::string Describe() const;

  private:
    TypeInfo& Insert(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> types;
};

}  // namespace engine
