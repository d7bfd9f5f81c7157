#pragma once
// A seeded monkey that plays the real client on the headless host against a demo operator in this
// process: it taps what is drawn (preferring what it has touched least, so that it reaches every
// screen and dialog), holds, flings, types, presses back, lets time jump, calls the host entry
// points, hands in pushes and signs out, while the operator now and then misbehaves. At the end the
// operator behaves again and the monkey checks that the user can still reach a working menu, that
// the settings parse, and that signing out leaves what a fresh start leaves.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrel::demo {
class Operator;
}
namespace ostrel::host {
class HeadlessHost;
class Driver;
}  // namespace ostrel::host

namespace ostrel::test {

class OperatorLink;

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long actions = 500;
  std::string os = "Android";
  int width = 1280;
  int height = 800;
  double dpi = 160;
  std::filesystem::path packageDir;
  std::filesystem::path mediaDir;
  std::filesystem::path dataDir;
  // Hears each command before it runs, to replay a run that ended badly.
  std::function<void(const std::string&)> trace;
};

struct MonkeyResult {
  long actions = 0;
  // What went wrong, each with the commands that led to it; empty for a good run.
  std::vector<std::string> problems;
  // The screens, overlays and dialogs it reached, by class, with how many actions ended on each.
  std::map<std::string, long> reached;
  // What it tapped or held, by text or image, with how often.
  std::map<std::string, int> touched;
};

class Monkey {
public:
  explicit Monkey(MonkeyOptions options);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  MonkeyResult run();

private:
  struct Item {
    double x = 0, y = 0, w = 0, h = 0;
    std::string key;  // the text or the image
    bool image = false;
  };

  void start();
  void stop();
  nlohmann::json command(const std::string& line, bool mayFail = false);
  std::vector<Item> items();
  void act();
  void tapSomething(const std::vector<Item>& seen, const char* gesture);
  void fling(const std::vector<Item>& seen);
  void typeSomething();
  void callEntryPoint();
  void pushSomething();
  void signIn(const std::string& user, const std::string& password);
  void signOut();
  void followHostCalls();
  void deliverPushes();
  void noteReached();

  void settle();
  bool reachMenu();
  bool atMenu();
  std::string describeScreen();
  bool showsText(const std::string& text);
  bool tapText(const std::string& text);
  bool tapImage(const std::string& part);
  nlohmann::json loginWindowStats();
  nlohmann::json freshSignOutStats();
  void problem(const std::string& what);

  double unit() { return std::uniform_real_distribution<>(0, 1)(random_); }
  std::size_t below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  MonkeyOptions options_;
  std::mt19937_64 random_;
  std::unique_ptr<demo::Operator> operator_;
  std::unique_ptr<host::HeadlessHost> host_;
  std::unique_ptr<host::Driver> driver_;
  OperatorLink* link_ = nullptr;
  int socket_ = 0;
  std::map<std::string, int> touched_;
  std::deque<std::string> trail_;
  MonkeyResult result_;
};

}  // namespace ostrel::test
