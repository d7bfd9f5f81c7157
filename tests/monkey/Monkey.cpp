/*
 * Plays a random user against the real client and an in-process demo operator, and gathers what
 * goes wrong as texts that carry the seed and the last commands. A run first measures a plain
 * sign-in and sign-out in a session of its own, then starts afresh and repeats a cycle of one
 * action, the host's calls, the pushed messages and a note of the windows reached. After that the
 * operator behaves again, the monkey must find its way back to the menu and sign out, and the
 * counters must equal those of the plain session. Actions go to the client as driver command lines
 * through one method, which keeps the trail and reports refusals and hangs.
 */
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "app/AppController.h"
#include "demo/Operator.h"
#include "features/login/LoginWindow.h"
#include "features/menu/XmbWindow.h"
#include "hosts/headless/Driver.h"
#include "hosts/headless/HeadlessHost.h"
#include "tests/monkey/OperatorLink.h"
#include "ui/Effects.h"

namespace ostrel::test {
namespace {

using nlohmann::json;

// Monday 2026-12-28 10:00 UTC, as the journeys start.
constexpr double kStart = 1798452000;
constexpr const char* kBase = "http://operator.test";
constexpr std::size_t kTrailLength = 40;
constexpr auto kHang = std::chrono::seconds(10);  // real time for one command
// Bounds the way back to the menu, so that a client stuck on one screen ends in a report and not
// in an endless loop.
constexpr int kRecoverySteps = 40;
// Counted on the host's clock and used twice in settle: as the limit for held replies and as the
// length of the quiet step after them.
constexpr double kSettleSeconds = 30;
constexpr std::string_view kUserHint = "User name";

// The texts a user taps to leave a dialog, most careful first.
const std::array<std::string, 8> kDialogExits{"Cancel", "No", "Close", "Back", "OK", "Ok", "Done", "Yes"};

// "demo" stands here twice and so comes up twice as often as the others. The empty text, the 300
// letters and the bytes that are no UTF-8 are there to strain the text fields.
const std::array<std::string, 12> kTypings{"demo",
                                           "demo",
                                           "1234",
                                           "0000",
                                           "full",
                                           "a",
                                           "Grüße ✓ 电视",
                                           "%26session_id%3D1&x=/../;'\"",
                                           "",
                                           "999999999999999999999",
                                           std::string(300, 'm'),
                                           "\xff\xfe broken"};

// A stream's default format keeps six significant digits, so 1234.5678 goes into a command as
// 1234.57.
std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// The seed is read from the member, as the argument has been moved from; members are initialised
// in the order of their declaration, so options_ has to be declared before random_.
Monkey::Monkey(MonkeyOptions options) : options_(std::move(options)), random_(options_.seed) {}

Monkey::~Monkey() { stop(); }

// Can be called again for a new session, since it stops the old one first. The random sequence,
// the trail, the touch counts and the results carry over from one session to the next.
void Monkey::start() {
  stop();
  demo::OperatorOptions served;
  served.dataDir = options_.dataDir;
  served.publicBase = kBase;
  // The operator is made before the host, so its clock answers kStart until there is a host and
  // then follows the host's time, rounded down to whole seconds.
  served.clock = [this] { return static_cast<std::int64_t>(std::floor(host_ ? host_->clock().now() : kStart)); };
  operator_ = std::make_unique<demo::Operator>(served);
  auto link = std::make_unique<OperatorLink>(*operator_, kBase, options_.mediaDir, options_.seed);
  // The host takes over the link below; this plain pointer stays usable for as long as host_
  // lives.
  link_ = link.get();
  host::HeadlessOptions hosted;
  hosted.server = operator_->apiBase();
  hosted.packageDir = options_.packageDir;
  hosted.screenWidth = options_.width;
  hosted.screenHeight = options_.height;
  hosted.dpi = options_.dpi;
  hosted.os = options_.os;
  hosted.now = kStart;
  host_ = std::make_unique<host::HeadlessHost>(hosted, std::move(link));
  // Set only now because the clock reads host_, which did not exist when the link was made.
  link_->setClock([this] { return host_->clock().now(); });
  driver_ = std::make_unique<host::Driver>(*host_);
  // Zero means no open socket. A number from the previous operator would mean nothing to the new
  // one.
  socket_ = 0;
}

// The order matters: the driver works on the host, the host owns the link, and the link refers to
// the operator, so each goes before what it uses. Calling it with nothing started does no harm, as
// resetting an empty pointer does nothing.
void Monkey::stop() {
  driver_.reset();
  host_.reset();
  link_ = nullptr;
  operator_.reset();
}

// Adds to the result and lets the run go on, so one run can report several problems. When tracing
// it also takes a picture, which needs a running driver.
void Monkey::problem(const std::string& what) {
  if (options_.trace) {
    // The number is taken before the problem is added, so it equals the problem's index: the first
    // problem of seed 7 gets ostrel-monkey-7-0.png.
    const auto picture =
        "/tmp/ostrel-monkey-" + std::to_string(options_.seed) + "-" + std::to_string(result_.problems.size()) + ".png";
    // Goes to the driver directly: through command() a refused picture would report a problem,
    // which would ask for a picture again.
    options_.trace("  picture: " + driver_->execute("shot " + picture));
  }
  std::string text = what + " (seed " + std::to_string(options_.seed) + ", " + options_.os + " " +
                     std::to_string(options_.width) + "x" + std::to_string(options_.height) + ", after " +
                     std::to_string(result_.actions) + " actions); the last commands:";
  for (const auto& line : trail_) text += "\n  " + line;
  result_.problems.push_back(std::move(text));
}

// Runs one driver line and returns its parsed answer. mayFail excuses an answer that isn't ok, but
// an answer that is no JSON object is a problem either way.
json Monkey::command(const std::string& line, bool mayFail) {
  if (options_.trace) options_.trace(line);
  // Noted before it runs, so a command that hangs or is refused is the last line of its own
  // report.
  trail_.push_back(line);
  if (trail_.size() > kTrailLength) trail_.pop_front();
  const auto began = std::chrono::steady_clock::now();
  // Parsing without exceptions turns a broken answer into a discarded value, which the check below
  // reports as "no JSON".
  auto answer = json::parse(driver_->execute(line), nullptr, false);
  if (std::chrono::steady_clock::now() - began > kHang)
    problem("a command took more than " + number(kHang.count()) + " s");
  if (options_.trace && line == "host" && !answer.value("calls", json::array()).empty())
    options_.trace("  -> " + answer["calls"].dump());
  if (!answer.is_object() || (!mayFail && !answer.value("ok", false)))
    problem("the driver refused a command: " + (answer.is_discarded() ? std::string("no JSON") : answer.dump()));
  return answer;
}

// Asks for the drawn items anew at each call, so the places are true only until the next command.
// An image is keyed by its path, a text by its words; empty texts are left out.
std::vector<Monkey::Item> Monkey::items() {
  std::vector<Item> out;
  const auto view = command("view");
  for (const auto& drawn : view.value("items", json::array())) {
    Item item{drawn.value("x", 0.0), drawn.value("y", 0.0), drawn.value("w", 0.0), drawn.value("h", 0.0), {}, false};
    // Anything under 4 in width or height, such as a thin line, is no target for a finger.
    if (item.w < 4 || item.h < 4) continue;
    if (drawn.contains("image")) {
      item.key = drawn["image"].get<std::string>();
      item.image = true;
    } else {
      item.key = drawn.value("text", "");
      if (item.key.empty()) continue;
    }
    out.push_back(std::move(item));
  }
  return out;
}

MonkeyResult Monkey::run() {
  // Measured before the random part, in a session of its own, to have something to compare with;
  // start() below throws that session away.
  const json fresh = freshSignOutStats();
  start();
  command("call loadingFinished []");
  command("wait 1");
  for (long i = 0; i < options_.actions; ++i) {
    // The operator misbehaves in spells, so that the client also meets stretches of calm.
    if (i % 50 == 0) link_->setUnruly(unit() < 0.6);
    // The order matters: an action may make the client ask for a push connection, followHostCalls
    // opens it, and deliverPushes can then hand over messages in the same round.
    act();
    followHostCalls();
    deliverPushes();
    noteReached();
    if (options_.trace) options_.trace("  screen: " + describeScreen());
    ++result_.actions;
  }

  result_.touched = touched_;
  // Replies still held back would change the screen during the way back, so they are let in first.
  settle();
  if (!reachMenu()) {
    problem("no way back to a working menu; the screen shows " + describeScreen());
    return result_;
  }
  // Read while still signed in, so it checks what the random part and the recovery left in the
  // settings.
  const auto document = json::parse(host_->native().readSettings(), nullptr, false);
  if (!document.is_object()) problem("the settings do not parse: " + host_->native().readSettings().substr(0, 200));

  signOut();
  command("wait 2");
  if (!showsText(std::string(kUserHint))) {
    problem("signing out did not lead to the login window; the screen shows " + describeScreen());
    return result_;
  }
  // Both counts are taken at the login window after a sign-out, so they must match exactly: 43
  // widgets against 41 in the plain session means that something outlived the session.
  const json after = loginWindowStats();
  for (const char* counter : {"widgets", "timers", "animations", "requests"}) {
    if (after[counter] != fresh[counter])
      problem(std::string("after signing out, ") + counter + " are " + after[counter].dump() + ", fresh " +
              fresh[counter].dump());
  }
  return result_;
}

// The counters of the login window, once nothing is pending.
json Monkey::loginWindowStats() {
  command("wait 1");
  return command("stats");
}

// The counters of the login window that signing out leaves after a session with nothing else in it.
json Monkey::freshSignOutStats() {
  start();
  command("call loadingFinished []");
  command(R"(call authenticateUser ["demo","demo"])");
  command("wait 3");
  signOut();
  command("wait 2");
  if (!showsText(std::string(kUserHint))) problem("a plain sign-out did not lead to the login window");
  const auto stats = loginWindowStats();
  // Keeps the commands of this measuring session out of the reports of the real run.
  trail_.clear();
  return stats;
}

// One number picks the action, and the share of each is the gap between its limit and the one
// before: a roll of 0.52 lies between 0.49 and 0.54 and holds an item, which happens in 5 of 100
// actions. At the login window with no pop-up, rolls below 0.3 sign in, so taps on items keep only
// the part from 0.3 to 0.45.
void Monkey::act() {
  const auto seen = items();
  const double roll = unit();
  if (dynamic_cast<LoginWindow*>(AppController::getActiveWindow().get()) && !AppController::getActivePopUp() &&
      roll < 0.3)
    return signIn(unit() < 0.85 ? "demo" : "full", unit() < 0.85 ? "demo" : "wrong");
  if (roll < 0.45) return tapSomething(seen, "tap");
  if (roll < 0.49)
    return (void)command("tap " + number(unit() * options_.width) + " " + number(unit() * options_.height));
  if (roll < 0.54) return tapSomething(seen, "hold");
  if (roll < 0.63) return fling(seen);
  if (roll < 0.70) return typeSomething();
  if (roll < 0.76) return (void)command("back");
  // Between 0 and 2 seconds in tenths: 0.73 gives 14.6, rounded to 15, a step of 1.5 seconds.
  if (roll < 0.86) return (void)command("step " + number(std::round(unit() * 20) / 10));
  if (roll < 0.89) return (void)command("wait 1");
  // A leap of 15 to 90 seconds, long enough for the loading overlay to give up by itself.
  if (roll < 0.91) return (void)command("step " + number(15 + std::round(unit() * 75)));
  if (roll < 0.95) return callEntryPoint();
  if (roll < 0.995) return pushSomething();
  signOut();
}

// The gesture is the driver's word, "tap" or "hold", as both take the same two coordinates. With
// nothing drawn, time moves on a little so that the next action may find something.
void Monkey::tapSomething(const std::vector<Item>& seen, const char* gesture) {
  if (seen.empty()) return (void)command("step 0.5");
  // What has been touched least is the likeliest: the monkey goes where it has not been. Each text or
  // image counts once however often it is drawn, and what covers most of the screen (a background)
  // is left to the random taps.
  std::map<std::string, std::vector<const Item*>> byKey;
  // The map keeps pointers into seen, which stays unchanged until the method ends.
  for (const auto& item : seen) byKey[item.key].push_back(&item);
  std::vector<const std::vector<const Item*>*> keys;
  std::vector<double> weights;
  const double screen = static_cast<double>(options_.width) * options_.height;
  for (const auto& [key, drawn] : byKey) {
    const bool ground = drawn.front()->w * drawn.front()->h > screen / 4;
    keys.push_back(&drawn);
    // An item never touched weighs 1, one touched three times 0.25. On a 1280x800 screen anything
    // over 256000 in area counts as ground and starts at 0.05. Looking up a new key also enters it
    // with zero, so touched_ lists what was seen but not yet touched.
    weights.push_back((ground ? 0.05 : 1.0) / (1 + touched_[key]));
  }
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  const auto& choices = *keys[pick(random_)];
  const auto& item = *choices[below(choices.size())];
  ++touched_[item.key];
  // Aims at the middle three fifths of the item, away from its edges: with x 100 and width 50 the
  // finger lands between 110 and 140.
  command(std::string(gesture) + " " + number(item.x + item.w * (0.2 + 0.6 * unit())) + " " +
          number(item.y + item.h * (0.2 + 0.6 * unit())));
}

// Starts on the centre of a drawn item in four of five cases, otherwise anywhere, and moves along
// one axis. The end isn't held within the screen.
void Monkey::fling(const std::vector<Item>& seen) {
  double x = unit() * options_.width;
  double y = unit() * options_.height;
  if (!seen.empty() && unit() < 0.8) {
    const auto& item = seen[below(seen.size())];
    x = item.x + item.w / 2;
    y = item.y + item.h / 2;
  }
  const bool across = unit() < 0.5;
  const double length = (unit() < 0.5 ? -1 : 1) * (30 + unit() * 600);
  // Three in ten drags end at rest. The others leave with 2 to 12 times the length as speed, and
  // with its sign, so the throw goes the way of the drag: a length of -100 and a factor of 7 give
  // -700.
  const double speed = unit() < 0.3 ? 0 : length * (2 + unit() * 10);
  const double toX = across ? x + length : x;
  const double toY = across ? y : y + length;
  command("drag " + number(x) + " " + number(y) + " " + number(toX) + " " + number(toY) + " " +
          number(across ? speed : 0) + " " + number(across ? 0 : speed));
}

void Monkey::typeSomething() {
  // With no keyboard there is nothing to type into, so the turn is spent on a tap instead.
  if (!host_->keyboard().visible()) return tapSomething(items(), "tap");
  const double roll = unit();
  if (roll < 0.6)
    command("type " + kTypings[below(kTypings.size())], true);
  else if (roll < 0.8)
    command("erase " + std::to_string(1 + below(8)));
  else
    command("done");
}

void Monkey::callEntryPoint() {
  // Sound calls stand beside calls with missing, null or mistyped arguments. They are sent without
  // mayFail, so the driver must answer ok to the bad ones too. The array's size has to follow the
  // list: a size too large would leave null pointers at its end.
  static const std::array<const char*, 22> calls{R"(authenticateUser ["demo","demo"])",
                                                 R"(authenticateUser ["demo","wrong"])",
                                                 R"(authenticateUser [1,null])",
                                                 R"(authenticateUser [])",
                                                 R"(registerDevice [])",
                                                 R"(onWebsocketOpen [])",
                                                 R"(onWebsocketClose [1006])",
                                                 R"(onWebsocketError [])",
                                                 R"(setCurrentPosition [60000])",
                                                 R"(setCurrentPosition [-5])",
                                                 R"(setCurrentPosition ["soon"])",
                                                 R"(setCurrentPosition [1e308])",
                                                 R"(playbackFailed [])",
                                                 R"(loadingFinished [])",
                                                 R"(startRemotePlayback [])",
                                                 R"(startRemotePlayback ["x", 3])",
                                                 R"(HandlePinVerify ["1234"])",
                                                 R"(HandlePinVerify [null])",
                                                 R"(HandlePinChange ["1234","0000"])",
                                                 R"(HandlePinChange ["12","abcdefgh"])",
                                                 R"(handleHostError ["{\"error\":{\"code\":26}}"])",
                                                 R"(handleHostError ["{\"error\":{\"code\":1600}}"])"};
  command(std::string("call ") + calls[below(calls.size())]);
}

void Monkey::pushSomething() {
  static const std::array<const char*, 9> messages{
      R"({"_type":"set_state","state":"playing","args":{"device_id":"40010000","product_id":1,"speed":1}})",
      R"({"_type":"set_state","state":"paused","args":{"device_id":"40010001","product_id":2,"speed":0}})",
      R"({"_type":"set_state","state":"stopped","args":{"device_id":"40010000","product_id":null,"speed":0}})",
      R"({"_type":"set_state","state":"playing","args":{"device_id":"40010000","product_id":"x","speed":1e308}})",
      R"({"_type":"RC","command":"start_playback","args":{"product_id":1,"position":12.5}})",
      R"({"_type":"RC","command":"start_playback","args":{"product_id":-7,"position":-1}})",
      R"({"_type":"RC","command":"volume","args":null})",
      R"({"_type":7})",
      R"(not json at all)"};
  // Wrapping the message in a JSON array escapes its quotes, so even the text that is no JSON
  // arrives as one string argument.
  command("call onWebsocketMessage " + json::array({messages[below(messages.size())]}).dump());
}

// The form filled by touch: each field is tapped, emptied and typed into, then the button.
void Monkey::signIn(const std::string& user, const std::string& password) {
  // The login window must be the active one, which act() checks before it calls this. Holding it
  // here keeps it alive while the commands run.
  const auto login = std::dynamic_pointer_cast<LoginWindow>(AppController::getActiveWindow());
  const auto tapWidget = [this](const WidgetPtr& widget) {
    if (!widget || !widget->rootProp() || !widget->width || !widget->height) return false;
    // Read at the moment of the tap, because the form may have moved since the last one. The
    // location is the corner, so half the size is added: a corner at 100 and a width of 300 give
    // 250.
    const auto at = widget->rootProp()->worldLocation();
    command("tap " + number(at.x + *widget->width / 2) + " " + number(at.y + *widget->height / 2));
    return true;
  };
  for (const auto& [field, text] :
       {std::pair{login->usernameTextField(), user}, std::pair{login->passwordField(), password}}) {
    // Without the keyboard the text would go nowhere, so the attempt ends quietly here; that isn't
    // counted as a problem.
    if (!tapWidget(field) || !host_->keyboard().visible()) return;
    command("erase 40");
    command("type " + text);
  }
  tapWidget(login->submitButton());
  command("wait 2");
}

// The user's road out: the settings service, its sign-out entry (a first tap may only bring it to
// the selection), and yes.
void Monkey::signOut() {
  // Each round acts on what the screen shows. Usually the first opens the settings and taps "Sign
  // out", the second taps it again if the first tap merely selected it, and the next confirms with
  // "Yes", which leaves a round to spare. Nothing is returned on failure, so run() and
  // freshSignOutStats() look for the login window afterwards.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (showsText("Yes")) {
      tapText("Yes");
      return;
    }
    if (!showsText("Sign out") && !tapImage("services_icons/settings")) {
      // Settings is the last service: the row is flung towards its end.
      command("drag " + number(options_.width * 0.8) + " " + number(options_.height * 0.28) + " " +
              number(options_.width * 0.1) + " " + number(options_.height * 0.28) + " -4000 0");
      command("wait 1");
      // If the icon still isn't in view, the next round flings the row once more.
      if (!tapImage("services_icons/settings")) continue;
    }
    command("wait 1");
    if (tapText("Sign out")) command("wait 1");
  }
}

// The push channel as the host keeps it: a connect asked of the host opens a socket on the operator
// for the current session, and a close ends it.
void Monkey::followHostCalls() {
  const auto answer = command("host");
  for (const auto& call : answer.value("calls", json::array())) {
    const auto name = call[0].get<std::string>();
    // Each call is an array with its name first. A close with no socket open is passed over.
    if (name == "websocketClose" && socket_ != 0) {
      operator_->closeSocket(socket_);
      socket_ = 0;
    }
    if (name != "websocketConnect") continue;
    // One socket at a time: a second connect replaces the first.
    if (socket_ != 0) operator_->closeSocket(socket_);
    const auto session = AppController::preferences().sessionId.value_or("");
    socket_ = operator_->openSocket(demo::Request::get("/push?session_id=" + session));
    const bool lost = link_->unruly() && unit() < 0.2;
    // The client hears of an open connection only if the operator gave a socket and it wasn't
    // lost. Otherwise it gets close code 1006, the one for a connection that broke off without a
    // close message.
    command(socket_ != 0 && !lost ? "call onWebsocketOpen []" : "call onWebsocketClose [1006]");
    if (lost && socket_ != 0) {
      operator_->closeSocket(socket_);
      socket_ = 0;
    }
  }
}

// Messages are taken from the operator even when they are then dropped, so a lost one isn't
// offered again by this loop.
void Monkey::deliverPushes() {
  if (socket_ == 0) return;
  for (const auto& message : operator_->takeMessages(socket_)) {
    if (link_->unruly() && unit() < 0.1) continue;  // lost on the way
    command("call onWebsocketMessage " + json::array({message}).dump());
  }
}

// Counts once per action, so a window that stays up for 30 actions counts 30. Window, overlays and
// pop-up share one map under their class names.
void Monkey::noteReached() {
  if (const auto window = AppController::getActiveWindow()) ++result_.reached[std::string(window->className())];
  for (const auto& overlay : AppController::getOverlayWindows()) ++result_.reached[std::string(overlay->className())];
  if (const auto popUp = AppController::popUps().activePopUpWindow()) {
    const auto title = popUp->className();
    ++result_.reached[std::string(title)];
  }
}

// Lets the held and lost replies come in, with the operator behaving again.
void Monkey::settle() {
  // Has to come before the waiting, or the link could go on holding back new replies while the old
  // ones come in.
  link_->setUnruly(false);
  for (double waited = 0; waited < kSettleSeconds && link_->held() > 0; waited += 1) command("step 1");
  // Gives timers and time-outs set off by the late replies room to run out.
  command("step " + number(kSettleSeconds));
  command("wait 1");
}

// The menu with nothing over it but the bars that stay (the top bar, the remote-control bar).
bool Monkey::atMenu() {
  // The keyboard must be down as well, since it would take the back key and cover part of the
  // menu.
  const auto window = AppController::getActiveWindow();
  if (!window || !dynamic_cast<XmbWindow*>(window.get()) || AppController::getActivePopUp()) return false;
  for (const auto& overlay : AppController::getOverlayWindows()) {
    const auto name = overlay->className();
    if (name != "TopBarWindow" && name != "RCBar") return false;
  }
  return !host_->keyboard().visible();
}

// What a user does to get back: dialogs are left by their buttons, screens by the back key, the
// login window is filled in. The menu counts as working when its settings service opens.
bool Monkey::reachMenu() {
  for (int step = 0; step < kRecoverySteps; ++step) {
    if (options_.trace) options_.trace("  screen: " + describeScreen());
    if (atMenu()) {
      // The comma puts the wait between the tap and the look at the screen, and the wait is
      // skipped when there was no icon to tap.
      if (tapImage("services_icons/settings") && (command("wait 1"), showsText("Sign out"))) return true;
      // The menu is up but its settings didn't open, perhaps because the row stands elsewhere; the
      // back key changes the place before the next try.
      command("back");
      command("wait 1");
      continue;
    }
    if (dynamic_cast<LoginWindow*>(AppController::getActiveWindow().get()) && !AppController::getActivePopUp()) {
      command(R"(call authenticateUser ["demo","demo"])");
      command("wait 3");
      continue;
    }
    bool left = false;
    if (AppController::getActivePopUp()) {
      // A button that leaves the dialog where it is (OK on an empty PIN) makes the next try another.
      for (std::size_t i = 0; i < kDialogExits.size(); ++i) {
        // The list is entered one place further at each step and wraps round: step 0 begins with
        // "Cancel", step 2 with "Close", and step 8 with "Cancel" again.
        if (tapText(kDialogExits[(i + static_cast<std::size_t>(step)) % kDialogExits.size()])) {
          left = true;
          break;
        }
      }
    }
    // Only on steps 2, 5, 8 and so on, and only if no button was found, so the back key gets its
    // turn on the steps between.
    if (!left && AppController::getActivePopUp() && step % 3 == 2) {
      command("tap 4 " + number(options_.height - 4));  // beside a dialog that may be cancelled so
      left = true;
    }
    // On even steps the done key, on odd ones the back key, in case one of them doesn't put the
    // keyboard away.
    if (!left && host_->keyboard().visible() && step % 2 == 0) {
      command("done");
      left = true;
    }
    if (!left) command("back");
    command("wait 1");
    if (step % 10 == 9) command("step 11");  // the loading overlay gives up after 10 s
  }
  return false;
}

// What is drawn, for a report: the texts and the windows.
std::string Monkey::describeScreen() {
  std::string out;
  for (const auto& item : items()) {
    if (!item.image) out += "\"" + item.key.substr(0, 40) + "\" ";
  }
  const auto window = AppController::getActiveWindow();
  out += "; active window " + std::string(window ? window->className() : "none");
  out += AppController::getActivePopUp() ? ", a pop-up" : ", no pop-up";
  out += ", overlays:";
  for (const auto& overlay : AppController::getOverlayWindows()) out += " " + std::string(overlay->className());
  out += host_->keyboard().visible() ? ", the keyboard" : "";
  out += Effects::animating() ? ", a transition" : "";
  // The driver is asked directly, so this line doesn't push a command of the run out of the trail.
  out += ", " + std::to_string(link_->held()) + " replies held, " + driver_->execute("stats");
  // The place in the menu is added only when the menu is the active window and both its row and
  // its column exist.
  if (const auto menu = std::dynamic_pointer_cast<XmbWindow>(window);
      menu && menu->lowerXmb() && menu->horizontalCarousel()) {
    out += ", row at " + std::to_string(menu->horizontalCarousel()->selectedItemIndex) + ", column " +
           std::to_string(menu->lowerXmb()->activeItemIndex()) + " of " +
           std::to_string(menu->lowerXmb()->items().size()) + (menu->horizontalCarousel()->isMoving ? ", moving" : "");
  }
  return out;
}

// The whole text must match, so "No" isn't found in a longer sentence; image paths don't count.
bool Monkey::showsText(const std::string& text) {
  const auto seen = items();
  return std::any_of(seen.begin(), seen.end(), [&](const Item& item) { return !item.image && item.key == text; });
}

// Taps the centre of the first match in drawing order. A miss returns false and is no problem in
// itself, so callers can try one text after another.
bool Monkey::tapText(const std::string& text) {
  for (const auto& item : items()) {
    if (item.image || item.key != text) continue;
    command("tap " + number(item.x + item.w / 2) + " " + number(item.y + item.h / 2));
    return true;
  }
  return false;
}

// Part of the path is enough, so a caller needn't know the folder before it or the ending after
// it.
bool Monkey::tapImage(const std::string& part) {
  for (const auto& item : items()) {
    if (!item.image || item.key.find(part) == std::string::npos) continue;
    command("tap " + number(item.x + item.w / 2) + " " + number(item.y + item.h / 2));
    return true;
  }
  return false;
}

}  // namespace ostrel::test
