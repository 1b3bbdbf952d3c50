/*
 * Presents the spaces of the open project as rows. Edit text and user numbers are read from the
 * archive on request, the enclosing-space roles come from the space metadata, and hover is
 * compared with the item under the mouse. A name edit leaves as a command for the undo framework
 * instead of a direct write. The swatch icons are the one thing cached here, painted on first
 * request and dropped when the list reloads or clears, when icons are updated, or when a space is
 * recoloured or removed.
 */
#include "models/space_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/space.h"
#include "models/enclosing_space_roles.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

QString spaceRowName(const Space& space)
{
    return TextUtils::spaceName(space.getObjectId());
}

QIcon spaceSwatchIcon(std::uint32_t rgba)
{
    // Without an application or a style there is no metric to ask for, so the size falls back to
    // 16.
    const int size = qApp && QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    QColor colour = QColor::fromRgba(rgba);
    // A transparent colour would draw nothing: the palette's alternate base stands in.
    if (colour == QColor(Qt::transparent))
        colour = QPalette().color(QPalette::AlternateBase);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0, 96));
    painter.setBrush(colour);
    // At size 16 the rectangle spans 0.5 to 15.5, so a one-pixel outline centred on its edge
    // covers 0 to 16 and is not cut off by the pixmap.
    painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    // Painting has to end before the pixmap is copied into the icon, as a pixmap should not be
    // copied while a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

using SpaceNameCommand = SetPropertyCommand<Space, QString, const QString&>;

// The space of the open project; none once its database is closed (views
// may still ask for a row before the model is cleared).
Archive::ConstObjectPtr<Space> openSpace(std::uint32_t id)
{
    if (!Archive::isDatabaseOpen(0))
        return {};
    return Archive::findObject<Space>(Archive::ObjectId(id), 0);
}

} // namespace

SpaceModel::SpaceModel(const SpaceMetaData& spaces, const ItemUnderMouse& hovered, UndoFramework& undo,
                       QObject* parent)
    : ArchiveObjectModel(parent), m_spaces(spaces), m_hovered(hovered), m_undo(undo)
{
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
    connect(&spaces, &SpaceMetaData::coloursChanged, this, &SpaceModel::emitSpaceColoursChanged);
    // Hover is stored nowhere in the rows but compared at each read, so a change only needs the
    // role announced.
    connect(&hovered, &ItemUnderMouse::changed, this, [this] { emitRoleChanged(HoveredRole); });
}

SpaceModel::~SpaceModel() = default;

QVariant SpaceModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto id = std::uint32_t(entryAt(index.row()).objectId);
    // A space's own row answers the space roles for itself.
    if (EnclosingSpaceRoles::contains(role))
        return EnclosingSpaceRoles::data(m_spaces, id, role);
    switch (role) {
    case Qt::DecorationRole:
        return iconOfSpace(id);
    case Qt::EditRole: {
        const auto space = openSpace(id);
        return space ? space->getUserName() : QString();
    }
    case UserNumberRole: {
        const auto space = openSpace(id);
        return space ? space->getUserNumber() : 0u;
    }
    case HoveredRole: {
        const ItemUnderMouse& hovered = m_hovered;
        // Both kind and id must match, since another kind of object can carry the same id number.
        return hovered.kind() == int(Space::_getArrayId()) && hovered.id() == int(id);
    }
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool SpaceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const auto id = std::uint32_t(entryAt(index.row()).objectId);
    const auto space = openSpace(id);
    const QString name = value.toString();
    // An unchanged name is refused so that it leaves no empty step on the undo stack. The null
    // test comes first because the comparison reads the space.
    if (!space || space->getUserName() == name)
        return false;
    auto command = std::make_unique<SpaceNameCommand>(QCoreApplication::translate("SpaceModel", "Set space name"),
                                                      std::vector<std::uint32_t>{id}, name, &Space::getUserName,
                                                      &Space::setUserName, [] { return Space::_getArrayId(); });
    return m_undo.push(command);
}

// Paints a swatch at most once per space until its entry is dropped. A space that cannot be found
// gives an empty icon that is not cached, so a later request looks for it again.
QIcon SpaceModel::iconOfSpace(std::uint32_t spaceId) const
{
    if (const auto cached = m_icons.find(spaceId); cached != m_icons.end())
        return cached->second;
    const auto space = openSpace(spaceId);
    if (!space)
        return {};
    return m_icons.emplace(spaceId, spaceSwatchIcon(space->getColour())).first->second;
}

void SpaceModel::reload()
{
    // Emptied before the reset, so that views reading the new rows do not get swatches from the
    // previous load.
    m_icons.clear();
    resetFrom<Space>(Space::_getArrayId(), 0, spaceRowName);
}

void SpaceModel::clear()
{
    ArchiveObjectModel::clear();
    m_icons.clear();
}

void SpaceModel::updateIcons()
{
    m_icons.clear();
    // An empty list has no first or last row to name, so nothing is announced; with 5 rows the
    // range is 0 to 4.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

void SpaceModel::emitSpaceColoursChanged()
{
    emitRoleChanged(ColourRole);
}

void SpaceModel::onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes)
{
    applyArrayChange(changes, spaceRowName, [](const Space&, const Space&) { return true; });
    // A space modified in other ways, such as by a rename, keeps its painted swatch.
    for (const auto& [before, after] : changes.modified)
        if (before->getColour() != after->getColour())
            m_icons.erase(after->getObjectId());
    // Dropping the entry keeps a later space with the same id from inheriting the old swatch.
    for (const auto& space : changes.removed)
        m_icons.erase(space->getObjectId());
}
