#pragma once
// Runs the client on the headless host one command at a time and answers each with one line of JSON:
// time in frames, touches (also a finger that stays down from one command to a later one), the
// keyboard, the back key, host entry points, what is on screen, what the host was asked, counters and
// pictures of the frame.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Client.h"
#include "hosts/common/OffscreenCanvas.h"
#include "hosts/headless/DriverCommand.h"
#include "hosts/headless/HeadlessHost.h"

namespace ostrel::host {

class Driver {
public:
  // Starts the client on the host, which must outlive the driver.
  explicit Driver(HeadlessHost& host);
  // Tears the client down before the host's parts go.
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The answer to one line, without a line break; empty for a blank line.
  [[nodiscard]] std::string execute(std::string_view line);
  // Answers every line of `in` on `out`, flushing each answer, until the input ends.
  void run(std::istream& in, std::ostream& out);

private:
  // Keeps its keys in the order given, so that every answer starts with "ok".
  using Answer = nlohmann::ordered_json;

  Answer perform(const DriverCommand& command);
  Answer runFor(double seconds, bool waitForReplies);
  void runFrames(std::int64_t count, bool waitForReplies);
  void settleRequests();
  void touch(TouchPhase phase, double x, double y);
  Answer tap(const DriverCommand& command);
  Answer hold(const DriverCommand& command);
  Answer drag(const DriverCommand& command);
  Answer press(const DriverCommand& command);
  Answer move(const DriverCommand& command);
  Answer lift();
  // The finger goes from one point to the other in kDragMoves moves, a frame apart.
  void moveFinger(double fromX, double fromY, double toX, double toY);
  Answer type(std::string_view text);
  Answer erase(int count);
  Answer done();
  Answer call(const DriverCommand& command);
  Answer view();
  Answer stats();
  Answer shot(const std::string& file);
  const DrawList& buildFrame();

  HeadlessHost& host_;
  std::unique_ptr<Client> client_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  // Textures freed by frames that were built but not drawn; the next picture frees them on the GPU.
  std::vector<Texture::Id> undrawnReleases_;
  // Real time spent waiting for replies since the last one came.
  std::chrono::steady_clock::duration stalled_{};
  std::size_t lastInFlight_ = 0;
  // Where the finger that `press` put down is, until `lift`.
  std::optional<std::pair<double, double>> finger_;
};

}  // namespace ostrel::host
