// The display: a 640 x 480 x 8 front surface with one back buffer in a real
// flip chain, one 256-colour palette, off-screen surfaces, and the loss and
// restore of the display. Built on the current Backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/surface.h"

namespace kel::platform {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

class Display {
 public:
  // Opens the backend's display; raises DisplayFailed when it cannot.
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The visible surface and its back buffer. Flip swaps their contents, so
  // the front buffer always holds what is shown and stays readable.
  const SurfacePtr& Primary() const { return primary_; }
  const SurfacePtr& BackBuffer() const { return back_; }

  // A new off-screen surface, tracked for loss and restore.
  SurfacePtr CreateSurface(int32_t width, int32_t height, std::string name = {});
  // A surface holding a bitmap file at the described size (LoadBitmapSurface).
  SurfacePtr CreateSurfaceFromFile(const std::string& realPath, int32_t width, int32_t height,
                                   std::string name = {});

  // The palette shown; surfaces map text colours through it.
  void SetPalette(const Palette& pal);
  const Palette& GetPalette() const { return *palette_; }

  // 0 when a flip (or a copy) can be made now; kLost while the display is
  // taken away.
  int32_t GetFlipStatus() const;
  int32_t GetBltStatus() const;
  // Swaps front and back and presents the front through the palette.
  // Returns kLost (and shows nothing) while the display is taken away.
  int32_t Flip();

  // 0 while the game holds the display. On a change to "taken away" every
  // tracked surface is marked lost.
  int32_t TestCooperativeLevel();
  // Restores every lost surface (their pixels cleared).
  int32_t RestoreAllSurfaces();

 private:
  void Track(const SurfacePtr& s);

  SurfacePtr primary_;
  SurfacePtr back_;
  std::shared_ptr<Palette> palette_;
  std::vector<std::weak_ptr<Surface>> surfaces_;
  bool lost_ = false;
};

}  // namespace kel::platform
