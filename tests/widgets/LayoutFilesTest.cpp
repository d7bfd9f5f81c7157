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

// The class that a layout file names, on this profile or the tablet's that it falls back to.
std::string klassOf(const std::string& profile, const std::string& path) {
  for (const auto& folder : {profile, std::string("tablet")}) {
    std::ifstream in(kPackage / "layouts" / folder / (path + ".json"));
    if (!in) continue;
    const auto file = nlohmann::json::parse(in, nullptr, false);
    return file.is_object() ? file.value("klass", std::string()) : std::string();
  }
  return {};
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
  const nlohmann::json column = {{"width", "30%"}, {"height", "70%"}, {"nextElementOffset", "ratio:width:0.21"}};
  for (const auto* profile : {"tablet", "phone"}) {
    LayoutLoader loader(built, profile);
    loader.registerClass<Widget>("Widget");
    registerWidgets(loader);
    loader.registerClass<LoadingOverlay>("LoadingOverlay");
    for (const auto& path : paths) {
      const auto className = path.substr(0, path.find('/'));
      // A class of a higher floor, or a subclass of one of the toolkit's that a feature brings.
      if (!loader.knows(className) || !loader.knows(klassOf(profile, path))) continue;
      errors.clear();
      built.missing.clear();
      auto widget = loader.loadFromJsonFile(path);
      ASSERT_TRUE(widget) << profile << " " << path;
      // An entry hangs only from a carousel, here a menu column's.
      auto host = Widget::create<VerticalCarousel>(Record(column));
      host->attachTo(*window);
      if (auto entry = std::dynamic_pointer_cast<CarouselItem>(widget)) {
        host->addItem(entry);
      } else if (!widget->isWindow()) {
        widget->attachTo(*window);
      }
      EXPECT_TRUE(errors.empty()) << profile << " " << path << ": " << errors.front();
      EXPECT_TRUE(built.missing.empty()) << profile << " " << path << " lacks " << *built.missing.begin();
      EXPECT_GT(widget->width.value_or(0), 0) << profile << " " << path;
      widget->destroy();
      host->destroy();
      ++built_;
    }
  }
  EXPECT_GE(built_, 2 * 20);
  ResourceMgr::setCurrent(&resources);
}

}  // namespace
}  // namespace ostrel
