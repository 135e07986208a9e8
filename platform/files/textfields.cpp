/*
 * Parses comma-separated text held in memory, formats records of the same shape, and moves whole
 * files to and from disk. A TextReader takes its bytes once, at construction, and from then on
 * only moves an offset through them. The number reads share one path: ReadField cuts out the text,
 * LeadingNumber turns it into a double, and the integer variants round that. Functions taking a
 * `relPath` resolve it first and hand over to a counterpart that works on the real path. File
 * errors and reads past the end go out through Raise, not through return values.
 */
#include "platform/files/textfields.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/errors.h"
#include "base/rounding.h"
#include "platform/files/paths.h"

namespace kel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Finds the longest decimal prefix by hand and gives strtod just that slice, so forms strtod would
// take by itself (hex, "inf", "nan") are not accepted: " 12.5e3abc" yields 12500, and "0x1F"
// yields 0 from its leading zero.
double LeadingNumber(std::string_view t, bool* found) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digitsStart = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  size_t intDigits = i - digitsStart;
  size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    size_t j = i + 1;
    while (j < t.size() && IsDigit(t[j])) ++j;
    fracDigits = j - i - 1;
    // A point needs a digit on at least one side: "5." and ".5" are numbers, a lone "." is not.
    if (intDigits + fracDigits > 0) i = j;
  }
  if (intDigits + fracDigits == 0) {
    if (found) *found = false;
    return 0.0;
  }
  // An exponent counts only when digits follow it.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t expStart = j;
    while (j < t.size() && IsDigit(t[j])) ++j;
    // Otherwise the slice ends before the 'e': "3e+" reads as 3.
    if (j > expStart) i = j;
  }
  if (found) *found = true;
  // The copy supplies the terminating null that strtod needs and a string_view does not promise.
  std::string num(t.substr(start, i - start));
  return std::strtod(num.c_str(), nullptr);
}

TextReader TextReader::Open(std::string_view relPath) {
  return OpenReal(platform::PathForRead(relPath));
}

TextReader TextReader::OpenReal(const std::string& path) {
  return TextReader(ReadWholeFileReal(path));
}

bool TextReader::AtEnd() const {
  // The classic end-of-file test: true once every byte has been consumed.
  return pos_ >= data_.size();
}

// Looks ahead without moving the position. Trailing empty lines leave AtEnd false although
// ReadField would raise, so this is the test to make before another field. A comma still counts as
// a field, an empty one.
bool TextReader::NoFieldLeft() const {
  for (size_t i = pos_; i < data_.size(); ++i) {
    if (!IsBlank(data_[i]) && !IsLineEnd(data_[i])) return false;
  }
  return true;
}

// The clamp keeps pos_ within data_.size(), which the substr calls rely on, as substr throws for a
// start beyond the end.
void TextReader::Seek(size_t offset) { pos_ = offset > data_.size() ? data_.size() : offset; }

// With `"a,b" x,7` the first call returns a,b, drops the x and takes the comma, so the next
// returns 7. Two commas in a row enclose an empty field, while an empty line yields none.
TextField TextReader::ReadField() {
  // Skip blanks and empty lines before the field.
  while (pos_ < data_.size() && (IsBlank(data_[pos_]) || IsLineEnd(data_[pos_]))) ++pos_;
  if (pos_ >= data_.size()) Raise(ErrorCode::InputPastEnd);
  TextField f;
  auto endField = [&] {
    // Consume the separator: a comma, or a line end (CR LF as one).
    if (pos_ < data_.size()) {
      if (data_[pos_] == ',') {
        ++pos_;
      } else if (data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
      } else if (data_[pos_] == '\n') {
        ++pos_;
      }
    }
  };
  if (data_[pos_] == '"') {
    f.quoted = true;
    ++pos_;
    size_t close = data_.find('"', pos_);
    // Without a closing quote the field is all the remaining text, line ends included.
    if (close == std::string::npos) {
      f.text = data_.substr(pos_);
      pos_ = data_.size();
      return f;
    }
    f.text = data_.substr(pos_, close - pos_);
    pos_ = close + 1;
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    endField();
    return f;
  }
  size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  size_t end = pos_;
  while (end > start && IsBlank(data_[end - 1])) --end;
  f.text = data_.substr(start, end - start);
  endField();
  return f;
}

std::string TextReader::ReadString() { return ReadField().text; }

double TextReader::ReadNumber() { return LeadingNumber(ReadField().text); }

int16_t TextReader::ReadI16() { return RoundTo16(ReadNumber()); }

int32_t TextReader::ReadI32() { return RoundTo32(ReadNumber()); }

namespace {

// Tests only the text, so a quoted "12" passes too. The field is already consumed when BadRecord
// is raised.
double WrittenNumber(TextReader& r) {
  bool found = false;
  double v = LeadingNumber(r.ReadField().text, &found);
  if (!found) Raise(ErrorCode::BadRecord, "a number field holds no number");
  return v;
}

}  // namespace

int16_t TextReader::ReadWrittenI16() { return RoundTo16(WrittenNumber(*this)); }

int32_t TextReader::ReadWrittenI32() { return RoundTo32(WrittenNumber(*this)); }

// Unlike ReadField, this returns an empty line as an empty string. CR LF, a lone CR and a lone LF
// each end one line, which is why CR is tested before LF.
std::string TextReader::ReadLine() {
  if (pos_ >= data_.size()) Raise(ErrorCode::InputPastEnd);
  size_t start = pos_;
  while (pos_ < data_.size() && !IsLineEnd(data_[pos_])) ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

// An empty list gives a bare CR LF, which ReadField skips as an empty line.
std::string FormatRecord(const std::vector<FieldValue>& fields) {
  std::string out;
  bool first = true;
  for (const auto& f : fields) {
    if (!first) out += ',';
    first = false;
    if (const auto* n = std::get_if<int64_t>(&f)) {
      out += std::to_string(*n);
    } else {
      out += '"';
      out += std::get<std::string>(f);
      out += '"';
    }
  }
  out += "\r\n";
  return out;
}

std::string FormatRecord(std::initializer_list<FieldValue> fields) {
  // Naming the vector type selects the other overload; passing the list on would call this
  // function again.
  return FormatRecord(std::vector<FieldValue>(fields));
}

// The text is kept, so records added later and committed again are written together with the
// earlier ones.
void TextWriter::Commit(std::string_view relPath) const { WriteFileAtomically(relPath, out_); }

void WriteFileAtomicallyReal(const std::string& realPath, std::string_view bytes,
                             platform::Durability durability) {
  platform::ReplaceFileOrRaise(realPath, bytes, durability);
}

void WriteFileAtomically(std::string_view relPath, std::string_view bytes,
                         platform::Durability durability) {
  WriteFileAtomicallyReal(platform::PathForWrite(relPath), bytes, durability);
}

std::string ReadWholeFileReal(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Raise(ErrorCode::FileNotFound, path);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Raise(ErrorCode::DeviceIO, path);
  return out;
}

size_t FileSizeReal(const std::string& path) {
  // Opening at the end lets tellg report the size without reading any content.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) Raise(ErrorCode::FileNotFound, path);
  const std::streamoff size = in.tellg();
  if (size < 0) Raise(ErrorCode::DeviceIO, path);
  return static_cast<size_t>(size);
}

std::string ReadFileRangeReal(const std::string& path, size_t offset, size_t count) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) Raise(ErrorCode::FileNotFound, path);
  const std::streamoff end = in.tellg();
  if (end < 0) Raise(ErrorCode::DeviceIO, path);
  const auto size = static_cast<size_t>(end);
  // Subtracting, once offset is known to be within size, avoids the wrap that offset + count could
  // have. For 100 bytes, offset 90 with count 10 passes and count 11 raises.
  if (offset > size || count > size - offset) Raise(ErrorCode::InputPastEnd, path);
  std::string out(count, '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(out.data(), static_cast<std::streamsize>(count));
  // A short read also sets the fail state, so a partly filled buffer is not returned.
  if (!in) Raise(ErrorCode::DeviceIO, path);
  return out;
}

std::string ReadWholeFile(std::string_view relPath) {
  return ReadWholeFileReal(platform::PathForRead(relPath));
}

}  // namespace kel
