/*
 * Drives the client one stepped frame at a time against an operator in the same process and
 * measures what its thread spends. runUntil() repeats frame() and sums its seconds, and signIn()
 * relies on that to get its requests answered. What the client asks for in one frame is answered
 * at the start of the next, so a reply arrives a frame later.
 */
#include "bench/BenchClient.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include <time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "data/TreeNode.h"
#include "helpers/Json.h"

namespace ostrel::bench {
namespace {

constexpr const char* kPublicBase = "http://operator.bench";
constexpr const char* kUser = "demo";
constexpr int kDecodeThreads = 2;
constexpr double kDecodeWaitSeconds = 10;  // a bound against a stuck decoder only

demo::OperatorOptions operatorOptions(int channels, const host::SteppedClock& clock) {
  demo::OperatorOptions options;
  options.dataDir = OSTREL_DEMO_DATA_DIR;
  options.publicBase = kPublicBase;
  options.channels = channels;
  // The clock is held by reference, so it must outlive the operator. Rounding down gives whole
  // seconds: 12.98 becomes 12.
  options.clock = [&clock] { return static_cast<std::int64_t>(std::floor(clock.now())); };
  return options;
}

// Stands in until the first frame is built, so that lastFrame() always has a list to refer to.
const DrawList kNoFrame;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// The members are built in their declared order: the operator reads the clock, the HTTP side needs
// the operator, and the timed decoder wraps the threads.
BenchClient::BenchClient(const BenchOptions& options)
    : clock_(kBenchNow),
      operator_(operatorOptions(options.channels, clock_)),
      http_(operator_, kPublicBase, OSTREL_BINARY_DIR "/demo-media"),
      decodeThreads_(kDecodeThreads),
      images_(decodeThreads_),
      settingsFile_(settingsPath()),
      hostServices_(OSTREL_PACKAGE_DIR, settingsFile_),
      lastFrame_(&kNoFrame) {
  // Process ids come round again, so a file left under the same name must not reach this client. A
  // missing file is no error.
  std::filesystem::remove(settingsFile_);
  if (options.storedSession) {
    const auto session = authenticate();
    nlohmann::json document{{"storedSession", session}, {kUser, {{"storedSession", session}}}};
    // The temporary stream closes with this statement, so the file is complete before the client
    // is made.
    std::ofstream(settingsFile_) << document.dump();
  }
  host_ = hostServices_.host(clock_, http_, images_, {options.width, options.height, options.dpi}, operator_.apiBase());
  const auto start = std::chrono::steady_clock::now();
  client_ = std::make_unique<Client>(host_);
  client_->callEntryPoint("loadingFinished", nlohmann::json::array());
  startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

BenchClient::~BenchClient() {
  // The node is released while the client still exists, and the settings file goes only after the
  // client.
  services_.reset();
  client_.reset();
  std::filesystem::remove(settingsFile_);
}

std::filesystem::path BenchClient::settingsPath() {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("ostrel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".json");
}

double BenchClient::frame(const std::function<void()>& input) {
  http_.answer();
  waitForDecodes();
  // Drops decoding time gathered before the frame, so that the later call yields this frame's
  // share alone.
  images_.takeSeconds();
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  const double cpuStart = threadSeconds();
  const auto start = Clock::now();
  if (input) input();
  split_.delivered = http_.deliver();
  decodeThreads_.deliver();
  const auto delivered = Clock::now();
  // The clock steps before the client advances, so the client sees this frame's time and not the
  // last one's.
  clock_.stepFrame();
  client_->advanceTo(clock_.elapsed());
  const auto advanced = Clock::now();
  // When nothing needs drawing, the draw share is close to zero and lastFrame_ stays on the list
  // built earlier.
  builtLast_ = client_->needsFrame();
  if (builtLast_) {
    lastFrame_ = &client_->frame();
    ++built_;
  }
  const auto end = Clock::now();
  // Read after `end`, so the call is not in the returned seconds. It counts the calling thread
  // only, not the decoder's threads.
  split_.cpu = threadSeconds() - cpuStart;
  lastDecode_ = images_.takeSeconds();
  split_.replies = seconds(start, delivered);
  split_.advance = seconds(delivered, advanced);
  split_.draw = seconds(advanced, end);
  return seconds(start, end);
}

void BenchClient::waitForDecodes() {
  // Spun, not slept: a thread that sleeps wakes to cold caches, and the frame after it would count that
  // against the client.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDecodeWaitSeconds);
  while (!decodeThreads_.waitUntilDecoded(0) && std::chrono::steady_clock::now() < limit) {
  }
}

double BenchClient::runUntil(const std::function<bool()>& done, double limitSeconds) {
  double spent = 0;
  // The limit counts stepped time, not real time: at 60 frames a second, 20 s allow 1200 frames. A
  // limit that rounds to no frames returns -1 without calling `done`.
  const auto frames = std::llround(limitSeconds * host::SteppedClock::kFramesPerSecond);
  for (long long i = 0; i < frames; ++i) {
    spent += frame();
    if (done()) return spent;
  }
  return -1;
}

// Asks the operator directly, past http_, so the request counts leave it out. An unreadable body
// or a reply without a session gives an empty string.
std::string BenchClient::authenticate() {
  auto request =
      demo::Request::get(std::string(demo::Operator::apiPath) + "/authenticate?login=" + kUser + "&password=" + kUser);
  const auto reply = operator_.handle(request);
  const auto body = Json::parse(reply.body);
  return body ? Record(*body).text("session_id").value_or("") : "";
}

void BenchClient::signIn() {
  AppController::preferences().sessionId = authenticate();
  AppController::setUser(kUser);
  services_ = TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
  services_->setCursor(1, 10);
  // At least one frame runs before the check, and sign-in goes on after 60 frames even if replies
  // are outstanding.
  runUntil([this] { return http_.outstanding() == 0; }, 1);
}

void BenchClient::touch(TouchPhase phase, double x, double y) {
  client_->touch({phase, 0, static_cast<float>(x), static_cast<float>(y), 1});
}

}  // namespace ostrel::bench
