#pragma once

// What a fixture is found by when the user types into the fixtures list:
// its number and name as the row shows them ("2: Lobby RGB"), its type's
// name, its kind and what it does (the library's search terms: "RGB",
// "moving head", "dimmer", ...) and the names of its space and of the spaces
// around it, so that typing "Lobby" reaches the fixtures of the Lobby and
// typing "rgb" the colour ones. The search itself is widget-free.

#include <QString>

#include <cstdint>

class QAbstractItemModel;
class QModelIndex;

namespace FixtureFindText {

// The words of one fixture, lower case, separated by spaces; empty for a
// fixture that cannot be read.
QString of(std::uint32_t fixtureId);

// Whether typed text begins one of the words of a row's text (or a run of
// them): "lob", "lobby r", "2: lob" and "moving" find "2: lobby rgb ...
// moving head"; "obby" does not. Case is ignored.
bool matches(const QString& findText, const QString& typed);

// The first row from `start` on, wrapping round, whose `role` text matches
// the typed text; an invalid index when none does or the text is empty.
QModelIndex findRow(const QAbstractItemModel& model, int start, const QString& typed, int role);

} // namespace FixtureFindText
