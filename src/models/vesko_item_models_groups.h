#pragma once

// The project's groups for the browser.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class VeskoAppEngine;

namespace VeskoItemModels {

class Groups : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Groups(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Groups() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
