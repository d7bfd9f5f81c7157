#include "ui/ResourceMgr.h"

#include <cctype>
#include <cstdint>
#include <span>
#include <utility>

#include "helpers/Log.h"

namespace ostrel {
namespace {

ResourceMgr* currentManager = nullptr;

constexpr int kHttpOk = 200;
constexpr std::string_view kSystemPath = "/system/";
constexpr std::string_view kApiPrefix = "/kzm/api";
constexpr std::string_view kUserAgent = "Ostrel";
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

ResourceMgr::ResourceMgr(HttpClient& http, const ImageDecoder& images, const PackageFiles& package,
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
    texture = found->second.texture;
  } else {
    texture = loadPackageImage(path);
    cache_.emplace(std::string(path), Entry{texture});
  }
  // A path that is also a URL still waiting for its fetch has no texture yet.
  if (!texture) texture = blankTexture(path);
  cb(texture);
}

void ResourceMgr::getRemoteResource(std::string_view url, std::optional<std::string> fallback, const Lifetime& owner,
                                    Callback cb) {
  if (auto found = cache_.find(url); found != cache_.end()) {
    auto& entry = found->second;
    ++entry.refCount;
    if (!entry.texture) {
      entry.fetch->waiters.push_back({owner.token(), std::move(cb)});
      return;
    }
    // A URL that fell back holds one reference on its fallback for each of its own.
    if (entry.nestedResource) retain(*entry.nestedResource, 1);
    const auto texture = entry.texture;  // the callback may clear the cache
    if (!owner.ended()) cb(texture);
    return;
  }
  auto fetch = std::make_shared<Fetch>();
  fetch->url = std::string(url);
  fetch->fallback = fallbackPath(fallback);
  fetch->waiters.push_back({owner.token(), std::move(cb)});
  cache_.emplace(fetch->url, Entry{nullptr, 1, fetch, std::nullopt});
  startFetch(fetch);
}

void ResourceMgr::unlinkResource(std::string_view key) {
  if (key == transparent) return;
  const auto found = cache_.find(key);
  if (found == cache_.end()) return;
  --found->second.refCount;
  if (const auto nested = found->second.nestedResource) unlinkResource(*nested);
}

void ResourceMgr::clear() { cache_.clear(); }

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
    if (alive) finishFetch(fetch, response);
  });
}

void ResourceMgr::finishFetch(const std::shared_ptr<Fetch>& fetch, const HttpResponse& response) {
  // After `clear` the entry is gone (or belongs to a newer fetch): the result then goes to the waiting
  // callbacks alone.
  const auto found = cache_.find(fetch->url);
  Entry* entry = found != cache_.end() && found->second.fetch == fetch ? &found->second : nullptr;

  TexturePtr result = response.status == kHttpOk ? decode(response.body, fetch->url) : nullptr;
  if (!result && entry) {
    result = retain(fetch->fallback, entry->refCount);
    entry->nestedResource = fetch->fallback;
  } else if (!result) {
    result = uncountedPackageImage(fetch->fallback);
  }
  if (entry) {
    entry->texture = result;
    entry->fetch.reset();
  }

  // Set before the drain, so a callback that asks for the URL again is served at once. Latest
  // request first. Only locals are touched from here on: a callback may clear or destroy the cache.
  const auto waiters = std::exchange(fetch->waiters, {});
  for (auto waiter = waiters.rbegin(); waiter != waiters.rend(); ++waiter) {
    if (waiter->owner.alive()) waiter->callback(result);
  }
}

TexturePtr ResourceMgr::retain(const std::string& path, int references) {
  TexturePtr texture;
  getLocalResource(path, [&texture](const TexturePtr& loaded) { texture = loaded; });
  cache_.find(path)->second.refCount += references - 1;
  return texture;
}

TexturePtr ResourceMgr::decode(const std::string& bytes, const std::string& source) const {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  auto image = images_.decode(data);
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  // A decoder that got its sizes wrong would have the renderer read past the pixels.
  if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) * 4) return nullptr;
  auto texture = std::make_shared<Texture>(image->width, image->height, std::move(image->pixels));
  texture->setSource(source);
  return texture;
}

TexturePtr ResourceMgr::loadPackageImage(std::string_view path) const {
  const auto bytes = package_.read(path);
  auto texture = bytes ? decode(*bytes, std::string(path)) : nullptr;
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
