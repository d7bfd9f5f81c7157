#include "ui/ResourceMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "engine/Engine.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

ResourceMgr* currentManager = nullptr;

constexpr int kHttpOk = 200;
constexpr std::string_view kSystemPath = "/system/";
constexpr std::string_view kApiPrefix = "/kzm/api";
constexpr std::string_view kUserAgent = "Ostrel";
constexpr std::string_view kSharperSuffix = "@2x";
constexpr std::string_view kRequestLabel = "image";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool isWebAddress(std::string_view location) {
  return startsWithNoCase(location, "http://") || startsWithNoCase(location, "https://");
}

// Package paths are relative, "/" between folders, and hold no scheme or drive: anything else would
// read outside the package.
bool leavesPackage(std::string_view path) {
  if (path.empty() || path.front() == '/') return true;
  if (path.find_first_of(":\\") != std::string_view::npos) return true;
  for (std::size_t start = 0; start <= path.size();) {
    const auto end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string fallbackPath(const std::optional<std::string>& fallback) {
  if (!fallback || leavesPackage(*fallback)) return std::string(ResourceMgr::transparent);
  return *fallback;
}

// What a missing or undecodable package file draws: nothing, at the size of one pixel.
TexturePtr blankTexture(std::string_view source) {
  auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 0));
  texture->setSource(std::string(source));
  return texture;
}

}  // namespace

struct ResourceMgr::Fetch {
  struct Waiter {
    Lifetime::Token owner;
    Callback callback;
  };
  std::string url;
  std::string fallback;
  std::vector<Waiter> waiters;  // in the order of the requests
};

ResourceMgr::ResourceMgr(HttpClient& http, ImageDecoder& images, const PackageFiles& package,
                         std::function<std::string()> serverUrl)
    : http_(http), images_(images), package_(package), serverUrl_(std::move(serverUrl)) {}

ResourceMgr::~ResourceMgr() {
  if (currentManager == this) currentManager = nullptr;
}

ResourceMgr* ResourceMgr::current() { return currentManager; }

void ResourceMgr::setCurrent(ResourceMgr* manager) { currentManager = manager; }

void ResourceMgr::getResource(std::string_view location, std::optional<std::string> fallback, const Lifetime& owner,
                              Callback cb) {
  if (isWebAddress(location)) return getRemoteResource(location, std::move(fallback), owner, std::move(cb));
  if (location.find(kSystemPath) != std::string_view::npos) {
    return getRemoteResource(serverRoot() + std::string(location), std::move(fallback), owner, std::move(cb));
  }
  const auto path = leavesPackage(location) ? fallbackPath(fallback) : std::string(location);
  getLocalResource(path, [&owner, &cb](const TexturePtr& texture) {
    if (!owner.ended()) cb(texture);
  });
}

void ResourceMgr::getLocalResource(std::string_view path, Callback cb) {
  TexturePtr texture;
  if (auto found = cache_.find(path); found != cache_.end()) {
    ++found->second.refCount;
    noteHeld(found->second);
    texture = found->second.texture;
  } else {
    texture = loadPackageImage(path);
    cache_.emplace(std::string(path), Entry{texture});
  }
  // A path that is also a URL whose fetch or decode is under way, or that let go of its pixels, has
  // no texture.
  if (!texture) texture = blankTexture(path);
  cb(texture);
}

void ResourceMgr::getRemoteResource(std::string_view url, std::optional<std::string> fallback, const Lifetime& owner,
                                    Callback cb) {
  if (auto found = cache_.find(url); found != cache_.end()) {
    auto& entry = found->second;
    ++entry.refCount;
    noteHeld(entry);
    // Still being fetched, or waiting for its pixels.
    if (entry.fetch) {
      entry.fetch->waiters.push_back({owner.token(), std::move(cb)});
      return;
    }
    if (!entry.texture && entry.encoded) {
      // Decoded again from the kept file, in its turn like a picture that has just arrived.
      auto fetch = std::make_shared<Fetch>();
      fetch->url = found->first;
      fetch->fallback = entry.fallback;
      fetch->waiters.push_back({owner.token(), std::move(cb)});
      entry.fetch = fetch;
      queueDecode({fetch, kHttpOk, entry.encoded});
      return;
    }
    if (!entry.texture) {
      fallBack(entry);
    } else if (entry.nestedResource) {
      // A URL that fell back holds one reference on its fallback for each of its own.
      retain(*entry.nestedResource, 1);
    }
    const auto texture = entry.texture;  // the callback may clear the cache
    if (!owner.ended()) cb(texture);
    return;
  }
  auto fetch = std::make_shared<Fetch>();
  fetch->url = std::string(url);
  fetch->fallback = fallbackPath(fallback);
  fetch->waiters.push_back({owner.token(), std::move(cb)});
  cache_.emplace(fetch->url, Entry{nullptr, 1, fetch, std::nullopt, nullptr, fetch->fallback});
  startFetch(fetch);
}

void ResourceMgr::unlinkResource(std::string_view key) {
  if (key == transparent) return;
  const auto found = cache_.find(key);
  if (found == cache_.end()) return;
  auto& entry = found->second;
  --entry.refCount;
  if (entry.refCount <= 0) noteUnheld(found->first, entry);
  if (const auto nested = entry.nestedResource) unlinkResource(*nested);
}

void ResourceMgr::clear() {
  cache_.clear();
  encodedBytes_ = 0;
  unheld_.clear();
  unheldBytes_ = 0;
}

std::optional<int> ResourceMgr::refCount(std::string_view key) const {
  const auto found = cache_.find(key);
  if (found == cache_.end()) return std::nullopt;
  return found->second.refCount;
}

void ResourceMgr::startFetch(const std::shared_ptr<Fetch>& fetch) {
  HttpRequest request;
  request.label = std::string(kRequestLabel);
  request.url = fetch->url;
  request.userAgent = std::string(kUserAgent);
  request.followRedirects = true;
  request.priority = HttpPriority::Image;
  ++fetchesStarted_;
  http_.get(std::move(request), [this, alive = lifetime_.token(), fetch](HttpResponse response) {
    if (!alive) return;
    Arrival arrival{fetch, response.status, std::make_shared<const std::string>(std::move(response.body))};
    if (arrival.status != kHttpOk) return finishFetch(arrival, nullptr);
    queueDecode(std::move(arrival));
  });
}

void ResourceMgr::queueDecode(Arrival arrival) {
  arrivals_.push_back(std::move(arrival));
  resumeDecoding();
}

void ResourceMgr::resumeDecoding() {
  // A hand-over under way goes on to what was queued meanwhile.
  if (handingOver_ || arrivals_.empty()) return;
  if (!Engine::current()) {
    handOverArrivals(std::numeric_limits<int>::max());
    return;
  }
  if (decoding_ && decoding_->running()) return;
  decoding_ =
      FrameTask::start(lifetime_, [this] { return handOverArrivals(kDecodesPerFrame) ? Step::Again : Step::Done; });
}

bool ResourceMgr::handOverArrivals(int decodedAtOnce) {
  handingOver_ = true;
  for (int decoded = 0; decoded < decodedAtOnce && decodesOut_ < kDecodesOut && !arrivals_.empty();) {
    auto arrival = std::move(arrivals_.front());
    arrivals_.pop_front();
    const auto& waiters = arrival.fetch->waiters;
    const bool waiting =
        std::any_of(waiters.begin(), waiters.end(), [](const Fetch::Waiter& waiter) { return waiter.owner.alive(); });
    const auto found = cache_.find(arrival.fetch->url);
    Entry* entry = found != cache_.end() && found->second.fetch == arrival.fetch ? &found->second : nullptr;
    // Nobody wants the picture any more, as when a fling carried its row past: it keeps its file
    // and is decoded when it is asked for again. After `clear` it belongs to nobody.
    if (!waiting && (!entry || entry->refCount <= 0)) {
      if (entry) {
        entry->fetch.reset();
        keepFile(*entry, arrival.bytes);
      }
      arrival.fetch->waiters.clear();
      continue;
    }
    if (handOver(arrival)) ++decoded;
  }
  handingOver_ = false;
  // Those past kDecodesOut wait for a decode to come back, which resumes them.
  return !arrivals_.empty() && decodesOut_ < kDecodesOut;
}

bool ResourceMgr::handOver(const Arrival& arrival) {
  const auto doneBefore = decodesDone_;
  ++decodesOut_;
  images_.decodeLater(arrival.bytes, [this, alive = lifetime_.token(), arrival](std::optional<Image> image) {
    if (!alive) return;
    --decodesOut_;
    ++decodesDone_;
    finishFetch(arrival, textureFrom(std::move(image), arrival.fetch->url, redecode(arrival.bytes)));
    if (alive) resumeDecoding();
  });
  return decodesDone_ != doneBefore;
}

void ResourceMgr::finishFetch(const Arrival& arrival, TexturePtr picture) {
  const auto& fetch = arrival.fetch;
  // After `clear` the entry is gone (or belongs to a newer fetch): the result then goes to the waiting
  // callbacks alone.
  const auto found = cache_.find(fetch->url);
  Entry* entry = found != cache_.end() && found->second.fetch == fetch ? &found->second : nullptr;

  TexturePtr result = std::move(picture);
  if (!result && entry) {
    fallBack(*entry);
    result = entry->texture;
  } else if (!result) {
    result = uncountedPackageImage(fetch->fallback);
  }
  if (entry) {
    entry->texture = result;
    entry->fetch.reset();
    if (!entry->nestedResource) {
      keepFile(*entry, arrival.bytes);
      // Everybody who asked has let go meanwhile: only the waiters still alive get the pixels.
      if (entry->refCount <= 0) noteUnheld(fetch->url, *entry);
    }
  }

  // Set before the drain, so a callback that asks for the URL again is served at once. Latest
  // request first. Only locals are touched from here on: a callback may clear or destroy the cache.
  const auto waiters = std::exchange(fetch->waiters, {});
  for (auto waiter = waiters.rbegin(); waiter != waiters.rend(); ++waiter) {
    if (waiter->owner.alive()) waiter->callback(result);
  }
}

void ResourceMgr::keepFile(Entry& entry, const std::shared_ptr<const std::string>& bytes) {
  if (entry.encoded || !bytes) return;
  entry.encoded = bytes;
  encodedBytes_ += bytes->size();
}

void ResourceMgr::noteUnheld(const std::string& key, Entry& entry) {
  if (!entry.encoded || !entry.texture || entry.unheld) return;
  entry.unheld = unheld_.insert(unheld_.end(), key);
  unheldBytes_ += entry.texture->byteSize();
  while (unheldBytes_ > kUnheldPixelBytes && !unheld_.empty()) {
    const auto found = cache_.find(unheld_.front());
    unheld_.pop_front();
    if (found == cache_.end()) continue;
    unheldBytes_ -= found->second.texture->byteSize();
    found->second.texture.reset();
    found->second.unheld.reset();
  }
}

void ResourceMgr::noteHeld(Entry& entry) {
  if (!entry.unheld) return;
  unheldBytes_ -= entry.texture->byteSize();
  unheld_.erase(*entry.unheld);
  entry.unheld.reset();
}

void ResourceMgr::fallBack(Entry& entry) {
  if (entry.encoded) encodedBytes_ -= entry.encoded->size();
  entry.encoded.reset();
  entry.texture = retain(entry.fallback, entry.refCount);
  entry.nestedResource = entry.fallback;
}

TexturePtr ResourceMgr::retain(const std::string& path, int references) {
  TexturePtr texture;
  getLocalResource(path, [&texture](const TexturePtr& loaded) { texture = loaded; });
  cache_.find(path)->second.refCount += references - 1;
  return texture;
}

std::optional<Image> ResourceMgr::decode(const std::string& bytes) const {
  return images_.decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

Texture::Reload ResourceMgr::redecode(std::shared_ptr<const std::string> file) const {
  return [this, alive = lifetime_.token(), file = std::move(file)] {
    auto image = alive ? decode(*file) : std::nullopt;
    return image ? std::move(image->pixels) : std::vector<std::uint8_t>();
  };
}

std::string ResourceMgr::artFile(std::string_view path) const {
  constexpr std::string_view kPng = ".png";
  if (!sharperArt_ || !path.ends_with(kPng)) return std::string(path);
  auto sharper = std::string(path.substr(0, path.size() - kPng.size()));
  sharper.append(kSharperSuffix).append(kPng);
  return package_.exists(sharper) ? sharper : std::string(path);
}

Texture::Reload ResourceMgr::reread(std::string path) const {
  return [this, alive = lifetime_.token(), path = artFile(path)] {
    const auto bytes = alive ? package_.read(path) : std::nullopt;
    auto image = bytes ? decode(*bytes) : std::nullopt;
    return image ? std::move(image->pixels) : std::vector<std::uint8_t>();
  };
}

TexturePtr ResourceMgr::textureFrom(std::optional<Image> image, const std::string& source, Texture::Reload reload) {
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  // A decoder that got its sizes wrong would have the renderer read past the pixels.
  if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) * 4) return nullptr;
  auto texture = std::make_shared<Texture>(image->width, image->height, std::move(image->pixels), std::move(reload));
  texture->setSource(source);
  return texture;
}

TexturePtr ResourceMgr::loadPackageImage(std::string_view path) const {
  const auto bytes = package_.read(artFile(path));
  const std::string source(path);
  auto texture = bytes ? textureFrom(decode(*bytes), source, reread(source)) : nullptr;
  if (texture) return texture;
  Log::warning("ResourceMgr: no image at " + std::string(path));
  return blankTexture(path);
}

TexturePtr ResourceMgr::uncountedPackageImage(std::string_view path) const {
  const auto found = cache_.find(path);
  if (found != cache_.end() && found->second.texture) return found->second.texture;
  return loadPackageImage(path);
}

std::string ResourceMgr::serverRoot() const {
  auto root = serverUrl_ ? serverUrl_() : std::string();
  for (auto at = root.find(kApiPrefix); at != std::string::npos; at = root.find(kApiPrefix, at)) {
    root.erase(at, kApiPrefix.size());
  }
  return root;
}

}  // namespace ostrel
