// The journal's records: one story entry, a point on the world map picture
// and the word that rates an entry's difficulty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

struct MapPoint {
  int16_t X = 0;  // pixels on the world map picture
  int16_t Y = 0;

  bool operator==(const MapPoint&) const = default;
};

// One journal entry. Truth values are -1 (True) and 0 (False).
struct JournalRecord {
  int16_t ID = 0;                  // the commands' identifier; 0 = a free record
  int16_t Diff = 0;                // difficulty level; 0 = completed
  int16_t Tab = 0;                 // True: listed under the left tab
  MapPoint Spare;                  // carried and stored, never used
  MapPoint Marker;                 // (0, 0) = no marker on the map
  int16_t Done = 0;                // True once closed; stored, never read
  int16_t Used = 0;                // True: the entry exists and is listed
  std::vector<std::string> Lines;  // the paragraphs; may be empty
  std::string Title;

  bool operator==(const JournalRecord&) const = default;
};

struct DiffRating {
  std::string Text;
  uint8_t Color = 0;  // palette entry
};

}  // namespace kel
