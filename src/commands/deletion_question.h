#pragma once

// The question asked before a deletion takes other things with it: the
// scheduled events that recall what goes and the interaction bindings that
// name it. "Deleting Static 1 also removes 3 events and changes 1
// interaction." under the command's title, with "Delete" and Cancel. A
// deletion that takes nothing with it is not asked about.

#include "pellin_core/id_set.h"

#include <QString>

#include <cstddef>

namespace TarnelOperations {
class OperationMessages;
}

namespace Commands {

// The scheduled events that recall any of the scenes, each counted once.
std::size_t eventsRecallingScenes(const Pellin::Bitvector& scenes);

// The scheduled events that recall any of the tags of the tag sets, and how
// many bindings the sets' deletion changes (those naming their tags, and
// the endpoints the sets provide).
std::size_t eventsRecallingTagsOf(const Pellin::Bitvector& tagSets);
std::size_t interactionsChangedByDeletingTagSets(const Pellin::Bitvector& tagSets);

// What the deletion of `what` (a name, or a count of things) takes with it;
// empty when it takes nothing.
QString deletionConsequences(const QString& what, std::size_t events, std::size_t interactions);

// True when the deletion takes nothing with it or the user chose "Delete".
bool confirmDeletion(TarnelOperations::OperationMessages& messages, const QString& title, const QString& what,
                     std::size_t events, std::size_t interactions);

} // namespace Commands
