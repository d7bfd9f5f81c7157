// The main menu opened from a kept session: frames of a hard fling through the TV column once its
// 500 channels are loaded.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "app/AppController.h"
#include "bench/BenchClient.h"
#include "bench/Fling.h"
#include "features/menu/XmbController.h"

namespace ostrel::bench {
namespace {

constexpr int kChannels = 500;
constexpr double kOpenLimitSeconds = 20;
constexpr int kLoadGestures = 200;
constexpr std::int64_t kFlingFrames = 1800;

CarouselBasePtr menuColumn() {
  const auto controller = AppController::getController<XmbController>();
  const auto window = controller ? controller->window() : nullptr;
  const auto column = window ? window->activeColumn() : nullptr;
  return column ? column->currentCarousel() : nullptr;
}

std::size_t loadedEntries(const CarouselBasePtr& column) {
  const auto node = column ? column->dataSource() : nullptr;
  if (!node) return 0;
  return static_cast<std::size_t>(
      std::count_if(node->children.begin(), node->children.end(), [](const TreeNodePtr& child) { return !!child; }));
}

// A fling along the middle of the column, from near its foot to near its head.
Fling columnFling(const CarouselBasePtr& column) {
  const auto at = column->rootProp()->worldLocation();
  const double x = at.x + column->width.value_or(0) / 2;
  const double top = at.y + column->height.value_or(0) * 0.2;
  const double foot = at.y + column->height.value_or(0) * 0.8;
  return {.fromX = x, .fromY = foot, .toX = x, .toY = top, .velocityY = -150};
}

bool menuDrawn(const DrawList& list) {
  const auto shows = [&](std::string_view text) {
    return std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& item) { return item.text == text; });
  };
  return shows("TV-Guide") && shows("Television");
}

// From the client's construction on a kept session to the first frame that shows the menu.
void BM_MenuOpen(benchmark::State& state) {
  for (auto _ : state) {
    BenchClient bench({.channels = kChannels, .storedSession = true});
    const double rest = bench.runUntil([&] { return menuDrawn(bench.lastFrame()); }, kOpenLimitSeconds);
    if (rest < 0) {
      state.SkipWithError("the menu did not show");
      return;
    }
    state.SetIterationTime(bench.startSeconds() + rest);
  }
}
BENCHMARK(BM_MenuOpen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuFling(benchmark::State& state) {
  BenchClient bench({.channels = kChannels, .storedSession = true});
  if (bench.runUntil([] { return loadedEntries(menuColumn()) > 0; }, kOpenLimitSeconds) < 0) {
    state.SkipWithError("the menu did not open");
    return;
  }
  const auto column = menuColumn();
  auto fling = columnFling(column);
  // Down the column until every channel is loaded; the turn comes after that.
  fling.gesturesPerTurn = kLoadGestures;
  std::int64_t frame = 0;
  while (loadedEntries(column) < kChannels && frame < kLoadGestures * fling.framesPerGesture) {
    bench.frame([&] { fling.input(bench, frame); });
    ++frame;
  }
  if (loadedEntries(column) < kChannels) {
    state.SkipWithError("the column did not load every channel");
    return;
  }
  fling.gesturesPerTurn = 6;
  frame = 0;
  double worst = 0;
  double worstDecode = 0;
  double worstFrame = 0;
  double builtSeconds = 0;
  double built = 0;
  double drawCalls = 0;
  double decodeSeconds = 0;
  const auto decodesBefore = bench.decodes();
  for (auto _ : state) {
    const double seconds = bench.frame([&] { fling.input(bench, frame); });
    state.SetIterationTime(seconds);
    ++frame;
    if (seconds > worst) {
      worst = seconds;
      worstDecode = bench.lastDecodeSeconds();
      worstFrame = static_cast<double>(frame - 1);
    }
    if (!bench.builtLast()) continue;
    builtSeconds += seconds;
    decodeSeconds += bench.lastDecodeSeconds();
    ++built;
    drawCalls = std::max(drawCalls, static_cast<double>(bench.client().stats().drawCalls));
  }
  state.counters["entries"] = static_cast<double>(loadedEntries(column));
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["worst_decode_ms"] = worstDecode * 1e3;
  state.counters["worst_at"] = worstFrame;
  state.counters["built_mean_ms"] = built > 0 ? builtSeconds / built * 1e3 : 0;
  // The same frames without decoding pictures, which a host may do on a thread of its own.
  state.counters["built_mean_undecoded_ms"] = built > 0 ? (builtSeconds - decodeSeconds) / built * 1e3 : 0;
  state.counters["decodes"] = static_cast<double>(bench.decodes() - decodesBefore);
  state.counters["built_share"] = built / static_cast<double>(frame);
  state.counters["draw_calls_max"] = drawCalls;
}
BENCHMARK(BM_MenuFling)->Iterations(kFlingFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel::bench
