#pragma once

// The station models as the painter panel lists them: sorted by name, kept
// in order as models come, every row draggable onto the plan.

#include <QSortFilterProxyModel>

class StationLibraryProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The station model's key (a QUuid), as the source answers it.
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit StationLibraryProxyModel(QObject* parent = nullptr);
    ~StationLibraryProxyModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
