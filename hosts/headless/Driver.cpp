/*
 * Carries out the driver's text commands against a client running on the headless host. run()
 * feeds lines to execute(), which parses each one, lets perform() dispatch it and turns the answer
 * into JSON text. Commands that take time end in runFrames(), which polls HTTP, steps the clock,
 * advances the client and builds a frame if one is wanted. The gestures share finger_, so that
 * only one finger is down at a time. Frames built without being drawn leave their freed textures
 * in undrawnReleases_ for shot().
 */
#include "hosts/headless/Driver.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "helpers/Utf8.h"

namespace ostrel::host {
namespace {

using Json = nlohmann::ordered_json;  // Driver::Answer
using namespace std::chrono_literals;

// One budget for the open requests together, spent across frames through stalled_, not a timeout
// for each of them.
constexpr auto kMaxWaitPerRequest = 5s;     // real time
constexpr double kPollSliceSeconds = 0.05;  // real time
constexpr double kHoldSeconds = 0.8;
constexpr int kDragMoves = 10;
constexpr Rgba8 kGround{0x0A, 0x0F, 0x1C, 0xFF};

Json ok() { return {{"ok", true}}; }
Json failure(std::string error) { return {{"ok", false}, {"error", std::move(error)}}; }

// Rounds to the nearest frame, so a run shorter than half a frame steps nothing: `wait 0` does not
// even poll HTTP.
std::int64_t framesIn(double seconds) { return std::llround(seconds * SteppedClock::kFramesPerSecond); }

// Edges that merely touch do not count: an item at x = -50 with w = 50 ends at 0 and is left out,
// while one at x = -49 is kept.
bool onScreen(const DrawItem& item, int width, int height) {
  return item.x + item.w > 0 && item.y + item.h > 0 && item.x < static_cast<float>(width) &&
         item.y < static_cast<float>(height);
}

}  // namespace

Driver::Driver(HeadlessHost& host) : host_(host), client_(std::make_unique<Client>(host.host())) {}

// Members are destroyed in reverse order, which would take canvas_ away first; the explicit reset
// ends the client while the other members still exist.
Driver::~Driver() { client_.reset(); }

std::string Driver::execute(std::string_view line) {
  auto parsed = DriverCommand::parse(line);
  // No command and no error means a blank line, and the empty result tells run() to write nothing.
  if (!parsed.command && parsed.error.empty()) return {};
  const Json answer = parsed.command ? perform(*parsed.command) : failure(parsed.error);
  // Texts from the screen may hold damaged UTF-8; it must not end the run.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    const auto answer = execute(line);
    if (!answer.empty()) out << answer << std::endl;
  }
}

Json Driver::perform(const DriverCommand& command) {
  // Parsing has checked how many numbers each kind has, so the handlers index into them without
  // looking again.
  const auto& n = command.numbers;
  // One finger at a time: a gesture of its own would end the one left down.
  const bool touches = command.kind == CommandKind::Tap || command.kind == CommandKind::Hold ||
                       command.kind == CommandKind::Drag || command.kind == CommandKind::Press;
  if (touches && finger_) return failure("a finger is down; lift it first");
  // move() and lift() dereference finger_ unchecked and rely on this test.
  if ((command.kind == CommandKind::Move || command.kind == CommandKind::Lift) && !finger_)
    return failure("no finger is down");
  switch (command.kind) {
    case CommandKind::Wait:
      return runFor(n[0], true);
    case CommandKind::Step:
      return runFor(n[0], false);
    case CommandKind::Tap:
      return tap(command);
    case CommandKind::Hold:
      return hold(command);
    case CommandKind::Drag:
      return drag(command);
    case CommandKind::Press:
      return press(command);
    case CommandKind::Move:
      return move(command);
    case CommandKind::Lift:
      return lift();
    case CommandKind::Type:
      return type(command.text);
    case CommandKind::Erase:
      return erase(static_cast<int>(n[0]));
    case CommandKind::Done:
      return done();
    case CommandKind::Back:
      return {{"ok", true}, {"consumed", client_->back()}};
    case CommandKind::Call:
      return call(command);
    case CommandKind::View:
      return view();
    case CommandKind::Host:
      // Taking empties the log, so a call is reported by one `host` command only.
      return {{"ok", true}, {"calls", Json(host_.calls().take())}};
    case CommandKind::Stats:
      return stats();
    case CommandKind::Shot:
      return shot(command.text);
  }
  return failure("unknown command");
}

Json Driver::runFor(double seconds, bool waitForReplies) {
  runFrames(framesIn(seconds), waitForReplies);
  return {{"ok", true}, {"now", host_.clock().now()}};
}

void Driver::runFrames(std::int64_t count, bool waitForReplies) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (waitForReplies)
      settleRequests();
    else
      host_.http().poll();
    // Replies are polled before the clock steps, so the client has them when it advances into this
    // frame. The clock goes first because advanceTo() is given its elapsed time.
    host_.clock().stepFrame();
    client_->advanceTo(host_.clock().elapsed());
    if (client_->needsFrame()) buildFrame();
  }
}

// Lets the open requests finish. A request that never answers is given kMaxWaitPerRequest of real
// time in all, however many frames follow: the budget starts again only when a reply comes or new
// requests are made.
void Driver::settleRequests() {
  auto& http = host_.http();
  http.poll();
  // After a call that gave up on one silent request, lastInFlight_ is 1 and stalled_ has reached
  // the limit. Later frames with that same request skip the loop, while a second request raises
  // the count to 2 and restarts the budget.
  if (http.inFlight() == 0 || http.inFlight() > lastInFlight_) stalled_ = {};
  while (http.inFlight() > 0 && stalled_ < kMaxWaitPerRequest) {
    const auto before = std::chrono::steady_clock::now();
    // Waits in short slices, so the limit is checked again after each one; only slices that bring
    // no reply are charged to the budget.
    http.wait(kPollSliceSeconds);
    if (http.poll() > 0)
      stalled_ = {};
    else
      stalled_ += std::chrono::steady_clock::now() - before;
  }
  lastInFlight_ = http.inFlight();
}

const DrawList& Driver::buildFrame() {
  const auto& list = client_->frame();
  // Until the first `shot` there is no canvas that could hold textures, so releases are gathered
  // only once canvas_ exists.
  if (canvas_) undrawnReleases_.insert(undrawnReleases_.end(), list.released.begin(), list.released.end());
  return list;
}

void Driver::touch(TouchPhase phase, double x, double y) {
  client_->touch({phase, 0, static_cast<float>(x), static_cast<float>(y), 1});
}

Json Driver::tap(const DriverCommand& command) {
  const double x = command.numbers[0];
  const double y = command.numbers[1];
  // A finger rests for a frame, or as long as asked, the way a slower tap does.
  const auto frames = command.numbers.size() > 2 ? std::max<std::int64_t>(framesIn(command.numbers[2]), 1) : 1;
  // Down and Up need at least one frame between them, hence the lower bound of 1 even when the
  // seconds round to no frames. Replies are not waited for during a gesture.
  touch(TouchPhase::Down, x, y);
  runFrames(frames, false);
  touch(TouchPhase::Up, x, y);
  return ok();
}

Json Driver::hold(const DriverCommand& command) {
  const double x = command.numbers[0];
  const double y = command.numbers[1];
  touch(TouchPhase::Down, x, y);
  runFrames(framesIn(kHoldSeconds), false);
  touch(TouchPhase::Up, x, y);
  return ok();
}

Json Driver::drag(const DriverCommand& command) {
  const auto& n = command.numbers;
  const bool hasVelocity = n.size() == 6;
  // Set on every drag, with zeros when none is given, so that the velocity of an earlier drag does
  // not carry over to this one.
  host_.native().setVelocity({hasVelocity ? n[4] : 0, hasVelocity ? n[5] : 0});
  touch(TouchPhase::Down, n[0], n[1]);
  moveFinger(n[0], n[1], n[2], n[3]);
  // One more frame passes after the last move, so the finger is down for kDragMoves + 1 = 11
  // frames in all.
  runFrames(1, false);
  touch(TouchPhase::Up, n[2], n[3]);
  return ok();
}

Json Driver::press(const DriverCommand& command) {
  finger_ = {command.numbers[0], command.numbers[1]};
  touch(TouchPhase::Down, finger_->first, finger_->second);
  return ok();
}

Json Driver::move(const DriverCommand& command) {
  // Copies the old position, which is the start of the path; finger_ takes the new one after the
  // moves, ready for the next `move` or `lift`.
  const auto [x, y] = *finger_;
  moveFinger(x, y, command.numbers[0], command.numbers[1]);
  finger_ = {command.numbers[0], command.numbers[1]};
  return ok();
}

Json Driver::lift() {
  // The finger lifts where it is and the host reports no velocity: a fling is drag's.
  host_.native().setVelocity({0, 0});
  touch(TouchPhase::Up, finger_->first, finger_->second);
  finger_.reset();
  return ok();
}

void Driver::moveFinger(double fromX, double fromY, double toX, double toY) {
  for (int moved = 1; moved <= kDragMoves; ++moved) {
    runFrames(1, false);
    // Going from x = 100 to x = 200, the moves land on 110, 120 and so on up to 200. Counting from
    // 1 leaves out the starting point, which the Down touch has already reported.
    const double share = static_cast<double>(moved) / kDragMoves;
    touch(TouchPhase::Move, fromX + (toX - fromX) * share, fromY + (toY - fromY) * share);
  }
}

Json Driver::type(std::string_view text) {
  auto& keyboard = host_.keyboard();
  if (!keyboard.visible()) return failure("the keyboard is not shown");
  for (std::size_t pos = 0; pos < text.size();) {
    // Text goes in one decoded character at a time, as single key presses, so a multi-byte UTF-8
    // character is never split. The loop ends only if decode() reports a length of at least 1.
    const auto length = utf8::decode(text, pos).length;
    client_->keyboardText(keyboard.press(text.substr(pos, length)));
    pos += length;
  }
  return ok();
}

Json Driver::erase(int count) {
  auto& keyboard = host_.keyboard();
  if (!keyboard.visible()) return failure("the keyboard is not shown");
  for (int i = 0; i < count; ++i) {
    // The keyboard drops its last character before the client is told of the delete.
    keyboard.eraseLast();
    client_->keyboardDelete();
  }
  return ok();
}

Json Driver::done() {
  if (!host_.keyboard().visible()) return failure("the keyboard is not shown");
  client_->keyboardDone();
  return ok();
}

Json Driver::call(const DriverCommand& command) {
  if (!client_->callEntryPoint(command.text, command.arguments)) return failure("no entry point " + command.text);
  return ok();
}

Json Driver::view() {
  // Goes through buildFrame() rather than the client directly, so that textures freed by this
  // frame are remembered for the next picture.
  const auto& list = buildFrame();
  auto items = Json::array();
  for (const auto& item : list.items) {
    if (!onScreen(item, host_.screenWidth(), host_.screenHeight())) continue;
    Json entry{{"x", item.x}, {"y", item.y}, {"w", item.w}, {"h", item.h}};
    if (!item.image.empty()) {
      entry["image"] = item.image;
      if (item.texelWidth > 0) entry["pixels"] = {item.texelWidth, item.texelHeight};
    } else {
      entry["text"] = item.text;
      if (item.inkW > 0) entry["ink"] = {item.inkX, item.inkY, item.inkW, item.inkH};
    }
    items.push_back(std::move(entry));
  }
  Json answer{{"ok", true}, {"items", std::move(items)}};
  if (const auto& keyboard = host_.keyboard(); keyboard.visible()) {
    // The keyboard is reported as a strip across the full width at the bottom: on a screen 800
    // high, a height of 300 puts y at 500.
    const double height = keyboard.height();
    answer["keyboard"] = {{"x", 0}, {"y", host_.screenHeight() - height}, {"w", host_.screenWidth()}, {"h", height}};
  }
  return answer;
}

Json Driver::stats() {
  const auto s = client_->stats();
  return {{"ok", true},
          {"widgets", s.widgets},
          {"timers", s.timers},
          {"animations", s.animations},
          {"requests", s.requests},
          {"textureBytes", s.textureBytes},
          {"framesDrawn", s.framesDrawn},
          {"drawCalls", s.drawCalls}};
}

Json Driver::shot(const std::string& file) {
  if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(host_.screenWidth(), host_.screenHeight());
  // Takes the frame straight from the client, since buildFrame() would also put its releases into
  // undrawnReleases_ and they would be listed twice. The list is copied so that the older releases
  // can be added.
  DrawList list = client_->frame();
  list.released.insert(list.released.end(), undrawnReleases_.begin(), undrawnReleases_.end());
  if (!canvas_->savePng(list, file, kGround)) return failure("no picture: " + canvas_->error());
  // Cleared only after a picture succeeds; after a failure they stay for the next try.
  undrawnReleases_.clear();
  return {{"ok", true}, {"file", file}};
}

}  // namespace ostrel::host
