// The keyed copy under every colour-keyed BltFast: a rectangle of 8-bit
// pixels copied row by row, leaving the destination pixel wherever the
// source pixel is 0 (the colour key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel::platform {

// The ways of making the copy. Each gives the same pixels; the widest one
// the processor offers is chosen once, at the first copy.
enum class KeyedPath {
  kScalar,  // eight pixels at a time in a 64-bit word, then one at a time
  kSse2,    // 16 pixels at a time
  kAvx2,    // 32 pixels at a time
  kAvx512,  // 64 at a time, masked stores
};

using KeyedRectFn = void (*)(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                             size_t width, size_t rows);
// The path KeyedCopy takes; at first a step that chooses it, puts it here
// and makes the copy (drawing runs on one thread).
extern KeyedRectFn gKeyedRect;

// Copies `rows` rows of `width` pixels from `src` to `dst`, each pointer
// stepping by its own pitch from row to row. The two areas must not
// overlap.
inline void KeyedCopy(uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                      size_t width, size_t rows) {
  gKeyedRect(dst, dstPitch, src, srcPitch, width, rows);
}

// For tests and benchmarks: the path KeyedCopy takes, the paths this
// processor can run, and one copy by a given path (which must be among them).
KeyedPath KeyedPathInUse();
std::vector<KeyedPath> KeyedPathsAvailable();
const char* KeyedPathName(KeyedPath path);
void KeyedCopyBy(KeyedPath path, uint8_t* dst, size_t dstPitch, const uint8_t* src, size_t srcPitch,
                 size_t width, size_t rows);

}  // namespace kel::platform
