#pragma once

// The fixture models the open project uses (object array 34), one row each,
// named as stored; role 258 gives a row's fixture model key.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureModel;

class FixtureModelModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = 258;

    explicit FixtureModelModel(QObject* parent = nullptr);
    ~FixtureModelModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The open project's fixture models (at activation).
    void reload();
    // Follow the open project's edits: every modification refreshes its row.
    void onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes);
};
