// Builds every layout file of the package whose class this toolkit registers, for both profiles,
// and fails on a class the loader does not know or an image the package lacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "LayoutPaths.h"
#include "app/LoadingOverlay.h"
#include "helpers/Log.h"
#include "ui/LayoutLoader.h"
#include "widgets/CheckBox.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/WidgetClasses.h"
#include "widgets/WidgetFixture.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselSearchButton.h"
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

  // A touch reaches a child only inside its parent's rectangle: what takes touches lies within.
  static void expectTouchablesInside(const Widget& parent) {
    if (dynamic_cast<const CarouselBase*>(&parent)) return;  // entries scroll past its edges
    for (const auto& child : parent.children()) {
      if (!child || !child->rootProp()) continue;
      expectTouchablesInside(*child);
      if (child->getInputCtx().getProps().empty() || !parent.width || !parent.height) continue;
      if (!child->width || !child->height) continue;
      const auto mine = child->rootProp()->worldLocation();
      const auto theirs = parent.rootProp()->worldLocation();
      const Vec2 at{mine.x - theirs.x, mine.y - theirs.y};
      const double slack = 0.5;
      EXPECT_TRUE(at.x >= -slack && at.y >= -slack && at.x + *child->width <= *parent.width + slack &&
                  at.y + *child->height <= *parent.height + slack)
          << child->className() << " at " << at.x << ", " << at.y << " of " << *child->width << " x " << *child->height
          << " in " << parent.className() << " of " << *parent.width << " x " << *parent.height;
    }
  }

  // What the widgets need of their layouts beyond being built.
  void expectItsRules(const Widget& widget, const std::string& path) {
    SCOPED_TRACE(path);
    widget.rootProp()->updateWorld();
    expectTouchablesInside(widget);
    if (const auto* list = dynamic_cast<const CarouselBase*>(&widget)) {
      EXPECT_GT(list->pitch().value_or(0), 0) << "entries are found by dividing by the pitch";
    }
    // A menu list at its far end keeps its selected entry below the gap, where the focus is.
    if (const auto* list = dynamic_cast<const VerticalCarousel*>(&widget);
        list && path.starts_with("VerticalCarousel/")) {
      EXPECT_EQ(list->visibleElements, 1);
    }
    // The background widens by as much as the label does, so the label's box (80% of the entry)
    // must start within the first fifth, or a text that fits it runs past the background.
    if (const auto* entry = dynamic_cast<const CarouselButton*>(&widget); entry && entry->width) {
      EXPECT_LE(entry->labelOffsetX, 0.2 * *entry->width + 0.5);
    }
    // The search field, 85% of its entry, ends within the entry: the background never widens.
    if (const auto* entry = dynamic_cast<const CarouselSearchButton*>(&widget); entry && entry->width) {
      EXPECT_LE(entry->labelOffsetX, 0.15 * *entry->width + 0.5);
    }
    // A check box's mark is a square from a tenth to eight tenths of its height from its top-left
    // corner, and its label starts one height in; a long name gets its lines from the label.
    if (const auto* box = dynamic_cast<const CheckBox*>(&widget); box && box->height) {
      const double h = *box->height;
      const auto corner = box->rootProp()->worldLocation();
      const Rect mark = box->checkBoxProp()->worldBounds();
      EXPECT_NEAR(mark.x0 - corner.x, 0.1 * h, 0.5);
      EXPECT_NEAR(mark.y0 - corner.y, 0.1 * h, 0.5);
      EXPECT_NEAR(mark.x1 - corner.x, 0.8 * h, 0.5);
      EXPECT_NEAR(mark.y1 - corner.y, 0.8 * h, 0.5);
      EXPECT_NEAR(box->label()->offsetX.value_or(0), h, 0.5);
    }
    // A dialog or an action bar covers the whole screen and dims what it covers.
    if (dynamic_cast<const PopUpWindow*>(&widget) || dynamic_cast<const SideBarWrapper*>(&widget)) {
      EXPECT_EQ(widget.width, window->width);
      EXPECT_EQ(widget.height, window->height);
      EXPECT_EQ(widget.defaultTextureName(), "img/shared/dim.png");
    }
  }

  std::vector<std::string> errors;
  Log::Sink previous;
  BuiltPackage built;
  ResourceMgr builtResources{http, decoder, built, [] { return std::string("http://mw.example/api"); }};
};

TEST_F(LayoutFilesTest, EveryLayoutOfTheToolkitBuildsOnBothProfilesWithAllItsImages) {
  ResourceMgr::setCurrent(&builtResources);
  const auto paths = test::layoutPaths(kPackage);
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
      expectItsRules(*widget, path);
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
