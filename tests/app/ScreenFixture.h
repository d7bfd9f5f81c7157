#pragma once
// A live application object over a stepped engine, a layer list, an input list and a layout loader
// whose files are held in memory; plus small windows, a pop-up and a text field that note what
// reaches them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppController.h"
#include "app/FakeSettingsHost.h"
#include "engine/Timer.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/UiFixture.h"

namespace ostrel::test {

inline std::vector<std::string> noted;

class MemoryPackage : public PackageFiles {
public:
  bool exists(std::string_view path) const override { return files.contains(std::string(path)); }
  std::optional<std::string> read(std::string_view path) const override {
    const auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> files;
};

class NoHttp : public HttpClient {
public:
  void get(HttpRequest, Callback) override {}
};

class FakeKeyboard : public SoftKeyboard {
public:
  void show(std::string_view text, std::string_view) override { calls.push_back("show:" + std::string(text)); }
  void hide() override { calls.push_back("hide"); }
  void setText(std::string_view text) override { calls.push_back("set:" + std::string(text)); }
  double height() const override { return covered; }
  std::vector<std::string> calls;
  double covered = 0;  // unknown
};

// A screen that takes touches on its whole area and notes them under its name.
class NoteWindow : public Window {
public:
  void initialize(const Record& options) override {
    nlohmann::json sized = options.isObject() ? *options.json() : nlohmann::json::object();
    sized["width"] = "100%";
    sized["height"] = "100%";
    Window::initialize(Record(sized));
    name = options.text("name").value_or("window");
    getInputCtx().addProp(rootProp());
  }
  void setActive() override { ++activations; }
  std::string name;
  int activations = 0;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent&) override { return note("down"); }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override { return note("tap"); }
  std::optional<TouchAnswer> onTouchLongHold(const GestureEvent&) override { return note("hold"); }
  std::optional<TouchAnswer> note(const char* kind) {
    noted.push_back(name + " " + kind);
    return TouchAnswer::Decline;
  }
};

// A text field: focus raises SHOW_KEYBOARD, losing it with handleLooseFocus raises HIDE_KEYBOARD.
class NoteField : public Widget, public TextFieldFocus {
public:
  void focus() {
    focused = true;
    AppController::onEvent<ShowKeyboardEvent>({shared_from_this(), text});
  }
  void looseFocus() override {
    focused = false;
    noted.push_back("quiet loose");
  }
  void handleLooseFocus() override {
    focused = false;
    AppController::onEvent<HideKeyboardEvent>({shared_from_this(), {}});
  }
  bool isFocused() const override { return focused; }
  bool focused = false;
  std::string text;
};

// A pop-up with a body, an optional text field and a disappear timer; its button is told what a tap
// on it does.
class NotePopUp : public Window, public PopUp {
public:
  void initialize(const Record& options) override {
    nlohmann::json sized = options.isObject() ? *options.json() : nlohmann::json::object();
    sized["width"] = "100%";
    sized["height"] = "100%";
    Window::initialize(Record(sized));
    getInputCtx().addProp(rootProp());
    button = Widget::create<Button>(Record(nlohmann::json{{"width", 100}, {"height", 100}}));
    button->attachTo(*this);
    if (options.boolean("withField").value_or(false)) {
      field = Widget::create<NoteField>(Record(nlohmann::json{{"width", 100}, {"height", 40}, {"offsetY", 540}}));
      field->attachTo(*this);
    }
  }
  void describe(const PopUpDescription& description) override {
    if (!description.disappearAfter) return;
    disappear = Timer::after(Seconds(*description.disappearAfter), lifetime(),
                             [] { AppController::onEvent<HidePopUpEvent>({}); });
  }
  void clearTimers() override {
    if (!disappear) return;
    disappear->clearAction();
    disappear->stop();
    disappear = nullptr;
  }
  void setTitle(const std::string& text) override { title = text; }
  void setMessage(const std::string& text) override { message = text; }
  void setOnCancelCallback(std::function<void()> callback) override { onCancel = std::move(callback); }
  void setCancelable(bool value) override { cancelable = value; }
  bool cancellable() const override { return cancelable; }
  void cancel() override {
    noted.push_back("popup cancel");
    AppController::onEvent<HidePopUpEvent>({shared_from_this()});
    if (onCancel) onCancel();
  }
  void focusFirstInput() override {
    if (field) field->focus();
  }
  std::vector<std::string> getInput() const override { return {}; }
  void setErrorText(const std::string&) override {}
  std::optional<Rect> keptAboveKeyboard(const Widget&) const override { return kept; }

  class Button : public Widget {
  public:
    void initialize(const Record& options) override {
      Widget::initialize(options);
      getInputCtx().addProp(rootProp());
    }
    std::function<void()> onTap;

  protected:
    std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override {
      noted.push_back("button tap");
      if (onTap) onTap();
      return TouchAnswer::Take;
    }
  };

  std::shared_ptr<Button> button;
  std::shared_ptr<NoteField> field;
  std::optional<Rect> kept;  // in screen pixels while the pop-up is in its place
  TimerPtr disappear;
  std::string title;
  std::string message;
  std::function<void()> onCancel;
  bool cancelable = true;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent&) override {
    noted.push_back("popup down");
    return TouchAnswer::Swallow;
  }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override {
    noted.push_back("popup tap");
    return TouchAnswer::Take;
  }
};

class ScreenFixture : public UiFixture {
protected:
  static constexpr float kWidth = 1280;
  static constexpr float kHeight = 800;

  explicit ScreenFixture(std::string_view osBrand = "Android", double dpi = 0)
      : UiFixture(kWidth, kHeight),
        renderMgr(engine, std::make_shared<Layer>(), nullptr),
        loader(package, "tablet"),
        app(native, http, preferences, &keyboard,
            device::Facts{osBrand, static_cast<int>(kWidth), static_cast<int>(kHeight), dpi}) {
    noted.clear();
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    AppController::setCurrent(&app);
    loader.registerClass<NoteWindow>("NoteWindow");
    loader.registerClass<NotePopUp>("PopUpWindow");
    loader.registerClass<LoadingOverlay>("LoadingOverlay");
    package.files["layouts/tablet/NoteWindow.json"] = R"({"klass":"NoteWindow","layout":{}})";
    package.files["layouts/tablet/PopUpWindow.json"] = R"({"klass":"PopUpWindow","layout":{}})";
    package.files["layouts/tablet/PopUpWindow/Field.json"] = R"({"klass":"PopUpWindow","layout":{"withField":true}})";
  }
  ~ScreenFixture() override {
    AppController::setCurrent(nullptr);
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
  }

  // A context for a new screen of that name.
  static WindowContext screen(const std::string& name) {
    return {nullptr, std::string("NoteWindow"), nlohmann::json{{"name", name}}};
  }
  std::shared_ptr<NoteWindow> open(const std::string& name) {
    auto context = screen(name);
    return std::static_pointer_cast<NoteWindow>(AppController::changeWindow(context).window);
  }
  std::shared_ptr<NoteWindow> overlay(const std::string& name) {
    auto context = screen(name);
    return std::static_pointer_cast<NoteWindow>(AppController::addOverlayWindow(context));
  }

  void at(double seconds) { engine.advanceTo(seconds); }
  void tap(float x = 640, float y = 400) {
    input.processEvent({TouchPhase::Down, 0, x, y, 1});
    input.processEvent({TouchPhase::Up, 0, x, y, 1});
  }
  // Names of the input list, the window asked first last.
  std::string inputOrder() const {
    std::string out;
    for (const auto& window : input.getWindows()) out += (out.empty() ? "" : " ") + nameOf(window);
    return out;
  }
  // Names of the layer list above the main layer, bottom first.
  std::string layerOrder() const {
    std::string out;
    for (const auto& layer : engine.layers()) {
      if (layer == renderMgr.mainLayer()) continue;
      out += (out.empty() ? "" : " ") + nameOfLayer(layer);
    }
    return out;
  }
  std::string nameOf(const WindowPtr& window) const {
    if (auto note = std::dynamic_pointer_cast<NoteWindow>(window)) return note->name;
    if (std::dynamic_pointer_cast<LoadingOverlay>(window)) return "loading";
    if (std::dynamic_pointer_cast<NotePopUp>(window)) return "popup";
    return "?";
  }
  std::string nameOfLayer(const LayerPtr& layer) const {
    for (const auto& window : known) {
      if (window->layer() == layer) return nameOf(window);
    }
    return "?";
  }
  // Windows whose layers the layer names are read from.
  std::vector<WindowPtr> known;

  MemoryPackage package;
  FakeSettingsHost native;
  NoHttp http;
  Preferences preferences;
  FakeKeyboard keyboard;
  RenderMgr renderMgr;
  LayoutLoader loader;
  AppController app;
};

}  // namespace ostrel::test
