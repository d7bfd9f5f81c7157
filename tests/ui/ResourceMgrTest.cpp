/*
 * Drives a ResourceMgr through a fake network, decoder and package, and checks which texture each
 * caller receives, when, and how many holders are counted. A request calls back at once or waits
 * until the test replies to the fetch and, with an engine current, moves on a frame. The fixture
 * records each texture under its caller's name, so callback order and shared pointers can be
 * compared. The fakes record requests, reads and decodes, which tells a cached picture from one
 * made again. The second fixture holds decodes back too, so a test can act while one is out.
 */
#include "ui/ResourceMgr.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {
namespace {

constexpr std::string_view kCover = "http://cdn.example/covers/1.jpg";
constexpr std::string_view kFavorites = "img/shared/channels_icons/favorites-tv-channels-active.png";

// Holds every request until the test replies to it.
class FakeHttp : public HttpClient {
public:
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  // Requests are appended and stay in the list after their reply, so an index is the place in the
  // order of sending, and the size counts what was sent.
  void get(HttpRequest request, Callback done) override { pending.push_back({std::move(request), std::move(done)}); }
  void reply(std::size_t index, int status, std::string body = {}) {
    // The callback is moved out before it runs, because it may send another request; that grows
    // the vector and can move its elements. Each index can therefore be answered once only.
    auto done = std::move(pending.at(index).done);
    done({status, std::move(body)});
  }
  std::vector<Pending> pending;
};

// "img:WxH" decodes to a W x H image; anything else is no image. Told to hold, it keeps what is handed
// over until the test releases it, as a decoder on other threads would until its result is delivered.
class FakeDecoder : public ImageDecoder {
public:
  // The count goes up before the text is parsed, so failed decodes count as well. "img:0x10"
  // passes the parse and yields an image of width 0 with no pixels, which leaves it to the manager
  // to turn such a picture down.
  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override {
    const std::string text(bytes.begin(), bytes.end());
    int width = 0;
    int height = 0;
    ++decodes;
    if (std::sscanf(text.c_str(), "img:%dx%d", &width, &height) != 2) return std::nullopt;
    return Image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0xff)};
  }
  void decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) override {
    if (!hold) return ImageDecoder::decodeLater(std::move(bytes), std::move(done));
    held.push_back({std::move(bytes), std::move(done)});
  }
  // The oldest held file's bytes.
  [[nodiscard]] std::string nextHeld() const { return *held.at(0).bytes; }
  void releaseOldest() {
    // The job leaves the list before its callback runs, since the callback may lead to another
    // file being handed over and so change the list under it.
    auto job = std::move(held.at(0));
    held.erase(held.begin());
    // The decoding happens here, at release, so the counter does not include files that are only
    // held. The job keeps the bytes alive while the span points into them.
    job.done(decode({reinterpret_cast<const std::uint8_t*>(job.bytes->data()), job.bytes->size()}));
  }

  // Off by default, which leaves delivery to the base class. The held decodes fixture switches it
  // on.
  bool hold = false;
  struct Held {
    std::shared_ptr<const std::string> bytes;
    Decoded done;
  };
  std::vector<Held> held;
  mutable int decodes = 0;
};

class FakePackage : public PackageFiles {
public:
  [[nodiscard]] bool exists(std::string_view path) const override { return files.contains(std::string(path)); }
  // Each path asked for is recorded, even one that is not there, while exists() leaves no trace.
  // An empty list therefore means that no file was read.
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const override {
    reads.emplace_back(path);
    const auto found = files.find(std::string(path));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  // The three sizes differ, so a texture's width alone tells which file it came from: 1, 20 or 32.
  std::map<std::string, std::string> files{
      {"transparent.png", "img:1x1"}, {"img/button.png", "img:20x10"}, {std::string(kFavorites), "img:32x32"}};
  mutable std::vector<std::string> reads;
};

class ResourceMgrTest : public testing::Test {
protected:
  // Requests `location` and records, under `name`, each texture its callback receives.
  void request(std::string_view location, const std::string& name, std::optional<std::string> fallback = {},
               const Lifetime* by = nullptr) {
    // Without an owner of its own a request belongs to the fixture's, which lasts for the whole
    // test, so its callback is not dropped for want of an owner.
    manager.getResource(location, std::move(fallback), by ? *by : owner, [this, name](const TexturePtr& texture) {
      received.push_back({name, texture});
    });
  }
  // Relies on the manager calling back before it returns, otherwise the result would be null. Each
  // call also adds one holder of the path, which the expected counts below include.
  TexturePtr local(std::string_view path) {
    TexturePtr out;
    manager.getLocalResource(path, [&out](const TexturePtr& texture) { out = texture; });
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, texture] : received) out.push_back(name);
    return out;
  }

  FakeHttp http;
  FakeDecoder decoder;
  FakePackage package;
  // The manager reads this through a function, so a test can change the address after the manager
  // has been made.
  std::string server = "http://mw.example/json/api";
  // Declared after the fakes and the address it uses: members are destroyed in reverse order, so
  // these outlive it.
  ResourceMgr manager{http, decoder, package, [this] { return server; }};
  Lifetime owner;
  std::vector<std::pair<std::string, TexturePtr>> received;
};

TEST_F(ResourceMgrTest, PackageImagesLoadOnceAndStayCachedAtCountZero) {
  request("img/button.png", "a");
  ASSERT_EQ(received.size(), 1u) << "a package image calls back before the request returns";
  EXPECT_EQ(received[0].second->width(), 20);
  request("img/button.png", "b");
  EXPECT_EQ(received[1].second, received[0].second);
  EXPECT_EQ(manager.refCount("img/button.png"), 2);

  manager.unlinkResource("img/button.png");
  manager.unlinkResource("img/button.png");
  // Zero and no value are different answers. Zero means the entry is still cached but nobody holds
  // it; no value means the key has no entry, as for the path never asked for below.
  EXPECT_EQ(manager.refCount("img/button.png"), 0);
  EXPECT_EQ(local("img/button.png"), received[0].second);
  EXPECT_EQ(manager.refCount("img/button.png"), 1);
  EXPECT_EQ(std::count(package.reads.begin(), package.reads.end(), "img/button.png"), 1);

  // Missing files still give a texture, cached like any other; unknown keys are ignored.
  const auto missing = local("img/missing.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(local("img/missing.png"), missing);
  manager.unlinkResource("img/never-asked.png");
  EXPECT_EQ(manager.refCount("img/never-asked.png"), std::nullopt);
  EXPECT_EQ(http.pending.size(), 0u);
}

// Once a renderer holds a picture, its pixels come again from the package file or the fetched file
// when they are asked for, and from nowhere once the manager has gone.
TEST_F(ResourceMgrTest, PicturesLetGoOfUploadedPixelsAndMakeThemAgainFromTheirFiles) {
  request("img/button.png", "package");
  request(kCover, "cover");
  http.reply(0, 200, "img:4x2");
  ASSERT_EQ(received.size(), 2u);
  // The byte count is shared by all textures, so only its change across the loop says something
  // about these two.
  const auto liveBefore = Texture::liveBytes();
  for (const auto& [name, texture] : received) {
    SCOPED_TRACE(name);
    const auto reads = package.reads.size();
    const auto decodes = decoder.decodes;
    texture->uploaded();
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->pixels().size(), texture->byteSize());
    EXPECT_EQ(texture->pixels().front(), 0xff);
    // The pixels are asked for twice above but decoded once, so what was made again stays with the
    // texture until the next upload. That is also why the live bytes end where they began.
    EXPECT_EQ(decoder.decodes, decodes + 1);
    // Only the package picture reads its file again; the cover is made from the bytes the manager
    // kept from the reply.
    EXPECT_EQ(package.reads.size(), reads + (name == "package" ? 1 : 0));
  }
  EXPECT_EQ(Texture::liveBytes(), liveBefore);
  EXPECT_EQ(http.pending.size(), 1u) << "the fetched file is kept, not fetched again";

  TexturePtr orphan;
  {
    ResourceMgr gone(http, decoder, package, [this] { return server; });
    gone.getLocalResource("img/button.png", [&orphan](const TexturePtr& texture) { orphan = texture; });
  }
  // The texture outlives its manager here, so asking for its pixels must give an empty result and
  // not reach into the destroyed manager.
  orphan->uploaded();
  EXPECT_TRUE(orphan->pixels().empty());
}

// On a screen that draws the art much larger than its own size, a package path is read from its
// twice-as-large file where the package has one, under the same key and name.
TEST_F(ResourceMgrTest, ALargeScreenReadsTheSharperFileOfAPackageImage) {
  package.files["img/button@2x.png"] = "img:40x20";
  // The limit itself does not count as large; the scale has to be above it before the @2x file is
  // chosen.
  manager.setArtScale(ResourceMgr::kSharperArtAbove);
  EXPECT_EQ(local("img/button.png")->width(), 20) << "at the limit the art's own size still does";

  // A second manager is used because the first has already cached the button at width 20 under the
  // same key.
  ResourceMgr large{http, decoder, package, [this] { return server; }};
  large.setArtScale(1.9);
  TexturePtr sharp, plain;
  large.getLocalResource("img/button.png", [&sharp](const TexturePtr& texture) { sharp = texture; });
  large.getLocalResource(kFavorites, [&plain](const TexturePtr& texture) { plain = texture; });
  EXPECT_EQ(sharp->width(), 40);
  EXPECT_EQ(sharp->source(), "img/button.png");
  EXPECT_EQ(large.refCount("img/button.png"), 1);
  EXPECT_EQ(plain->width(), 32) << "a picture without a larger file is read at its own size";
  sharp->uploaded();
  // The sharper file decodes to 40 * 20 * 4 = 3200 bytes and the ordinary one to 20 * 10 * 4 =
  // 800, so making the pixels again from the wrong file would show in the size.
  EXPECT_EQ(sharp->pixels().size(), sharp->byteSize()) << "made again from the same file";
}

TEST_F(ResourceMgrTest, TransparentIsNeverReleased) {
  local(ResourceMgr::transparent);
  local(ResourceMgr::transparent);
  manager.unlinkResource(ResourceMgr::transparent);
  manager.unlinkResource(ResourceMgr::transparent);
  // Three releases against two holders: the count stays at 2, so releases of this one path are
  // ignored altogether and not merely stopped at zero.
  manager.unlinkResource(ResourceMgr::transparent);
  EXPECT_EQ(manager.refCount(ResourceMgr::transparent), 2);
}

TEST_F(ResourceMgrTest, TwoRequestsShareOneFetchAndTheLatestIsCalledFirst) {
  request(kCover, "first");
  request(kCover, "second");
  ASSERT_EQ(http.pending.size(), 1u);
  const auto& sent = http.pending[0].request;
  EXPECT_EQ(sent.url, kCover);
  EXPECT_EQ(sent.userAgent, "Ostrel");
  EXPECT_TRUE(sent.headers.empty());
  EXPECT_TRUE(sent.followRedirects);
  EXPECT_EQ(sent.priority, HttpPriority::Image);
  EXPECT_TRUE(received.empty());
  // Holders are counted from the request on, not from the arrival of the picture.
  EXPECT_EQ(manager.refCount(kCover), 2);

  http.reply(0, 200, "img:300x200");
  EXPECT_EQ(names(), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(received[0].second, received[1].second);
  EXPECT_EQ(received[0].second->width(), 300);

  request(kCover, "later");
  EXPECT_EQ(received.size(), 3u) << "a fetched image is served at once";
  EXPECT_EQ(received[2].second, received[0].second);
  EXPECT_EQ(manager.fetchesStarted(), 1u);
  EXPECT_EQ(manager.refCount(kCover), 3);
}

TEST_F(ResourceMgrTest, FailedFetchesFallBackForTheRunAndReleaseTheFallback) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"not found", 404, "img:10x10"},
      {"no connection", 0, ""},
      {"not an image", 200, "<html>"},
      {"an image of no width", 200, "img:0x10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The manager remembers a failed URL, so without this the second case would be served the
    // fallback at once and send no request to reply to.
    manager.clear();
    received.clear();
    const auto fallback = local(kFavorites);  // the fallback's own holder
    const auto fetches = manager.fetchesStarted();

    request(kCover, "first", std::string(kFavorites));
    request(kCover, "second", "img/button.png");  // the first request settles the fallback
    http.reply(http.pending.size() - 1, c.status, c.body);
    ASSERT_EQ(names(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(received[0].second, fallback);
    EXPECT_EQ(received[1].second, fallback);

    request(kCover, "again");
    EXPECT_EQ(received.back().second, fallback);
    EXPECT_EQ(manager.fetchesStarted(), fetches + 1) << "a failed URL is not fetched again";
    // One holder from local() above and one for each of the three requests for the URL, the late
    // one included: 1 + 3 = 4.
    EXPECT_EQ(manager.refCount(kFavorites), 4);

    // Takes the URL from 3 to 0 and, along with it, the fallback from 4 to 1, which leaves just
    // the holder made by local().
    for (int i = 0; i < 3; ++i) manager.unlinkResource(kCover);
    EXPECT_EQ(manager.refCount(kCover), 0);
    EXPECT_EQ(manager.refCount(kFavorites), 1) << "each release of the URL releases its fallback once";
    // The second request's fallback was not even loaded, since the first had already settled which
    // one to use.
    EXPECT_EQ(manager.refCount("img/button.png"), std::nullopt);
  }
}

TEST_F(ResourceMgrTest, FailedFetchWithoutFallbackGivesTransparent) {
  request(kCover, "a");
  http.reply(0, 500);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].second, local(ResourceMgr::transparent));
}

TEST_F(ResourceMgrTest, LocationsResolveToAddressesOrPackagePaths) {
  struct Case {
    const char* server;
    const char* location;
    const char* url;  // nullptr: a package image
  };
  const Case cases[] = {
      {"http://mw.example/json/api", "/system/covers/1.png", "http://mw.example/json/api/system/covers/1.png"},
      {"http://mw.example/kzm/api", "/system/covers/1.png", "http://mw.example/system/covers/1.png"},
      {"http://mw.example/kzm/api/v2/kzm/api", "/system/a.png", "http://mw.example/v2/system/a.png"},
      {"http://mw.example/kzm/api", "https://cdn.example/system/a.png", "https://cdn.example/system/a.png"},
      {"http://mw.example/kzm/api", "HTTP://cdn.example/a.png", "HTTP://cdn.example/a.png"},
      {"http://mw.example/kzm/api", "img/button.png", nullptr},
      {"http://mw.example/kzm/api", "img/http://cdn.example/a.png", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    manager.clear();
    http.pending.clear();
    server = c.server;
    request(c.location, "a");
    if (!c.url) {
      EXPECT_TRUE(http.pending.empty());
      continue;
    }
    ASSERT_EQ(http.pending.size(), 1u);
    EXPECT_EQ(http.pending[0].request.url, c.url);
    // The entry is filed under the resolved address, not under the location that was asked for.
    EXPECT_EQ(manager.refCount(c.url), 1);
  }
}

TEST_F(ResourceMgrTest, ReleasingASystemPathByItsLocationChangesNothing) {
  request("/system/covers/1.png", "a");
  // Releasing needs the key the entry is filed under. The short location is not resolved here, so
  // it matches no entry and the count stays at 1.
  manager.unlinkResource("/system/covers/1.png");
  EXPECT_EQ(manager.refCount("http://mw.example/json/api/system/covers/1.png"), 1);
}

TEST_F(ResourceMgrTest, LocationsLeavingThePackageGiveTheFallback) {
  const auto favorites = local(kFavorites);
  const auto transparent = local(ResourceMgr::transparent);
  for (const char* location : {"/etc/passwd", "../secret.png", "img/../../secret.png", "file:///etc/passwd",
                               "img\\..\\secret.png", "data:image/png;base64,AAAA", ""}) {
    SCOPED_TRACE(location);
    received.clear();
    package.reads.clear();
    request(location, "with", std::string(kFavorites));
    request(location, "without");
    // A fallback has to pass the same check as a location; one that leaves the package is replaced
    // by the transparent picture.
    request(location, "escaping fallback", std::string("../other.png"));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].second, favorites);
    EXPECT_EQ(received[1].second, transparent);
    EXPECT_EQ(received[2].second, transparent);
    EXPECT_TRUE(package.reads.empty());
    EXPECT_EQ(manager.refCount(location), std::nullopt);
  }
  EXPECT_TRUE(http.pending.empty());
}

TEST_F(ResourceMgrTest, ClearDuringAFetchStillCallsItsWaitersAndForgetsTheResult) {
  request(kCover, "before", std::string(kFavorites));
  // Clearing drops the entry at once, but the caller stays with the fetch that is under way and is
  // still owed its answer.
  manager.clear();
  EXPECT_EQ(manager.refCount(kCover), std::nullopt);

  http.reply(0, 404);
  ASSERT_EQ(names(), std::vector<std::string>{"before"});
  // Width 32 is the favorites picture: the fallback is still found for the waiter, though neither
  // it nor the URL gets an entry from this.
  EXPECT_EQ(received[0].second->width(), 32);
  EXPECT_EQ(manager.entries(), 0u) << "a result after clear belongs to no entry";

  request(kCover, "after");
  EXPECT_EQ(manager.fetchesStarted(), 2u);
}

TEST_F(ResourceMgrTest, AStaleReplyLeavesTheNewerFetchAlone) {
  request(kCover, "old");
  manager.clear();
  // The same URL is now out twice, the old fetch at index 0 and the new one at index 1. Each reply
  // may serve only its own waiters, so a result has to be matched to its fetch and not just to its
  // URL.
  request(kCover, "new");
  http.reply(0, 200, "img:5x5");
  EXPECT_EQ(names(), std::vector<std::string>{"old"});
  EXPECT_EQ(manager.refCount(kCover), 1);

  http.reply(1, 200, "img:7x7");
  ASSERT_EQ(names(), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(received[1].second->width(), 7);
}

TEST_F(ResourceMgrTest, EndedOwnersAreNotCalled) {
  auto gone = std::make_unique<Lifetime>();
  request(kCover, "gone", {}, gone.get());
  request(kCover, "stays");
  // The owner ends between request and reply, so the check has to be made when the callback is due
  // and not only when it is queued.
  gone.reset();
  http.reply(0, 200, "img:4x4");
  EXPECT_EQ(names(), std::vector<std::string>{"stays"});

  Lifetime ended;
  // Ending an owner by hand counts the same as destroying it, and it holds even where the texture
  // is at hand and could be given before the request returns.
  ended.end();
  request(kCover, "ended hit", {}, &ended);
  request("img/button.png", "ended local", {}, &ended);
  EXPECT_EQ(names(), std::vector<std::string>{"stays"});
}

TEST_F(ResourceMgrTest, AReplyAfterTheManagerHasGoneIsHarmless) {
  auto doomed = std::make_unique<ResourceMgr>(http, decoder, package, [] { return std::string(); });
  bool called = false;
  doomed->getRemoteResource(kCover, std::nullopt, owner, [&called](const TexturePtr&) { called = true; });
  doomed.reset();
  // The reply still reaches the callback the manager gave to the client, which must notice that
  // the manager has gone before it touches any of its state.
  http.reply(0, 200, "img:4x4");
  EXPECT_FALSE(called);
}

TEST_F(ResourceMgrTest, CallbacksMayRequestAgainOrClearWhileTheQueueDrains) {
  std::vector<TexturePtr> again;
  const auto askAgain = [&](const TexturePtr&) {
    manager.getRemoteResource(kCover, std::nullopt, owner, [&](const TexturePtr& t) { again.push_back(t); });
  };
  // Waiters are called newest first, so the order below is "last", then the clearing one, then
  // askAgain, the reverse of how they are queued.
  manager.getRemoteResource(kCover, std::nullopt, owner, askAgain);
  manager.getRemoteResource(kCover, std::nullopt, owner, [&](const TexturePtr&) { manager.clear(); });
  request(kCover, "last");

  http.reply(0, 200, "img:8x8");
  ASSERT_EQ(names(), std::vector<std::string>{"last"});
  // The clearing callback ran before the first request's, which then found no entry and fetched anew.
  EXPECT_EQ(manager.fetchesStarted(), 2u);
  EXPECT_TRUE(again.empty());
  http.reply(1, 200, "img:9x9");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->width(), 9);
}

TEST_F(ResourceMgrTest, ACallbackRequestingTheSameUrlDuringTheDrainIsServedAtOnce) {
  std::vector<TexturePtr> again;
  manager.getRemoteResource(kCover, std::nullopt, owner, [&](const TexturePtr&) {
    // The inner request must be answered from the texture just set. If it joined the queue being
    // drained it would still be waiting at the check below.
    manager.getRemoteResource(kCover, std::nullopt, owner, [&](const TexturePtr& t) { again.push_back(t); });
    EXPECT_EQ(again.size(), 1u) << "the texture is set before the drain";
  });
  http.reply(0, 200, "img:8x8");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->width(), 8);
  EXPECT_EQ(manager.fetchesStarted(), 1u);
  EXPECT_EQ(manager.refCount(kCover), 2);
}

// Fetched images that nobody holds keep their pixels only up to a bound, the longest unheld going
// first; past it they keep their files and are decoded again, never fetched again.
TEST_F(ResourceMgrTest, UnheldPicturesKeepBoundedPixelsAndAreNeverFetchedTwice) {
  constexpr int kCovers = 10;
  // Each picture takes 4 MiB of pixels, so ten make 40 MiB. The assertion below keeps the test
  // meaningful if the bound is ever raised past that.
  constexpr std::size_t kCoverBytes = std::size_t{1024} * 1024 * 4;  // more than a tenth of the bound
  static_assert(kCovers * kCoverBytes > ResourceMgr::kUnheldPixelBytes);
  const auto url = [](int i) { return "http://cdn.example/covers/" + std::to_string(i) + ".png"; };
  const auto liveBefore = Texture::liveBytes();
  // Weak pointers watch the textures without keeping them alive, which is how the test can see
  // which ones the manager let go.
  std::vector<std::weak_ptr<Texture>> shown;
  for (int i = 0; i < kCovers; ++i) {
    request(url(i), "cover");
    http.reply(http.pending.size() - 1, 200, "img:1024x1024");
    shown.push_back(received.back().second);
    // The recorded texture has to go before the release, otherwise the test itself would keep its
    // pixels alive and upset the byte count.
    received.clear();
    manager.unlinkResource(url(i));
  }
  EXPECT_LE(Texture::liveBytes() - liveBefore, ResourceMgr::kUnheldPixelBytes);
  EXPECT_TRUE(shown.front().expired()) << "the longest unheld let go of its pixels";
  EXPECT_FALSE(shown.back().expired()) << "the latest kept them";

  const int decodes = decoder.decodes;
  request(url(kCovers - 1), "latest");
  EXPECT_EQ(received.back().second, shown.back().lock());
  request(url(0), "first");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received.back().second->width(), 1024) << "decoded again from its file";
  // The one new decode is for the first cover; the latest was still in the cache.
  EXPECT_EQ(decoder.decodes, decodes + 1);
  EXPECT_EQ(manager.fetchesStarted(), std::size_t(kCovers));
  // Only the files count here, not the pixels: "img:1024x1024" is 13 bytes, so ten covers keep
  // 130.
  EXPECT_EQ(manager.encodedBytes(), std::string("img:1024x1024").size() * kCovers);
}

// With an engine running, arrived pictures are decoded a few a frame, and one that nobody waits for
// any more keeps its file undecoded until it is asked for again.
TEST_F(ResourceMgrTest, PicturesAreDecodedInTurnAndOnlyWhenWanted) {
  Engine engine;
  // With an engine current a reply only stores the file, and decoding waits for a frame. Without
  // one, as in the tests above, the callbacks run before reply() returns.
  Engine::setCurrent(&engine);
  request(kCover, "a");
  request("http://cdn.example/covers/2.jpg", "b");
  http.reply(0, 200, "img:4x4");
  http.reply(1, 200, "img:5x5");
  EXPECT_TRUE(received.empty());
  double now = 0;
  const auto frame = [&] { engine.advanceTo(now += 1.0 / 60); };
  frame();
  ASSERT_EQ(names(), std::vector<std::string>{"a"});
  frame();
  ASSERT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(received[1].second->width(), 5);

  constexpr std::string_view kPassed = "http://cdn.example/covers/3.jpg";
  auto passed = std::make_unique<Lifetime>();
  request(kPassed, "passed", {}, passed.get());
  // Both steps are needed to make the picture unwanted: the release takes away its holder, and
  // ending the owner takes away its waiter.
  manager.unlinkResource(kPassed);
  passed.reset();
  const int decodes = decoder.decodes;
  http.reply(2, 200, "img:6x6");
  frame();
  EXPECT_EQ(decoder.decodes, decodes) << "nobody wanted it";
  request(kPassed, "back");
  frame();
  EXPECT_EQ(names().back(), "back");
  EXPECT_EQ(received.back().second->width(), 6);
  EXPECT_EQ(manager.fetchesStarted(), 3u);
  Engine::setCurrent(nullptr);
}

// A decoder on other threads: what is handed over comes back later, between frames.
class ResourceMgrHeldDecodesTest : public ResourceMgrTest {
protected:
  ResourceMgrHeldDecodesTest() {
    decoder.hold = true;
    Engine::setCurrent(&engine);
  }
  // This body runs before the members are destroyed, so the engine stops being current while it
  // still exists. The manager belongs to the base class and goes after the engine.
  ~ResourceMgrHeldDecodesTest() override { Engine::setCurrent(nullptr); }
  void frame() { engine.advanceTo(now += 1.0 / 60); }
  static std::string logo(int i) { return "http://cdn.example/logos/" + std::to_string(i) + ".png"; }

  Engine engine;
  double now = 0;
};

// A fling carries rows past faster than their logos come: only kDecodesOut are out at a time, a row
// that left before its logo's turn costs no decode, and one that left while its logo was being decoded
// gets no callback but keeps the pixels for when it comes back.
TEST_F(ResourceMgrHeldDecodesTest, AFlingPastPicturesDecodesOnlyThoseStillWanted) {
  // Two more than can be out together: one to take the place of the first that comes back, and one
  // that is still waiting for its turn when its row leaves.
  constexpr int kLogos = ResourceMgr::kDecodesOut + 2;
  std::vector<std::unique_ptr<Lifetime>> rows;
  for (int i = 0; i < kLogos; ++i) {
    rows.push_back(std::make_unique<Lifetime>());
    // The i-th request is also the i-th pending one, and its picture is 10 + i wide, so a width
    // identifies the row.
    request(logo(i), "row " + std::to_string(i), {}, rows.back().get());
    http.reply(i, 200, "img:" + std::to_string(10 + i) + "x10");
  }
  frame();
  ASSERT_EQ(decoder.held.size(), std::size_t(ResourceMgr::kDecodesOut)) << "handed over in a frame, not decoded";
  EXPECT_EQ(decoder.decodes, 0);

  // Row 0 leaves while its logo is out; the last row leaves before its turn.
  for (const int gone : {0, kLogos - 1}) {
    manager.unlinkResource(logo(gone));
    rows[gone].reset();
  }
  decoder.releaseOldest();
  // The finished decode frees a place, but the next file is handed over only when a frame runs.
  frame();
  EXPECT_TRUE(received.empty()) << "nobody waits for row 0";
  ASSERT_EQ(decoder.held.size(), std::size_t(ResourceMgr::kDecodesOut)) << "the next one went out in its place";
  // Width 11 is row 1, now the oldest one out, since row 0's file has just come back.
  EXPECT_EQ(decoder.nextHeld(), "img:11x10");
  while (!decoder.held.empty()) {
    decoder.releaseOldest();
    frame();
  }
  std::vector<std::string> expected;
  for (int i = 1; i < kLogos - 1; ++i) expected.push_back("row " + std::to_string(i));
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(received.back().second->width(), 10 + kLogos - 2);
  // Row 0 was decoded although it had left, because its file was already out. The count therefore
  // covers every row but the last.
  EXPECT_EQ(decoder.decodes, kLogos - 1) << "the last row's logo was never decoded";

  // Both rows come back: row 0's pixels were kept, the last row's file is decoded now.
  received.clear();
  request(logo(0), "row 0 back");
  ASSERT_EQ(names(), std::vector<std::string>{"row 0 back"});
  EXPECT_EQ(received[0].second->width(), 10);
  request(logo(kLogos - 1), "last row back");
  request(logo(kLogos - 1), "last row again");
  frame();
  ASSERT_EQ(decoder.held.size(), 1u) << "one decode for both requests";
  EXPECT_EQ(received.size(), 1u);
  decoder.releaseOldest();
  // The callbacks run as the decode is released, with no further frame, and again the newest
  // request comes first.
  EXPECT_EQ(names(), (std::vector<std::string>{"row 0 back", "last row again", "last row back"}));
  EXPECT_EQ(received.back().second->width(), 10 + kLogos - 1);
  EXPECT_EQ(manager.fetchesStarted(), std::size_t(kLogos));
}

// A picture whose pixels were let go is served like one being fetched: its callback runs when the
// kept file has been decoded again, never before the request returns.
TEST_F(ResourceMgrHeldDecodesTest, AKeptFileIsDecodedAgainInTheBackground) {
  constexpr int kCovers = 10;
  static_assert(kCovers * std::size_t{1024} * 1024 * 4 > ResourceMgr::kUnheldPixelBytes);
  for (int i = 0; i < kCovers; ++i) {
    request(logo(i), "shown");
    http.reply(i, 200, "img:1024x1024");
    frame();
    decoder.releaseOldest();
    manager.unlinkResource(logo(i));
  }
  // Drops the test's own pointers to the textures, so that nothing here keeps the first picture's
  // pixels alive.
  received.clear();
  const int decodes = decoder.decodes;

  request(logo(0), "again");
  request(logo(0), "and again");
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(decoder.decodes, decodes) << "not decoded on the spot";
  frame();
  ASSERT_EQ(decoder.held.size(), 1u);
  decoder.releaseOldest();
  ASSERT_EQ(names(), (std::vector<std::string>{"and again", "again"}));
  EXPECT_EQ(received[0].second->width(), 1024);
  EXPECT_EQ(received[0].second, received[1].second);
  // The count had gone back to 0 in the loop, so the 2 are the two new requests, counted although
  // they had to wait.
  EXPECT_EQ(manager.refCount(logo(0)), 2);
  EXPECT_EQ(manager.fetchesStarted(), std::size_t(kCovers));

  // Asked for as a package path meanwhile, a URL without its pixels gives a blank texture at once.
  request(logo(1), "remote");
  const auto blank = local(logo(1));
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width(), 1);
  // The one decode since the loop is that of the first picture, released above. Neither the
  // waiting request nor the blank texture added another.
  EXPECT_EQ(decoder.decodes, decodes + 1);
}

TEST_F(ResourceMgrHeldDecodesTest, BytesThatAreNoPictureFallBackWhenTheDecodeComesBack) {
  // Package pictures do not go through the held queue, so this returns a texture even though the
  // decoder is holding.
  const auto fallback = local(kFavorites);
  request(kCover, "first", std::string(kFavorites));
  request(kCover, "second");
  http.reply(0, 200, "<html>");
  frame();
  EXPECT_TRUE(received.empty());
  decoder.releaseOldest();
  ASSERT_EQ(names(), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(received[0].second, fallback);
  // One holder from local() and one for each of the two requests. The fallback named by the first
  // request serves the second as well, which named none.
  EXPECT_EQ(manager.refCount(kFavorites), 3);
  EXPECT_EQ(manager.encodedBytes(), 0u) << "a file that is no picture is not kept";

  request(kCover, "again");
  EXPECT_EQ(received.back().second, fallback) << "served at once, with no decode";
  EXPECT_TRUE(decoder.held.empty());
}

TEST_F(ResourceMgrHeldDecodesTest, ClearWhileADecodeIsOutStillCallsItsWaiters) {
  request(kCover, "before");
  http.reply(0, 200, "img:6x6");
  frame();
  ASSERT_EQ(decoder.held.size(), 1u);
  manager.clear();
  // The manager has no entry for the URL any more, so the waiter has to be reached through the
  // decode that is out.
  decoder.releaseOldest();
  ASSERT_EQ(names(), std::vector<std::string>{"before"});
  EXPECT_EQ(received[0].second->width(), 6);
  EXPECT_EQ(manager.entries(), 0u) << "a result after clear belongs to no entry";

  request(kCover, "after");
  // The kept file went with the entry, so this request has to fetch again and cannot use the bytes
  // that arrived before the clear.
  EXPECT_EQ(manager.fetchesStarted(), 2u);
  http.reply(1, 200, "img:7x7");
  frame();
  decoder.releaseOldest();
  EXPECT_EQ(received.back().second->width(), 7);
  EXPECT_EQ(manager.refCount(kCover), 1);
}

TEST_F(ResourceMgrHeldDecodesTest, ADecodeThatComesBackAfterTheManagerHasGoneIsHarmless) {
  auto doomed = std::make_unique<ResourceMgr>(http, decoder, package, [] { return std::string(); });
  bool called = false;
  doomed->getRemoteResource(kCover, std::nullopt, owner, [&called](const TexturePtr&) { called = true; });
  http.reply(0, 200, "img:4x4");
  // The frame hands the file over, so that the manager is destroyed with a decode out and not
  // merely queued.
  frame();
  ASSERT_EQ(decoder.held.size(), 1u);
  doomed.reset();
  decoder.releaseOldest();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace ostrel
