// Placeholder: the surface implementation is being written.
#include "platform/surface.h"
namespace kel::platform {
namespace { TextSink gSink; std::shared_ptr<const Palette> gDefault = std::make_shared<Palette>(); }
void SetTextSink(TextSink sink) { gSink = std::move(sink); }
void SetDefaultPalette(std::shared_ptr<const Palette> pal) { gDefault = std::move(pal); }
const Palette& DefaultPalette() { return *gDefault; }
uint8_t NearestIndex(const Palette&, uint32_t) { return 0; }
Surface::Surface(int32_t w, int32_t h, std::string name) : width_(w), height_(h), name_(std::move(name)), pixels_(static_cast<size_t>(w) * h) {}
const Palette& Surface::PaletteInUse() const { return palette_ ? *palette_ : DefaultPalette(); }
void Surface::SetFont(std::string_view name, int size, bool bold) { fontName_ = name; fontSize_ = size; fontBold_ = bold; }
int32_t Surface::BltFast(int32_t, int32_t, const Surface&, const Rect&, int) { return kOk; }
int32_t Surface::BltColorFill(const Rect&, uint8_t) { return kOk; }
int32_t Surface::DrawText(int32_t, int32_t, std::string_view) { return kOk; }
int32_t Surface::DrawBox(int32_t, int32_t, int32_t, int32_t) { return kOk; }
int32_t Surface::DrawLine(int32_t, int32_t, int32_t, int32_t) { return kOk; }
int32_t Surface::DrawCircle(int32_t, int32_t, int32_t) { return kOk; }
const uint8_t* Surface::Lock() const { return pixels_.data(); }
void Surface::Restore() { lost_ = false; }
void Surface::SwapPixels(Surface& o) { pixels_.swap(o.pixels_); }
uint8_t Surface::ForeIndex() const { return 0; }
}  // namespace kel::platform
