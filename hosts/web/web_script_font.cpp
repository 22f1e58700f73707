// The title's script font in the web page: parsed from the copy compiled in, as the page
// has no files.
#include <memory>
#include <utility>

#include "platform/script_font_text.h"
#include "platform/stroke_font.h"

namespace platform {

std::shared_ptr<const StrokeFont> LoadScriptFont() {
  auto font = StrokeFont::Parse(ScriptFontText());
  if (!font) return nullptr;
  return std::make_shared<const StrokeFont>(std::move(*font));
}

}  // namespace platform
