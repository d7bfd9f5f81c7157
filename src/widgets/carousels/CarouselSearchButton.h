#pragma once
// The search entry of a video service: an icon and a keyboard text field in place of a label. The
// field takes focus only on the selected entry; a tap on another entry's field scrolls the list to
// it instead. Confirming a text on the keyboard opens the catalogue on the search results.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "data/TreeNode.h"
#include "widgets/EditTextField.h"
#include "widgets/carousels/CarouselIconItem.h"

namespace ostrel {

class CarouselSearchButton : public CarouselIconItem {
public:
  // Opens the catalogue on a root node of type "search"; the catalogue screen sets it.
  using OpenSearch = std::function<void(const TreeNodePtr& searchNode)>;
  static OpenSearch openSearch;

  [[nodiscard]] std::string_view className() const override { return "CarouselSearchButton"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  void setText(std::string_view text);
  // A package image by name, or a texture already held.
  void setIcon(const std::variant<std::string, TexturePtr>& image);
  // The done key: closes the keyboard, and with a text opens the catalogue on its results.
  void search();

  [[nodiscard]] const EditTextFieldPtr& searchField() const { return field_; }
  [[nodiscard]] const TexturePtr& iconTexture() const { return iconTexture_; }

  // The id of the service whose catalogue is searched (a number or a text).
  nlohmann::json parentServiceId;

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;
  void setTextsVisible(bool visible) override;

private:
  // Focus only for the selected entry, with the done key bound to the search.
  bool mayGainFocus();

  EditTextFieldPtr field_;
  std::string iconTextureName_;
  TexturePtr iconTexture_;
};

}  // namespace ostrel
