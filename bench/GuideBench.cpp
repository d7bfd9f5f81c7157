// The guide: frames of a hard fling through the channels or along time, and opening it until the
// programmes show, each against the demo operator with 20 to 500 channels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppController.h"
#include "bench/BenchClient.h"
#include "bench/Fling.h"
#include "features/guide/EPGController.h"

namespace ostrel::bench {
namespace {

constexpr double kOpenLimitSeconds = 20;
constexpr std::int64_t kFlingFrames = 1800;  // 30 s of flinging

// The process's resident memory now.
double residentMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

std::shared_ptr<EPGWindow> guideWindow() { return AppController::getController<EPGController>()->window(); }

// Every channel has its row, and every row in view its programmes.
bool programmesShown(std::size_t channels) {
  const auto window = guideWindow();
  const auto grid = window ? window->gridWidget() : nullptr;
  if (!grid || grid->epgGridBars().size() != channels) return false;
  for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
    if (grid->row(position)->cells().empty()) return false;
  }
  return true;
}

// Signs in and opens the guide; the client's seconds until the programmes were drawn.
double openGuide(BenchClient& bench, int channels) {
  bench.signIn();
  const double opening = bench.frame([] { AppController::getController<EPGController>()->index(); });
  const double rest =
      bench.runUntil([channels] { return programmesShown(static_cast<std::size_t>(channels)); }, kOpenLimitSeconds);
  return rest < 0 ? -1 : opening + rest;
}

void BM_GuideOpen(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  double frames = 0;
  for (auto _ : state) {
    BenchClient bench({.channels = channels});
    const double seconds = openGuide(bench, channels);
    if (seconds < 0) {
      state.SkipWithError("the programmes did not show");
      return;
    }
    state.SetIterationTime(seconds);
    frames += static_cast<double>(bench.framesBuilt());
    state.counters["resident_MB"] = residentMb();
    state.counters["requests"] = static_cast<double>(bench.http().requests());
    state.counters["reply_MB"] = static_cast<double>(bench.http().bytesAnswered()) / (1024.0 * 1024.0);
  }
  state.SetComplexityN(channels);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuideOpen)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The grid's fling: its channel column vertically, the programmes horizontally.
const Fling kVerticalFling{.fromX = 100, .fromY = 760, .toX = 100, .toY = 300, .velocityY = -150};
const Fling kHorizontalFling{.fromX = 1150, .fromY = 500, .toX = 450, .toY = 500, .velocityX = -150};

void guideFling(benchmark::State& state, const Fling& fling) {
  const int channels = static_cast<int>(state.range(0));
  BenchClient bench({.channels = channels});
  if (openGuide(bench, channels) < 0) {
    state.SkipWithError("the guide did not open");
    return;
  }
  std::int64_t frame = 0;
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
  // Once at rest, every entry in view shows its channel's logo again.
  bench.runUntil([] { return false; }, 1);
  const auto& items = bench.lastFrame().items;
  state.counters["logos_drawn"] =
      static_cast<double>(std::count_if(items.begin(), items.end(), [](const DrawItem& item) {
        return item.image.find("/img/logos/") != std::string::npos && item.y >= 0 && item.y < 800;
      }));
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

void BM_GuideFlingVertical(benchmark::State& state) { guideFling(state, kVerticalFling); }
void BM_GuideFlingHorizontal(benchmark::State& state) { guideFling(state, kHorizontalFling); }
BENCHMARK(BM_GuideFlingVertical)
    ->Arg(20)
    ->Arg(500)
    ->Iterations(kFlingFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideFlingHorizontal)
    ->Arg(20)
    ->Arg(500)
    ->Iterations(kFlingFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel::bench
