// The main menu's two factories, by their builder tables: which entry each type or service type
// gives, with which label, icon and tap, and what a node without the key they dispatch on gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "features/menu/XmbButtonFactory.h"
#include "features/menu/XmbIconFactory.h"
#include "helpers/Log.h"
#include "widgets/AppWidgetFixture.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel::test {
namespace {

// Compared with whole log lines, so it must match the factories' message to the letter.
constexpr std::string_view kNoType = "FactoryBase: options.type is empty!";

// Notes the name of each menu entry that raised a logout, so a test can tell which entry did it
// and not just how many.
class LogoutNoter : public EventListener, public LogoutEvent::Handler {
public:
  bool onLogout(const MenuItemArgs& args) override {
    names.push_back(args.metadata.text("name").value_or(""));
    return true;
  }
  std::vector<std::string> names;
};

class XmbFactoriesTest : public AppWidgetFixture {
protected:
  XmbFactoriesTest() {
    layout("CarouselButton/XmbVertical", R"({"klass": "CarouselButton", "layout": {"width": 300, "height": 60}})");
    layout("CarouselSearchButton/XmbSearch",
           R"({"klass": "CarouselSearchButton", "layout": {"width": 300, "height": 60}})");
    layout("TwoLineCarouselButton", R"({"klass": "TwoLineCarouselButton", "layout": {"width": 300, "height": 70}})");
    layout("CarouselItem/ServiceItem", R"({"klass": "CarouselItem", "layout": {"width": 100, "height": 100}})");
    // Log lines are collected for the tests to read, and the sink that was in place is kept for
    // the destructor.
    previous = Log::setSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to be taken out before the fixture goes;
  // otherwise the next log line would write into a destroyed object.
  ~XmbFactoriesTest() override { Log::setSink(previous); }

  static TreeNodePtr node(nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); }
  // Metadata is cleared after creation, which gives a node that exists but has none, unlike the
  // null node tested separately.
  static TreeNodePtr withoutMetadata() {
    auto bare = TreeNode::create(nullptr, nlohmann::json::object());
    bare->metadata = nullptr;
    return bare;
  }

  std::vector<std::string> logged;
  Log::Sink previous;
};

TEST_F(XmbFactoriesTest, AServiceIconIsChosenByItsCamelCasedServiceType) {
  const XmbIconFactory factory;
  // One service type and the middle part of its image name; null stands for a type without an
  // icon.
  struct Case {
    const char* serviceType;
    const char* normal;  // the active and inactive image; the focused one adds "-focus"
  };
  // "VOD", "Vod" and "vod" must all reach the same builder, and a space or an underscore only
  // separates words, as in "Catchup Channel" and "parental_control".
  const Case cases[] = {
      {"TV", "tv"},
      {"VOD", "movies"},
      {"Vod", "movies"},
      {"vod", "movies"},
      {"NPVR", "npvr"},
      {"Catchup Channel", "catchup"},
      {"Internet radio", "internet-radio"},
      {"parental_control", "parental-control"},
      {"favorites", "favorites"},
      {"settings", "settings"},
      {"Weather", nullptr},  // no icon of its own: the item stays transparent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serviceType);
    const auto item = std::dynamic_pointer_cast<CarouselItem>(factory.build(node({{"service_type", c.serviceType}})));
    ASSERT_TRUE(item);
    // For "TV" this gives tv.png in the active and inactive states and tv-focus.png in the focused
    // one. A type without an icon still yields an item, transparent in all three states.
    const std::string normal =
        c.normal ? "img/tablet/services_icons/" + std::string(c.normal) + ".png" : "transparent.png";
    const std::string focused =
        c.normal ? "img/tablet/services_icons/" + std::string(c.normal) + "-focus.png" : "transparent.png";
    EXPECT_EQ(item->textureName(ACTIVE_STATE), normal);
    EXPECT_EQ(item->textureName(INACTIVE_STATE), normal);
    EXPECT_EQ(item->textureName(FOCUSED_STATE), focused);
    item->destroy();
  }
  // An unknown type such as "Weather" is not a missing one, so not even that case may log the line
  // about an empty type.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), kNoType), 0);
}

TEST_F(XmbFactoriesTest, ANodeWithoutTheKeyItsFactoryDispatchesOnGivesNothingButAConsoleLine) {
  const XmbIconFactory icons;
  const XmbButtonFactory buttons;
  struct Case {
    const char* what;
    TreeNodePtr node;
  };
  // The icon factory reads service_type and the button factory reads type, so each case spoils
  // both keys. In the last one they are a null and a number, neither of which may be taken as
  // text.
  const Case cases[] = {
      {"no metadata", withoutMetadata()},
      {"no key", node({{"name", "Films"}})},
      {"an empty key", node({{"name", "Films"}, {"type", ""}, {"service_type", ""}})},
      {"a key that is no text", node({{"type", 7}, {"service_type", nullptr}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the comparison below covers this node alone.
    logged.clear();
    EXPECT_FALSE(icons.build(c.node));
    EXPECT_FALSE(buttons.build(c.node));
    // Exactly one line from each factory and nothing else, which also shows that neither logs
    // twice.
    EXPECT_EQ(logged, (std::vector<std::string>{std::string(kNoType), std::string(kNoType)}));
  }
  logged.clear();
  // A null node must be refused like one without a key, not dereferenced. Only the number of lines
  // is checked here.
  EXPECT_FALSE(icons.build(nullptr));
  EXPECT_FALSE(buttons.build(nullptr));
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(XmbFactoriesTest, AMenuEntryIsChosenByItsCamelCasedType) {
  const XmbButtonFactory factory;
  // The class and icon expected for an entry's metadata; a null icon means that the icon is not
  // checked.
  struct Case {
    nlohmann::json metadata;
    const char* klass;
    const char* icon;
  };
  // The type alone picks the entry, while the name only becomes its label: "Sign out" gets the
  // settings icon because of its type. Double colons, spaces and underscores all separate words,
  // and letter case makes no difference, as the three spellings of the search type show.
  const Case cases[] = {
      {{{"type", "system::settings"}, {"name", "Sign out"}}, "CarouselButton", "settings"},
      {{{"type", "System Settings"}, {"name", "Sign out"}}, "CarouselButton", "settings"},
      {{{"type", "system::epg"}, {"name", "TV-Guide"}}, "CarouselButton", "tv"},
      {{{"type", "favorites::addList"}, {"name", "New list"}}, "CarouselButton", "favorites-list"},
      {{{"type", "services::internet_radio::category"}, {"name", "Talk"}}, "CarouselButton", "radio-channels-active"},
      {{{"type", "vod::search"}, {"name", "Search"}}, "CarouselSearchButton", nullptr},
      {{{"type", "Vod::Search"}, {"name", "Search"}}, "CarouselSearchButton", nullptr},
      {{{"type", "VOD::SEARCH"}, {"name", "Search"}}, "CarouselSearchButton", nullptr},
      {{{"type", "npvr::folder"}, {"name", "Failed"}}, "TwoLineCarouselButton", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metadata.dump());
    const auto entry = factory.build(node(c.metadata));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->className(), c.klass);
    // The label is checked only on entries that are a CarouselButton; for any other the class name
    // is the whole check.
    if (const auto button = std::dynamic_pointer_cast<CarouselButton>(entry)) {
      EXPECT_EQ(button->textBox()->text(), c.metadata["name"].get<std::string>());
      if (c.icon) {
        EXPECT_EQ(button->iconTextureName(), "img/shared/channels_icons/" + std::string(c.icon) + ".png");
      }
    }
    entry->destroy();
  }
}

TEST_F(XmbFactoriesTest, ASettingsEntryActsOnlyWhenItNamesAnAction) {
  const XmbButtonFactory factory;
  auto noter = std::make_shared<LogoutNoter>();
  // Listening starts before any entry is tapped, so a logout raised by the wrong entry would be
  // noted too.
  AppController::addEventListener(EventKey::Logout, noter);
  struct Case {
    nlohmann::json metadata;
    bool taps;
  };
  // Having an action is enough to make an entry tappable, even if no event has that name.
  // "Nowhere" therefore gets a callback, and calling it must do nothing.
  const Case cases[] = {
      {{{"type", "system::settings"}, {"name", "About"}}, false},
      {{{"type", "system::settings"}, {"name", "Nowhere"}, {"action", "NO_SUCH_EVENT"}}, true},
      {{{"type", "system::settings"}, {"name", "Sign out"}, {"action", "LOGOUT"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metadata.dump());
    const auto entry = std::dynamic_pointer_cast<CarouselItem>(factory.build(node(c.metadata)));
    ASSERT_TRUE(entry);
    EXPECT_EQ(static_cast<bool>(entry->onClickCallback), c.taps);
    // The callback is called directly, without a window or a real tap, since only what it raises
    // matters here.
    if (entry->onClickCallback) entry->onClickCallback(*entry);
    entry->destroy();
  }
  // The list must hold this one name, so it also proves that "Nowhere" raised no logout when
  // tapped.
  EXPECT_EQ(noter->names, std::vector<std::string>{"Sign out"}) << "an unknown event raises nothing";
}

}  // namespace
}  // namespace ostrel::test
