/*
 * Turns colour numbers into ARGB pixels by table lookup. ConvertToArgb picks the route: 16 pixels
 * at a time where the processor has SSSE3, otherwise two at a time through a table of pairs. The
 * shuffle route hands its remainder to the pair route, so both must give the same pixels for the
 * same input.
 */
#include "platform/palette.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SAPPER_HAVE_SSSE3_PATH 1
#endif

namespace platform {
namespace {

// Two pixels per lookup: entry (a | b << 4) holds the ARGB values of a then b.
struct PairTable {
  std::uint64_t pair[256] = {};
  PairTable() {
    for (unsigned i = 0; i < 256; ++i) {
      const std::uint32_t both[2] = {kPalette[i & 15u], kPalette[i >> 4]};
      // Copying the two values as bytes keeps pixel a first in memory whatever the byte order.
      std::memcpy(&pair[i], both, sizeof both);
    }
  }
};

void ConvertPairs(const std::uint8_t* indexed, std::uint32_t* argb, std::size_t count) {
  static const PairTable table;
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    // Colours 1 then 4 give 1 | 4 << 4 = 65, whose entry holds 0xFF0000AA followed by 0xFFAA0000.
    const unsigned index = (indexed[i] & 15u) | ((indexed[i + 1] & 15u) << 4);
    std::memcpy(argb + i, &table.pair[index], sizeof(std::uint64_t));
  }
  // An odd count leaves one last pixel without a partner.
  for (; i < count; ++i) argb[i] = kPalette[indexed[i] & 15u];
}

#ifdef SAPPER_HAVE_SSSE3_PATH
// 16 pixels at a time: a byte shuffle looks each channel up in a 16-byte table, and the
// channels are interleaved into B, G, R, A bytes (0xAARRGGBB in little-endian memory).
__attribute__((target("ssse3"))) void ConvertShuffle(const std::uint8_t* indexed,
                                                     std::uint32_t* argb, std::size_t count) {
  // Each table holds one channel of the palette: colour 6, 0xFFAA5500, puts 0x00 in blue[6], 0x55
  // in green[6] and 0xAA in red[6].
  alignas(16) std::uint8_t blue[16], green[16], red[16];
  for (int c = 0; c < 16; ++c) {
    blue[c] = static_cast<std::uint8_t>(kPalette[static_cast<std::size_t>(c)]);
    green[c] = static_cast<std::uint8_t>(kPalette[static_cast<std::size_t>(c)] >> 8);
    red[c] = static_cast<std::uint8_t>(kPalette[static_cast<std::size_t>(c)] >> 16);
  }
  const __m128i tb = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
  const __m128i tg = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
  const __m128i tr = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
  const __m128i low4 = _mm_set1_epi8(0x0F);
  const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    // The mask matters for more than the range: the shuffle gives 0 for an index byte with its top
    // bit set.
    const __m128i idx =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indexed + i)), low4);
    const __m128i b = _mm_shuffle_epi8(tb, idx);
    const __m128i g = _mm_shuffle_epi8(tg, idx);
    const __m128i r = _mm_shuffle_epi8(tr, idx);
    // Bytes pair up as B,G and R,A; the 16-bit unpacks below then join the pairs into whole
    // pixels, four to each store and in source order.
    const __m128i bgLo = _mm_unpacklo_epi8(b, g), bgHi = _mm_unpackhi_epi8(b, g);
    const __m128i raLo = _mm_unpacklo_epi8(r, alpha), raHi = _mm_unpackhi_epi8(r, alpha);
    auto* out = reinterpret_cast<__m128i*>(argb + i);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bgLo, raLo));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bgLo, raLo));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bgHi, raHi));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bgHi, raHi));
  }
  ConvertPairs(indexed + i, argb + i, count - i);
}
#endif

}  // namespace

void ConvertToArgb(const std::uint8_t* indexed, std::uint32_t* argb, std::size_t count) {
#ifdef SAPPER_HAVE_SSSE3_PATH
  // Asked once and kept. ConvertShuffle is compiled for SSSE3 whatever the build's flags, so it
  // must not run without this check.
  static const bool shuffle = __builtin_cpu_supports("ssse3");
  if (shuffle) {
    ConvertShuffle(indexed, argb, count);
    return;
  }
#endif
  ConvertPairs(indexed, argb, count);
}

}  // namespace platform
