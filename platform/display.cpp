/*
 * Owns the screen's two surfaces and the palette, and passes a loss of the display on to the
 * surfaces. Both creation calls end in Track, whose weak references leave a surface's lifetime to
 * its holders. TestCooperativeLevel walks that list when the display goes away, and
 * RestoreAllSurfaces walks it again and clears the flag.
 */
#include "platform/display.h"

#include <algorithm>

#include "base/errors.h"

namespace kel::platform {

Display::Display() {
  // Raising here means the destructor never runs, so CloseDisplay is not called.
  if (!CurrentBackend().OpenDisplay()) Raise(ErrorCode::DisplayFailed, "cannot open the display");
  palette_ = std::make_shared<Palette>();
  SetDefaultPalette(palette_);
  primary_ = CreateSurface(kScreenWidth, kScreenHeight, "Primary");
  back_ = CreateSurface(kScreenWidth, kScreenHeight, "BackBuffer");
  back_->SetRecordTexts(true);
}

Display::~Display() {
  if (HasBackend()) CurrentBackend().CloseDisplay();
}

void Display::Track(const SurfacePtr& s) {
  // Drop entries whose surfaces are gone, so the list stays short.
  std::erase_if(surfaces_, [](const std::weak_ptr<Surface>& w) { return w.expired(); });
  surfaces_.push_back(s);
}

SurfacePtr Display::CreateSurface(int32_t width, int32_t height, std::string name) {
  if (width <= 0 || height <= 0) Raise(ErrorCode::InvalidCall, "surface size");
  auto s = std::make_shared<Surface>(width, height, std::move(name));
  Track(s);
  return s;
}

SurfacePtr Display::CreateSurfaceFromFile(const std::string& realPath, int32_t width,
                                          int32_t height, std::string name) {
  // Tests the flag from the last poll, before the file is read.
  if (lost_) Raise(ErrorCode::SurfaceLost);
  auto s = LoadBitmapSurface(realPath, width, height, std::move(name));
  Track(s);
  return s;
}

void Display::SetPalette(const Palette& pal) {
  // Surfaces hold a pointer to this palette, so change it in place.
  *palette_ = pal;
  PaletteChanged();
}

int32_t Display::GetFlipStatus() const { return lost_ ? kLost : kOk; }
int32_t Display::GetBltStatus() const { return lost_ ? kLost : kOk; }

int32_t Display::Flip() {
  if (TestCooperativeLevel() != kOk) return kLost;
  // Swaps pixels, not pointers, so surfaces callers already hold keep their roles.
  primary_->SwapPixels(*back_);
  CurrentBackend().Present(*primary_, *palette_);
  return kOk;
}

int32_t Display::TestCooperativeLevel() {
  bool held = CurrentBackend().DisplayHeld();
  // Only the first failed poll marks surfaces; lost_ then stays set until RestoreAllSurfaces, even
  // if the display returns sooner.
  if (!held && !lost_) {
    lost_ = true;
    for (auto& w : surfaces_) {
      if (auto s = w.lock()) s->MarkLost();
    }
  }
  return held ? kOk : kLost;
}

int32_t Display::RestoreAllSurfaces() {
  if (!CurrentBackend().DisplayHeld()) return kLost;
  lost_ = false;
  for (auto& w : surfaces_) {
    if (auto s = w.lock()) {
      if (s->IsLost()) s->Restore();
    }
  }
  return kOk;
}

}  // namespace kel::platform
