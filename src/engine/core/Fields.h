/*
 * Turns the fields that a type declares in its static Describe into loaders from JSON and copiers
 * for clones. Registering a type, or first using a plain struct, runs Describe over a Fields<T>,
 * which appends one FieldInfo per declared field; its closures take untyped pointers and cast them
 * back to T. For ordinary members those closures go through LoadValue and CloneValue to the
 * FieldValue that matches the member's type, and vectors and described structs recurse the same
 * way. A load reports failure by returning a message, with an empty string for success, and
 * `where` is extended with the index of a failing list element.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Declared ahead because the concept below names Fields<U> by reference, long before the class can
// be defined.
template <typename T>
class Fields;

// How one kind of field value loads from JSON and is copied into a clone.
template <typename V, typename Enable = void>
struct FieldValue;

namespace detail {
// Holds when U::Describe accepts a Fields<U>&. U must be complete with its Describe declared when
// this is first asked, since the answer for a type may not change later in the program.
template <typename U>
concept Describable = requires(Fields<U>& f) {
    U::Describe(f);
};
template <typename V>
struct IsVector : std::false_type {};
template <typename V>
struct IsVector<std::vector<V>> : std::true_type {};
}  // namespace detail

// Picks the FieldValue from the type of `out`. The primary template is only declared, so a member
// of an unsupported type fails to compile instead of failing at load.
template <typename V>
std::string LoadValue(const nlohmann::json& j, V& out, LoadContext& ctx, std::string& where) {
    return FieldValue<V>::Load(j, out, ctx, where);
}

// The map is handed down at every level because an object or component pointer may sit inside a
// vector or a nested struct.
template <typename V>
V CloneValue(const V& v, const CloneMap& map) {
    return FieldValue<V>::Clone(v, map);
}

// Plain values are copied as they are.
template <typename V>
struct PlainClone {
    static V Clone(const V& v, const CloneMap&) { return v; }
};

template <>
struct FieldValue<int> : PlainClone<int> {
    static std::string Load(const nlohmann::json& j, int& out, LoadContext&, std::string&) {
        // The JSON library counts signed and unsigned whole numbers as integers, but 3.0 is parsed
        // as a floating-point number and is refused here.
        if (!j.is_number_integer()) return "expected an integer";
        // Read wider than int so that 3000000000 reaches the range test as itself and is refused,
        // not narrowed to some other number.
        const auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return "integer out of 32-bit range";
        out = static_cast<int>(v);
        return {};
    }
};
template <>
struct FieldValue<float> : PlainClone<float> {
    static std::string Load(const nlohmann::json& j, float& out, LoadContext&, std::string&) {
        // Whole numbers pass too: 2 loads as 2.0.
        if (!j.is_number()) return "expected a number";
        out = j.get<float>();
        return {};
    }
};
template <>
struct FieldValue<double> : PlainClone<double> {
    static std::string Load(const nlohmann::json& j, double& out, LoadContext&, std::string&) {
        if (!j.is_number()) return "expected a number";
        out = j.get<double>();
        return {};
    }
};
template <>
struct FieldValue<bool> : PlainClone<bool> {
    static std::string Load(const nlohmann::json& j, bool& out, LoadContext&, std::string&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
};
template <>
struct FieldValue<std::string> : PlainClone<std::string> {
    static std::string Load(const nlohmann::json& j, std::string& out, LoadContext&, std::string&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return {};
    }
};
template <>
struct FieldValue<Color> : PlainClone<Color> {
    static std::string Load(const nlohmann::json& j, Color& out, LoadContext&, std::string&) {
        // The string test must come first, because get_ref throws when the value is of another
        // type.
        if (!j.is_string() || !Color::FromHex(j.get_ref<const std::string&>().c_str(), out))
            return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return {};
    }
};
template <>
struct FieldValue<Vec2> : PlainClone<Vec2> {
    static std::string Load(const nlohmann::json& j, Vec2& out, LoadContext&, std::string&) {
        // The size is tested before the elements are read: indexing a constant JSON array past its
        // end is undefined.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return "expected [x, y]";
        out = {j[0].get<float>(), j[1].get<float>()};
        return {};
    }
};
template <>
struct FieldValue<Vec3> : PlainClone<Vec3> {
    static std::string Load(const nlohmann::json& j, Vec3& out, LoadContext&, std::string&) {
        // Two numbers are enough, and z is then 0: [3, 4] loads as (3, 4, 0).
        if (!j.is_array() || (j.size() != 3 && j.size() != 2)) return "expected [x, y, z]";
        for (const auto& e : j)
            if (!e.is_number()) return "expected [x, y, z]";
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return {};
    }
};

// A reference to a scene object, by path; null is allowed.
template <>
struct FieldValue<SceneObject*> {
    static std::string Load(const nlohmann::json& j, SceneObject*& out, LoadContext& ctx,
                            std::string&) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an object path";
        // Null is how content says "none", so a path that finds nothing is an error. By then `out`
        // is already null and its earlier value is lost.
        out = ctx.FindObject(j.get_ref<const std::string&>());
        if (!out) return "no object at path \"" + j.get<std::string>() + "\"";
        return {};
    }
    // The pointer is not copied as it stands: the map decides which object the clone refers to.
    static SceneObject* Clone(SceneObject* v, const CloneMap& map) { return map.Map(v); }
};

// A reference to a component, by the path of its object; null is allowed.
template <typename U>
struct FieldValue<U*, std::enable_if_t<std::is_base_of_v<Component, U>>> {
    static std::string Load(const nlohmann::json& j, U*& out, LoadContext& ctx, std::string&) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an object path";
        SceneObject* o = ctx.FindObject(j.get_ref<const std::string&>());
        if (!o) return "no object at path \"" + j.get<std::string>() + "\"";
        // The content names only the object; the member's type U selects which of its components
        // is meant. An object without a U is an error, not a null reference.
        out = o->Get<U>();
        if (!out) {
            // The registry is consulted only to name the type in the message, so an unregistered U
            // still loads and merely gets the general wording on failure.
            const TypeInfo* t = TypeRegistry::Get().Find(typeid(U));
            return "the object at \"" + j.get<std::string>() + "\" has no " +
                   (t ? t->name : std::string("component of the needed type"));
        }
        return {};
    }
    static U* Clone(U* v, const CloneMap& map) { return map.MapComponent(v); }
};

// A data asset, by id; null is allowed.
template <typename U>
struct FieldValue<const U*, std::enable_if_t<!std::is_base_of_v<Component, U>>> {
    static std::string Load(const nlohmann::json& j, const U*& out, LoadContext& ctx,
                            std::string&) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected a data asset id";
        // The look-up returns an untyped pointer, so this cast is right only if the asset was
        // created as exactly U, as the makeAsset set in RegisterAsset does for its own type.
        out = static_cast<const U*>(ctx.FindAsset(typeid(U), j.get_ref<const std::string&>()));
        if (!out) {
            const TypeInfo* t = TypeRegistry::Get().Find(typeid(U));
            return "no " + (t ? t->name : std::string("data asset")) + " with id \"" +
                   j.get<std::string>() + "\"";
        }
        return {};
    }
    // The clone shares the asset with its original. The field does not own it, and the map plays
    // no part.
    static const U* Clone(const U* v, const CloneMap&) { return v; }
};

template <typename V>
struct FieldValue<std::vector<V>> {
    static std::string Load(const nlohmann::json& j, std::vector<V>& out, LoadContext& ctx,
                            std::string& where) {
        if (!j.is_array()) return "expected an array";
        // Elements start default-constructed and are loaded into a separate list, so a failure at
        // any index leaves `out` as it was.
        std::vector<V> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Each element gets its own copy of the place: if `where` is "/items", element 2 loads
            // under "/items/2", and a nested list may extend that further. It is copied back only
            // on failure, so a successful load leaves the caller's `where` unchanged.
            std::string sub = where + "/" + std::to_string(i);
            std::string err = LoadValue(j[i], items[i], ctx, sub);
            if (!err.empty()) {
                where = sub;
                return err;
            }
        }
        // The loaded list replaces the old one whole. Nothing is merged, and an empty array
        // empties the field.
        out = std::move(items);
        return {};
    }
    static std::vector<V> Clone(const std::vector<V>& v, const CloneMap& map) {
        std::vector<V> out;
        out.reserve(v.size());
        // Copied element by element, not as a whole vector, so that pointers in the list also go
        // through the map.
        for (const V& e : v) out.push_back(CloneValue(e, map));
        return out;
    }
};

// The field list of a plain struct with a Describe function, built once.
template <typename U>
const std::vector<FieldInfo>& StructFields();

// A struct that describes its own fields, as a JSON object.
template <typename U>
struct FieldValue<U, std::enable_if_t<detail::Describable<U> && !std::is_base_of_v<Component, U>>> {
    // Both bodies stand below Fields, because StructFields needs the full class to run Describe.
    static std::string Load(const nlohmann::json& j, U& out, LoadContext& ctx, std::string& where);
    static U Clone(const U& v, const CloneMap& map);
};

// Whether the content file exists.
bool ContentFileExists(LoadContext& ctx, const std::string& relative);

// Loads the members of a JSON object into fields; unknown members are errors.
std::string LoadFields(const std::vector<FieldInfo>& fields, const nlohmann::json& j, void* self,
                       LoadContext& ctx, std::string& where, std::string_view typeName);
// "missing field \"<name>\"" for the first field marked required that `given` says the
// content left out, else "". Called once all of an object's members have loaded.
std::string MissingRequiredField(const std::vector<FieldInfo>& fields,
                                 const std::function<bool(const std::string&)>& given);

// The authored fields of a component or data asset type, declared once next to the class in
// its static Describe(Fields<T>&).
template <typename T>
class Fields {
  public:
    // Only a reference to the caller's list is kept, so that list must outlive this object.
    // `methods` may be null, and Method then records nothing.
    Fields(std::vector<FieldInfo>& fields, std::vector<MethodInfo>* methods)
        : fields(fields), methods(methods) {}

    template <typename V>
    void Add(std::string name, V T::*member) {
        // The closures keep just the pointer to member, so one FieldInfo serves every instance of
        // T. The untyped pointers given to them must be the address of a T itself: a cast from
        // void* makes no adjustment for a base class.
        fields.push_back(FieldInfo{
            std::move(name),
            [member](void* self, const nlohmann::json& j, LoadContext& ctx, std::string& where) {
                return LoadValue(j, static_cast<T*>(self)->*member, ctx, where);
            },
            [member](const void* from, void* to, const CloneMap& map) {
                static_cast<T*>(to)->*member =
                    CloneValue(static_cast<const T*>(from)->*member, map);
            }});
    }
    // A field kept behind a getter and a setter: loading and cloning go through the setter, so
    // that whatever the setter keeps in step (cached layout) follows.
    template <typename V>
    void Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        fields.push_back(FieldInfo{
            std::move(name),
            [get, set](void* self, const nlohmann::json& j, LoadContext& ctx, std::string& where) {
                T& t = *static_cast<T*>(self);
                // Loading works on a copy that starts from the current value, and the setter is
                // called only on success. A failed load therefore never triggers the setter's side
                // effects.
                V value = (t.*get)();
                std::string err = LoadValue(j, value, ctx, where);
                if (err.empty()) (t.*set)(std::move(value));
                return err;
            },
            [get, set](const void* from, void* to, const CloneMap& map) {
                (static_cast<T*>(to)->*set)(CloneValue((static_cast<const T*>(from)->*get)(), map));
            }});
    }
    // Names that read well where a field is a reference, an asset or a tunable.
    template <typename V>
    void Ref(std::string name, V T::*member) {
        // Ref, Asset, Assets and Value all register exactly as Add does. The member's type, not
        // the name used here, decides how the content is read.
        Add(std::move(name), member);
    }
    template <typename V>
    void Asset(std::string name, V T::*member) {
        Add(std::move(name), member);
    }
    template <typename V>
    void Assets(std::string name, V T::*member) {
        Add(std::move(name), member);
    }
    template <typename V>
    void Value(std::string name, V T::*member) {
        Add(std::move(name), member);
    }
    // A field the content must give; its absence stops the load.
    template <typename V>
    void Required(std::string name, V T::*member) {
        Add(std::move(name), member);
        // This marks the entry that Add has just appended, so nothing may be appended in between.
        // The loader cannot notice an absent field, since it runs on a given value; the flag is
        // what MissingRequiredField looks for.
        fields.back().required = true;
    }
    // A list of assets that must be given and hold at least one.
    template <typename V>
    void AssetsNotEmpty(std::string name, V T::*member) {
        Add(std::move(name), member);
        FieldInfo& field = fields.back();
        field.required = true;
        // The new loader holds a copy of the one made by Add, taken before the assignment replaces
        // it. Reaching it through `field` at call time would make the loader call itself.
        field.load = [load = field.load](void* self, const nlohmann::json& j, LoadContext& ctx,
                                         std::string& where) {
            // Only the empty array is caught here. A value that is not an array goes on to the
            // inner loader, which has its own message for it.
            if (j.is_array() && j.empty()) return std::string("expected at least one asset");
            return load(self, j, ctx, where);
        };
    }

    // A path of a content file under `folder` ("sprites"); the file must exist. Empty is
    // allowed and means none.
    void File(std::string name, std::string T::*member, std::string folder) {
        fields.push_back(FieldInfo{
            std::move(name),
            [member, folder](void* self, const nlohmann::json& j, LoadContext& ctx, std::string&) {
                // Each return spells out std::string because a lambda's deduced return type must
                // be the same at every return.
                if (!j.is_string()) return std::string("expected a file path");
                const std::string& rel = j.get_ref<const std::string&>();
                // The folder is used for the check and the message but is not stored: "a.png"
                // under "sprites" is looked up as "sprites/a.png" and kept as "a.png".
                if (!rel.empty() && !ContentFileExists(ctx, folder + "/" + rel))
                    return "missing file \"" + folder + "/" + rel + "\"";
                static_cast<T*>(self)->*member = rel;
                return std::string();
            },
            [member](const void* from, void* to, const CloneMap&) {
                static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
            }});
    }

    // Paths of content files under `folder`, each of which must exist (none may be empty).
    void Files(std::string name, std::vector<std::string> T::*member, std::string folder) {
        fields.push_back(
            FieldInfo{std::move(name),
                      [member, folder](void* self, const nlohmann::json& j, LoadContext& ctx,
                                       std::string& where) {
                          if (!j.is_array()) return std::string("expected a list of file paths");
                          // Paths are gathered apart from the member, so one bad entry leaves the
                          // old list in place. An empty array is accepted and gives an empty list.
                          std::vector<std::string> paths;
                          for (size_t i = 0; i < j.size(); ++i) {
                              // The type is tested before get_ref, which would throw on a
                              // non-string. `where` can be extended in place, as the load stops at
                              // once: a bad second entry adds "/1".
                              if (!j[i].is_string() || j[i].get_ref<const std::string&>().empty()) {
                                  where += "/" + std::to_string(i);
                                  return std::string("expected a file path");
                              }
                              const std::string& rel = j[i].get_ref<const std::string&>();
                              if (!ContentFileExists(ctx, folder + "/" + rel)) {
                                  where += "/" + std::to_string(i);
                                  return "missing file \"" + folder + "/" + rel + "\"";
                              }
                              paths.push_back(rel);
                          }
                          static_cast<T*>(self)->*member = std::move(paths);
                          return std::string();
                      },
                      [member](const void* from, void* to, const CloneMap&) {
                          static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
                      }});
    }

    // An integer that must be at least `minimum`: a smaller one stops the load, as any other
    // value that cannot be used.
    void IntAtLeast(std::string name, int T::*member, int minimum) {
        fields.push_back(FieldInfo{std::move(name),
                                   [member, minimum](void* self, const nlohmann::json& j,
                                                     LoadContext& ctx, std::string& where) {
                                       // Loaded into a local so that the member changes only after
                                       // both tests pass: the 32-bit range in LoadValue, then the
                                       // minimum. With a minimum of 1, a value of 0 gives
                                       // "expected an integer of at least 1, found 0".
                                       int value = 0;
                                       std::string err = LoadValue(j, value, ctx, where);
                                       if (!err.empty()) return err;
                                       if (value < minimum)
                                           return "expected an integer of at least " +
                                                  std::to_string(minimum) + ", found " +
                                                  std::to_string(value);
                                       static_cast<T*>(self)->*member = value;
                                       return std::string();
                                   },
                                   [member](const void* from, void* to, const CloneMap&) {
                                       // The minimum is not tested again here, so a value set by
                                       // code at run time is cloned whatever it is.
                                       static_cast<T*>(to)->*member =
                                           static_cast<const T*>(from)->*member;
                                   }});
    }

    // An enumeration authored by the names of its members.
    template <typename E>
    void Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        // Shared, so that copying the closure copies a pointer and not the whole table of names.
        auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
        fields.push_back(FieldInfo{
            std::move(name),
            [member, table](void* self, const nlohmann::json& j, LoadContext&, std::string&) {
                if (j.is_string()) {
                    // Names must match exactly, including case. If a name is listed twice, its
                    // first entry wins.
                    for (const auto& [n, v] : *table)
                        if (n == j.get_ref<const std::string&>()) {
                            static_cast<T*>(self)->*member = v;
                            return std::string();
                        }
                }
                // Reached both by an unknown name and by a value that is not a string. The list
                // keeps the order of the table, so names A and B give "expected one of: A, B".
                std::string allowed;
                for (const auto& [n, v] : *table) allowed += (allowed.empty() ? "" : ", ") + n;
                return "expected one of: " + allowed;
            },
            [member](const void* from, void* to, const CloneMap&) {
                static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
            }});
    }

    // An operation buttons may call, with no argument.
    void Method(std::string name, void (T::*fn)()) {
        // Structs and assets pass no method list, so the call does nothing for them. The closure
        // is compiled all the same, and its cast from Component means that a type using Method
        // must derive from Component.
        if (!methods) return;
        methods->push_back(MethodInfo{
            std::move(name),
            [fn](Component& self, const nlohmann::json&) { (static_cast<T&>(self).*fn)(); },
            [](const nlohmann::json& arg) {
                // A null argument stands for none given; anything else is reported as an error.
                return arg.is_null() ? std::string() : std::string("takes no argument");
            },
            ""});
    }
    // An operation buttons may call with one authored argument.
    template <typename A>
    void Method(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Arg drops const and reference, so a method taking const std::string& is read as a
        // std::string. The call itself does not validate: get throws on a value it cannot convert,
        // so the check in the second closure belongs before it.
        if (!methods) return;
        methods->push_back(MethodInfo{
            std::move(name),
            [fn](Component& self, const nlohmann::json& j) {
                (static_cast<T&>(self).*fn)(j.get<Arg>());
            },
            [](const nlohmann::json& j) {
                // bool must be tested before the integers, because is_integral is true for bool as
                // well and would demand a number. The descriptions below follow the same order for
                // the same reason. Any type that is neither bool nor a number is expected as a
                // string.
                if constexpr (std::is_same_v<Arg, bool>)
                    return j.is_boolean() ? std::string() : std::string("expects true or false");
                else if constexpr (std::is_integral_v<Arg>)
                    return j.is_number_integer() ? std::string()
                                                 : std::string("expects an integer");
                else if constexpr (std::is_floating_point_v<Arg>)
                    return j.is_number() ? std::string() : std::string("expects a number");
                else
                    return j.is_string() ? std::string() : std::string("expects a string");
            },
            std::is_same_v<Arg, bool>       ? "true or false"
            : std::is_integral_v<Arg>       ? "an integer"
            : std::is_floating_point_v<Arg> ? "a number"
                                            : "a string"});
    }

  private:
    // The list being filled belongs to the caller.
    std::vector<FieldInfo>& fields;
    // Null for types that have no callable operations.
    std::vector<MethodInfo>* methods;
};

template <typename U>
const std::vector<FieldInfo>& StructFields() {
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid. Describe only creates closures and loads nothing, so a struct that holds a vector of
    // its own type does not re-enter this initialisation.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        Fields<U> f(out, nullptr);
        U::Describe(f);
        return out;
    }();
    return fields;
}

template <typename U>
std::string
FieldValue<U, std::enable_if_t<detail::Describable<U> && !std::is_base_of_v<Component, U>>>::Load(
    const nlohmann::json& j, U& out, LoadContext& ctx, std::string& where) {
    // Starts from U's defaults, not from the current content of `out`: a member the content leaves
    // out gets its default, even if `out` held something else. `out` is replaced only once every
    // member has loaded.
    U value{};
    std::string err = LoadFields(StructFields<U>(), j, &value, ctx, where, "");
    if (err.empty()) out = std::move(value);
    return err;
}

template <typename U>
U FieldValue<U, std::enable_if_t<detail::Describable<U> && !std::is_base_of_v<Component, U>>>::
    Clone(const U& v, const CloneMap& map) {
    // The whole copy carries over members that Describe does not mention. The declared fields are
    // then copied again through the map, which corrects the object and component pointers that the
    // plain copy took over unchanged.
    U out = v;
    for (const FieldInfo& f : StructFields<U>()) f.copy(&v, &out, map);
    return out;
}

template <typename T>
const TypeInfo& TypeRegistry::RegisterComponent(std::string name) {
    // Registering a type again returns the existing entry and ignores the new name, so repeated
    // calls are harmless.
    if (const TypeInfo* existing = Find(typeid(T))) return *existing;
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.isComponent = true;
    // MakeComponent and not make_unique, because it also records whether T has its own OnFrame.
    // Otherwise the flag would stay true and the frame loop would call types that have no frame
    // step.
    info.makeComponent = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    // `f` writes straight into info's lists, so Describe has to run before info is moved into the
    // registry, and `f` must not be used after that.
    Fields<T> f(info.fields, &info.methods);
    T::Describe(f);
    return Insert(std::move(info));
}

template <typename T>
const TypeInfo& TypeRegistry::RegisterAsset(std::string name) {
    // As for components, the first registration wins and a later name is ignored.
    if (const TypeInfo* existing = Find(typeid(T))) return *existing;
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    // The untyped shared pointer still remembers how to destroy a T, so the asset's destructor
    // runs properly although its holder sees only void.
    info.makeAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    // No method list is given: an asset's Describe can declare fields only.
    Fields<T> f(info.fields, nullptr);
    T::Describe(f);
    return Insert(std::move(info));
}

}  // namespace engine
