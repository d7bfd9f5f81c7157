#include "app/LoadingOverlay.h"

#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

constexpr const char* kWholeScreen = "100%";

}  // namespace

void LoadingOverlay::initialize(const Record& options) {
  nlohmann::json sized = options.isObject() ? *options.json() : nlohmann::json::object();
  if (!sized.contains("width")) sized["width"] = kWholeScreen;
  if (!sized.contains("height")) sized["height"] = kWholeScreen;
  Window::initialize(Record(sized));
  getInputCtx().addProp(rootProp());
}

}  // namespace ostrel
