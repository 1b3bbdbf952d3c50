#pragma once

// The list of the RDM UIDs of one fixture of the open project, as text, for
// the page that edits them; the page refreshes it on fixture changes and the
// list resets only when the UIDs really changed.

#include "model/output/rdm_device_id.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

class FixtureRdmUidsEditIterface;

class FixtureRdmUidsModel : public QAbstractListModel
{
public:
    // The editor is not owned; databaseId names the project database read.
    explicit FixtureRdmUidsModel(FixtureRdmUidsEditIterface* editor, std::uint32_t databaseId = 0,
                                 QObject* parent = nullptr);

    void setFixtureId(std::uint32_t fixtureId);
    std::uint32_t getFixtureId() const { return m_fixtureId; }
    void refresh();
    void addUid(const Rdm::DeviceId& uid);
    void removeUid(int row);
    const std::vector<Rdm::DeviceId>& getUids() const { return m_uids; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    FixtureRdmUidsEditIterface* m_editor;
    std::uint32_t m_databaseId;
    std::uint32_t m_fixtureId = 0xFFFFFFFFu;
    std::vector<Rdm::DeviceId> m_uids;
};
