#pragma once

// The project's fixtures, one row each, for the browser.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class VeskoAppEngine;

namespace VeskoItemModels {

class Fixtures : public QAbstractListModel
{
    Q_OBJECT

public:
    // Whether the fixture is placed on the plan.
    static constexpr int InstanceRole = 260;

    explicit Fixtures(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Fixtures() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    // Every row's placed-instance role changes.
    void refreshInstanceRole();
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
