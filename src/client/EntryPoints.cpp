#include "client/EntryPoints.h"

#include <utility>

namespace ostrel {

void EntryPoints::add(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }

bool EntryPoints::call(std::string_view name, const nlohmann::json& arguments) const {
  const auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  static const nlohmann::json kNoArguments = nlohmann::json::array();
  const auto handler = it->second;  // a handler may replace the table's entries while it runs
  handler(Record(arguments.is_array() ? arguments : kNoArguments));
  return true;
}

std::optional<std::string> EntryPoints::text(const Record& arguments, std::size_t index) {
  return arguments.elements()[index].asText();
}

}  // namespace ostrel
