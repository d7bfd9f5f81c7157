#pragma once
// One line of the driver's input read into a command: its kind, its numbers and its text or host-call
// arguments. Reading checks everything a command needs, so that running one never meets bad input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrel::host {

enum class CommandKind {
  Wait,
  Step,
  Tap,
  Hold,
  Drag,
  Press,
  Move,
  Lift,
  Type,
  Erase,
  Done,
  Back,
  Call,
  View,
  Host,
  Stats,
  Shot
};

struct DriverCommand {
  // A run longer than this is refused rather than left to spin for hours.
  static constexpr double kMaxRunSeconds = 3600;
  static constexpr int kMaxErase = 10000;

  CommandKind kind = CommandKind::View;
  std::vector<double> numbers;  // seconds, coordinates, velocities or a count, as the kind wants
  std::string text;             // what `type` types, the file of `shot`, the entry point of `call`
  nlohmann::json arguments = nlohmann::json::array();  // of `call`

  struct Parsed;
  [[nodiscard]] static Parsed parse(std::string_view line);
};

struct DriverCommand::Parsed {
  std::optional<DriverCommand> command;  // none with an empty error: a blank line, no command
  std::string error;
};

}  // namespace ostrel::host
