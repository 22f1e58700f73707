// Which scriptc.jhf the title's font comes from, run from a scratch working directory, and
// the copy compiled into the web page.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/script_font_text.h"
#include "platform/stroke_font.h"

namespace {

namespace fs = std::filesystem;

// Installed by the hershey-fonts-data package, a build dependency.
const fs::path kSystemFont = "/usr/share/hershey-fonts/scriptc.jhf";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScriptFontLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kSystemFont)) GTEST_SKIP() << kSystemFont << " is not installed";
    home = fs::current_path();
    dir = fs::temp_directory_path() / ("script_font_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    if (home.empty()) return;
    fs::current_path(home);
    fs::remove_all(dir);
  }
  void PutLocalFont(const std::string& text) {
    std::ofstream(dir / "scriptc.jhf", std::ios::binary) << text;
  }

  fs::path home;
  fs::path dir;
};

TEST_F(ScriptFontLookup, WithoutALocalFileTheSystemCopyIsRead) {
  const auto font = platform::LoadScriptFont();
  EXPECT_NE(font, nullptr);
}

TEST_F(ScriptFontLookup, AnIntactLocalFileIsRead) {
  PutLocalFont(ReadAll(kSystemFont));
  EXPECT_NE(platform::LoadScriptFont(), nullptr);
}

TEST_F(ScriptFontLookup, ADamagedLocalFileGivesNoFontRatherThanTheSystemCopy) {
  const std::string real = ReadAll(kSystemFont);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut in half", real.substr(0, real.size() / 2)},
      {"not a font", std::string(4096, '\x7f')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    PutLocalFont(c.text);
    EXPECT_EQ(platform::LoadScriptFont(), nullptr) << c.what;
  }
}

// The web page's copy, generated at build time, is the file the desktop reads, every byte
// of it (a generator that lost or mangled a character would still parse a font).
TEST(CompiledInScriptFont, IsTheFileTheDesktopReads) {
  const fs::path desktopFont = SAPPER_HERSHEY_DIR "/scriptc.jhf";
  const std::string file = ReadAll(desktopFont);
  ASSERT_FALSE(file.empty()) << desktopFont << " cannot be read";
  const std::string_view copy = platform::ScriptFontText();
  ASSERT_EQ(copy.size(), file.size());
  const auto differ = std::mismatch(copy.begin(), copy.end(), file.begin());
  EXPECT_EQ(differ.first, copy.end())
      << "first difference at byte " << (differ.first - copy.begin());
  EXPECT_TRUE(platform::StrokeFont::Parse(copy));
}

}  // namespace
