/*
 * Collects named moments and, after each presented frame, checks whether the menu shows; the first
 * yes writes the line and ends the counting. A stage has to be noted before that frame to appear
 * in it, since later ones are stored but not written.
 */
#include "hosts/desktop/StartupReport.h"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "features/menu/XmbController.h"
#include "hosts/common/ProcessClock.h"

namespace ostrel::host {
namespace {

constexpr double kNsPerMs = 1e6;

}  // namespace

StartupReport::StartupReport(std::ostream& out) : out_(out), startedNs_(ProcessClock::startedNs()) {}

void StartupReport::note(std::string name, std::int64_t atNs) { stages_.emplace_back(std::move(name), atNs); }

void StartupReport::framePresented() {
  if (printed_) return;
  const auto now = ProcessClock::wallNs();
  ++frames_;
  // Kept as a stage like the others, so it comes out as "firstFrameMs".
  if (frames_ == 1) note("firstFrame", now);
  if (!menuShown()) return;
  // A moment 1,500,000,000 ns after the start gives 1500.
  const auto sinceStart = [this](std::int64_t atNs) { return static_cast<double>(atNs - startedNs_) / kNsPerMs; };
  nlohmann::json line;
  line["menuDrawnMs"] = sinceStart(now);
  // A name noted twice keeps its later time, as the second assignment replaces the first.
  for (const auto& [name, atNs] : stages_) line[name + "Ms"] = sinceStart(atNs);
  line["framesToMenu"] = frames_;
  // The same moment on the wall clock, for a caller that knows more finely when it started the process.
  line["menuDrawnAtNs"] = now;
  out_ << line.dump() << std::endl;
  printed_ = true;
}

bool StartupReport::menuShown() {
  auto* app = AppController::current();
  if (!app) return false;
  const auto menu = app->controllers().find<XmbController>();
  const auto window = menu ? menu->window() : nullptr;
  if (!window || AppController::getActiveWindow() != window) return false;
  if (AppController::getActivePopUp()) return false;
  const auto& overlays = AppController::getOverlayWindows();
  const auto& loading = AppController::popUps().loadingOverlay();
  // The overlay object may exist without showing; only its place among the overlay windows counts.
  if (loading && std::find(overlays.begin(), overlays.end(), loading) != overlays.end()) return false;
  const auto& row = window->horizontalCarousel();
  if (!row || row->itemsCount() == 0) return false;
  const auto column = window->activeColumn();
  const auto list = column ? column->currentCarousel() : nullptr;
  return list && list->itemsCount() > 0;
}

}  // namespace ostrel::host
