#pragma once

// The rows of the ballasts page: one for each short address the bus model
// lists, then one for each ballast that answers without a short address
// (known only by their count), so that every ballast found is listed. Each
// row says in words what its ballast is to the project (kept, moved,
// replaced, new), read from the discovery engine when the ballasts found or
// the result change.

#include <QAbstractListModel>
#include <QString>

#include <array>

class AbstractDaliDiscoveryDeviceInterface;
class DaliBallastModel;
class DaliDiscoveryHelperEngine;

class DiscoveredDaliBallastRows : public QAbstractListModel
{
    Q_OBJECT

public:
    // What the row's ballast is, in words. Rows of ballasts without a short
    // address hold no ShortAddressRole.
    static constexpr int MarkRole = 259;

    DiscoveredDaliBallastRows(const DaliDiscoveryHelperEngine& engine, QObject* parent = nullptr);

    // The bus model listed; null for none.
    void setSourceModel(DaliBallastModel* model);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Reads the rows and their words again.
    void refresh();

private:
    const DaliDiscoveryHelperEngine& m_engine;
    DaliBallastModel* m_source = nullptr;
    QMetaObject::Connection m_sourceReset;
    std::array<QString, 64> m_marks{};
    QString m_unaddressedMark;
    int m_unaddressed = 0;
};
