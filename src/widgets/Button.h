#pragma once
// A push button: a background image per state on a stretchable nine-patch that all buttons share,
// and a centred label. A press shows the focused image, the end of the press the active one, and a
// tap calls the owner's callback. An inactive button hides its image and takes no touches; its
// label is a separate text and stays.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FrameTask.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class Button : public Widget {
public:
  using ClickCallback = std::function<void(Button&)>;

  [[nodiscard]] std::string_view className() const override { return "Button"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // Keeps the label's text; the label shows it now and after every layout pass.
  void setText(std::string_view text);
  [[nodiscard]] const std::string& labelText() const { return labelText_; }
  void setHidden(bool shouldHide);
  void resetState(int state) { setState(state); }

  void onActiveState() override;
  void onInactiveState() override;
  void onFocusedState() override;

  [[nodiscard]] const TextContainerPtr& label() const { return label_; }
  [[nodiscard]] const std::string& activeTextureName() const { return active_.name; }
  [[nodiscard]] const std::string& inactiveTextureName() const { return inactive_.name; }
  [[nodiscard]] const std::string& focusedTextureName() const { return focused_.name; }

  ClickCallback onClickCallback;

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;

  std::optional<TouchAnswer> onTouchDown(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchUp(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchEnd(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event) override;

  // What the label shows until the next layout pass.
  void showOnLabel(std::string_view text);

private:
  struct StateImage {
    std::string name;
    TexturePtr texture;
    bool fetched = false;
  };
  // Shows the state's image, fetching it the first time.
  void showImage(StateImage& image);
  [[nodiscard]] const StateImage* currentImage() const;
  // Back to the normal look, unless the owner has made the button inactive.
  std::optional<TouchAnswer> release(TouchAnswer answer);
  // Once no finger is on the screen, a press that heard no end of its gesture is released.
  void releaseWhenLifted();

  bool noStretchPatch_ = false;
  std::string labelText_;
  StateImage active_;
  StateImage inactive_;
  StateImage focused_;
  TextContainerPtr label_;
  bool pressed_ = false;  // shown pressed by a down whose gesture it has heard no end of
  FrameTaskPtr liftWatch_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace ostrel
