// 8-bit indices to ARGB8888 through the palette, built into a table per
// frame (the palette may change between frames).
//
// Two ways, chosen once by what the processor offers:
// - with AVX-512 byte permutes (VBMI), 64 pixels at a time: the palette is
//   held as three 256-byte channel tables in registers, each looked up by
//   two two-register permutes, and the channels are interleaved into pixels;
// - otherwise a 256-entry table of whole pixels, eight indices read as one
//   word before any pixel is stored (so the stores cannot make the
//   compiler read the indices again) and eight independent lookups.
#include "platform/frame_convert.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KEL_HAVE_VBMI_PATH 1
#if defined(__GNUC__) && !defined(__clang__)
// GCC's own AVX-512 shuffle wrappers trip its uninitialised-value warning.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#endif

namespace kel::platform {

namespace {

void ConvertScalar(const uint8_t* in, size_t n, const Palette& pal, uint32_t* out) {
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    lut[i] = 0xFF000000u | (static_cast<uint32_t>(pal[i].red) << 16) |
             (static_cast<uint32_t>(pal[i].green) << 8) | pal[i].blue;
  }
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      uint64_t v;
      std::memcpy(&v, in + i, 8);
      // Two 32-bit halves, each byte taken by a shift of at most 8 after
      // the last: fewer steps per index than shifting the whole word.
      uint32_t lo = static_cast<uint32_t>(v);
      uint32_t hi = static_cast<uint32_t>(v >> 32);
      out[i + 0] = lut[lo & 0xFF];
      out[i + 1] = lut[(lo >> 8) & 0xFF];
      lo >>= 16;
      out[i + 2] = lut[lo & 0xFF];
      out[i + 3] = lut[lo >> 8];
      out[i + 4] = lut[hi & 0xFF];
      out[i + 5] = lut[(hi >> 8) & 0xFF];
      hi >>= 16;
      out[i + 6] = lut[hi & 0xFF];
      out[i + 7] = lut[hi >> 8];
    }
  }
  for (; i < n; ++i) out[i] = lut[in[i]];
}

#if KEL_HAVE_VBMI_PATH
bool HasVbmi() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}

#define KEL_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// One channel of 64 pixels: two two-register permutes over the channel's
// 256-byte table (t0..t3, 64 entries each), the high bit choosing between
// them.
KEL_VBMI __attribute__((always_inline)) inline __m512i Channel(__m512i x, __mmask64 high,
                                                               __m512i t0, __m512i t1, __m512i t2,
                                                               __m512i t3) {
  return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(t0, x, t1),
                                _mm512_permutex2var_epi8(t2, x, t3));
}

// Converts the largest multiple of 64 pixels; returns how many. The twelve
// table registers are named one by one (not kept in an array) so that the
// shipped build's optimiser holds them in registers for the whole loop
// instead of reloading them from the stack on every pass.
KEL_VBMI size_t ConvertVbmi(const uint8_t* in, size_t n, const Palette& pal, uint32_t* out) {
  alignas(64) uint8_t table[3][256];  // blue, green, red by index
  for (int k = 0; k < 256; ++k) {
    table[0][k] = pal[k].blue;
    table[1][k] = pal[k].green;
    table[2][k] = pal[k].red;
  }
  const __m512i b0 = _mm512_load_si512(table[0]), b1 = _mm512_load_si512(table[0] + 64),
                b2 = _mm512_load_si512(table[0] + 128), b3 = _mm512_load_si512(table[0] + 192);
  const __m512i g0 = _mm512_load_si512(table[1]), g1 = _mm512_load_si512(table[1] + 64),
                g2 = _mm512_load_si512(table[1] + 128), g3 = _mm512_load_si512(table[1] + 192);
  const __m512i r0 = _mm512_load_si512(table[2]), r1 = _mm512_load_si512(table[2] + 64),
                r2 = _mm512_load_si512(table[2] + 128), r3 = _mm512_load_si512(table[2] + 192);
  const __m512i opaque = _mm512_set1_epi8(static_cast<char>(0xFF));
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i x = _mm512_loadu_si512(in + i);
    const __mmask64 high = _mm512_movepi8_mask(x);  // indices 128..255
    const __m512i ch[3] = {Channel(x, high, b0, b1, b2, b3), Channel(x, high, g0, g1, g2, g3),
                           Channel(x, high, r0, r1, r2, r3)};
    // Bytes B, G, R, 0xFF into pixels. The unpacks work within 128-bit
    // lanes: d0..d3 hold pixels 0-3, 4-7, 8-11, 12-15 of each lane.
    const __m512i bgLo = _mm512_unpacklo_epi8(ch[0], ch[1]);
    const __m512i bgHi = _mm512_unpackhi_epi8(ch[0], ch[1]);
    const __m512i raLo = _mm512_unpacklo_epi8(ch[2], opaque);
    const __m512i raHi = _mm512_unpackhi_epi8(ch[2], opaque);
    const __m512i d0 = _mm512_unpacklo_epi16(bgLo, raLo);
    const __m512i d1 = _mm512_unpackhi_epi16(bgLo, raLo);
    const __m512i d2 = _mm512_unpacklo_epi16(bgHi, raHi);
    const __m512i d3 = _mm512_unpackhi_epi16(bgHi, raHi);
    // Gather lane L of d0..d3 into output vector L.
    const __m512i e0 = _mm512_shuffle_i64x2(d0, d1, 0x44);
    const __m512i e1 = _mm512_shuffle_i64x2(d2, d3, 0x44);
    const __m512i e2 = _mm512_shuffle_i64x2(d0, d1, 0xEE);
    const __m512i e3 = _mm512_shuffle_i64x2(d2, d3, 0xEE);
    _mm512_storeu_si512(out + i, _mm512_shuffle_i64x2(e0, e1, 0x88));
    _mm512_storeu_si512(out + i + 16, _mm512_shuffle_i64x2(e0, e1, 0xDD));
    _mm512_storeu_si512(out + i + 32, _mm512_shuffle_i64x2(e2, e3, 0x88));
    _mm512_storeu_si512(out + i + 48, _mm512_shuffle_i64x2(e2, e3, 0xDD));
  }
  return i;
}
#endif

}  // namespace

void ConvertFrame(const Surface& s, const Palette& pal, uint32_t* out) {
  const uint8_t* in = s.Pixels();
  const size_t n = static_cast<size_t>(s.Width()) * static_cast<size_t>(s.Height());
  size_t done = 0;
#if KEL_HAVE_VBMI_PATH
  if (HasVbmi()) done = ConvertVbmi(in, n, pal, out);
  if (done == n) return;
#endif
  ConvertScalar(in + done, n - done, pal, out + done);
}

void ConvertFramePortable(const Surface& s, const Palette& pal, uint32_t* out) {
  ConvertScalar(s.Pixels(), static_cast<size_t>(s.Width()) * static_cast<size_t>(s.Height()), pal,
                out);
}

}  // namespace kel::platform
