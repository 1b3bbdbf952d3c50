#include "property_models/group_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/create_group_command.h"
#include "commands/delete_groups_command.h"
#include "commands/set_group_number_command.h"
#include "commands/set_property_command.h"
#include "model/core/group.h"
#include "pellin_core/id_change_set.h"
#include "property_models/colour_value.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QColor>
#include <QKeySequence>

#include <memory>

namespace {

using GroupNameCommand = SetPropertyCommand<Group, QString, const QString&>;
using GroupColourCommand = SetPropertyCommand<Group, unsigned, unsigned>;

constexpr std::uint32_t GroupArray = VeskoSelectionManager::Groups;

} // namespace

GroupPropertyModel::GroupPropertyModel(const PropertyEditServices& services, QObject* parent)
    : VeskoPropertyModel(parent)
    , m_services(services)
{
    m_summary.anyFixtures.resize(FixtureCapacity);
    m_summary.allFixtures.resize(FixtureCapacity);
    createActions();
    retranslate();
}

GroupPropertyModel::~GroupPropertyModel() = default;

void GroupPropertyModel::createActions()
{
    for (QAction*& action : m_actions) {
        action = new QAction(this);
        action->setEnabled(false);
    }
    m_actions[CreateEmptyGroupAction]->setObjectName(QStringLiteral("createEmptyGroupAction"));
    m_actions[CreateEmptyGroupAction]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_actions[DeleteAction]->setObjectName(QStringLiteral("deleteGroupsAction"));
    m_actions[DeleteAction]->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_actions[SelectFixturesAction]->setObjectName(QStringLiteral("selectGroupFixturesAction"));
    m_actions[SelectSharedFixturesAction]->setObjectName(QStringLiteral("selectSharedGroupFixturesAction"));
    // Nothing to select until a group with fixtures is.
    m_actions[SelectFixturesAction]->setVisible(false);
    m_actions[SelectSharedFixturesAction]->setVisible(false);
    connect(m_actions[CreateEmptyGroupAction], &QAction::triggered, this, [this] { createEmptyGroup(); });
    connect(m_actions[DeleteAction], &QAction::triggered, this, [this] { deleteGroups(); });
    connect(m_actions[SelectFixturesAction], &QAction::triggered, this,
            [this] { selectFixtures(m_summary.anyFixtures); });
    connect(m_actions[SelectSharedFixturesAction], &QAction::triggered, this,
            [this] { selectFixtures(m_summary.allFixtures); });
}

QVariant GroupPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Name: return m_summary.name.toVariant();
    case Number: return m_summary.number.toVariant();
    case Colour:
        return m_summary.colour.hasValue() ? QVariant(QColor::fromRgba(m_summary.colour.value())) : QVariant();
    case Space:
        return m_summary.space.hasValue() ? QVariant(unsigned(m_summary.space.value())) : QVariant();
    case GroupCount: return unsigned(m_summary.count);
    case FixturesInAnyGroup: return unsigned(m_summary.anyFixtures.count());
    case FixturesInAllGroups: return unsigned(m_summary.allFixtures.count());
    default: return QVariant();
    }
}

AbstractPropertyModel::Flags GroupPropertyModel::flags(unsigned propertyId) const
{
    const Flags editable = Flags(Enabled | Visible);
    switch (propertyId) {
    case Name:
        return m_summary.defaultName.hasValue() && m_summary.defaultName.value() ? editable | Placeholder : editable;
    case Number: return m_summary.number.hasValue() ? editable : Flags(Visible);
    default: return editable;
    }
}

bool GroupPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name: return setName(value.toString());
    case Number: return setNumber(value.toUInt());
    case Colour: return setColour(value);
    default: return false;
    }
}

QAction* GroupPropertyModel::action(int index) const
{
    return index >= 0 && index < ActionCount ? m_actions[index] : nullptr;
}

std::vector<unsigned> GroupPropertyModel::propertyIds() const
{
    return {Name, Number, Colour};
}

void GroupPropertyModel::retranslate()
{
    setActionText(m_actions[CreateEmptyGroupAction], tr("Create empty group"), tr("Create an empty group"));
    setActionText(m_actions[DeleteAction], tr("Delete"), tr("Delete the selected groups"));
    setActionText(m_actions[SelectSharedFixturesAction], tr("Select shared fixtures only"),
                  tr("Select only the fixtures that are in all of the groups"));
    updateSelectFixturesText();
}

void GroupPropertyModel::updateSelectFixturesText()
{
    setActionText(m_actions[SelectFixturesAction], tr("Select fixtures"),
                  tr("Select the fixtures in the group(s)", "", m_summary.count));
}

void GroupPropertyModel::updateIcons()
{
    m_actions[DeleteAction]->setIcon(
        Icons::loadIcon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void GroupPropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    const auto either = [&](std::uint32_t array) {
        return deselected.containsArray(array) || selected.containsArray(array);
    };
    if (either(GroupArray)) {
        refresh();
        m_actions[DeleteAction]->setEnabled(m_summary.count != 0);
        updateSelectFixturesText();
    }
    for (const std::uint32_t array : {VeskoSelectionManager::Spaces, VeskoSelectionManager::FixtureInstances,
                                      VeskoSelectionManager::Scenes, VeskoSelectionManager::Stations}) {
        if (either(array)) {
            updateCreateAction();
            break;
        }
    }
}

void GroupPropertyModel::onGroupsChanged()
{
    if (!m_services.selection().isSelected(GroupArray, Pellin::NoId) && m_summary.count == 0)
        return;
    refresh();
    m_actions[DeleteAction]->setEnabled(m_summary.count != 0);
    updateSelectFixturesText();
}

const Pellin::Bitvector& GroupPropertyModel::selectedGroups() const
{
    return m_services.selection().selection(GroupArray);
}

GroupPropertyModel::Summary GroupPropertyModel::summarise(const Pellin::Bitvector& groups)
{
    Summary summary;
    summary.anyFixtures.resize(FixtureCapacity);
    summary.allFixtures.resize(FixtureCapacity);
    Pellin::Bitvector members(FixtureCapacity);
    for (auto id = groups.find_first(); id != Pellin::Bitvector::npos; id = groups.find_next(id)) {
        const auto group = Archive::findObject<Group>(static_cast<Archive::ObjectId>(id));
        if (!group)
            continue;
        bool defaulted = false;
        summary.name.merge(TextUtils::groupName(std::uint32_t(id), false, &defaulted));
        summary.defaultName.merge(defaulted);
        summary.number.merge(group->getUserNumber());
        summary.colour.merge(group->getColour());
        summary.space.merge(group->isSpaceGroup() ? group->getSpaceId() : -1);
        members.reset();
        group->markMembers(members);
        summary.anyFixtures |= members;
        if (summary.count == 0)
            summary.allFixtures = members;
        else
            summary.allFixtures &= members;
        ++summary.count;
    }
    return summary;
}

void GroupPropertyModel::refresh()
{
    Summary next = summarise(selectedGroups());
    // Name and placeholder go together: the flag says how to show the name.
    const bool nameChanged = !(m_summary.name == next.name) || !(m_summary.defaultName == next.defaultName);
    if (nameChanged) {
        m_summary.name = next.name;
        m_summary.defaultName = next.defaultName;
        notifyValueChanged(Name);
        notifyFlagsChanged(Name);
    }
    if (storeChanged(m_summary.number, next.number)) {
        notifyValueChanged(Number);
        notifyFlagsChanged(Number);
    }
    if (storeChanged(m_summary.colour, next.colour))
        notifyValueChanged(Colour);
    if (storeChanged(m_summary.space, next.space))
        notifyValueChanged(Space);
    if (m_summary.count != next.count) {
        m_summary.count = next.count;
        notifyValueChanged(GroupCount);
    }
    bool fixturesChanged = false;
    if (m_summary.anyFixtures != next.anyFixtures) {
        m_summary.anyFixtures = std::move(next.anyFixtures);
        notifyValueChanged(FixturesInAnyGroup);
        fixturesChanged = true;
    }
    if (m_summary.allFixtures != next.allFixtures) {
        m_summary.allFixtures = std::move(next.allFixtures);
        notifyValueChanged(FixturesInAllGroups);
        fixturesChanged = true;
    }
    if (fixturesChanged)
        updateSelectActions();
}

void GroupPropertyModel::updateSelectActions()
{
    const bool any = m_summary.anyFixtures.any();
    m_actions[SelectFixturesAction]->setEnabled(any);
    m_actions[SelectFixturesAction]->setVisible(any);
    const bool shared = m_summary.allFixtures.any() && m_summary.allFixtures != m_summary.anyFixtures;
    m_actions[SelectSharedFixturesAction]->setEnabled(shared);
    m_actions[SelectSharedFixturesAction]->setVisible(shared);
}

void GroupPropertyModel::updateCreateAction()
{
    const VeskoSelectionManager& selection = m_services.selection();
    const std::uint32_t space = selection.selectedSpaceId();
    m_newGroupSpace = space == Pellin::NoId ? -1 : int(space);
    m_actions[CreateEmptyGroupAction]->setEnabled(m_newGroupSpace != -1);
    // Ctrl+G groups selected fixtures then; the empty group gives it up.
    const QKeySequence shortcut = selection.isSelected(VeskoSelectionManager::FixtureInstances, Pellin::NoId)
                                      ? QKeySequence()
                                      : QKeySequence(Qt::CTRL | Qt::Key_G);
    if (m_actions[CreateEmptyGroupAction]->shortcut() == shortcut)
        return;
    m_actions[CreateEmptyGroupAction]->setShortcut(shortcut);
    // The tool tip names the shortcut.
    setActionText(m_actions[CreateEmptyGroupAction], tr("Create empty group"), tr("Create an empty group"));
}

bool GroupPropertyModel::setName(const QString& text)
{
    // An empty field over differing names leaves every name alone.
    if (text.isEmpty() && !m_summary.name.hasValue())
        return false;
    auto command = std::make_unique<GroupNameCommand>(
        selectedGroups(), text, &Group::getUserName, tr("Set Group Name"), &Group::setUserName,
        &getArrayIdForType<Group>, true, -1);
    return m_services.undo.push(command);
}

bool GroupPropertyModel::setNumber(unsigned number)
{
    const Pellin::Bitvector& groups = selectedGroups();
    if (groups.count() != 1)
        return false;
    auto command =
        std::make_unique<SetGroupNumberCommand>(std::uint32_t(groups.find_first()), number, m_services.commands());
    return m_services.undo.push(command);
}

bool GroupPropertyModel::setColour(const QVariant& value)
{
    const std::optional<QColor> colour = colourValue(value);
    if (!colour)
        return false;
    auto command = std::make_unique<GroupColourCommand>(selectedGroups(), unsigned(colour->rgba()), &Group::getColour,
                                                        tr("Set Group Colour"), &Group::setColour,
                                                        &getArrayIdForType<Group>, true, -1);
    return m_services.undo.push(command);
}

void GroupPropertyModel::createEmptyGroup()
{
    if (m_newGroupSpace == -1)
        return;
    auto command = std::make_unique<CreateGroupCommand>(std::uint32_t(m_newGroupSpace), m_services.commands());
    m_services.undo.push(command);
}

void GroupPropertyModel::deleteGroups()
{
    const Pellin::Bitvector& groups = selectedGroups();
    if (groups.none())
        return;
    auto command = std::make_unique<DeleteGroupsCommand>(groups, m_services.commands());
    m_services.undo.push(command);
}

void GroupPropertyModel::selectFixtures(const Pellin::Bitvector& fixtures)
{
    if (fixtures.none())
        return;
    // A copy: selecting clears the groups, whose summary this is.
    const Pellin::Bitvector chosen = fixtures;
    m_services.selection().selectFixtures(chosen, SelectionManager::Select | SelectionManager::Clear);
}
