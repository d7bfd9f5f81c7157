/*
 * Checks how a subscriber's devices are offered in pages of five and which typed text is accepted
 * as a server address. Numbered devices are built, some of them set-top boxes, and each page is
 * reduced to its ids so that content and order can be compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/login/DevicePages.h"
#include "features/login/LoginController.h"

namespace ostrel {
namespace {

// Ids run from 1 to count, and those listed in setTopBoxes get the type "STB": devices(7, {1, 4})
// leaves 2, 3, 5, 6 and 7 as phones.
std::vector<Device> devices(int count, const std::vector<int>& setTopBoxes = {}) {
  std::vector<Device> out;
  for (int i = 1; i <= count; ++i) {
    const bool box = std::find(setTopBoxes.begin(), setTopBoxes.end(), i) != setTopBoxes.end();
    out.push_back({Id(i), std::string(box ? "STB" : "Phone"), "serial-" + std::to_string(i)});
  }
  return out;
}

std::vector<std::int64_t> ids(const std::vector<Device>& page) {
  std::vector<std::int64_t> out;
  // The double dereference relies on the ids being numeric, as devices() makes them.
  for (const auto& device : page) out.push_back(*device.id->number());
  return out;
}

TEST(DevicePagesTest, SevenDevicesPageOnFromTheStartAfterTheEnd) {
  DevicePages pages(devices(7));
  EXPECT_TRUE(pages.hasMore());
  EXPECT_EQ(ids(pages.page()), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  pages.next();
  EXPECT_EQ(ids(pages.page()), (std::vector<std::int64_t>{6, 7, 1, 2, 3}));
  pages.next();
  // The third page starts at position 10, which wraps round seven devices to position 3, the
  // fourth device.
  EXPECT_EQ(ids(pages.page()), (std::vector<std::int64_t>{4, 5, 6, 7, 1}));
}

TEST(DevicePagesTest, SetTopBoxesAreNeverOfferedAndFiveFitOnOnePage) {
  DevicePages pages(devices(7, {1, 4}));
  EXPECT_FALSE(pages.hasMore());
  EXPECT_EQ(ids(pages.page()), (std::vector<std::int64_t>{2, 3, 5, 6, 7}));
  // With a single page there is nothing to move on to, so next() must leave the same five in the
  // same order.
  pages.next();
  EXPECT_EQ(ids(pages.page()), (std::vector<std::int64_t>{2, 3, 5, 6, 7}));

  DevicePages onlyBoxes(devices(2, {1, 2}));
  EXPECT_TRUE(onlyBoxes.page().empty());
}

TEST(LoginControllerTest, ServerAddressMustBeOneWholeWebAddress) {
  struct Case {
    const char* text;
    std::optional<std::string> stored;
  };
  // Blanks around the address are trimmed, but a blank inside it, leading words, another scheme or
  // a missing host refuses the whole text. Port and path are optional.
  const Case cases[] = {
      {"http://10.0.0.7:8750/json/api", "http://10.0.0.7:8750/json/api"},
      {"  https://tv.example/json/api \t", "https://tv.example/json/api"},
      {"http://tv.example", "http://tv.example"},
      {"go to http://tv.example/json", std::nullopt},
      {"ftp://tv.example/json", std::nullopt},
      {"http://", std::nullopt},
      {"http:///json", std::nullopt},
      {"http://tv example/json", std::nullopt},
      {"http://tv.example/json api", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LoginController::validServerAddress(c.text), c.stored) << c.text;
}

}  // namespace
}  // namespace ostrel
