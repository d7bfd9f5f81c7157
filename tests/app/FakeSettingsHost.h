/*
 * Lets a test preset `stored`, run code that loads or saves settings, and then look at the result
 * without a real platform behind it.
 */
#pragma once
// A host that keeps the settings document in a string and counts writes; everything else does nothing.

#include <string>
#include <vector>

#include "platform/NativeHelper.h"

namespace ostrel {

class FakeSettingsHost : public NativeHelper {
public:
  std::string stored;
  // Holds each written text in order, so a test can check how often something was saved as well as
  // what.
  std::vector<std::string> writes;

  std::string readSettings() override { return stored; }
  // The view is copied at once because its characters belong to the caller; the new text replaces
  // the whole document.
  void writeSettings(std::string_view text) override {
    stored = std::string(text);
    writes.push_back(stored);
  }
  DeviceInfo getDeviceInfo() override { return {}; }
  void websocketConnect(std::string_view) override {}
  void websocketClose() override {}
  void playVideo(std::string_view, std::string_view, std::string_view, std::string_view, double, bool) override {}
  void setTrailerViewPosition(double, double, double, double) override {}
  void playTrailer(std::string_view, std::string_view, std::string_view, std::string_view) override {}
  void removeTrailerView() override {}
  void playRadioFromUrl(std::string_view, std::string_view, std::string_view, std::string_view) override {}
  void stopRadio() override {}
  Velocity getVelocity() override { return {}; }
  void dismissNativeDialog(std::string_view) override {}
  void displayDialogErrorText(std::string_view) override {}
};

}  // namespace ostrel
