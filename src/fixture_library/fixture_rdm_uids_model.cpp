/*
 * Offers the RDM UIDs of one fixture as list rows, from a copy read out of the project database.
 * Edits go the other way: they are handed to the editor and leave the rows as they are, so a
 * change shows once refresh has read the fixture again.
 */
#include "fixture_library/fixture_rdm_uids_model.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_rdm_uids_edit_interface.h"
#include "model/programming/fixture.h"

FixtureRdmUidsModel::FixtureRdmUidsModel(FixtureRdmUidsEditIterface* editor, std::uint32_t databaseId, QObject* parent)
    : QAbstractListModel(parent)
    , m_editor(editor)
    , m_databaseId(databaseId)
{
}

void FixtureRdmUidsModel::setFixtureId(std::uint32_t fixtureId)
{
    if (fixtureId == m_fixtureId)
        return;
    m_fixtureId = fixtureId;
    refresh();
}

void FixtureRdmUidsModel::refresh()
{
    Archive::ConstObjectPtr<Fixture> fixture;
    // A closed database is treated like a fixture that does not exist: both leave the list empty.
    if (Archive::isDatabaseOpen(m_databaseId))
        fixture = Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(m_fixtureId), m_databaseId);
    if (!fixture) {
        if (m_uids.empty())
            return;
        beginResetModel();
        m_uids.clear();
        endResetModel();
        return;
    }
    std::vector<Rdm::DeviceId> uids;
    uids.reserve(fixture->getRdmUids().size());
    for (std::uint64_t number : fixture->getRdmUids())
        uids.push_back(Rdm::DeviceId::fromNumber(number));
    if (uids == m_uids)
        return;
    beginResetModel();
    m_uids = std::move(uids);
    endResetModel();
}

void FixtureRdmUidsModel::addUid(const Rdm::DeviceId& uid)
{
    if (m_editor)
        m_editor->addUid(m_fixtureId, uid);
}

void FixtureRdmUidsModel::removeUid(int row)
{
    // A row outside the list, such as -1 for no selection, is ignored, as is a call without an
    // editor.
    if (m_editor && row >= 0 && row < static_cast<int>(m_uids.size()))
        m_editor->removeUid(m_fixtureId, m_uids[static_cast<std::size_t>(row)]);
}

int FixtureRdmUidsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no rows below an item, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_uids.size());
}

QVariant FixtureRdmUidsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= static_cast<int>(m_uids.size()))
        return QVariant();
    return m_uids[static_cast<std::size_t>(index.row())].toString();
}
