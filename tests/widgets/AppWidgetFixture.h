#pragma once
// The widget screen with a live application object around it: a layer list, a layout loader over
// the in-memory package, a soft keyboard that notes what it is told, and a screen under the
// overlays. The device is an Android tablet unless a test says otherwise.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppController.h"
#include "app/FakeSettingsHost.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "widgets/WidgetClasses.h"
#include "widgets/WidgetFixture.h"

namespace ostrel::test {

class NotingKeyboard : public SoftKeyboard {
public:
  void show(std::string_view text, std::string_view) override { calls.push_back("show:" + std::string(text)); }
  void hide() override { calls.push_back("hide"); }
  void setText(std::string_view text) override { calls.push_back("set:" + std::string(text)); }
  std::vector<std::string> calls;
};

class AppWidgetFixture : public WidgetFixture {
protected:
  explicit AppWidgetFixture(std::string_view osBrand = "Android")
      : renderMgr(engine, std::make_shared<Layer>(), nullptr),
        loader(package, "tablet"),
        app(native, http, preferences, &keyboard,
            device::Facts{osBrand, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 0}) {
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    AppController::setCurrent(&app);
    loader.registerClass<Widget>("Widget");
    registerWidgets(loader);
    WindowContext context{window, std::nullopt, nlohmann::json::object()};
    AppController::changeWindow(context);
  }
  ~AppWidgetFixture() override {
    AppController::windowStack().clear();
    window = nullptr;
    AppController::setCurrent(nullptr);
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
  }

  void layout(const std::string& path, const std::string& json) {
    package.files["layouts/tablet/" + path + ".json"] = json;
  }
  void touch(TouchPhase phase, float x, float y) { input.processEvent({phase, 0, x, y, 1}); }
  void tap(float x, float y) {
    touch(TouchPhase::Down, x, y);
    touch(TouchPhase::Up, x, y);
  }

  FakeSettingsHost native;
  Preferences preferences;
  NotingKeyboard keyboard;
  RenderMgr renderMgr;
  LayoutLoader loader;
  AppController app;
};

}  // namespace ostrel::test
