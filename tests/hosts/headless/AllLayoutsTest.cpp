// Builds every layout file of the package, on both profiles, through the loader of a real client with
// every class it registers, and fails on a faulty layout, an image the package lacks or a catalogue
// key without a text, and on a picture too large for the stretchable background it is drawn on.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LayoutPaths.h"
#include "client/Client.h"
#include "engine/NinePatch.h"
#include "helpers/Device.h"
#include "helpers/Log.h"
#include "hosts/headless/HeadlessHost.h"
#include "ui/LayoutLoader.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel::host {
namespace {

namespace fs = std::filesystem;

const fs::path kPackage = OSTREL_PACKAGE_DIR;

struct Screen {
  std::string_view profile;
  int width;
  int height;
  double dpi;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.profile << " " << screen.width << "x" << screen.height << " at " << screen.dpi << " dpi";
}

// A stretchable background keeps each corner of its picture at a fraction of kUnits pixels on the
// screen, whatever the picture's size: a picture much larger than that has its rounded corners and
// its edge line squeezed to nothing. Twice kUnits keeps them at half their drawn size, as the
// buttons' pictures are made.
void expectStretchedPictureSmall(const Widget& widget, std::string_view where) {
  constexpr int kLargest = 2 * static_cast<int>(NinePatch::kUnits);
  const auto& prop = widget.rootProp();
  if (!prop || !prop->deck() || !prop->deck()->isNinePatch() || !prop->texture()) return;
  const auto& picture = *prop->texture();
  EXPECT_TRUE(picture.width() <= kLargest && picture.height() <= kLargest)
      << where << ": " << widget.className() << " stretches " << picture.source() << " of " << picture.width() << " x "
      << picture.height();
}

// Every widget of the tree, and a menu entry in each of its states, since it fetches a state's
// picture when it first enters the state.
void expectStretchablePicturesSmall(Widget& widget, std::string_view where) {
  if (auto* entry = dynamic_cast<CarouselItem*>(&widget)) {
    const int shown = entry->state();
    for (const int state : {ACTIVE_STATE, FOCUSED_STATE, INACTIVE_STATE}) {
      entry->setState(state);
      expectStretchedPictureSmall(widget, where);
    }
    entry->setState(shown);
  }
  expectStretchedPictureSmall(widget, where);
  for (const auto& child : widget.children()) {
    if (child) expectStretchablePicturesSmall(*child, where);
  }
}

class AllLayoutsTest : public ::testing::TestWithParam<Screen> {
protected:
  AllLayoutsTest() {
    previous_ = Log::setSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::warning || level == Log::Level::error) problems.emplace_back(line);
    });
  }
  ~AllLayoutsTest() override { Log::setSink(previous_); }

  std::vector<std::string> problems;

private:
  Log::Sink previous_;
};

TEST_P(AllLayoutsTest, EveryFileBuildsWithItsImagesAndTexts) {
  const auto screen = GetParam();
  HeadlessOptions options;
  options.packageDir = kPackage;
  options.server = "http://127.0.0.1:9/json/api";
  options.now = 1700000000;
  options.screenWidth = screen.width;
  options.screenHeight = screen.height;
  options.dpi = screen.dpi;
  ASSERT_EQ(device::profile({"Android", screen.width, screen.height, screen.dpi}), screen.profile);
  HeadlessHost host(options);
  Client client(host.host());
  auto* loader = LayoutLoader::current();
  ASSERT_TRUE(loader);
  // The first screens are built by now, and an image is looked for once: what they lack shows here.
  for (const auto& problem : problems) ADD_FAILURE() << screen.profile << " at start: " << problem;

  const auto paths = test::layoutPaths(kPackage);
  ASSERT_FALSE(paths.empty()) << "no layouts in " << kPackage;
  for (const auto& path : paths) {
    problems.clear();
    const auto widget = loader->loadFromJsonFile(path);
    EXPECT_TRUE(widget) << path;
    for (const auto& problem : problems) ADD_FAILURE() << screen.profile << " " << path << ": " << problem;
    if (!widget) continue;
    expectStretchablePicturesSmall(*widget, std::string(screen.profile) + " " + path);
    widget->destroy();
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, AllLayoutsTest,
                         ::testing::Values(Screen{device::kTablet, 1280, 800, 160},
                                           Screen{device::kPhone, 1280, 720, 320}),
                         [](const auto& screen) { return std::string(screen.param.profile); });

}  // namespace
}  // namespace ostrel::host
