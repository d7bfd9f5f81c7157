/*
 * Writes a programme record's title and description into the two text children the layout exposes
 * under those names, and reads them back; a missing child is skipped on writing and reads as an
 * empty string.
 */
#include "features/guide/EPGDetails.h"

#include "widgets/TextContainer.h"

namespace ostrel {

void EPGDetails::replaceInfo(const nlohmann::json& info) {
  if (!info.is_object()) return;
  const Record record(info);
  if (const auto title = exposed<TextContainer>("title")) title->setText(record.text("title"));
  if (const auto description = exposed<TextContainer>("description"))
    description->setText(record.text("description").value_or(""));
}

std::string EPGDetails::titleText() const {
  const auto title = exposed<TextContainer>("title");
  return title ? title->text() : std::string();
}

std::string EPGDetails::descriptionText() const {
  const auto description = exposed<TextContainer>("description");
  return description ? description->text() : std::string();
}

}  // namespace ostrel
