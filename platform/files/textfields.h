// The text data files: fields separated by commas or line ends, a field in
// double quotes being a string.
//
// Reading follows the game's sequential field input: blanks before a field
// are skipped; a quoted field runs to the next double quote and whatever
// follows up to the next comma or line end is dropped; an unquoted field
// runs to the next comma or line end with trailing blanks dropped. A number
// is the number its field's text begins with (blanks skipped, the rest
// ignored, no number at all counts as 0); stored into an integer it is
// rounded to the nearest, halves to even, and a value outside the type is
// an Overflow. Reading past the end raises InputPastEnd.
//
// Writing: one record per line, fields separated by commas, numbers in
// decimal with no blanks, strings in double quotes, each line ending CR LF.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/replace_file.h"

namespace kel {

// The leading-number rule on one field's text. `found` tells whether the
// text began with a number at all.
double LeadingNumber(std::string_view text, bool* found = nullptr);

struct TextField {
  std::string text;  // the field's content, without quotes
  bool quoted = false;
};

class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string content) : data_(std::move(content)) {}

  // Opens a program-folder file (case-insensitive path); raises FileNotFound.
  static TextReader Open(std::string_view relPath);
  // Opens a file by its real path.
  static TextReader OpenReal(const std::string& path);

  bool AtEnd() const;                       // nothing but the end is left
  bool NoFieldLeft() const;                 // nothing but blanks and line ends is left
  size_t Position() const { return pos_; }  // 0-based byte offset
  void Seek(size_t offset);                 // 0-based; past the end = at the end
  size_t Size() const { return data_.size(); }

  TextField ReadField();
  std::string ReadString();  // a field's text
  double ReadNumber();       // the leading-number rule, unrounded
  int16_t ReadI16();         // rounded half-even, checked
  int32_t ReadI32();
  // A number field of a file the program wrote itself (a saved game), which
  // always begins with a number: a field that does not is a damaged file,
  // raised as BadRecord, where ReadI16 would count it 0.
  int16_t ReadWrittenI16();
  int32_t ReadWrittenI32();
  // One whole line without its CR/LF (the classic line input).
  std::string ReadLine();

 private:
  std::string data_;
  size_t pos_ = 0;
};

using FieldValue = std::variant<int64_t, std::string>;

// Builds the text of one record line: fields joined by commas, CR LF after.
std::string FormatRecord(std::initializer_list<FieldValue> fields);
std::string FormatRecord(const std::vector<FieldValue>& fields);

// Accumulates lines and writes them to a program-folder file in one go.
// Commit() writes a new file beside the target and renames it over, so a
// failed write never leaves a half-written or emptied file behind.
class TextWriter {
 public:
  void Record(std::initializer_list<FieldValue> fields) { out_ += FormatRecord(fields); }
  void Record(const std::vector<FieldValue>& fields) { out_ += FormatRecord(fields); }
  void Line(std::string_view plain) {
    out_ += plain;
    out_ += "\r\n";
  }
  const std::string& content() const { return out_; }
  void Commit(std::string_view relPath) const;

 private:
  std::string out_;
};

// Writes bytes to a program-folder file through a work file renamed over
// the target (platform/files/replace_file.h), flushed to the disk unless
// the caller asks for a plain write. Raises PathNotFound / PathAccess /
// DeviceIO on failure, leaving any old file as it was.
void WriteFileAtomically(std::string_view relPath, std::string_view bytes,
                         platform::Durability durability = platform::Durability::Synced);
void WriteFileAtomicallyReal(const std::string& realPath, std::string_view bytes,
                             platform::Durability durability = platform::Durability::Synced);

// Whole-file reads by real path or program-folder path.
std::string ReadWholeFileReal(const std::string& path);
std::string ReadWholeFile(std::string_view relPath);
// The size of a file, and `count` bytes at `offset` of it without reading
// the rest. FileNotFound when the file cannot be opened, InputPastEnd when
// it is shorter, DeviceIO when the read fails.
size_t FileSizeReal(const std::string& path);
std::string ReadFileRangeReal(const std::string& path, size_t offset, size_t count);

}  // namespace kel
