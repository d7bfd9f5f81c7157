/*
 * Turns a product record into a column of fact rows. setMovie drops the old rows and passes one
 * running y through addRow for each fact present, so a missing fact leaves no gap. The rows stay
 * in attachedWidgets until the next film or destroy clears them.
 */
#include "features/vod/VodInfo.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "ui/LayoutLoader.h"
#include "ui/LayoutValue.h"

namespace ostrel {
namespace {

// A running time as the middleware gives it, in minutes: 95, or 95.5.
std::string minutesText(double minutes) {
  if (std::floor(minutes) == minutes) return std::to_string(static_cast<long long>(minutes));
  // The stream prints 95.5 as it is, where std::to_string would give 95.500000.
  std::ostringstream out;
  out << minutes;
  return out.str();
}

std::optional<std::string> nonEmpty(const Record& product, std::string_view key) {
  auto text = product.text(key);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace

void VodInfo::initialize(const Record& options) {
  Widget::initialize(options);
  // Anything but an object is ignored, and the map stays an empty object.
  if (const auto* icons = options.member("icons").json(); icons && icons->is_object()) icons_ = *icons;
}

void VodInfo::setMovie(const Record& product) {
  removeRows();
  double y = 0;
  // The country row stands even for an empty text: the middleware says the country is unknown.
  if (const auto country = product.text("country")) addRow("country", *country, y);
  if (const auto director = nonEmpty(product, "director")) addRow("director", *director, y);
  if (const auto cast = nonEmpty(product, "cast")) addRow("cast", *cast, y);
  if (const auto runtime = product.number("runtime")) addRow("runtime", minutesText(*runtime) + " min", y);
}

void VodInfo::addRow(std::string_view key, const std::string& text, double& y) {
  auto* loader = LayoutLoader::current();
  // A row that cannot be built leaves y alone, so the next one takes its place.
  if (!loader) return;
  const Record entry = Record(icons_).record(key);
  nlohmann::json options = {{"text", text}, {"iconBg", entry.text("img").value_or("")}};
  if (const auto lines = entry.number("lines")) options["lines"] = *lines;
  const auto row = loader->load<VodInfoElement>(kRowLayout, std::nullopt, Record(options));
  if (!row) return;
  row->attachTo(*this, 0, y);
  row->setData();
  attachedWidgets.push_back(row);
  const auto fields = [this](std::string_view name) { return layoutField(name); };
  const auto step = processLayoutValue(layoutValueOf(entry.member("offsetY")), fields, height.value_or(0));
  // With steps of 40, rows land at 0, 40 and 80. A step that gives no length adds 0.
  y += asLength(step).value_or(0);
}

void VodInfo::removeRows() {
  for (const auto& row : attachedWidgets) {
    row->detach();
    row->destroy();
  }
  attachedWidgets.clear();
}

void VodInfo::destroy() {
  if (destroyed()) return;
  removeRows();
  Widget::destroy();
}

}  // namespace ostrel
