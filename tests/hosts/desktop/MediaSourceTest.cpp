#include "hosts/desktop/MediaSource.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

constexpr const char* kServer = "http://mw.example:8750/json/api";

TEST(MediaSource, OpensNetworkStreamsAndServerPathsOnly) {
  struct Case {
    const char* serverUrl;
    const char* source;
    const char* opened;  // null: refused
  };
  const Case cases[] = {
      {kServer, "http://cdn.example/live/1.m3u8", "http://cdn.example/live/1.m3u8"},
      {kServer, "HTTPS://cdn.example/v.m3u8?token=a", "HTTPS://cdn.example/v.m3u8?token=a"},
      {kServer, "/media/streams/clip0/index.m3u8", "http://mw.example:8750/media/streams/clip0/index.m3u8"},
      {"https://mw.example?x=1", "/a.m3u8", "https://mw.example/a.m3u8"},
      {kServer, "file:///etc/passwd", nullptr},
      {kServer, "/media/a clip.m3u8", nullptr},
      {kServer, "media/clip.m3u8", nullptr},
      {kServer, "", nullptr},
      {kServer, "rtmp://cdn.example/live", nullptr},
      {kServer, "av://lavfi:testsrc", nullptr},
      {kServer, "http://", nullptr},
      {kServer, "http://user:secret@cdn.example/v.m3u8", nullptr},
      {kServer, "http://cdn.example/v.m3u8\n--script=x.lua", nullptr},
      {"file:///srv", "/a.m3u8", nullptr},
      {"", "/a.m3u8", nullptr},
  };
  for (const auto& c : cases) {
    const auto opened = MediaSource::resolve(c.serverUrl, c.source);
    if (c.opened) {
      EXPECT_EQ(opened, c.opened) << c.serverUrl << " + " << c.source;
    } else {
      EXPECT_FALSE(opened) << c.serverUrl << " + " << c.source << " opened " << opened.value_or("");
    }
  }
}

}  // namespace
}  // namespace ostrel::host
