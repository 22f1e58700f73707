/*
 * Writes the surface as a PNG through libpng's simplified API, passing the colour numbers as they
 * are beside a 16-entry colour map.
 */
#include "platform/png_image.h"

#include <png.h>

#include <cstring>

#include "platform/palette.h"
#include "platform/surface.h"

namespace platform {

bool WritePng(const Surface& surface, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;

  // Three bytes per entry, red first; the palette's alpha byte is dropped.
  png_byte colourmap[16 * 3];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t argb = kPalette[static_cast<std::size_t>(i)];
    colourmap[i * 3 + 0] = static_cast<png_byte>(argb >> 16);
    colourmap[i * 3 + 1] = static_cast<png_byte>(argb >> 8);
    colourmap[i * 3 + 2] = static_cast<png_byte>(argb);
  }
  const int ok =
      png_image_write_to_file(&image, path.c_str(), 0, surface.pixels(), kScreenWidth, colourmap);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace platform
