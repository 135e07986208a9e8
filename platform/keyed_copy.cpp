// Keyed copies many pixels at a time, by the widest way the processor has.
//
// The portable, SSE2 and AVX2 paths take a row in chunks (a 64-bit word, 16
// or 32 bytes), find the source's zero bytes in the chunk and then skip a
// chunk that is all key (the transparent inside of a border or a sprite's
// empty corners), store a chunk without key as it is (an opaque ground
// tile) and blend the others with the destination. A row's last chunk that
// is not whole is taken again ending at the row's end: copying a pixel twice
// gives what copying it once does, so the overlap does no harm, and a row of
// 33 pixels costs two chunks, not 33 steps. Rows shorter than one chunk go
// to the next narrower way.
//
// With AVX-512 (BW, VL) the source's non-zero bytes are the mask of a masked
// store: no branch and no read of the destination; a row's last part is
// read and written under a mask of its length.
//
// The shipped build targets the baseline x86-64 (SSE2); the wider units are
// found at run time, as the frame conversion does.
#include "platform/keyed_copy.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KEL_HAVE_X86_PATHS 1
#include <immintrin.h>
#endif

namespace kel::platform {

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

// Eight pixels in one word: the high bit of each byte of `nonzero` is set
// exactly where the source byte is not 0.
__attribute__((always_inline)) inline void Word8(uint8_t* dst, const uint8_t* src) {
  uint64_t s;
  std::memcpy(&s, src, 8);
  const uint64_t nonzero = (((s & kLow7) + kLow7) | s) & kHigh;
  if (nonzero == 0) return;  // all key
  if (nonzero != kHigh) {
    uint64_t d;
    std::memcpy(&d, dst, 8);
    const uint64_t mask = (nonzero >> 7) * 0xFF;
    s = (s & mask) | (d & ~mask);
  }
  std::memcpy(dst, &s, 8);
}

__attribute__((always_inline)) inline void RowScalar(uint8_t* dst, const uint8_t* src, size_t n) {
  if (n >= 8) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) Word8(dst + i, src + i);
    if (i < n) Word8(dst + n - 8, src + n - 8);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    if (src[i] != 0) dst[i] = src[i];
  }
}

// Every path runs its row over every row through this switch: the widths
// tiles, sprites and monsters come in are spelled out, so that the compiler
// makes straight-line code for each of them (the row functions are inlined
// with the width known).
#define KEL_EACH_ROW(ROW)                                                                   \
  switch (width) {                                                                          \
    case 16:                                                                                \
      for (size_t r = 0; r < rows; ++r) ROW(dst + r * dstPitch, src + r * srcPitch, 16);    \
      return;                                                                               \
    case 32:                                                                                \
      for (size_t r = 0; r < rows; ++r) ROW(dst + r * dstPitch, src + r * srcPitch, 32);    \
      return;                                                                               \
    case 64:                                                                                \
      for (size_t r = 0; r < rows; ++r) ROW(dst + r * dstPitch, src + r * srcPitch, 64);    \
      return;                                                                               \
    case 96:                                                                                \
      for (size_t r = 0; r < rows; ++r) ROW(dst + r * dstPitch, src + r * srcPitch, 96);    \
      return;                                                                               \
    default:                                                                                \
      for (size_t r = 0; r < rows; ++r) ROW(dst + r * dstPitch, src + r * srcPitch, width); \
      return;                                                                               \
  }

void RectScalar(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch, size_t width,
                size_t rows) {
  KEL_EACH_ROW(RowScalar)
}

#if KEL_HAVE_X86_PATHS

// SSE2 is part of every x86-64 processor.
__attribute__((always_inline)) inline void Chunk16(uint8_t* dst, const uint8_t* src) {
  __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i keyed = _mm_cmpeq_epi8(s, _mm_setzero_si128());
  const int m = _mm_movemask_epi8(keyed);
  if (m == 0xFFFF) return;  // all key
  if (m != 0) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    s = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
}

__attribute__((always_inline)) inline void RowSse2(uint8_t* dst, const uint8_t* src, size_t n) {
  if (n < 16) {
    RowScalar(dst, src, n);
    return;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) Chunk16(dst + i, src + i);
  if (i < n) Chunk16(dst + n - 16, src + n - 16);
}

void RectSse2(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch, size_t width,
              size_t rows) {
  KEL_EACH_ROW(RowSse2)
}

#define KEL_AVX2 __attribute__((target("avx2")))

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

KEL_AVX2 __attribute__((always_inline)) inline void Chunk32(uint8_t* dst, const uint8_t* src) {
  __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  const __m256i keyed = _mm256_cmpeq_epi8(s, _mm256_setzero_si256());
  const uint32_t m = static_cast<uint32_t>(_mm256_movemask_epi8(keyed));
  if (m == 0xFFFFFFFFu) return;  // all key
  if (m != 0) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    s = _mm256_blendv_epi8(s, d, keyed);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
}

KEL_AVX2 __attribute__((always_inline)) inline void RowAvx2(uint8_t* dst, const uint8_t* src,
                                                            size_t n) {
  if (n < 32) {
    RowSse2(dst, src, n);
    return;
  }
  size_t i = 0;
  for (; i + 32 <= n; i += 32) Chunk32(dst + i, src + i);
  if (i < n) Chunk32(dst + n - 32, src + n - 32);
}

KEL_AVX2 void RectAvx2(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                       size_t width, size_t rows) {
  KEL_EACH_ROW(RowAvx2)
}

#define KEL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl");
  return has;
}

KEL_AVX512 __attribute__((always_inline)) inline void RowAvx512(uint8_t* dst, const uint8_t* src,
                                                                size_t n) {
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i s = _mm512_loadu_si512(src + i);
    _mm512_mask_storeu_epi8(dst + i, _mm512_test_epi8_mask(s, s), s);
  }
  if (i < n) {
    const __mmask64 len = (uint64_t{1} << (n - i)) - 1;  // n - i is below 64
    const __m512i s = _mm512_maskz_loadu_epi8(len, src + i);
    _mm512_mask_storeu_epi8(dst + i, _mm512_test_epi8_mask(s, s), s);
  }
}

KEL_AVX512 void RectAvx512(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                           size_t width, size_t rows) {
  if (width == 32) {  // the sprites' width: one 32-byte register a row
    for (size_t r = 0; r < rows; ++r) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + r * srcPitch));
      _mm256_mask_storeu_epi8(dst + r * dstPitch, _mm256_test_epi8_mask(s, s), s);
    }
    return;
  }
  KEL_EACH_ROW(RowAvx512)
}

#endif  // KEL_HAVE_X86_PATHS

KeyedRectFn PathFn(KeyedPath path) {
  switch (path) {
#if KEL_HAVE_X86_PATHS
    case KeyedPath::kSse2: return RectSse2;
    case KeyedPath::kAvx2: return HasAvx2() ? RectAvx2 : nullptr;
    case KeyedPath::kAvx512: return HasAvx512() ? RectAvx512 : nullptr;
#else
    case KeyedPath::kSse2:
    case KeyedPath::kAvx2:
    case KeyedPath::kAvx512: return nullptr;
#endif
    case KeyedPath::kScalar: return RectScalar;
  }
  return nullptr;
}

KeyedPath Best() {
  const std::vector<KeyedPath> paths = KeyedPathsAvailable();
  return paths.back();
}

}  // namespace

KeyedPath KeyedPathInUse() {
  static const KeyedPath path = Best();
  return path;
}

std::vector<KeyedPath> KeyedPathsAvailable() {
  std::vector<KeyedPath> out;
  for (KeyedPath p : {KeyedPath::kScalar, KeyedPath::kSse2, KeyedPath::kAvx2, KeyedPath::kAvx512}) {
    if (PathFn(p)) out.push_back(p);
  }
  return out;
}

const char* KeyedPathName(KeyedPath path) {
  switch (path) {
    case KeyedPath::kScalar: return "scalar";
    case KeyedPath::kSse2: return "SSE2";
    case KeyedPath::kAvx2: return "AVX2";
    case KeyedPath::kAvx512: return "AVX-512";
  }
  return "?";
}

void KeyedCopyBy(KeyedPath path, uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                 size_t width, size_t rows) {
  if (KeyedRectFn fn = PathFn(path)) fn(dst, dstPitch, src, srcPitch, width, rows);
}

namespace {

void ChooseAndCopy(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch, size_t width,
                   size_t rows) {
  gKeyedRect = PathFn(KeyedPathInUse());
  gKeyedRect(dst, dstPitch, src, srcPitch, width, rows);
}

}  // namespace

KeyedRectFn gKeyedRect = ChooseAndCopy;

}  // namespace kel::platform
