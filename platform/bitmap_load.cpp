// Placeholder: the bitmap loader is being written.
#include "platform/surface.h"
namespace kel::platform {
SurfacePtr LoadBitmapSurface(const std::string&, int32_t w, int32_t h, std::string name) {
  return std::make_shared<Surface>(w, h, std::move(name));
}
}  // namespace kel::platform
