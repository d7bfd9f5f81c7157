#pragma once
// The strip above every screen with the title of what is on display. On iOS it also carries a back
// button, shown only while the screen says there is a level to go back to.

#include <optional>
#include <string>
#include <string_view>

#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class TopBarWindow : public Window {
public:
  static constexpr std::string_view kClassName = "TopBarWindow";
  static constexpr std::string_view kBackButtonVariant = "BackButton";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void expose(const std::string& name, const WidgetPtr& child) override;
  void destroy() override;

  // Wires the back button, when there is one: a tap raises BACK; the title moves right of it.
  void setViewController();
  // Shows `text` as the title, replacing the last; the back button follows `subLevel`.
  void setText(std::string_view text, std::optional<bool> subLevel);
  // Shows (ACTIVE_STATE) or hides (INACTIVE_STATE) the back button.
  void setBackButtonState(int state);

  [[nodiscard]] const std::optional<std::string>& initText() const { return initText_; }
  [[nodiscard]] const TextContainerPtr& label() const { return label_; }
  [[nodiscard]] const ButtonPtr& backButton() const { return backButton_; }

private:
  void buildBackButton();

  std::optional<std::string> initText_;
  TextContainerPtr label_;
  ButtonPtr backButton_;
};

using TopBarWindowPtr = std::shared_ptr<TopBarWindow>;

}  // namespace ostrel
