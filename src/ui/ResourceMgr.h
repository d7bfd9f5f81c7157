#pragma once
// The one texture cache: every image the client draws comes through it. Package images are loaded at
// once; images the middleware names are fetched in the background and give way to a package fallback
// when the fetch fails. Each key is loaded or fetched once and shared by every widget that asks for
// it; entries stay cached, whatever their reference count, until `clear`. Fetched images that nobody
// holds any more keep their pixels up to kUnheldPixelBytes in all, the longest unheld first to go;
// past that they keep only their file's bytes and are decoded again when asked for, so that browsing
// many pictures neither fills the memory with pixels nor fetches one twice. Fetched files, and kept
// ones decoded again, go to the host's decoder, which may decode them off the client's thread: a
// widget that asks for a picture whose pixels are not there yet is called back when they are.
//
// The client owns one manager and makes it current; widgets reach it through `current()`.

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameTask.h"
#include "engine/Texture.h"
#include "helpers/Lifetime.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/PackageFiles.h"

namespace ostrel {

class ResourceMgr {
public:
  using Callback = std::function<void(const TexturePtr&)>;
  // Decoding a picture on the client's thread takes a good part of a frame, so while an engine runs,
  // arrived pictures wait their turn and a decoder that decodes at once gets this many a frame.
  static constexpr int kDecodesPerFrame = 1;
  // A decoder that works in the background gets no more than this many pictures at a time, so that
  // each is handed over only in its turn: one whose row a fling carried past meanwhile is never decoded.
  static constexpr int kDecodesOut = 4;
  static constexpr std::size_t kUnheldPixelBytes = std::size_t{24} << 20;
  // A fully transparent package image: every widget's default background and the default fallback
  // of remote images. Releasing it does nothing.
  static constexpr std::string_view transparent = "transparent.png";

  // `serverUrl` gives the middleware's API base address; it is read at each request, so a change of
  // server takes effect at once.
  ResourceMgr(HttpClient& http, ImageDecoder& images, const PackageFiles& package,
              std::function<std::string()> serverUrl);
  ~ResourceMgr();
  ResourceMgr(const ResourceMgr&) = delete;
  ResourceMgr& operator=(const ResourceMgr&) = delete;

  // Package art is drawn into two files, at its own size and at twice it ("name@2x.png"). Where the
  // screen draws the art more than kSharperArtAbove times its own size, the package image of a path
  // is read from the twice-as-large file where there is one, so that no picture shows blurred; the
  // path stays its key and its name.
  static constexpr double kSharperArtAbove = 1.25;
  void setArtScale(double scale) { sharperArt_ = scale > kSharperArtAbove; }
  // The package file that the image of `path` is read from on this screen.
  [[nodiscard]] std::string artFile(std::string_view path) const;

  [[nodiscard]] static ResourceMgr* current();
  static void setCurrent(ResourceMgr* manager);

  // An address ("http://", "https://") is fetched as it stands, a path holding "/system/" is fetched
  // from the middleware's server, and anything else is a package image. A location that would leave
  // the package gives the fallback (transparent when none) instead.
  void getResource(std::string_view location, std::optional<std::string> fallback, const Lifetime& owner, Callback cb);
  // Calls back before it returns, also when the file is missing (with a transparent texture), and with a
  // blank one for a URL whose pixels are not there.
  void getLocalResource(std::string_view path, Callback cb);
  // Calls back at once when the image is there, else when its one fetch, or the decoding of its kept
  // file, completes. The first request of a URL settles its fallback; a failed URL keeps the fallback
  // until `clear`. A callback whose owner has ended is not called.
  void getRemoteResource(std::string_view url, std::optional<std::string> fallback, const Lifetime& owner, Callback cb);
  // Releases one reference, also one of the fallback a failed URL stands on. An entry at count 0 stays
  // cached; a fetched image then lets go of its pixels and keeps its bytes. Unknown keys and
  // `transparent` are ignored.
  void unlinkResource(std::string_view key);
  // Drops every entry. Fetches under way are not cancelled: their waiting callbacks still get the
  // result, which then belongs to no entry, and the next request of the URL fetches it again.
  void clear();

  // The reference count of a key; nothing when it is not cached.
  [[nodiscard]] std::optional<int> refCount(std::string_view key) const;
  // HTTP requests started since construction.
  [[nodiscard]] std::size_t fetchesStarted() const { return fetchesStarted_; }
  [[nodiscard]] std::size_t entries() const { return cache_.size(); }
  // Bytes of fetched image files kept for decoding again.
  [[nodiscard]] std::size_t encodedBytes() const { return encodedBytes_; }

private:
  struct Fetch;
  struct Entry {
    TexturePtr texture;  // none while a fetch or decode runs, and for a fetched image that let go of its pixels
    int refCount = 1;
    std::shared_ptr<Fetch> fetch;                // remote entries: the fetch or decode that fills this entry
    std::optional<std::string> nestedResource;   // the fallback's key, once a fetch fell back
    std::shared_ptr<const std::string> encoded;  // a fetched image's file, to decode it again
    std::string fallback;                        // remote entries: what stands in when the file is no image
    std::optional<std::list<std::string>::iterator> unheld;  // its place among the unheld pixels
  };
  struct Arrival {
    std::shared_ptr<Fetch> fetch;
    int status = 0;
    std::shared_ptr<const std::string> bytes;
  };
  using Cache = std::map<std::string, Entry, std::less<>>;

  void startFetch(const std::shared_ptr<Fetch>& fetch);
  void queueDecode(Arrival arrival);
  // Hands waiting arrivals to the decoder now, or on the next frame while an engine runs.
  void resumeDecoding();
  // Hands arrivals over until `decodedAtOnce` of them came back before their hand-over returned, or
  // kDecodesOut are out; whether more may go on the next frame.
  bool handOverArrivals(int decodedAtOnce);
  // Whether the decoder decoded it at once.
  bool handOver(const Arrival& arrival);
  // `picture` is null when the fetch or the decode brought none.
  void finishFetch(const Arrival& arrival, TexturePtr picture);
  void keepFile(Entry& entry, const std::shared_ptr<const std::string>& bytes);
  // A fetched image at count 0 joins the unheld pixels; one asked for again leaves them.
  void noteUnheld(const std::string& key, Entry& entry);
  void noteHeld(Entry& entry);
  // A fetch that brought no image, or a kept file that no longer decodes: the fallback stands in.
  void fallBack(Entry& entry);
  // Takes `references` references on a package image at once and gives its texture.
  TexturePtr retain(const std::string& path, int references);
  [[nodiscard]] std::optional<Image> decode(const std::string& bytes) const;
  // Make a picture's pixels again, from its fetched file or from the package, for a texture that let
  // go of them once it was uploaded. Nothing once the manager has gone.
  [[nodiscard]] Texture::Reload redecode(std::shared_ptr<const std::string> file) const;
  [[nodiscard]] Texture::Reload reread(std::string path) const;
  [[nodiscard]] static TexturePtr textureFrom(std::optional<Image> image, const std::string& source,
                                              Texture::Reload reload);
  [[nodiscard]] TexturePtr loadPackageImage(std::string_view path) const;
  [[nodiscard]] TexturePtr uncountedPackageImage(std::string_view path) const;
  [[nodiscard]] std::string serverRoot() const;

  HttpClient& http_;
  ImageDecoder& images_;
  const PackageFiles& package_;
  std::function<std::string()> serverUrl_;
  Cache cache_;
  bool sharperArt_ = false;
  std::size_t fetchesStarted_ = 0;
  std::size_t encodedBytes_ = 0;
  std::list<std::string> unheld_;  // keys, the longest unheld first
  std::size_t unheldBytes_ = 0;
  std::deque<Arrival> arrivals_;
  FrameTaskPtr decoding_;
  bool handingOver_ = false;
  int decodesOut_ = 0;
  std::size_t decodesDone_ = 0;
  Lifetime lifetime_;  // replies that arrive after the manager has gone are dropped
};

}  // namespace ostrel
