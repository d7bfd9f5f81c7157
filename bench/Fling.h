#pragma once
// A finger that flings the same stretch again and again: down, ten moves a frame apart, up with a
// hard velocity, then the motion is left to run. Every few gestures it turns, so that a long list is
// run through and back.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench/BenchClient.h"

namespace ostrel::bench {

struct Fling {
  double fromX = 0;
  double fromY = 0;
  double toX = 0;
  double toY = 0;
  double velocityX = 0;  // as the host reports it, in the direction from `from` to `to`
  double velocityY = 0;
  int framesPerGesture = 45;
  int gesturesPerTurn = 6;

  // The input of frame `frame` of the run, given to the client.
  void input(BenchClient& bench, std::int64_t frame) const {
    constexpr int kMoves = 10;
    const auto gesture = frame / framesPerGesture;
    const auto step = static_cast<int>(frame % framesPerGesture);
    const bool back = (gesture / gesturesPerTurn) % 2 == 1;
    const double x0 = back ? toX : fromX;
    const double y0 = back ? toY : fromY;
    const double x1 = back ? fromX : toX;
    const double y1 = back ? fromY : toY;
    if (step == 0) {
      bench.setVelocity(back ? -velocityX : velocityX, back ? -velocityY : velocityY);
      bench.touch(TouchPhase::Down, x0, y0);
    } else if (step <= kMoves) {
      const double share = static_cast<double>(step) / kMoves;
      bench.touch(TouchPhase::Move, x0 + (x1 - x0) * share, y0 + (y1 - y0) * share);
    } else if (step == kMoves + 1) {
      bench.touch(TouchPhase::Up, x1, y1);
    }
  }
};

// Runs `fling` for as many frames as the benchmark asks, timing each, and reports the figures of
// the frames that were built: their mean with and without the client's thread's time in the picture
// decoder, the worst frame, the decodes (wherever they ran) and the most draw calls.
// With OSTREL_BENCH_TRACE naming a file, every frame's split goes there as a line, for finding what
// the worst frames are made of.
inline void measureFling(benchmark::State& state, BenchClient& bench, const Fling& fling) {
  std::unique_ptr<std::ofstream> trace;
  if (const char* path = std::getenv("OSTREL_BENCH_TRACE")) {
    trace = std::make_unique<std::ofstream>(path, std::ios::app);
    *trace << "frame ms decode_ms replies_ms advance_ms draw_ms replies built cpu_ms\n";
  }
  std::int64_t frame = 0;
  double worst = 0;
  double worstDecode = 0;
  double worstFrame = 0;
  // The worst frame once its decoding is taken out, and where its time went.
  double worstUndecoded = 0;
  BenchClient::Split worstSplit;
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
    const auto& split = bench.lastSplit();
    if (seconds - bench.lastDecodeSeconds() > worstUndecoded) {
      worstUndecoded = seconds - bench.lastDecodeSeconds();
      worstSplit = split;
      worstSplit.advance -= bench.lastDecodeSeconds();  // the decoder runs from a frame task
    }
    if (trace) {
      *trace << frame - 1 << ' ' << seconds * 1e3 << ' ' << bench.lastDecodeSeconds() * 1e3 << ' '
             << split.replies * 1e3 << ' ' << split.advance * 1e3 << ' ' << split.draw * 1e3 << ' ' << split.delivered
             << ' ' << bench.builtLast() << ' ' << split.cpu * 1e3 << '\n';
    }
    if (!bench.builtLast()) continue;
    builtSeconds += seconds;
    decodeSeconds += bench.lastDecodeSeconds();
    ++built;
    drawCalls = std::max(drawCalls, static_cast<double>(bench.client().stats().drawCalls));
  }
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["worst_decode_ms"] = worstDecode * 1e3;
  state.counters["worst_at"] = worstFrame;
  state.counters["worst_undecoded_ms"] = worstUndecoded * 1e3;
  state.counters["worst_undecoded_replies_ms"] = worstSplit.replies * 1e3;
  state.counters["worst_undecoded_advance_ms"] = worstSplit.advance * 1e3;
  state.counters["worst_undecoded_draw_ms"] = worstSplit.draw * 1e3;
  state.counters["built_mean_ms"] = built > 0 ? builtSeconds / built * 1e3 : 0;
  // The same frames without the time in the decoder: decoding package images, and handing fetched
  // pictures over.
  state.counters["built_mean_undecoded_ms"] = built > 0 ? (builtSeconds - decodeSeconds) / built * 1e3 : 0;
  state.counters["decodes"] = static_cast<double>(bench.decodes() - decodesBefore);
  state.counters["built_share"] = frame > 0 ? built / static_cast<double>(frame) : 0;
  state.counters["draw_calls_max"] = drawCalls;
}

}  // namespace ostrel::bench
