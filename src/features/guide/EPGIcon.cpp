/*
 * Shows one picture for each named state: initialize collects the texture paths from the options,
 * and setState shows the matching one or hides the icon if the state has none.
 */
#include "features/guide/EPGIcon.h"

#include <memory>

#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

// Loaded on first use and kept for the run: every badge of a state shares one texture.
TexturePtr sharedTexture(const std::string& path) {
  static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
  // The map holds textures weakly, so one that nobody uses any more is loaded again at the next
  // request.
  if (auto held = loaded[path].lock()) return held;
  auto* resources = ResourceMgr::current();
  if (!resources) return nullptr;
  TexturePtr texture;
  resources->getLocalResource(path, [&texture](const TexturePtr& t) { texture = t; });
  loaded[path] = texture;
  return texture;
}

}  // namespace

void EPGIcon::initialize(const Record& options) {
  Widget::initialize(options);
  type_ = options.text("type").value_or("");
  for (const auto& [state, key] : textureKeys()) {
    // An empty path counts as no picture, which hides the icon in that state.
    if (const auto path = options.text(key); path && !path->empty()) textures_[state] = *path;
  }
}

void EPGIcon::setState(std::string_view name) {
  stateName_ = std::string(name);
  const auto found = textures_.find(name);
  if (!rootProp()) return;
  showPicture(found == textures_.end() ? nullptr : sharedTexture(found->second));
  rootProp()->setVisible(found != textures_.end());
}

}  // namespace ostrel
