#include "display/screenshot.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "base/errors.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"
#include "state/globals.h"

namespace kel {

namespace {

constexpr uint32_t kPixelOffset = 14 + 40 + 1024;
constexpr uint32_t kPixelBytes = 640 * 480;
constexpr uint32_t kFileSize = kPixelOffset + kPixelBytes;  // 308,278

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

void WriteBMP(const std::string& name) {
  Guard g("WriteBMP");
  std::vector<uint8_t> file(kFileSize, 0);
  g.Step([&] {
    for (int i = 0; i < 256; ++i) {
      size_t at = 54 + static_cast<size_t>(i) * 4;
      file[at] = Pal[static_cast<size_t>(i)].blue;
      file[at + 1] = Pal[static_cast<size_t>(i)].green;
      file[at + 2] = Pal[static_cast<size_t>(i)].red;
      file[at + 3] = 0;
    }
  });
  g.Step([&] {
    Put16(file, 0, 19778);  // "BM"
    Put32(file, 2, kFileSize);
    Put32(file, 10, kPixelOffset);
    Put32(file, 14, 40);
    Put32(file, 18, 640);
    Put32(file, 22, 480);  // positive: rows bottom-up
    Put16(file, 26, 1);
    Put16(file, 28, 8);
  });
  // The shot is of what the player sees: the front surface. If it cannot be
  // locked, the pixels stay zero and the failure is logged once (not once
  // per pixel).
  g.Step([&] {
    if (!Primary) Raise(ErrorCode::ObjectNotSet, "Primary");
    const uint8_t* px = Primary->Lock();
    if (Primary->Width() < 640 || Primary->Height() < 480) Raise(ErrorCode::OutOfRange);
    for (int y = 0; y < 480; ++y) {
      std::memcpy(&file[kPixelOffset + static_cast<size_t>(y) * 640],
                  px + static_cast<size_t>(479 - y) * Primary->Width(), 640);
    }
    Primary->Unlock();
  });
  // The whole file goes to the disk in one write-new-then-rename: a full
  // disk leaves the old file of that name whole and no half picture.
  g.Step([&] {
    platform::ReplaceFileOrRaise(
        platform::PathForWrite("\\" + name),
        std::string_view(reinterpret_cast<const char*>(file.data()), file.size()),
        platform::Durability::Plain);
  });
}

void TakeScreenshot() {
  WriteBMP("Kel-" + std::to_string(ShotNo) + ".bmp");
  // A failed shot still advances the number. Only 200 itself turns back
  // into 0: a number stored outside 0..199 (the preferences keep whatever
  // they were given) counts on from where it is.
  ShotNo = Add16(ShotNo, 1);
  if (ShotNo == 200) ShotNo = 0;
}

}  // namespace kel
