/*
 * Shows one fact row: initialize reads the options, setData requests the icon and fits the text
 * box, and destroy gives the icon back if it was requested.
 */
#include "features/vod/VodInfoElement.h"

#include <algorithm>

#include "ui/ResourceMgr.h"
#include "widgets/TextContainer.h"

namespace ostrel {

void VodInfoElement::initialize(const Record& options) {
  Widget::initialize(options);
  // A count of 0 or less becomes 1, so setData never divides by zero; 2.7 is cut to 2.
  lines = std::max(1, static_cast<int>(options.number("lines").value_or(kDefaultLines)));
  iconBg = options.text("iconBg").value_or("");
  text = options.text("text").value_or("");
}

void VodInfoElement::setData() {
  auto* resources = ResourceMgr::current();
  if (const auto icon = exposed("icon"); icon && icon->rootProp() && resources && !iconBg.empty()) {
    // The texture may come after the row has gone, hence the weak reference and the check.
    resources->getLocalResource(iconBg, [icon = WidgetWeak(icon)](const TexturePtr& texture) {
      if (const auto shown = icon.lock(); shown && !shown->destroyed()) shown->showPicture(texture);
    });
    iconLinked_ = true;
  }
  const auto field = exposed<TextContainer>("textField");
  if (!field) return;
  field->setText(text);
  if (lines > 1 && field->height) {
    // The box takes more lines at the same text size.
    field->heightDefault = *field->height * lines;
    // For three lines a height of 30 becomes 90, and lineHeight is divided by 3 to match.
    field->lineHeight /= lines;
    field->updateDimensions();
  }
}

void VodInfoElement::destroy() {
  if (destroyed()) return;
  if (iconLinked_) {
    if (auto* resources = ResourceMgr::current()) resources->unlinkResource(iconBg);
    iconLinked_ = false;
  }
  if (const auto icon = exposed("icon")) icon->showPicture(nullptr);
  Widget::destroy();
}

}  // namespace ostrel
