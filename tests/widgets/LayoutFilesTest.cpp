// Builds every layout file of the package whose class this toolkit registers, for both profiles,
// and fails on a class the loader does not know or an image the package lacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/LoadingOverlay.h"
#include "helpers/Log.h"
#include "ui/LayoutLoader.h"
#include "widgets/WidgetClasses.h"
#include "widgets/WidgetFixture.h"
#include "widgets/carousels/CarouselItem.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

const fs::path kPackage = OSTREL_PACKAGE_DIR;

// The package folder as built, noting each image asked for that is not there.
class BuiltPackage : public PackageFiles {
public:
  [[nodiscard]] bool exists(std::string_view path) const override { return fs::exists(kPackage / path); }
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const override {
    std::ifstream in(kPackage / path, std::ios::binary);
    if (!in) {
      if (!path.starts_with("layouts/")) missing.emplace(path);
      return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  mutable std::set<std::string> missing;
};

// Each layout path ("Button/SideBarButton") found under either profile.
std::set<std::string> layoutPaths() {
  std::set<std::string> out;
  for (const auto* profile : {"tablet", "phone"}) {
    const auto root = kPackage / "layouts" / profile;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      out.insert(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
  }
  return out;
}

class LayoutFilesTest : public test::WidgetFixture {
protected:
  LayoutFilesTest() {
    previous = Log::setSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::error) errors.emplace_back(line);
    });
  }
  ~LayoutFilesTest() override { Log::setSink(previous); }

  std::vector<std::string> errors;
  Log::Sink previous;
  BuiltPackage built;
  ResourceMgr builtResources{http, decoder, built, [] { return std::string("http://mw.example/api"); }};
};

TEST_F(LayoutFilesTest, EveryLayoutOfTheToolkitBuildsOnBothProfilesWithAllItsImages) {
  ResourceMgr::setCurrent(&builtResources);
  const auto paths = layoutPaths();
  ASSERT_FALSE(paths.empty()) << "no layouts in " << kPackage;
  int built_ = 0;
  for (const auto* profile : {"tablet", "phone"}) {
    LayoutLoader loader(built, profile);
    loader.registerClass<Widget>("Widget");
    registerWidgets(loader);
    loader.registerClass<LoadingOverlay>("LoadingOverlay");
    for (const auto& path : paths) {
      const auto className = path.substr(0, path.find('/'));
      if (!loader.knows(className)) continue;  // a class of a higher floor
      errors.clear();
      built.missing.clear();
      auto widget = loader.loadFromJsonFile(path);
      ASSERT_TRUE(widget) << profile << " " << path;
      // A carousel entry hangs only from a carousel.
      if (std::dynamic_pointer_cast<CarouselItem>(widget)) {
        auto carousel = Widget::create<VerticalCarousel>(Record(nlohmann::json{{"width", "30%"}, {"height", "100%"}}));
        carousel->attachTo(*window);
        widget->attachTo(*carousel);
      } else if (!widget->isWindow()) {
        widget->attachTo(*window);
      }
      EXPECT_TRUE(errors.empty()) << profile << " " << path << ": " << errors.front();
      EXPECT_TRUE(built.missing.empty()) << profile << " " << path << " lacks " << *built.missing.begin();
      EXPECT_GT(widget->width.value_or(0), 0) << profile << " " << path;
      widget->destroy();
      ++built_;
    }
  }
  EXPECT_GE(built_, 2 * 20);
  ResourceMgr::setCurrent(&resources);
}

}  // namespace
}  // namespace ostrel
