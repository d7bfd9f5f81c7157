/*
 * Builds a small package tree in the temporary folder and checks that PackageFolder serves what
 * lies inside it and refuses paths that lead out. The fixture puts a readable file beside the
 * package, so a refusal of a path to it can't be explained by a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/common/PackageFolder.h"

namespace ostrel::host {
namespace {
namespace fs = std::filesystem;

class PackageFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("ostrel-package-" + std::to_string(::getpid()));
    // A leftover tree under the same process id would make the symlink calls below throw, because
    // they don't replace an existing entry.
    fs::remove_all(base);
    fs::create_directories(base / "package" / "img");
    write(base / "package" / "layouts.json", "{}");
    write(base / "package" / "img" / "logo.png", "png");
    write(base / "secret.txt", "secret");
    fs::create_directory_symlink(base, base / "package" / "img" / "up");                    // leads outside
    fs::create_symlink(base / "secret.txt", base / "package" / "stolen.txt");               // leads outside
    fs::create_directory_symlink(base / "package" / "img", base / "package" / "pictures");  // stays inside
  }
  // remove_all deletes links without following them, so the link back to base causes no loop.
  void TearDown() override { fs::remove_all(base); }
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  fs::path base;
};

TEST_F(PackageFolderTest, ReadsInsideAndRefusesEveryWayOut) {
  const PackageFolder package(base / "package");
  EXPECT_EQ(package.read("layouts.json"), "{}");
  EXPECT_EQ(package.read("img/logo.png"), "png");
  EXPECT_EQ(package.read("img/./logo.png"), "png");
  EXPECT_EQ(package.read("pictures/logo.png"), "png");
  EXPECT_TRUE(package.exists("img/logo.png"));
  EXPECT_FALSE(package.exists("img"));  // a folder is no file
  EXPECT_FALSE(package.exists("img/missing.png"));
  EXPECT_FALSE(package.read("img/missing.png"));

  // The explicit length 17 (12 + 1 + 4) keeps the embedded null and ".txt"; without it the string
  // would end at "img/logo.png", a path that is readable.
  const std::string refused[] = {
      "",
      "../secret.txt",
      "img/../../secret.txt",
      "img/..",
      (base / "secret.txt").string(),
      "img\\logo.png",
      std::string("img/logo.png\0.txt", 17),
      "img/up/secret.txt",
      "stolen.txt",
  };
  for (const auto& path : refused) {
    EXPECT_FALSE(package.read(path)) << path;
    EXPECT_FALSE(package.exists(path)) << path;
  }
}

}  // namespace
}  // namespace ostrel::host
