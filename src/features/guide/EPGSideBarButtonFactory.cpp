/*
 * Registers one builder per action type. The constructor wraps every action in the same builder,
 * which makes a labelled button and wires its tap, so the actions differ only in the event they
 * raise and the data it carries. A builder gives a null widget when no layout loader is current or
 * the button does not load.
 */
#include "features/guide/EPGSideBarButtonFactory.h"

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "ui/LayoutLoader.h"
#include "widgets/Button.h"

namespace ostrel {
namespace {

// A missing or non-object epgData becomes an empty object. The playRecording action needs that:
// value() throws on JSON that is not an object.
nlohmann::json epgDataOf(const TreeNodePtr& descriptor) {
  const auto* data = descriptor->meta().member("epgData").json();
  return data && data->is_object() ? *data : nlohmann::json::object();
}

TreeNodePtr nodeOf(nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); }

}  // namespace

WidgetPtr EPGSideBarButtonFactory::basic(const std::string& label, std::function<void()> action) {
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  auto button = loader->load<Button>("Button", "SideBarButton", Record(nlohmann::json{{"labelText", label}}));
  // An empty action leaves the callback alone; the constructor's builders pass none and set their
  // own afterwards.
  if (button && action) button->onClickCallback = [action = std::move(action)](Button&) { action(); };
  return button;
}

EPGSideBarButtonFactory::EPGSideBarButtonFactory(CloseBar closeBar) : closeBar_(std::move(closeBar)) {
  using Raise = std::function<void(const nlohmann::json& epgData, const WidgetPtr& sender)>;
  // The buttons outlive the factory, which the side bar's opener makes for the moment: they keep
  // their own copy of the closing.
  const auto builder = [this](Raise raise) {
    return [closeBar = closeBar_, raise = std::move(raise)](const TreeNodePtr& descriptor) -> WidgetPtr {
      auto button = basic(descriptor->meta().text("name").value_or(""), nullptr);
      if (!button) return nullptr;
      // The button stores the callback, so a shared pointer captured there would form a cycle and
      // keep the button alive for good.
      const std::weak_ptr<Widget> weak = button;
      const auto data = epgDataOf(descriptor);
      std::static_pointer_cast<Button>(button)->onClickCallback = [closeBar, raise, data, weak](Button&) {
        // Locked before the bar closes, so the button survives the closing even if the bar held
        // its last other reference.
        const auto sender = weak.lock();
        // The bar goes first, so that a back key right after the tap leaves the guide.
        if (closeBar) closeBar();
        raise(data, sender);
      };
      return button;
    };
  };
  addBuilder("watchChannel", builder([](const nlohmann::json& data, const WidgetPtr&) {
               // Without a usable channel_id the tap just closes the bar.
               if (const auto id = Record(data).id("channel_id"))
                 AppController::onEvent<PlayProductWithIdEvent>({*id, {}});
             }));
  addBuilder("scheduleRecording", builder([](const nlohmann::json& data, const WidgetPtr& sender) {
               AppController::onEvent<NpvrRecordEvent>({sender, nodeOf(data)});
             }));
  addBuilder("scheduleSeries", builder([](const nlohmann::json& data, const WidgetPtr& sender) {
               AppController::onEvent<NpvrRecordSeriesEvent>({sender, nodeOf(data)});
             }));
  addBuilder("playRecording", builder([](const nlohmann::json& data, const WidgetPtr& sender) {
               // This event carries the recording's own record, not the programme's; without
               // npvrData it is an empty object.
               AppController::onEvent<NpvrPlayRecordingEvent>(
                   {sender, nodeOf(data.value("npvrData", nlohmann::json::object()))});
             }));
  addBuilder("deleteRecording", builder([](const nlohmann::json& data, const WidgetPtr& sender) {
               AppController::onEvent<NpvrDeleteEvent>({sender, nodeOf(data)});
             }));
}

}  // namespace ostrel
