/*
 * Builds and splits values byte by byte in one buffer, so results do not depend on the host's byte
 * order or alignment. Each Read method checks its range through Need first, and each Write method
 * makes room through Grow first. Open and Save resolve a program-folder path, then hand over to
 * the Real variants, which use their path as given.
 */
#include "platform/files/binfile.h"

#include <cstring>

#include "base/errors.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"

namespace kel {

BinFile BinFile::Open(std::string_view relPath) { return OpenReal(platform::PathForRead(relPath)); }

BinFile BinFile::OpenReal(const std::string& path) {
  std::string s = ReadWholeFileReal(path);
  return BinFile(std::vector<uint8_t>(s.begin(), s.end()));
}

void BinFile::Need(size_t offset, size_t count) const {
  if (!Has(offset, count)) Raise(ErrorCode::InputPastEnd);
}

void BinFile::Grow(size_t offset, size_t count) {
  // The buffer never shrinks here. With 4 bytes held, WriteI32 at offset 6 resizes to 10, leaving
  // bytes 4 and 5 zero.
  if (offset + count > data_.size()) data_.resize(offset + count, 0);
}

int16_t BinFile::ReadI16(size_t offset) const {
  Need(offset, 2);
  // Bytes FE FF combine to 0xFFFE, which the signed cast turns into -2.
  return static_cast<int16_t>(static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8)));
}

int32_t BinFile::ReadI32(size_t offset) const {
  Need(offset, 4);
  // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
  // otherwise be shifted into the sign bit of an int.
  uint32_t v = static_cast<uint32_t>(data_[offset]) |
               (static_cast<uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<uint32_t>(data_[offset + 3]) << 24);
  return static_cast<int32_t>(v);
}

uint8_t BinFile::ReadU8(size_t offset) const {
  Need(offset, 1);
  return data_[offset];
}

std::string BinFile::ReadText(size_t offset, size_t length) const {
  Need(offset, length);
  return std::string(reinterpret_cast<const char*>(data_.data() + offset), length);
}

void BinFile::ReadBytes(size_t offset, void* out, size_t count) const {
  Need(offset, count);
  // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count) std::memcpy(out, data_.data() + offset, count);
}

void BinFile::WriteI16(size_t offset, int16_t v) {
  Grow(offset, 2);
  auto u = static_cast<uint16_t>(v);
  data_[offset] = static_cast<uint8_t>(u & 0xFF);
  data_[offset + 1] = static_cast<uint8_t>(u >> 8);
}

void BinFile::WriteI32(size_t offset, int32_t v) {
  Grow(offset, 4);
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) data_[offset + i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

void BinFile::WriteU8(size_t offset, uint8_t v) {
  Grow(offset, 1);
  data_[offset] = v;
}

void BinFile::WriteText(size_t offset, std::string_view text, size_t length) {
  Grow(offset, length);
  // No terminator is stored: "AB" with length 4 becomes A, B and two blanks.
  for (size_t i = 0; i < length; ++i)
    data_[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

void BinFile::WriteBytes(size_t offset, const void* in, size_t count) {
  Grow(offset, count);
  if (count) std::memcpy(data_.data() + offset, in, count);
}

void BinFile::Save(std::string_view relPath) const { SaveReal(platform::PathForWrite(relPath)); }

void BinFile::SaveReal(const std::string& path) const {
  WriteFileAtomicallyReal(
      path, std::string_view(reinterpret_cast<const char*>(data_.data()), data_.size()));
}

}  // namespace kel
