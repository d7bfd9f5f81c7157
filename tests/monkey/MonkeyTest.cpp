// A few fixed monkey runs, on both brands and both profiles: each must end with a working menu,
// settings that parse and a clean sign-out. A failing seed replays with
// `ostrel-monkey --seed N --actions N --os OS --screen WxH --dpi D --trace`.

#include <gtest/gtest.h>

#include "tests/monkey/Monkey.h"

namespace ostrel::test {
namespace {

struct MonkeyCase {
  const char* name;
  std::uint64_t seed;
  const char* os;
  int width;
  int height;
  double dpi;
};
void PrintTo(const MonkeyCase& value, std::ostream* out) { *out << value.name; }

class MonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

constexpr long kActions = 300;

TEST_P(MonkeyTest, PlaysWithoutDeadEndsAndSignsOutClean) {
  const auto& param = GetParam();
  MonkeyOptions options;
  options.seed = param.seed;
  options.actions = kActions;
  options.os = param.os;
  options.width = param.width;
  options.height = param.height;
  options.dpi = param.dpi;
  options.packageDir = OSTREL_PACKAGE_DIR;
  options.mediaDir = OSTREL_BINARY_DIR "/demo-media";
  options.dataDir = OSTREL_DEMO_DATA_DIR;
  Monkey monkey(options);
  const auto result = monkey.run();
  EXPECT_EQ(result.actions, kActions);
  for (const auto& problem : result.problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest,
                         ::testing::Values(MonkeyCase{"AndroidTablet1", 1, "Android", 1280, 800, 160},
                                           MonkeyCase{"iOSPhone2", 2, "iOS", 1280, 720, 320},
                                           MonkeyCase{"AndroidPhone3", 3, "Android", 1280, 720, 320},
                                           MonkeyCase{"iOSTablet4", 4, "iOS", 1280, 800, 160}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ostrel::test
