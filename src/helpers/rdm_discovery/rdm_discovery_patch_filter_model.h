#pragma once

// The discovered devices the commit patches, by the commit's own test, so
// that the confirmation shows exactly what is committed.

#include <QSortFilterProxyModel>

class RdmDiscoveryHelperModel;

class RdmDiscoveryPatchFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RdmDiscoveryPatchFilterModel(const RdmDiscoveryHelperModel& model, QObject* parent = nullptr);

    void invalidateRows() { invalidate(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const RdmDiscoveryHelperModel& m_model;
};
