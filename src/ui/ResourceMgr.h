#pragma once
// The one texture cache: every image the client draws comes through it. Package images are loaded at
// once; images the middleware names are fetched in the background and give way to a package fallback
// when the fetch fails. Each key is loaded or fetched once and shared by every widget that asks for
// it; entries stay cached, whatever their reference count, until `clear`.
//
// The client owns one manager and makes it current; widgets reach it through `current()`.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Texture.h"
#include "helpers/Lifetime.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/PackageFiles.h"

namespace ostrel {

class ResourceMgr {
public:
  using Callback = std::function<void(const TexturePtr&)>;
  // A fully transparent package image: every widget's default background and the default fallback
  // of remote images. Releasing it does nothing.
  static constexpr std::string_view transparent = "transparent.png";

  // `serverUrl` gives the middleware's API base address; it is read at each request, so a change of
  // server takes effect at once.
  ResourceMgr(HttpClient& http, const ImageDecoder& images, const PackageFiles& package,
              std::function<std::string()> serverUrl);
  ~ResourceMgr();
  ResourceMgr(const ResourceMgr&) = delete;
  ResourceMgr& operator=(const ResourceMgr&) = delete;

  [[nodiscard]] static ResourceMgr* current();
  static void setCurrent(ResourceMgr* manager);

  // An address ("http://", "https://") is fetched as it stands, a path holding "/system/" is fetched
  // from the middleware's server, and anything else is a package image. A location that would leave
  // the package gives the fallback (transparent when none) instead.
  void getResource(std::string_view location, std::optional<std::string> fallback, const Lifetime& owner, Callback cb);
  // Calls back before it returns, also when the file is missing (with a transparent texture).
  void getLocalResource(std::string_view path, Callback cb);
  // Calls back at once when the image is there, else when its one fetch completes. The first request
  // of a URL settles its fallback; a failed URL keeps the fallback until `clear`. A callback whose
  // owner has ended is not called.
  void getRemoteResource(std::string_view url, std::optional<std::string> fallback, const Lifetime& owner, Callback cb);
  // Releases one reference, also one of the fallback a failed URL stands on. Frees nothing: an entry
  // at count 0 stays cached. Unknown keys and `transparent` are ignored.
  void unlinkResource(std::string_view key);
  // Drops every entry. Fetches under way are not cancelled: their waiting callbacks still get the
  // result, which then belongs to no entry, and the next request of the URL fetches it again.
  void clear();

  // The reference count of a key; nothing when it is not cached.
  [[nodiscard]] std::optional<int> refCount(std::string_view key) const;
  // HTTP requests started since construction.
  [[nodiscard]] std::size_t fetchesStarted() const { return fetchesStarted_; }
  [[nodiscard]] std::size_t entries() const { return cache_.size(); }

private:
  struct Fetch;
  struct Entry {
    TexturePtr texture;  // none while a fetch runs
    int refCount = 1;
    std::shared_ptr<Fetch> fetch;               // remote entries: the fetch that fills this entry
    std::optional<std::string> nestedResource;  // the fallback's key, once a fetch fell back
  };
  using Cache = std::map<std::string, Entry, std::less<>>;

  void startFetch(const std::shared_ptr<Fetch>& fetch);
  void finishFetch(const std::shared_ptr<Fetch>& fetch, const HttpResponse& response);
  // Takes `references` references on a package image at once and gives its texture.
  TexturePtr retain(const std::string& path, int references);
  [[nodiscard]] TexturePtr decode(const std::string& bytes, const std::string& source) const;
  [[nodiscard]] TexturePtr loadPackageImage(std::string_view path) const;
  [[nodiscard]] TexturePtr uncountedPackageImage(std::string_view path) const;
  [[nodiscard]] std::string serverRoot() const;

  HttpClient& http_;
  const ImageDecoder& images_;
  const PackageFiles& package_;
  std::function<std::string()> serverUrl_;
  Cache cache_;
  std::size_t fetchesStarted_ = 0;
  Lifetime lifetime_;  // replies that arrive after the manager has gone are dropped
};

}  // namespace ostrel
