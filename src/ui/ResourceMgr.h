#pragma once
// Placeholder face of the texture cache until the cache lands: package images only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Texture.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class ResourceMgr {
public:
  using Callback = std::function<void(const TexturePtr&)>;
  static constexpr std::string_view transparent = "transparent.png";
  static ResourceMgr* current();
  static void setCurrent(ResourceMgr* manager);
  void getLocalResource(std::string_view path, const Callback& callback);
  void unlinkResource(std::string_view key);
};

}  // namespace ostrel
