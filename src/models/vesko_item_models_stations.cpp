/*
 * Answers for station rows by joining the station object held in each row with two outside
 * sources, the space data and the item under the pointer. Signals from those sources are turned
 * into announcements for a single role, so the rows and their names are not made again for them.
 * Edits go the other way: setData() pushes a rename and the row text follows once
 * onStationArrayChanged() is called.
 */
#include "models/vesko_item_models_stations.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "commands/set_property_command.h"
#include "model/stations/station.h"
#include "models/enclosing_space_roles.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"

#include <QColor>
#include <QCoreApplication>

#include <vector>

namespace VeskoItemModels {

namespace {

// Read when a row is made or its station changes: the committed station.
QString stationRowName(const Station& station)
{
    return Station::getDisplayName(std::uint32_t(station.getObjectId()), false);
}

} // namespace

Stations::Stations(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent)
    : ArchiveObjectModel(parent)
    , m_spaces(spaces)
    , m_itemUnderMouse(itemUnderMouse)
    , m_undo(undo)
{
    // Makes the vector type known to Qt's meta type system under this name. Repeating the
    // registration for another instance does no harm.
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
    connect(&spaces, &SpaceMetaData::coloursChanged, this, &Stations::emitSpaceColoursChanged);
    connect(&spaces, &SpaceMetaData::orderChanged, this, &Stations::emitOrderChanged);
    // Announces the role for the model and not for one row, because a move of the pointer can
    // change two rows: the one it left and the one it entered.
    connect(&itemUnderMouse, &ItemUnderMouse::changed, this, [this] { emitRoleChanged(HoveredRole); });
}

Stations::~Stations() = default;

void Stations::reload()
{
    resetFrom<Station>(Station::_getArrayId(), 0, stationRowName);
}

void Stations::onStationArrayChanged(const Archive::ArrayChange<Station>& changes)
{
    applyArrayChange(changes, stationRowName);
}

void Stations::emitSpaceColoursChanged()
{
    emitRoleChanged(SpaceColourRole);
}

void Stations::emitOrderChanged()
{
    emitRoleChanged(SpaceOrderRole);
}

QVariant Stations::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Entry& entry = entryAt(index.row());
    const auto station = Archive::ConstObjectPtr<Station>(entry.object);
    // A row whose entry holds no station passes 0xFFFFFFFF on as its space id, so the space roles
    // below still get an answer from the same helper.
    const std::uint32_t space = station ? station->getSpaceLocation().spaceId : 0xFFFFFFFFu;
    // Roles the helper claims are answered here and never reach the switch.
    if (EnclosingSpaceRoles::contains(role))
        return EnclosingSpaceRoles::data(m_spaces, space, role);
    switch (role) {
    case Qt::EditRole:
        return station ? QVariant(station->getUserName()) : QVariant();
    case UserNumberRole:
        return station ? QVariant::fromValue<unsigned int>(station->getUserNumber()) : QVariant();
    case HoveredRole:
        // The sign has to be tested before the cast: -1 would turn into 4294967295 and be compared
        // as if it were an id. With a negative id the answer is false for every row.
        return m_itemUnderMouse.stationId() >= 0
               && index.data(ObjectIdRole).toUInt() == unsigned(m_itemUnderMouse.stationId());
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool Stations::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Entry& entry = entryAt(index.row());
    const auto station = Archive::ConstObjectPtr<Station>(entry.object);
    const QString name = value.toString();
    // Compared with the station's own name, not the displayed one, which can be made from type and
    // number. Typing exactly that displayed text into an unnamed station is therefore a real
    // rename.
    if (!station || station->getUserName() == name)
        return false;
    using Rename = SetPropertyCommand<Station, QString, const QString&>;
    auto command = std::make_unique<Rename>(QCoreApplication::translate("Stations", "Set device name"),
                                            std::vector<std::uint32_t>{entry.objectId}, name, &Station::getUserName,
                                            &Station::setUserName, [] { return Station::_getArrayId(); });
    return m_undo.push(command);
}

} // namespace VeskoItemModels
