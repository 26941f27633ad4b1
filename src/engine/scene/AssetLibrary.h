#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

namespace content {
struct JsonFile;
}

// The data assets a scene uses: read-only records loaded from files under content/data/
// ({"type": "UpgradeSO", "items": [{"id": "...", ...}]}), kept by type and id for as long as
// the library lives. Components hold plain pointers into it, so it must outlive the scene.
class AssetLibrary {
  public:
    AssetLibrary() = default;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // Loads every item of one data asset file (`file` relative to `contentDir`). Items may
    // name assets loaded before them. Returns "" or one line "<file>: <JSON pointer>: <what>";
    // on an error nothing of the file is kept. A file loaded before is not read again.
    std::string LoadFile(const std::filesystem::path& contentDir, const std::string& file);
    // The same, with the file already read (as content::ReadJsonFile reads it).
    std::string LoadFile(const std::filesystem::path& contentDir, const std::string& file,
                         const content::JsonFile& json);

    // The asset of that registered type and id, or null.
    const void* Find(std::type_index type, std::string_view id) const;
    template <typename T>
    const T* Find(std::string_view id) const {
        return static_cast<const T*>(Find(typeid(T), id));
    }
    // Every asset of the type in load order (file order, then item order).
    std::vector<const void*> All(std::type_index type) const;
    template <typename T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const void* p : All(typeid(T))) out.push_back(static_cast<const T*>(p));
        return out;
    }
    // The id an asset was loaded under, or "" for a pointer the library does not hold.
    std::string IdOf(const void* asset) const;
    size_t Count() const { return order.size(); }

  private:
    struct Item {
        std::type_index type;
        std::string id;
        std::shared_ptr<void> value;
    };
    std::map<std::pair<std::type_index, std::string>, size_t> byKey;
    std::vector<Item> order;
    std::set<std::string> loadedFiles;
};

}  // namespace engine
