#pragma once
// The real client on a stepped clock against the demo operator in this process, for benchmarks. Each
// frame first lets the operator answer what was asked and the decoder's threads finish the pictures
// handed to them, untimed, as they would within a frame on a host at the display's rate; then it times
// what the client's thread does with that frame: input, the replies and decoded pictures, timers and
// animations, and building the draw list.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bench/BenchHost.h"
#include "bench/OperatorHttp.h"
#include "bench/TimedDecoder.h"
#include "client/Client.h"
#include "data/TreeNode.h"
#include "demo/Operator.h"
#include "hosts/common/ThreadedImageDecoder.h"
#include "hosts/headless/SteppedClock.h"
#include "platform/Host.h"

namespace ostrel::bench {

// Monday 2026-12-28 10:00 UTC, so that every run sees the same guide.
inline constexpr double kBenchNow = 1798452000;

struct BenchOptions {
  int channels = 500;
  int width = 1280;
  int height = 800;
  double dpi = 160;
  // Start with a kept session of the demo user, so that the client opens the menu at once.
  bool storedSession = false;
};

class BenchClient {
public:
  explicit BenchClient(const BenchOptions& options);
  ~BenchClient();
  BenchClient(const BenchClient&) = delete;
  BenchClient& operator=(const BenchClient&) = delete;

  // One frame of 1/60 s; the client's seconds. `input` runs first, inside the timed part.
  double frame(const std::function<void()>& input = {});
  // Frames until `done` holds after one, for at most `limitSeconds` of frames;
  // the client's seconds in all, or a negative number when the limit came first.
  double runUntil(const std::function<bool()>& done, double limitSeconds);

  // A session of the demo user given to the client as a sign-in would, and the menu's services
  // node, which names the TV service whose channels the guide shows. No menu is opened.
  void signIn();
  [[nodiscard]] std::string authenticate();

  void touch(TouchPhase phase, double x, double y);
  void setVelocity(double x, double y) { hostServices_.native().setVelocity({x, y}); }

  [[nodiscard]] Client& client() { return *client_; }
  [[nodiscard]] OperatorHttp& http() { return http_; }
  [[nodiscard]] const DrawList& lastFrame() const { return *lastFrame_; }
  // Frames that were built, of those run.
  [[nodiscard]] std::size_t framesBuilt() const { return built_; }
  [[nodiscard]] bool builtLast() const { return builtLast_; }
  // Of the last frame's seconds, those the client's thread spent in the decoder.
  [[nodiscard]] double lastDecodeSeconds() const { return lastDecode_; }
  // Where the last frame's seconds went: handing over the replies (with the input), advancing
  // timers, animations and frame tasks, and building the draw list.
  struct Split {
    double replies = 0;
    double advance = 0;
    double draw = 0;
    int delivered = 0;
    double cpu = 0;  // the thread's processor seconds over the whole frame: steadier on a loaded machine
  };
  [[nodiscard]] const Split& lastSplit() const { return split_; }
  // Pictures decoded, on the client's thread or handed over.
  [[nodiscard]] std::size_t decodes() const { return images_.decodes(); }
  // What making the client took, up to its first frame.
  [[nodiscard]] double startSeconds() const { return startSeconds_; }

private:
  static std::filesystem::path settingsPath();
  // Until the decoder's threads have finished what was handed to them.
  void waitForDecodes();

  host::SteppedClock clock_;
  demo::Operator operator_;
  OperatorHttp http_;
  host::ThreadedImageDecoder decodeThreads_;
  TimedDecoder images_;
  std::filesystem::path settingsFile_;
  BenchHost hostServices_;
  Host host_;
  std::unique_ptr<Client> client_;
  TreeNodePtr services_;
  const DrawList* lastFrame_ = nullptr;
  std::size_t built_ = 0;
  bool builtLast_ = false;
  double lastDecode_ = 0;
  Split split_;
  double startSeconds_ = 0;
};

}  // namespace ostrel::bench
