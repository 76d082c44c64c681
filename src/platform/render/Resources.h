#pragma once
// Packaged resources by name: content registers the materials, textures, meshes and fonts the
// game loads by path ("Materials/RingNormal", "CarMaterials/car_body 3", "Fonts/..."), and
// Resources::Load<T>(name) hands them out. An unknown name (or one of another type) logs one
// line and gives null.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace fh {

class Resources {
 public:
  template <class T>
  static void Register(std::string name, std::shared_ptr<T> asset) {
    Put(std::move(name), std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(asset)));
  }
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Get(name, std::type_index(typeid(T)), true));
  }
  // As Load, without the log line when absent.
  template <class T>
  static std::shared_ptr<T> Find(std::string_view name) {
    return std::static_pointer_cast<T>(Get(name, std::type_index(typeid(T)), false));
  }
  static bool Contains(std::string_view name);
  static std::vector<std::string> Names();
  static void Unregister(std::string_view name);
  static void Clear();

 private:
  static void Put(std::string name, std::type_index type, std::shared_ptr<void> asset);
  static std::shared_ptr<void> Get(std::string_view name, std::type_index type, bool logMissing);
};

}  // namespace fh
