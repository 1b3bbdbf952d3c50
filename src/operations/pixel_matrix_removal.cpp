/*
 * Removes pixel matrices from the project and puts them back, with the returned vector holding the
 * objects in between. The same vector goes to the restore, which empties it.
 */
#include "operations/pixel_matrix_removal.h"

#include "archive/access.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "operations/project_ids.h"

namespace TarnelOperations {

std::vector<Archive::PointerBase> deletePixelMatrices(const Pellin::Bitvector& matrices)
{
    std::vector<Archive::PointerBase> removed;
    for (auto id = matrices.find_first(); id != Pellin::Bitvector::npos; id = matrices.find_next(id)) {
        // Fetched before the removal, since this pointer is what the restore needs.
        Archive::PointerBase kept =
            Archive::getFromContext(ProjectArrays::PixelMatrix, static_cast<Archive::ObjectId>(id));
        if (!Archive::ConstObjectPtr<PixelMatrix>(kept))
            continue;
        Archive::removeObject(ProjectArrays::PixelMatrix, kept);
        removed.push_back(std::move(kept));
    }
    return removed;
}

void restorePixelMatrices(std::vector<Archive::PointerBase>& removed)
{
    for (const Archive::PointerBase& kept : removed)
        Archive::restoreObject(ProjectArrays::PixelMatrix, kept, Archive::NO_ID);
    // Emptied so that a repeated call restores nothing twice.
    removed.clear();
}

} // namespace TarnelOperations
