#pragma once

// Shared pieces of the trigger, condition and action payloads: controller
// selectors, the ordered id lists of a trigger and the load error of a
// payload type no program version wrote.

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Which controller(s) a trigger, condition or action concerns: 0 and above a
// controller, or one of these.
namespace ControllerSelector {
constexpr std::int32_t None = -1;
constexpr std::int32_t Any = -2;
constexpr std::int32_t DeviceOwner = -3;
constexpr std::int32_t NetworkPrimary = -4;
constexpr std::int32_t InterfaceOwner = -5;
constexpr std::int32_t Local = -6;
constexpr std::int32_t NetworkPrimaryForced = -7;
} // namespace ControllerSelector

// A captured variable field that names no variable: the stored value is used.
constexpr std::uint16_t NoTriggerVariable = 0xFFFF;

namespace TriggerIo {

// The section a stored DALI command stands in.
constexpr std::uint32_t DaliCommandTag = 403;

// Section 7: uint32 count, the values; the list is replaced.
void readIdList(Archive::InStream& in, std::vector<std::uint32_t>& ids);
void writeIdList(Archive::OutStream& out, const std::vector<std::uint32_t>& ids);

// The archive's load error for the object being read from the array: a
// payload type outside the known ones cannot be read on.
[[noreturn]] void unknownType(const Archive::InStream& in, std::uint32_t arrayId);

// Inserts before `index` (appends for a negative index or one past the end); returns the position used.
int insertId(std::vector<std::uint32_t>& ids, std::uint32_t id, int index);
// Removes the first equal entry; its former position, or -1.
int removeId(std::vector<std::uint32_t>& ids, std::uint32_t id);
int indexOfId(const std::vector<std::uint32_t>& ids, std::uint32_t id);

} // namespace TriggerIo
