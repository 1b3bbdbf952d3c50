#pragma once

// The one-line texts of the keys with which timeline rows, group members and
// group faders name what they act on: a fixture, an element, a group, a DALI
// group, a content target, a patch point, a controller's audio ... The row
// list paints its labels with them, and a group checks its members' texts for
// uniqueness. Keys are read byte by byte; fixed texts are translated in the
// context "QObject".

#include <QString>

#include <cstdint>

class FixOrGroupKey;

namespace TextUtils {

// The text of a member or row key; empty for kinds outside 1 to 22 and for a
// key whose object is absent. `withFixture` puts an element's fixture in front
// of it; `nameOnly` leaves the numbers out where a name has one. `defaulted`,
// when given, is handed to the name functions that take one.
QString fixOrGroupKeyName(const FixOrGroupKey& key, bool withFixture, bool nameOnly, bool* defaulted = nullptr);

// A group fader's key (byte 0 the kind: 1 a group, bytes 2-3 its id least
// significant first; 2 a content target, byte 3; 3 a space, byte 1);
// "Invalid GroupFaderKey" for any other kind.
QString groupFaderKeyName(std::uint32_t key, bool withNumber, bool* defaulted = nullptr);

// The content target in the upper four bits of the low byte, then " [", the
// lower four bits plus 1 and "]".
QString contentTargetIndexName(std::uint16_t value);

// True when no member of the group other than `member` itself (all eight
// bytes compared) has `text` as its key text (both options off; compared
// case-sensitively). True for a group that does not exist.
bool isUniqueMemberName(std::uint32_t groupId, const FixOrGroupKey& member, const QString& text);

} // namespace TextUtils
