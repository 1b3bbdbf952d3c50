#pragma once

// The shared stream forms of plain collections that many loaders of the model
// read: a vector of uint32 values (section 6), a map from uint32 to text
// (section 8) and a set of uint32 values (section 9). Every stored count is
// checked against what the stream can still hold before anything is reserved.

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Archive {

class InStream;
class OutStream;

// Begin tag 6, uint32 count, the values, end tag 6. The list is emptied first.
void readVector(InStream& in, std::vector<std::uint32_t>& list);
void writeVector(OutStream& out, const std::vector<std::uint32_t>& list);

// Begin tag 8, uint32 count, count pairs of uint32 key and string, end tag 8.
// The map is emptied first; a key read twice keeps the later text.
void readStringMap(InStream& in, std::map<std::uint32_t, QString>& map);
void writeStringMap(OutStream& out, const std::map<std::uint32_t, QString>& map);

// Begin tag 9, uint32 count, the values, end tag 9. The set is emptied first;
// duplicates are dropped.
void readSet(InStream& in, std::set<std::uint32_t>& set);
void writeSet(OutStream& out, const std::set<std::uint32_t>& set);

} // namespace Archive
