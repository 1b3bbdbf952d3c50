#include "models/vesko_item_models_fixtures.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "commands/set_property_command.h"
#include "model/programming/fixture.h"
#include "models/enclosing_space_roles.h"
#include "models/fixture_find_text.h"
#include "pellin_core/gui/model_utilities.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "text_utils/text_utils.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <vector>

namespace VeskoItemModels {

namespace {

QString rowName(const Fixture& fixture)
{
    return TextUtils::fixtureName(fixture, true);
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
    m_shownSpaces.clear();
}

void Fixtures::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes)
{
    // A row shows the name and the number; a fixture repatched or given
    // another curve keeps its row as it was. The roles announced are those
    // the change touches: the enclosing space's follow the instances, not
    // the fixture, and the number is announced only when one changed, so
    // the browser's sorted list re-reads no more than a rename changed.
    QList<int> roles{Qt::DisplayRole, Qt::EditRole};
    const bool renumbered = std::any_of(changes.modified.begin(), changes.modified.end(), [](const auto& change) {
        return change.first && change.second && change.first->getUserNumber() != change.second->getUserNumber();
    });
    if (renumbered)
        roles.append(UserNumberRole);
    applyArrayChange(
        changes, rowName,
        [](const Fixture& before, const Fixture& after) {
            return before.getUserName() != after.getUserName() || before.getUserNumber() != after.getUserNumber();
        },
        roles);
}

void Fixtures::onFixtureInstancesChanged()
{
    // Only the rows whose fixture now stands in another space are announced:
    // the sorted lists above re-check the order of every row announced.
    Pellin::Bitvector moved(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        const Archive::ObjectId fixture = entryAt(row).objectId;
        const std::uint32_t space = UsageTracker::getSpaceOfFixture(fixture);
        const auto [shown, added] = m_shownSpaces.try_emplace(fixture, space);
        if (added || shown->second != space)
            moved.set(static_cast<std::size_t>(row));
        shown->second = space;
    }
    // Every role of the enclosing space changes with it, its place in tree
    // order too, which the browser's sorted list orders by.
    Pellin::forModelIndexes(*this, moved, 0, 0, [this](const QModelIndex& first, const QModelIndex& last) {
        emit dataChanged(first, last, {SpaceDepthRole, SpaceAncestorColoursRole, SpaceColourRole, SpaceOrderRole});
    });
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
    return UsageTracker::getSpaceOfFixture(entryAt(index.row()).objectId);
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
    case FindTextRole:
        return FixtureFindText::of(entryAt(index.row()).objectId);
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
    if (!fixture)
        return false;
    // A name cleared in the row is the fixture's type name again, as in the
    // properties panel: an empty one would leave the row its bare number.
    QString name = value.toString();
    if (name.isEmpty() && !fixture->getUserName().isEmpty())
        name = TextUtils::fixtureTypeName(entry.objectId);
    if (fixture->getUserName() == name)
        return false;
    using Rename = SetPropertyCommand<Fixture, QString, const QString&>;
    auto command = std::make_unique<Rename>(QCoreApplication::translate("Fixtures", "Set fixture name"),
                                            std::vector<std::uint32_t>{entry.objectId}, name, &Fixture::getUserName,
                                            &Fixture::setUserName, [] { return Fixture::_getArrayId(); });
    // The row is renamed when the commit comes back as a change set.
    return m_undo.push(command);
}

} // namespace VeskoItemModels
