// The stroke fonts read from files, on the desktop; the web page has its script font
// compiled in (hosts/web/web_script_font.cpp).
#include "platform/stroke_font.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace platform {
namespace {

// A font file is a few tens of kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxFileSize = 1 << 20;

}  // namespace

std::optional<StrokeFont> StrokeFont::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kMaxFileSize) return std::nullopt;
  file.seekg(0, std::ios::beg);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!file.read(text.data(), size)) return std::nullopt;
  return Parse(text);
}

std::shared_ptr<const StrokeFont> LoadScriptFont() {
  // A file in the working directory is the one the game was given: damaged, it means the
  // 8x8 title, not the system's copy in its place.
  constexpr const char* kLocal = "./scriptc.jhf";
  std::error_code error;
  const bool local = std::filesystem::exists(kLocal, error);
  auto font = StrokeFont::Load(local ? kLocal : SAPPER_HERSHEY_DIR "/scriptc.jhf");
  if (!font) return nullptr;
  return std::make_shared<const StrokeFont>(std::move(*font));
}

}  // namespace platform
