/*
 * Checks how layouts are found, cached, merged with the caller's options and built into widget
 * trees. The package is a map in memory that counts its reads, so the tests can tell a cached
 * build from a fresh one and see how many folders were tried. Log lines are captured in a list,
 * because a faulty layout shows itself only by a null or shorter tree and a logged message.
 */
#include "ui/LayoutLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "helpers/Log.h"
#include "ui/UiFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class MapPackage : public PackageFiles {
public:
  bool exists(std::string_view path) const override { return files.contains(std::string(path)); }
  std::optional<std::string> read(std::string_view path) const override {
    // Failed lookups count too, which lets a test count the attempts for a missing file; exists()
    // does not count.
    ++reads;
    const auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> files;
  mutable int reads = 0;
};

class Labelled : public Widget {
public:
  // Keeps the options it was given, so a test can see which value won after the file and the
  // caller were merged.
  void initialize(const Record& options) override {
    Widget::initialize(options);
    label = options.text("labelText").value_or("");
    size = options.number("size").value_or(0);
  }
  std::string label;
  double size = 0;
};

class LayoutLoaderTest : public test::UiFixture {
protected:
  LayoutLoaderTest() {
    // The sink captures this fixture, so the destructor must put the previous one back before
    // lines is gone.
    previous = Log::setSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~LayoutLoaderTest() override { Log::setSink(previous); }

  // Each call replaces the loader and starts with an empty cache; a reference from an earlier call
  // is dangling afterwards.
  LayoutLoader& loader(const std::string& profile) {
    loader_ = std::make_unique<LayoutLoader>(package, profile);
    loader_->registerClass<Widget>("Widget");
    loader_->registerClass<Window>("Window");
    loader_->registerClass<Labelled>("Labelled");
    return *loader_;
  }
  std::unique_ptr<LayoutLoader> loader_;

  MapPackage package;
  std::vector<std::string> lines;
  Log::Sink previous;
};

TEST_F(LayoutLoaderTest, PhoneFallsBackToTabletOnceAndCaches) {
  package.files["layouts/tablet/Labelled/Big.json"] =
      R"({"klass":"Labelled","layout":{"labelText":"file","size":3},"children":[{"klass":"Widget","layout":{},"exposeAs":"title"}]})";
  auto& phone = loader("phone");
  // The caller gives only labelText, so that replaces the file's text while size still comes from
  // the file.
  auto first = phone.load<Labelled>("Labelled", "Big", Record(json{{"labelText", "caller"}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->label, "caller");
  EXPECT_EQ(first->size, 3) << "a key the caller leaves out keeps the file's value";
  EXPECT_EQ(first->exposed("title"), first->children().at(0));
  // Only the difference from this count is checked, so the test does not depend on how many reads
  // the first build took.
  const int reads = package.reads;
  EXPECT_TRUE(phone.load<Labelled>("Labelled", "Big"));
  EXPECT_EQ(package.reads, reads) << "the second build comes from the cache";

  auto& tablet = loader("tablet");
  EXPECT_FALSE(tablet.loadFromJsonFile("Missing"));
  // Exactly one more read means that one folder was tried and the search ended there.
  EXPECT_EQ(package.reads, reads + 1) << "a tablet never reads the phone folder";
}

TEST_F(LayoutLoaderTest, FaultyLayoutsAreReportedWithTheirPathAndBuildNothingThere) {
  package.files["layouts/tablet/Bad.json"] = "{ not json";
  package.files["layouts/tablet/Odd.json"] =
      R"({"klass":"Widget","children":[{"klass":"Nowhere"},{"layout":{}},7,{"klass":"Widget"}]})";
  package.files["layouts/tablet/Unknown.json"] = R"({"klass":"Nowhere"})";
  auto& tablet = loader("tablet");
  EXPECT_FALSE(tablet.loadFromJsonFile("Bad"));
  EXPECT_FALSE(tablet.loadFromJsonFile("Unknown"));
  auto odd = tablet.loadFromJsonFile("Odd");
  ASSERT_TRUE(odd);
  // Of the four children only the last is built: the first names an unregistered class, the second
  // has none and the third is a number. The faults cost only those children, not their parent.
  EXPECT_EQ(odd->children().size(), 1u);
  auto mentions = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // The message carries the layout's name, which is how a maintainer finds the faulty file.
  EXPECT_TRUE(mentions("layout Bad: LAYOUT FILE CONTENT MALFORMED"));
  EXPECT_TRUE(mentions("layout Odd: unknown class Nowhere"));
  EXPECT_TRUE(mentions("layout Odd: a child has no class"));
}

TEST_F(LayoutLoaderTest, ChildrenAreLaidOutUnderAWindowAndCanBeLeftOut) {
  const std::string text =
      R"({"klass":"Window","layout":{"width":"100%","height":"100%"},"children":[{"klass":"Widget","layout":{"width":"50%","height":10}}]})";
  auto& tablet = loader("tablet");
  auto window = tablet.loadFromJsonString(text);
  ASSERT_TRUE(window);
  // Half of the 1280 wide window is 640, so percentages are already resolved when the loader
  // returns.
  EXPECT_EQ(window->children().at(0)->width, 640);
  // The last argument leaves the children out; the window itself is still built.
  auto bare = tablet.loadFromJsonString(text, {}, true);
  EXPECT_TRUE(bare->children().empty());
  // Text that does not parse gives a null result, as a malformed file does.
  EXPECT_FALSE(tablet.loadFromJsonString("[1,2"));
}

}  // namespace
}  // namespace ostrel
