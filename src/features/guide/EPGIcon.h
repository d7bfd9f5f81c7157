#pragma once
// A badge at the right end of a programme cell. It shows one texture per state name; each texture
// is loaded once for the run and shared by every badge, so badges of one state draw together.

#include <map>
#include <string>
#include <string_view>

#include "ui/Widget.h"

namespace ostrel {

class EPGIcon : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGIcon"; }
  void initialize(const Record& options) override;

  using Widget::setState;
  // Shows the texture of a state name; a name without a texture shows nothing.
  void setState(std::string_view name);
  [[nodiscard]] const std::string& stateName() const { return stateName_; }
  [[nodiscard]] const std::string& type() const { return type_; }

protected:
  // The layout keys that name each state's texture.
  [[nodiscard]] virtual std::map<std::string, std::string, std::less<>> textureKeys() const = 0;

private:
  std::string type_;
  std::string stateName_;
  std::map<std::string, std::string, std::less<>> textures_;  // state name to texture path
};

}  // namespace ostrel
