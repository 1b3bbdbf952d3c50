#pragma once

// The fixture models the open project uses.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureModel;
class FixtureModelModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FixtureModelModel(QObject* parent = nullptr);
    ~FixtureModelModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes);

};
