// The world files: loading a map, storing the current map's NPCs and
// objects into the working folder, the text-index lookup and travel across
// a map's edge.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// Makes map N current in memory: tiles, tile list, NPCs, objects, and the
// map's song. Callers set MapNo = N first and place party and camera.
void MapLoad(int16_t N);

// Writes the NPCs and objects in memory into map N's blocks of the working
// copies (only those that were loaded from map N), then the spell list file.
// Each of the three is a step of its own: a failure is logged and the others
// still run.
void StoreTempData(int16_t N);
// The same three in order for a caller that needs all of them (saving): the
// first failure raises, unlogged, and the later ones are not tried.
void StoreTempDataOrRaise(int16_t N);

// Checks a copy of the NPC file or the OBJ file (a saved game's) before it
// becomes the working copy: every map that the master's index gives a block
// must find it there whole (a count within the limit and all its records).
// Raises InputPastEnd or BadRecord at the first that does not.
void CheckNPCFile(std::string_view bytes);
void CheckOBJFile(std::string_view bytes);

// The number on line N + 1 of \data\<Name>.idx: the 1-based position of map
// N's section in the matching file. A missing line means "no section": 0.
int32_t SeekIDX(std::string_view Name, int16_t N);

// True (-1) when (X, Y) crosses a map edge: the map left is stored, MapNo,
// ExitSide and one party coordinate change. False (0) otherwise.
int16_t IsNextScreen(int16_t X, int16_t Y);

// The neighbour across an edge (1 west, 2 east, 3 north, 4 south) by the
// grid rule and the indoor chain 481, 483, 484; -1 when it falls outside
// the maps 0..499.
int16_t NeighbourMap(int16_t map, int16_t side);

// Edges of the crossing test and the arrival coordinates.
constexpr int16_t kEdgeLow = 0;      // X or Y at or below: crossing west / north
constexpr int16_t kEdgeHigh = 2976;  // at or above: crossing east / south
constexpr int16_t kArriveHigh = 2968;
constexpr int16_t kArriveLow = 8;

}  // namespace kel
