// The film's details and the shortening of a station's name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/vod/CategoryView.h"
#include "features/vod/VodDetails.h"
#include "features/vod/VodInfo.h"
#include "features/vod/VodInfoElement.h"
#include "widgets/AppWidgetFixture.h"
#include "widgets/TextContainer.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// Loads a small details page with a title, a description and a block of facts, and reads the facts
// back as text with their position.
class VodDetailsTest : public test::AppWidgetFixture {
protected:
  VodDetailsTest() {
    // The loader must know the classes before the page is loaded, as the layouts name them in
    // klass.
    loader.registerClass<VodDetails>("VodDetails");
    loader.registerClass<VodInfo>("VodInfo");
    loader.registerClass<VodInfoElement>("VodInfoElement");
    package.files["img/flag.png"] = "img";
    layout("VodInfoElement", R"({"klass": "VodInfoElement", "layout": {"width": "100%", "height": 20},
      "children": [{"klass": "Widget", "exposeAs": "icon", "layout": {"width": 10, "height": 10}},
                   {"klass": "TextContainer", "exposeAs": "textField", "layout": {"width": "80%", "height": 20}}]})");
    layout("Details", R"({"klass": "VodDetails", "layout": {"width": "100%", "height": "100%"}, "children": [
      {"klass": "TextContainer", "exposeAs": "title", "layout": {"width": "50%", "height": 40}},
      {"klass": "TextContainer", "exposeAs": "description", "layout": {"width": "50%", "height": 40}},
      {"klass": "VodInfo", "exposeAs": "misc", "layout": {"width": "50%", "height": 200, "icons": {
        "country": {"img": "img/flag.png", "offsetY": "10%"}, "director": {"offsetY": 20},
        "cast": {"offsetY": 40, "lines": 2}, "runtime": {"offsetY": 20}}}}]})");
    details = loader.load<VodDetails>("Details");
    details->attachTo(*window);
  }

  // The name must be one that the layout exposes, since the result is used without a check.
  [[nodiscard]] std::string text(std::string_view name) const { return details->exposed<TextContainer>(name)->text(); }

  // Each row as "text@y".
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& row : details->exposed<VodInfo>("misc")->attachedWidgets) {
      // A row without an offset reads as @-1, which no expected row matches. The cast to int keeps
      // the decimals of std::to_string out of the text.
      out.push_back(row->exposed<TextContainer>("textField")->text() + "@" +
                    std::to_string(static_cast<int>(row->offsetY.value_or(-1))));
    }
    return out;
  }

  std::shared_ptr<VodDetails> details;
};

TEST_F(VodDetailsTest, TheFactsShowInTheirOrderEachWhenTheFilmHasIt) {
  struct Case {
    json film;
    std::vector<std::string> rows;
  };
  // An icon's offsetY is the room its row takes, so it places the row after it. Country starts at
  // 0 and takes 10% of 200, which puts the director at 20, the cast at 40 and, 40 further on, the
  // runtime at 80. A missing fact takes no room: without director and cast the runtime moves up to
  // 20.
  const std::vector<Case> cases = {
      {{{"country", "UK"}, {"director", "Nora Vale"}, {"cast", "Tom Ashby"}, {"runtime", 112}},
       {"UK@0", "Nora Vale@20", "Tom Ashby@40", "112 min@80"}},
      // An empty country still says so; an empty director or cast says nothing; null is absent.
      {{{"country", ""}, {"director", ""}, {"cast", nullptr}, {"runtime", 95.5}}, {"@0", "95.5 min@20"}},
      {{{"runtime", nullptr}, {"country", nullptr}}, {}},
  };
  // The same page takes one film after another, so a row left over from the film before would show
  // up in the comparison.
  for (const auto& c : cases) {
    details->setMovie(Record(c.film));
    EXPECT_EQ(rows(), c.rows) << c.film.dump();
  }
  // The three are the layout's own title, description and facts, so the rows of three films have
  // added nothing to the page itself.
  EXPECT_EQ(details->children().size(), 3u) << "rows replace those shown before";
}

TEST_F(VodDetailsTest, AFilmWithoutTitleOrDescriptionShowsNoneOfTheLastOnes) {
  details->setMovie(Record(json{{"name", "Salt and Sky"}, {"description", "Two brothers cross a desert."}}));
  EXPECT_EQ(text("title"), "Salt and Sky");
  // The second film brings a title but no name and no description, so the title must be replaced
  // and the old description cleared.
  details->setMovie(Record(json{{"title", "Midnight Ledger"}}));
  EXPECT_EQ(text("title"), "Midnight Ledger") << "a film may give its title instead of a name";
  EXPECT_EQ(text("description"), "");
}

TEST_F(VodDetailsTest, ACastOfTwoLinesGetsTheRoomOfTwoAtTheSameTextSize) {
  details->setMovie(Record(json{{"cast", "Ada Quinn, Rui Santos"}}));
  // Checked access, so a film that produced no row fails with an exception instead of undefined
  // behaviour.
  const auto& row = details->exposed<VodInfo>("misc")->attachedWidgets.at(0);
  const auto field = row->exposed<TextContainer>("textField");
  // Two lines of 20 make 40. The line height is a share of the field's height, so it is halved to
  // keep the text at its size: half the default of 40 equals the default of 20.
  EXPECT_EQ(field->height, 40);
  EXPECT_DOUBLE_EQ(field->lineHeight, TextContainer::kDefaultLineHeight / 2);
}

// A station's name shortened for a box that holds `room` bytes.
TEST(StationNameTest, AStationsNameIsCutBetweenCharactersWithDotsOnlyWhenTwoOrMoreWent) {
  struct Case {
    std::string name;
    std::size_t room;
    std::string shown;
  };
  // The dots are not counted against the room: with 7 bytes "Radio N" fits, two characters go, and
  // "Radio..." is 8 long. With 11 bytes "Radio Pół" fits exactly and leaves "Radio P". With 3
  // bytes only "Ł" fits, so nothing is left before the dots.
  const std::vector<Case> cases = {
      {"Radio Nord", 10, "Radio Nord"},    // fits
      {"Radio Nord", 9, "Radio Nor"},      // one character less, no dots
      {"Radio Nord", 7, "Radio..."},       // three went: the fitting start less two more, then dots
      {"Radio Północ", 11, "Radio P..."},  // "ó" and "ł" are two bytes each: never cut in half
      {"Łódź", 3, "..."},
  };
  for (const auto& c : cases) {
    // The shortening learns about the room only through this question, so a test can answer in
    // bytes without any font or box. Polish letters weigh two here, which would expose a cut
    // inside a character.
    const auto fits = [&c](std::string_view text) { return text.size() <= c.room; };
    EXPECT_EQ(CategoryView::fitName(c.name, fits), c.shown) << c.name << " in " << c.room;
  }
}

}  // namespace
}  // namespace ostrel
