// Binary data files: little-endian 16-bit and 32-bit signed integers and
// fixed-length single-byte text at byte offsets.
//
// Offsets here are 0-based. The world files store 1-based positions (byte
// offset + 1); callers convert where a format says so.
//
// A BinFile holds the whole file in memory. Reads that reach past the end
// raise InputPastEnd and change nothing; writes extend the file with zeros
// as needed. Save() writes the whole buffer back through a temporary file
// renamed over the target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

class BinFile {
 public:
  BinFile() = default;
  explicit BinFile(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  static BinFile Open(std::string_view relPath);  // raises FileNotFound
  static BinFile OpenReal(const std::string& path);

  size_t Size() const { return data_.size(); }
  bool Has(size_t offset, size_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }

  int16_t ReadI16(size_t offset) const;
  int32_t ReadI32(size_t offset) const;
  uint8_t ReadU8(size_t offset) const;
  std::string ReadText(size_t offset, size_t length) const;  // fixed-length text, kept as stored
  void ReadBytes(size_t offset, void* out, size_t count) const;

  void WriteI16(size_t offset, int16_t v);
  void WriteI32(size_t offset, int32_t v);
  void WriteU8(size_t offset, uint8_t v);
  // Fixed-length text: cut to `length`, padded with blanks.
  void WriteText(size_t offset, std::string_view text, size_t length);
  void WriteBytes(size_t offset, const void* in, size_t count);

  void Save(std::string_view relPath) const;
  void SaveReal(const std::string& path) const;

  std::vector<uint8_t>& bytes() { return data_; }
  const std::vector<uint8_t>& bytes() const { return data_; }

 private:
  void Need(size_t offset, size_t count) const;
  void Grow(size_t offset, size_t count);
  std::vector<uint8_t> data_;
};

}  // namespace kel
