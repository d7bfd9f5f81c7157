/*
 * Reads one line of driver input into a checked command, or into an error text for the answer.
 * parse() takes the first word, looks it up in kShapes and lets the shape's Rest choose how the
 * remainder is read: as numbers, as raw text, or as a name with a JSON array. The helpers work on
 * views into the line and shorten them from the front as they read. Number counts and ranges are
 * checked here because the driver uses the values without testing them.
 */
#include "hosts/headless/DriverCommand.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ostrel::host {
namespace {

enum class Rest { None, Text, Call };

// One row of the command table. The number limits are read only for Rest::None; the other kinds
// never reach parseNumbers().
struct Shape {
  std::string_view name;
  CommandKind kind;
  std::size_t minNumbers;
  std::size_t maxNumbers;
  Rest rest;
  std::string_view usage;
};

constexpr std::array kShapes{
    Shape{"wait", CommandKind::Wait, 1, 1, Rest::None, "wait SECONDS"},
    Shape{"step", CommandKind::Step, 1, 1, Rest::None, "step SECONDS"},
    Shape{"tap", CommandKind::Tap, 2, 3, Rest::None, "tap X Y [SECONDS]"},
    Shape{"hold", CommandKind::Hold, 2, 2, Rest::None, "hold X Y"},
    Shape{"drag", CommandKind::Drag, 4, 6, Rest::None, "drag X1 Y1 X2 Y2 [VX VY]"},
    Shape{"press", CommandKind::Press, 2, 2, Rest::None, "press X Y"},
    Shape{"move", CommandKind::Move, 2, 2, Rest::None, "move X Y"},
    Shape{"lift", CommandKind::Lift, 0, 0, Rest::None, "lift"},
    Shape{"type", CommandKind::Type, 0, 0, Rest::Text, "type TEXT"},
    Shape{"erase", CommandKind::Erase, 1, 1, Rest::None, "erase COUNT"},
    Shape{"done", CommandKind::Done, 0, 0, Rest::None, "done"},
    Shape{"back", CommandKind::Back, 0, 0, Rest::None, "back"},
    Shape{"call", CommandKind::Call, 0, 0, Rest::Call, "call NAME [JSON array]"},
    Shape{"view", CommandKind::View, 0, 0, Rest::None, "view"},
    Shape{"host", CommandKind::Host, 0, 0, Rest::None, "host"},
    Shape{"stats", CommandKind::Stats, 0, 0, Rest::None, "stats"},
    Shape{"shot", CommandKind::Shot, 0, 0, Rest::Text, "shot FILE"},
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  return text;
}

// The next word, taken off the front of `text`.
std::string_view takeWord(std::string_view& text) {
  // From "  tap 10 20" this returns "tap" and leaves " 10 20". The blank after the word stays in
  // `text`, which parse() counts on for raw text. An empty word means that nothing is left.
  text = trimLeft(text);
  std::size_t end = 0;
  while (end < text.size() && !isSpace(text[end])) ++end;
  const auto word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::optional<double> number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The word must be used up, so "1.5x" is refused. from_chars also reads "inf" and "nan", which
  // the last test turns away.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string usage(const Shape& shape) { return "usage: " + std::string(shape.usage); }

// Values that only make sense in a range: run times, counts.
std::string checkRange(const DriverCommand& command) {
  const auto kind = command.kind;
  if (kind == CommandKind::Wait || kind == CommandKind::Step) {
    // Reading numbers[0] is fine here because parseNumbers() has already checked the count.
    const double seconds = command.numbers[0];
    if (seconds < 0 || seconds > DriverCommand::kMaxRunSeconds) return "seconds must be between 0 and 3600";
  }
  if (kind == CommandKind::Erase) {
    const double count = command.numbers[0];
    // Comparing with the floor refuses fractions: 2.5 differs from 2. The driver can then cast the
    // value to int without loss.
    if (count < 0 || count > DriverCommand::kMaxErase || count != std::floor(count))
      return "count must be a whole number from 0 to 10000";
  }
  return {};
}

DriverCommand::Parsed parseCall(DriverCommand command, std::string_view rest, const Shape& shape) {
  const auto name = takeWord(rest);
  if (name.empty()) return {std::nullopt, usage(shape)};
  command.text = name;
  rest = trimLeft(rest);
  if (rest.empty()) return {std::move(command), {}};
  // With exceptions off, malformed JSON gives a discarded value, which is not an array, so it gets
  // the same error as a valid object or number. When nothing follows the name, the arguments stay
  // the default empty array.
  auto arguments = nlohmann::json::parse(rest, nullptr, false);
  if (!arguments.is_array()) return {std::nullopt, "call wants its arguments as a JSON array"};
  command.arguments = std::move(arguments);
  return {std::move(command), {}};
}

DriverCommand::Parsed parseNumbers(DriverCommand command, std::string_view rest, const Shape& shape) {
  // Without this, `lift now` would be answered with "not a number: now" instead of the usage.
  if (shape.maxNumbers == 0 && !trimLeft(rest).empty()) return {std::nullopt, usage(shape)};
  for (auto word = takeWord(rest); !word.empty(); word = takeWord(rest)) {
    const auto value = number(word);
    if (!value) return {std::nullopt, "not a number: " + std::string(word)};
    command.numbers.push_back(*value);
  }
  const auto count = command.numbers.size();
  const bool countFits = count >= shape.minNumbers && count <= shape.maxNumbers;
  // drag takes its velocity as a pair or not at all.
  const bool dragPair = shape.kind != CommandKind::Drag || count != 5;
  if (!countFits || !dragPair) return {std::nullopt, usage(shape)};
  // Must follow the count check, since checkRange() reads the first number.
  if (auto error = checkRange(command); !error.empty()) return {std::nullopt, std::move(error)};
  return {std::move(command), {}};
}

}  // namespace

DriverCommand::Parsed DriverCommand::parse(std::string_view line) {
  // Lines that end in CRLF keep their '\r' after std::getline; it would otherwise become part of a
  // typed text or a file name.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view rest = line;
  const auto name = takeWord(rest);
  if (name.empty()) return {};

  const Shape* shape = nullptr;
  // Names must match exactly, case included: "Tap" is unknown. The pointer stays valid because the
  // table is a constant.
  for (const auto& candidate : kShapes)
    if (candidate.name == name) shape = &candidate;
  if (!shape) return {std::nullopt, "unknown command: " + std::string(name)};

  DriverCommand command;
  command.kind = shape->kind;
  switch (shape->rest) {
    case Rest::Call:
      return parseCall(std::move(command), rest, *shape);
    case Rest::Text:
      // The text starts after the one space that ends the command's name, so that it may begin with spaces.
      if (!rest.empty()) rest.remove_prefix(1);
      // Both a bare `type` and `type` with a single space after it end up here, while `type` with
      // two spaces types one space.
      if (rest.empty()) return {std::nullopt, usage(*shape)};
      command.text = rest;
      return {std::move(command), {}};
    case Rest::None:
      return parseNumbers(std::move(command), rest, *shape);
  }
  return {std::nullopt, usage(*shape)};
}

}  // namespace ostrel::host
