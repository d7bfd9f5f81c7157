/*
 * Feeds lines to DriverCommand::parse, which has three outcomes: a command, an error text, or
 * neither for a blank line. Each test covers one outcome with a table of lines.
 */
#include "hosts/headless/DriverCommand.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

// The fields hold the expected parts of the command. `arguments` is the compact dump of a JSON
// array, which is empty unless `call` is given one.
struct Good {
  std::string_view line;
  CommandKind kind;
  std::vector<double> numbers;
  std::string text;
  std::string arguments = "[]";
};

TEST(DriverCommand, ReadsEveryCommand) {
  // Blanks before a command and a carriage return after it are dropped, but `type` keeps whatever
  // follows its one separating space: "type  two  spaces " gives " two  spaces ". Optional numbers
  // appear only when typed, so "tap 10 20" has two and "tap 10 20 0.3" three.
  const Good cases[] = {
      {"wait 1", CommandKind::Wait, {1}, ""},
      {"step 0.5", CommandKind::Step, {0.5}, ""},
      {"  tap 10 20\r", CommandKind::Tap, {10, 20}, ""},
      {"tap 10 20 0.3", CommandKind::Tap, {10, 20, 0.3}, ""},
      {"hold 1.5 2", CommandKind::Hold, {1.5, 2}, ""},
      {"drag 1 2 3 4", CommandKind::Drag, {1, 2, 3, 4}, ""},
      {"drag 1 2 3 4 -500 0", CommandKind::Drag, {1, 2, 3, 4, -500, 0}, ""},
      {"press 1 2", CommandKind::Press, {1, 2}, ""},
      {"move 3 -4", CommandKind::Move, {3, -4}, ""},
      {"lift", CommandKind::Lift, {}, ""},
      {"type  two  spaces ", CommandKind::Type, {}, " two  spaces "},
      {"type héllo", CommandKind::Type, {}, "héllo"},
      {"erase 3", CommandKind::Erase, {3}, ""},
      {"done", CommandKind::Done, {}, ""},
      {"back", CommandKind::Back, {}, ""},
      {"call loadingFinished", CommandKind::Call, {}, "loadingFinished"},
      {"call setCurrentPosition [60000]", CommandKind::Call, {}, "setCurrentPosition", "[60000]"},
      {"call authenticateUser [\"a b\", \"c\"]", CommandKind::Call, {}, "authenticateUser", R"(["a b","c"])"},
      {"view", CommandKind::View, {}, ""},
      {"host", CommandKind::Host, {}, ""},
      {"stats", CommandKind::Stats, {}, ""},
      {"shot out dir/login.png", CommandKind::Shot, {}, "out dir/login.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = DriverCommand::parse(c.line);
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->kind, c.kind);
    EXPECT_EQ(parsed.command->numbers, c.numbers);
    EXPECT_EQ(parsed.command->text, c.text);
    // Comparing dumps ignores the spacing between elements, while the blank inside "a b" has to
    // survive.
    EXPECT_EQ(parsed.command->arguments.dump(), c.arguments);
  }
}

TEST(DriverCommand, BlankLineIsNoCommand) {
  for (const auto line : {"", "   ", "\r"}) {
    const auto parsed = DriverCommand::parse(line);
    EXPECT_FALSE(parsed.command);
    // The empty error is what sets a blank line apart from a bad one, as neither has a command.
    EXPECT_TRUE(parsed.error.empty());
  }
}

TEST(DriverCommand, RefusesBadLinesWithAReason) {
  // Names are case-sensitive, and `drag` takes four or six numbers, so five or seven give the
  // usage. Words such as nan and inf are refused as numbers, while "erase 1.5" does read as a
  // number and fails on the whole-number rule instead.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"jump 1", "unknown command: jump"},
      {"Wait 1", "unknown command: Wait"},
      {"wait", "usage: wait SECONDS"},
      {"wait 1 2", "usage: wait SECONDS"},
      {"wait soon", "not a number: soon"},
      {"wait nan", "not a number: nan"},
      {"wait inf", "not a number: inf"},
      {"wait -1", "seconds must be between 0 and 3600"},
      {"step 3601", "seconds must be between 0 and 3600"},
      {"tap 10", "usage: tap X Y [SECONDS]"},
      {"tap 10 20x", "not a number: 20x"},
      {"drag 1 2 3 4 5", "usage: drag X1 Y1 X2 Y2 [VX VY]"},
      {"drag 1 2 3 4 5 6 7", "usage: drag X1 Y1 X2 Y2 [VX VY]"},
      {"press 1", "usage: press X Y"},
      {"move 1 2 3", "usage: move X Y"},
      {"lift 1 2", "usage: lift"},
      {"erase 1.5", "count must be a whole number from 0 to 10000"},
      {"erase -2", "count must be a whole number from 0 to 10000"},
      {"type", "usage: type TEXT"},
      {"type ", "usage: type TEXT"},
      {"shot", "usage: shot FILE"},
      {"call", "usage: call NAME [JSON array]"},
      {"call setCurrentPosition 60000", "call wants its arguments as a JSON array"},
      {"call setCurrentPosition [60000", "call wants its arguments as a JSON array"},
      {"view now", "usage: view"},
      {"back 1", "usage: back"},
  };
  for (const auto& [line, error] : cases) {
    SCOPED_TRACE(line);
    const auto parsed = DriverCommand::parse(line);
    EXPECT_FALSE(parsed.command);
    // The whole message is compared, so a change of wording in the parser has to be made here too.
    EXPECT_EQ(parsed.error, error);
  }
}

}  // namespace
}  // namespace ostrel::host
