#include "models/vesko_item_models_fixtures.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "commands/set_property_command.h"
#include "model/programming/fixture.h"
#include "models/enclosing_space_roles.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

#include <QColor>
#include <QCoreApplication>

#include <vector>

namespace VeskoItemModels {

namespace {

QString rowName(const Fixture& fixture)
{
    return TextUtils::fixtureName(fixture.getObjectId(), true);
}

} // namespace

Fixtures::Fixtures(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent)
    : ArchiveObjectModel(parent), m_spaces(spaces), m_itemUnderMouse(itemUnderMouse), m_undo(undo)
{
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
    connect(&spaces, &SpaceMetaData::coloursChanged, this, &Fixtures::emitSpaceColoursChanged);
    connect(&spaces, &SpaceMetaData::orderChanged, this, &Fixtures::emitOrderChanged);
    connect(&itemUnderMouse, &ItemUnderMouse::changed, this, [this] { emitRoleChanged(HighlightRole); });
}

Fixtures::~Fixtures() = default;

void Fixtures::reload()
{
    resetFrom<Fixture>(Fixture::_getArrayId(), 0, rowName);
}

void Fixtures::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes)
{
    applyArrayChange(changes, rowName);
}

void Fixtures::onFixtureInstancesChanged()
{
    emitRoleChanged(SpaceColourRole);
}

void Fixtures::emitSpaceColoursChanged()
{
    emitRoleChanged(SpaceColourRole);
}

void Fixtures::emitOrderChanged()
{
    emitRoleChanged(SpaceOrderRole);
}

std::uint32_t Fixtures::spaceOfRow(const QModelIndex& index) const
{
    return UsageTracker::getSpaceOfFixture(index.data(ObjectIdRole).toUInt());
}

QVariant Fixtures::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (EnclosingSpaceRoles::contains(role))
        return EnclosingSpaceRoles::data(m_spaces, spaceOfRow(index), role);
    switch (role) {
    case Qt::EditRole: {
        const auto fixture = Archive::ConstObjectPtr<Fixture>(entryAt(index.row()).object);
        return fixture ? QVariant(fixture->getUserName()) : QVariant();
    }
    case UserNumberRole: {
        const auto fixture = Archive::ConstObjectPtr<Fixture>(entryAt(index.row()).object);
        return fixture ? QVariant::fromValue<unsigned int>(fixture->getUserNumber()) : QVariant();
    }
    case HighlightRole: {
        const unsigned id = index.data(ObjectIdRole).toUInt();
        return id < ItemUnderMouse::FixtureCapacity && m_itemUnderMouse.highlightsFixture(int(id));
    }
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

Qt::ItemFlags Fixtures::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
}

bool Fixtures::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Entry& entry = entryAt(index.row());
    const auto fixture = Archive::ConstObjectPtr<Fixture>(entry.object);
    const QString name = value.toString();
    if (!fixture || fixture->getUserName() == name)
        return false;
    using Rename = SetPropertyCommand<Fixture, QString, const QString&>;
    auto command = std::make_unique<Rename>(QCoreApplication::translate("Fixtures", "Set fixture name"),
                                            std::vector<std::uint32_t>{entry.objectId}, name, &Fixture::getUserName,
                                            &Fixture::setUserName, [] { return Fixture::_getArrayId(); });
    // The row is renamed when the commit comes back as a change set.
    return m_undo.push(command);
}

} // namespace VeskoItemModels
