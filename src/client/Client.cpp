#include "client/Client.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/AppEvents.h"
#include "app/LoadingOverlay.h"
#include "app/Preferences.h"
#include "client/EntryPoints.h"
#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "engine/Engine.h"
#include "features/favorites/BlockListController.h"
#include "features/favorites/FavoritesController.h"
#include "features/favorites/FavoritesFeature.h"
#include "features/guide/GuideFeature.h"
#include "features/login/LoginController.h"
#include "features/login/LoginFeature.h"
#include "features/menu/MenuFeature.h"
#include "features/menu/TopBarController.h"
#include "features/menu/XmbButtonFactory.h"
#include "features/menu/XmbController.h"
#include "features/menu/XmbWindow.h"
#include "features/parental/ParentalFeature.h"
#include "features/playback/PlaybackController.h"
#include "features/playback/PlaybackFeature.h"
#include "features/playback/remote/RCController.h"
#include "features/playback/remote/RemoteFeature.h"
#include "features/recordings/NpvrController.h"
#include "features/recordings/RecordingsFeature.h"
#include "features/vod/VodFeature.h"
#include "helpers/Device.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Lifetime.h"
#include "helpers/Log.h"
#include "ui/BackgroundPiece.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/ResourceMgr.h"
#include "ui/Widget.h"
#include "ui/Window.h"
#include "ui/input/InputMgr.h"
#include "widgets/WidgetClasses.h"

namespace ostrel {
namespace {

constexpr std::string_view kFontPath = "img/Font.ttf";

std::optional<std::vector<std::uint8_t>> readBytes(const PackageFiles& package, std::string_view path) {
  auto text = package.read(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The host's network, counting the requests that have not answered yet.
class CountingHttpClient final : public HttpClient {
public:
  explicit CountingHttpClient(HttpClient& inner) : inner_(inner) {}
  void get(HttpRequest request, Callback done) override {
    ++*open_;
    inner_.get(std::move(request), [open = open_, done = std::move(done)](HttpResponse reply) {
      --*open;
      if (done) done(std::move(reply));
    });
  }
  [[nodiscard]] std::size_t open() const { return *open_; }

private:
  HttpClient& inner_;
  // Shared with the callbacks, which may outlive this client when the host answers late.
  std::shared_ptr<std::size_t> open_ = std::make_shared<std::size_t>(0);
};

device::Facts factsOf(const Environment& env) {
  return {env.osBrand, env.horizontalResolution, env.verticalResolution, env.dpi};
}

}  // namespace

struct Client::State {
  explicit State(Host& h)
      : host(h),
        http(*h.http),
        app(*h.native, http, preferences, h.keyboard, factsOf(h.environment)),
        input(),
        resources(http, *h.images, *h.package, [this] { return preferences.serverUrl; }),
        catalogue([this] { return host.package->read("translations/" + preferences.language + ".mo"); }) {}

  Host& host;
  Engine engine;
  Lifetime lifetime;
  CountingHttpClient http;
  Preferences preferences;
  AppController app;
  InputMgr input;
  ResourceMgr resources;
  Gettext catalogue;
  EntryPoints entryPoints;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string profile;
  std::unique_ptr<RenderMgr> renderMgr;
  std::unique_ptr<LayoutLoader> layouts;
  // Registered with the providers, so it outlives them; the guide shares it.
  std::shared_ptr<NpvrDataProvider> recordings = std::make_shared<NpvrDataProvider>();
  std::unique_ptr<ProviderMgr> providers;
  DrawList frame;
  std::size_t framesDrawn = 0;

  void makeCurrent();
  void openScreen();
  void registerWidgets();
  void registerFeatures();
  void registerFavorites();
  void registerRecordings();
  void registerEntryPoints();
  void plugServiceReceivers();
  static void startScreens(const std::function<void()>& signedIn);
  void startProviders();
  void plugIntoApp();
  // How many times its own size the package's art is drawn on this screen.
  [[nodiscard]] double artScale() const;
};

void Client::State::makeCurrent() {
  Engine::setCurrent(&engine);
  AppController::setCurrent(&app);
  InputMgr::setCurrent(&input);
  ResourceMgr::setCurrent(&resources);
  Gettext::setCurrent(&catalogue);
}

void Client::State::startProviders() {
  providers = std::make_unique<ProviderMgr>(*host.package, *host.clock);
  ProviderMgr::setCurrent(providers.get());
  providers->registerDataProvider(*recordings, NpvrDataProvider::kRegistryKey);
}

void Client::State::plugIntoApp() {
  AppController::Hooks hooks;
  hooks.clearProviders = [this] {
    providers->clearAll();
    recordings->clear();
  };
  hooks.requestCustomerInfo = [this] {
    MWHelper::send("getCustomerInfo", Url::api("/get_customer_info"), lifetime, [](const HttpResponse& reply) {
      auto body = Json::parse(reply.body);
      AppController::setCustomerInfo(body && body->is_object() ? std::move(*body) : nlohmann::json::object());
    });
  };
  hooks.startScreens = [](const std::function<void()>& signedIn) { startScreens(signedIn); };
  hooks.memoryInUseKb = host.memoryInUseKb;
  hooks.backTakenAbove = [] {
    if (const auto menu = AppController::get().controllers().find<XmbController>()) menu->onBackTaken();
  };
  app.setHooks(std::move(hooks));
}

// The top bar first, as the first overlay; then the sign-in, which resumes a stored session or
// shows its window, or lets in the subscriber whose sign-in has just succeeded.
void Client::State::startScreens(const std::function<void()>& signedIn) {
  if (const auto topBar = AppController::getController<TopBarController>()) topBar->index();
  // Before any user is chosen: the favourites listen to the channel list from the start.
  AppController::getController<FavoritesController>();
  if (signedIn) {
    signedIn();
    return;
  }
  if (const auto login = AppController::getController<LoginController>()) login->index();
}

void Client::State::registerEntryPoints() {
  entryPoints.add("handleHostError", [](const Record& arguments) {
    ErrorHandler::handleError(ErrorHandler::Failure{std::nullopt, 409, EntryPoints::text(arguments, 0)});
  });
  entryPoints.add("loadingFinished", [](const Record&) { AppController::onEvent<LoadingFinishedEvent>(); });
  entryPoints.add("playbackFailed", [](const Record&) {
    PopUpDescription message;
    message.popUpMsg = gettext("playbackFailed");
    AppController::onEvent<DisplayPopUpEvent>(message);
    AppController::onEvent<LoadingFinishedEvent>();
  });
  entryPoints.add("onWebsocketError", [](const Record&) {});
  entryPoints.add("authenticateUser", [](const Record& arguments) {
    const auto login = AppController::getController<LoginController>();
    if (login)
      login->authenticateUser(EntryPoints::text(arguments, 0).value_or(""),
                              EntryPoints::text(arguments, 1).value_or(""));
  });
  entryPoints.add("registerDevice", [](const Record&) {
    if (const auto login = AppController::getController<LoginController>()) login->registerDevice();
  });
}

void Client::State::registerFeatures() {
  auto& controllers = app.controllers();
  const AddEntryPoint addEntryPoint = [this](std::string name, EntryPointHandler handler) {
    entryPoints.add(std::move(name), std::move(handler));
  };
  const bool iOS = device::isiOS(factsOf(host.environment));
  registerLoginFeature(controllers, *layouts);
  registerMenuFeature(controllers, *layouts);
  registerPlaybackFeature(controllers, *layouts, addEntryPoint, iOS);
  registerRemoteFeature(controllers, *layouts, addEntryPoint, [] {
    if (const auto menu = AppController::get().controllers().find<XmbController>())
      menu->removeLeadingEntry(RCController::kChooserEntryType);
  });
  registerParentalFeature(controllers, *layouts, addEntryPoint, *host.clock);
  registerGuideFeature(controllers, *layouts, *host.clock, recordings);
  registerFavorites();
  registerRecordings();
  registerVodFeature(controllers, *layouts);
}

void Client::State::registerRecordings() {
  NpvrController::Menu menu;
  // The user may have left the list, or gone to another screen, before a reply arrives: only the
  // list still in front is left. A list that has gone is never in front.
  menu.leaveLevel = [](const std::shared_ptr<CarouselBase>& level) {
    const auto xmb = AppController::get().controllers().find<XmbController>();
    const auto window = xmb ? xmb->window() : nullptr;
    if (!level || !window || AppController::getActiveWindow() != window) return;
    if (window->menuLevel() <= 1 || window->categoryLevel() > 0) return;
    const auto column = window->activeColumn();
    if (column && column->currentCarousel() == level) window->goBack();
  };
  registerRecordingsFeature(app.controllers(), *layouts, recordings, std::move(menu), *host.clock);
}

// The favourite lists and the block lists, and the main menu as they see it.
void Client::State::registerFavorites() {
  FavoritesMenu menu;
  menu.buildEntry = [](const TreeNodePtr& list) {
    return std::dynamic_pointer_cast<CarouselItem>(XmbButtonFactory().build(list));
  };
  registerFavoritesFeature(app.controllers(), std::move(menu));
}

void Client::State::plugServiceReceivers() {
  ServicesListDataProvider::Receivers receivers;
  receivers.checkServicesList = [](std::vector<SharedRecord>& topRow) {
    // The first services list brings the recordings to life, so that the guide's actions find them.
    AppController::getController<NpvrController>();
    NpvrController::checkServicesList(topRow);
  };
  receivers.setServices = [](const std::vector<SharedRecord>& services) {
    if (const auto blockLists = AppController::getController<BlockListController>()) blockLists->setServices(services);
  };
  receivers.setPlaybackService = [](const SharedRecord& service) {
    AppController::getController<PlaybackController>()->setService(service);
  };
  receivers.setRemoteService = [](const SharedRecord& service) {
    AppController::getController<RCController>()->setService(service);
  };
  providers->servicesList().setReceivers(std::move(receivers));
}

void Client::State::registerWidgets() {
  layouts->registerClass<Widget>("Widget");
  layouts->registerClass<Window>("Window");
  layouts->registerClass<LoadingOverlay>("LoadingOverlay");
  layouts->registerClass<BackgroundPiece>("BackgroundPiece");
  ostrel::registerWidgets(*layouts);
}

void Client::State::openScreen() {
  const auto facts = factsOf(host.environment);
  screenWidth = device::screenWidth(facts);
  screenHeight = device::screenHeight(facts);
  profile = device::profile(facts);
  engine.setViewport(static_cast<float>(screenWidth), static_cast<float>(screenHeight));

  if (auto font = readBytes(*host.package, kFontPath)) {
    engine.setFontSource(host.fonts, std::move(*font));
  } else {
    Log::warning("Client: the package has no font at img/Font.ttf");
  }

  resources.setArtScale(artScale());
  renderMgr = std::make_unique<RenderMgr>(engine, std::make_shared<Layer>(), [this](std::string_view path) {
    TexturePtr image;
    resources.getLocalResource(path, [&image](const TexturePtr& texture) { image = texture; });
    return image;
  });
  RenderMgr::setCurrent(renderMgr.get());
  renderMgr->setBackground("img/" + profile + "/backgrounds/background.png");
  layouts = std::make_unique<LayoutLoader>(*host.package, profile);
  LayoutLoader::setCurrent(layouts.get());
  registerWidgets();
}

double Client::State::artScale() const {
  // The screen that the package's art, backgrounds included, is drawn for at its own size; the
  // layouts' percentages draw it larger on a larger screen, in proportion.
  constexpr double kArtWidth = 1280;
  constexpr double kTabletArtHeight = 800;
  constexpr double kPhoneArtHeight = 720;
  const double artHeight = profile == device::kPhone ? kPhoneArtHeight : kTabletArtHeight;
  return std::max(screenWidth / kArtWidth, screenHeight / artHeight);
}

Client::Client(Host& host) : state_(std::make_unique<State>(host)) {
  auto& s = *state_;
  if (!host.defaultServer.empty()) s.preferences.serverUrl = host.defaultServer;
  s.makeCurrent();
  s.openScreen();
  s.startProviders();
  s.plugIntoApp();
  s.registerFeatures();
  s.registerEntryPoints();
  s.plugServiceReceivers();
  if (const auto topBar = AppController::getController<TopBarController>()) topBar->index();
  AppController::getController<FavoritesController>();
  const auto device = host.native->getDeviceInfo();
  s.preferences.device = device.id;
  s.preferences.deviceType = device.type;
  // The first screen comes when the login has looked at the stored session; until then the
  // loading overlay covers the background.
  AppController::onEvent<LoadingStartedEvent>();
  if (const auto login = AppController::getController<LoginController>()) login->setMw();
}

Client::~Client() {
  auto& s = *state_;
  s.lifetime.end();
  // Whatever is still shown goes before the managers that it reaches through their current().
  s.app.flushAppData();
  if (ProviderMgr::current() == s.providers.get()) ProviderMgr::setCurrent(nullptr);
  if (Gettext::current() == &s.catalogue) Gettext::setCurrent(nullptr);
  if (LayoutLoader::current() == s.layouts.get()) LayoutLoader::setCurrent(nullptr);
  if (RenderMgr::current() == s.renderMgr.get()) RenderMgr::setCurrent(nullptr);
  if (ResourceMgr::current() == &s.resources) ResourceMgr::setCurrent(nullptr);
  if (InputMgr::current() == &s.input) InputMgr::setCurrent(nullptr);
  if (AppController::current() == &s.app) AppController::setCurrent(nullptr);
  if (Engine::current() == &s.engine) Engine::setCurrent(nullptr);
}

void Client::advanceTo(double seconds) { state_->engine.advanceTo(seconds); }

bool Client::needsFrame() const { return state_->engine.frameNeeded(); }

std::optional<double> Client::nextWakeup() const { return state_->engine.nextWakeup(); }

const DrawList& Client::frame() {
  state_->engine.buildFrame(state_->frame);
  ++state_->framesDrawn;
  return state_->frame;
}

void Client::touch(const TouchEvent& event) { state_->input.processEvent(event); }

bool Client::back() { return AppController::onBackButtonPressed(); }

void Client::keyboardText(std::string_view text) { AppController::keyboard().keyboardText(text); }
void Client::keyboardDelete() { AppController::keyboard().keyboardDelete(); }
void Client::keyboardDone() { AppController::keyboard().keyboardDone(); }
void Client::keyboardClosed() { AppController::keyboard().keyboardClosed(); }

bool Client::callEntryPoint(std::string_view name, const nlohmann::json& arguments) {
  return state_->entryPoints.call(name, arguments);
}

ClientStats Client::stats() const {
  const auto engineStats = state_->engine.stats();
  ClientStats stats;
  stats.widgets = Widget::liveCount();
  stats.requests = state_->http.open();
  stats.timers = engineStats.timers;
  stats.animations = engineStats.animations;
  stats.textureBytes = Texture::liveBytes();
  stats.framesDrawn = state_->framesDrawn;
  stats.drawCalls = engineStats.batches;
  return stats;
}

}  // namespace ostrel
