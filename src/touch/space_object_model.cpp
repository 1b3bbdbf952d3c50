#include "touch/space_object_model.h"

#include "touch/abstract_comms_interface.h"

#include <QColor>

namespace Touch {

SpaceObjectModel::SpaceObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SpaceObjectModel::~SpaceObjectModel() = default;

int SpaceObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SpaceObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.record.name;
    case SpaceIdRole:
        return row.id;
    case UserNumberRole:
        return row.record.userNumber;
    case ColourRole:
        return QColor::fromRgb(row.record.colour);
    case ParentIdRole:
        return row.parentId;
    default:
        return {};
    }
}

QHash<int, QByteArray> SpaceObjectModel::roleNames() const
{
    return {{SpaceIdRole, "spaceId"}, {UserNumberRole, "userNumber"}, {NameRole, "name"},
            {ColourRole, "colour"}, {ParentIdRole, "parentId"}};
}

void SpaceObjectModel::addSpace(SpaceId spaceId, const ProjectData::Space& record, SpaceId parentId,
                                const std::vector<PageTemplateEntry>& pageTemplates)
{
    if (spaceId == NoId || m_byId.count(spaceId) != 0)
        return;
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back({spaceId, record, parentId, pageTemplates});
    m_byId.emplace(spaceId, row);
    endInsertRows();
}

void SpaceObjectModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_byId.clear();
    endResetModel();
}

void SpaceObjectModel::resetRemote()
{
    // The spaces' remote overrides are kept by the space objects the theme
    // wrappers add; the list itself holds no remote state.
}

void SpaceObjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    m_comms = std::move(comms);
}

const SpaceObjectModel::Row* SpaceObjectModel::find(SpaceId spaceId) const
{
    const auto found = m_byId.find(spaceId);
    return found == m_byId.end() ? nullptr : &m_rows[static_cast<std::size_t>(found->second)];
}

const std::vector<PageTemplateEntry>* SpaceObjectModel::pageTemplates(SpaceId spaceId) const
{
    const Row* row = find(spaceId);
    return row ? &row->pageTemplates : nullptr;
}

QString SpaceObjectModel::spaceName(SpaceId spaceId) const
{
    const Row* row = find(spaceId);
    return row ? row->record.name : QString();
}

QColor SpaceObjectModel::spaceColour(SpaceId spaceId) const
{
    const Row* row = find(spaceId);
    return row ? QColor::fromRgb(row->record.colour) : QColor();
}

SpaceId SpaceObjectModel::largestSpaceId() const
{
    return m_byId.empty() ? NoId : m_byId.rbegin()->first;
}

} // namespace Touch
