/*
 * Fills the screen unless the options give a size, and holds its children in parked_ from leaving
 * the screen until they return or are destroyed.
 */
#include "app/LoadingOverlay.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

constexpr const char* kWholeScreen = "100%";

}  // namespace

void LoadingOverlay::initialize(const Record& options) {
  nlohmann::json sized = options.isObject() ? *options.json() : nlohmann::json::object();
  // Each side is filled in by itself: options with only a width keep it and get the full height.
  if (!sized.contains("width")) sized["width"] = kWholeScreen;
  if (!sized.contains("height")) sized["height"] = kWholeScreen;
  Window::initialize(Record(sized));
  getInputCtx().addProp(rootProp());
}

void LoadingOverlay::leaveScreen() {
  // A second leave keeps the children already parked instead of overwriting them.
  if (!parked_.empty()) return;
  parked_ = children();
  for (const auto& child : parked_) child->detach();
}

void LoadingOverlay::enterScreen() {
  for (const auto& child : std::exchange(parked_, {})) child->attachTo(*this);
}

void LoadingOverlay::destroy() {
  if (destroyed()) return;
  for (const auto& child : std::exchange(parked_, {})) child->destroy();
  Window::destroy();
}

}  // namespace ostrel
