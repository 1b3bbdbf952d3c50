#pragma once

// The project's universes (object array 30), three columns: the name, the
// address as its protocol shows it, and the display number; roles give the
// sort keys, the address parts, the owning device and the patch count.

#include "pellin_widgets/models/archive_object_model.h"

#include <set>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class PatchCache;
class Universe;

class UniverseModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        SortKeyRole = 258,
        DisplaySortKeyRole = 259,
        ControllerRole = 260,
        OutputTypeRole = 261,
        ArtNetNetRole = 262,
        ArtNetSubNetRole = 263,
        OwnerRole = 264,
        SortElementRole = 265,
        PatchTotalRole = 266,
    };

    explicit UniverseModel(PatchCache& patchCache, QObject* parent = nullptr);
    ~UniverseModel() override;

    // The universe's short name: its protocol and display number ("DMX 1").
    static QString universeName(const Universe& universe);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The open project's universes (at activation).
    void reload();
    // Follow the open project's edits: every change renames its row; only
    // an output change (controller, protocol or address) is announced.
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    // Every row's patch count may have changed.
    void onPatchChanged();

    PatchCache& m_patchCache;
};
