#pragma once

// The rows of the ballasts page: one for each short address the bus model
// lists and one for each ballast of the project that did not answer where
// no ballast answers now (one address, one row), in address order, then
// one for each ballast that answers without a short address (known only by
// their count), so that every ballast found or missed is listed. Each row says in words what its ballast is to the
// project (kept, moved, replaced, new, did not answer), read from the
// discovery engine when the ballasts found or the result change.

#include <QAbstractListModel>
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

#include <QString>

#include <array>
#include <vector>

class AbstractDaliDiscoveryDeviceInterface;
class DaliBallastModel;

class DiscoveredDaliBallastRows : public QAbstractListModel
{
    Q_OBJECT

public:
    // What the row's ballast is, in a few words for its card; its tip
    // (Qt::ToolTipRole) says it in a sentence, and its accessible
    // description (Qt::AccessibleDescriptionRole) adds which fixture is
    // patched at its short address, or that none is. Rows of ballasts without a
    // short address hold no ShortAddressRole, nor do those of ballasts that
    // did not answer, which hold MissingRole (true) instead: there is no
    // ballast to readdress or light.
    static constexpr int MarkRole = 259;
    static constexpr int MissingRole = 260;

    DiscoveredDaliBallastRows(const DaliDiscoveryHelperEngine& engine, QObject* parent = nullptr);

    // The bus model listed; null for none.
    void setSourceModel(DaliBallastModel* model);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Reads the rows and their words again.
    void refresh();

private:
    // A row: the bus model's row, or a ballast that did not answer.
    struct Row
    {
        int sourceRow = -1;
        DaliBallastLedger::Missing missing;
        QString words;
    };
    QVariant missingData(const Row& row, int role) const;
    QVariant unaddressedData(int role) const;
    // The row's accessible description: its tip and its patch.
    QString described(const QString& words, int address) const;

    const DaliDiscoveryHelperEngine& m_engine;
    DaliBallastModel* m_source = nullptr;
    QMetaObject::Connection m_sourceReset;
    std::array<DaliDiscoveryHelperEngine::BallastMark, DaliDiscoveryHelperEngine::AddressCount> m_marks{};
    DaliDiscoveryHelperEngine::BallastMark m_unaddressedMark;
    std::vector<Row> m_rows;
    int m_unaddressed = 0;
};
