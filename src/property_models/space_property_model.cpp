/*
 * Condenses the selected spaces into one summary and serves the property panel from it. Selection
 * changes and commits lead to refresh(), which builds a new summary, stores the parts that differ
 * and notifies for those, then updates the actions. Setters work from the live selection instead:
 * they build a command and push it on the undo framework, and the panel catches up at the next
 * refresh(). value() and flags() read stored state, so a field has to be stored before its
 * notification goes out.
 */
#include "property_models/space_property_model.h"

#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/delete_spaces_command.h"
#include "commands/renumber_objects_command.h"
#include "commands/set_property_command.h"
#include "commands/set_space_position_command.h"
#include "commands/set_space_type_command.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/space.h"
#include "pellin_core/id_change_set.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/state_action.h"
#include "property_models/colour_value.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QColor>
#include <QKeySequence>

#include <memory>

namespace {

using SpaceNameCommand = SetPropertyCommand<Space, QString, const QString&>;
using SpaceColourCommand = SetPropertyCommand<Space, unsigned, unsigned>;

constexpr std::uint32_t SpaceArray = VeskoSelectionManager::Spaces;

} // namespace

SpacePropertyModel::SpacePropertyModel(const PropertyEditServices& services, GuiFeaturesManager& features,
                                       VeskoStateMachine& modes, QObject* parent)
    : VeskoPropertyModel(parent)
    , GuiFeatureListener(features)
    , m_services(services)
{
    // The actions must exist before retranslate(), which sets their texts through the member
    // pointers.
    createActions(modes);
    retranslate();
    watchFeature(GuiFeatureIds::Tags, true);
}

SpacePropertyModel::~SpacePropertyModel() = default;

// A newly given launcher needs its visibility worked out at once, as no selection change may
// follow.
void SpacePropertyModel::setHooks(const Hooks& hooks)
{
    m_hooks = hooks;
    updateActions();
}

void SpacePropertyModel::createActions(VeskoStateMachine& machine)
{
    m_spaceEdits = new StateAction(machine.spaceEditActiveState(), this);
    m_spaceEdits->setObjectName(QStringLiteral("spaceEditsAction"));
    m_spaceEdits->setEventTypes(VeskoStateChangeEvent<ActivateSpaceEditorName>::type(),
                                VeskoStateChangeEvent<DeactivateSpaceEditorName>::type());
    m_delete = new QAction(this);
    m_delete->setObjectName(QStringLiteral("deleteSpacesAction"));
    // Stays off until updateActions() finds a selection that is more than the project space alone.
    m_delete->setEnabled(false);
    m_delete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    connect(m_delete, &QAction::triggered, this, [this] { deleteSpaces(); });
    m_effectOrder = new StateAction(machine.editFixtureOrderState(), this);
    m_effectOrder->setObjectName(QStringLiteral("editEffectOrderAction"));
    m_effectOrder->setEventTypes(VeskoStateChangeEvent<ActivateFixtureOrderEditorName>::type(),
                                 VeskoStateChangeEvent<DeactivateFixtureOrderEditorName>::type());
}

// An invalid QVariant stands for a property without a common value, such as the type when two
// selected spaces differ in it.
QVariant SpacePropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Name: return m_summary.name.toVariant();
    case Number: return m_summary.number.toVariant();
    case Colour:
        return m_summary.colour.hasValue() ? QVariant(QColor::fromRgba(m_summary.colour.value())) : QVariant();
    case Type: return m_summary.type.hasValue() ? QVariant::fromValue(m_summary.type.value()) : QVariant();
    case X: return m_summary.x.toVariant();
    case Y: return m_summary.y.toVariant();
    default: return QVariant();
    }
}

// Three levels come out of here: editable, shown read-only, and hidden. The type of the project
// space alone is the hidden case, with no flag set at all.
AbstractPropertyModel::Flags SpacePropertyModel::flags(unsigned propertyId) const
{
    const Flags base = m_anySelected ? Flags(Enabled | Visible) : Flags(Visible);
    // Coordinates are relative to the parent space, so one typed X has a single meaning only while
    // the selected spaces share a parent. Two spaces with parents 3 and 5 show their position
    // read-only, even when the numbers happen to agree.
    const auto position = [&](const CommonValue<double>& coordinate) {
        if (m_onlyProjectSpace || coordinate.isEmpty())
            return Flags(Visible);
        return m_summary.parent.hasValue() ? base : Flags(Visible);
    };
    switch (propertyId) {
    case Name:
        return m_summary.defaultName.hasValue() && m_summary.defaultName.value() ? base | Placeholder : base;
    // Differing numbers make the field read-only; setNumber() further insists on exactly one
    // selected space.
    case Number: return m_summary.number.hasValue() ? base : Flags(Visible);
    case Colour: return m_onlyProjectSpace ? Flags(Visible) : base;
    case Type: return m_onlyProjectSpace ? Flags() : base;
    case X: return position(m_summary.x);
    case Y: return position(m_summary.y);
    default: return base;
    }
}

bool SpacePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name: return setName(value.toString());
    case Number: return setNumber(value.toUInt());
    case Colour: return setColour(value);
    case Type: return setType(value);
    case X: return setPosition(value, true);
    case Y: return setPosition(value, false);
    default: return false;
    }
}

// The last two actions belong to the hooks and are null until setHooks() supplies them, so callers
// must be ready for a null result.
QAction* SpacePropertyModel::action(int index) const
{
    switch (index) {
    case SpaceEditsAction: return m_spaceEdits;
    case DeleteAction: return m_delete;
    case EffectOrderAction: return m_effectOrder;
    case PixelGridAction: return m_hooks.editPixelGrid;
    case TagScenesAction: return m_hooks.tagScenes;
    default: return nullptr;
    }
}

std::vector<unsigned> SpacePropertyModel::propertyIds() const
{
    return {Name, Number, Colour, Type, X, Y};
}

void SpacePropertyModel::retranslate()
{
    setActionText(m_spaceEdits, tr("Enable space edits"), tr("Allow modifications to the geometry of spaces"));
    setActionText(m_effectOrder, tr("Edit effect order..."), tr("Apply an order to fixtures for playback of effects"));
    setActionText(m_delete, tr("Delete"), tr("Delete the selected space"));
}

void SpacePropertyModel::updateIcons()
{
    m_spaceEdits->setIcon(
        Icons::loadIcon(QStringLiteral("edit"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    m_delete->setIcon(
        Icons::loadIcon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    m_effectOrder->setIcon(Icons::loadIcon(QStringLiteral("edit_fixture_order"), {{QIcon::Normal, QIcon::Off}}));
}

// Changes to other kinds of selected object are ignored, which spares a walk through the archive.
void SpacePropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (deselected.containsArray(SpaceArray) || selected.containsArray(SpaceArray))
        refresh();
}

void SpacePropertyModel::onSpacesChanged()
{
    if (m_services.selection().isSelected(SpaceArray, Pellin::NoId))
        refresh();
}

const Pellin::Bitvector& SpacePropertyModel::selectedSpaces() const
{
    return m_services.selection().selection(SpaceArray);
}

// Works on committed objects and touches no member. The merged fields tell whether the spaces
// agree, while the two booleans are true as soon as one space has fixtures or scenes.
SpacePropertyModel::Summary SpacePropertyModel::summarise(const Pellin::Bitvector& spaces)
{
    Summary summary;
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        const auto space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(id));
        if (!space)
            continue;
        // Reset for each space, because spaceName() reports through this variable whether the name
        // it returned is a default one.
        bool defaulted = false;
        summary.name.merge(TextUtils::spaceName(std::uint32_t(id), false, &defaulted));
        summary.defaultName.merge(defaulted);
        summary.number.merge(space->getUserNumber());
        summary.type.merge(space->getType());
        // Leaving the project space out lets a selection of it and one red space still show red as
        // the common colour, matching setColour(), which doesn't write to it either.
        if (id != Space::TopLevelSpaceId)
            summary.colour.merge(space->getColour());
        summary.x.merge(space->getLocation().position.x());
        summary.y.merge(space->getLocation().position.y());
        summary.parent.merge(space->getLocation().spaceId);
        summary.hasFixtures = summary.hasFixtures || UsageTracker::getSpaceFixtureBits(std::uint32_t(id)).any();
        summary.hasScenes = summary.hasScenes || UsageTracker::getSpaceSceneBits(std::uint32_t(id)).any();
    }
    return summary;
}

void SpacePropertyModel::refresh()
{
    // With no project open there are no spaces to read: none is shown.
    m_spaces = Archive::isDatabaseOpen(0) ? selectedSpaces() : Pellin::Bitvector(selectedSpaces().size());
    // Counted on m_spaces and not on the live selection, so that with the project closed the count
    // is 0 and the fields go read-only.
    const std::size_t count = m_spaces.count();
    const bool any = count > 0;
    // True for the project space on its own. Selected together with space 4 the count is 2, so
    // colour and type stay editable for the sake of space 4.
    const bool onlyProject = count == 1 && m_spaces.find_first() == Space::TopLevelSpaceId;
    const Summary next = summarise(m_spaces);
    // No property shows these two, so they are copied without a notification; updateActions()
    // reads them at the end.
    m_summary.hasFixtures = next.hasFixtures;
    m_summary.hasScenes = next.hasScenes;
    // Name and placeholder go together: the flag says how to show the name.
    if (!(m_summary.name == next.name) || !(m_summary.defaultName == next.defaultName)) {
        m_summary.name = next.name;
        m_summary.defaultName = next.defaultName;
        notifyValueChanged(Name);
    }
    // The flags go along with the value because flags() makes the number editable by whether there
    // is a common one.
    if (storeChanged(m_summary.number, next.number)) {
        notifyValueChanged(Number);
        notifyFlagsChanged(Number);
    }
    if (storeChanged(m_summary.colour, next.colour))
        notifyValueChanged(Colour);
    if (storeChanged(m_summary.type, next.type))
        notifyValueChanged(Type);
    if (storeChanged(m_summary.x, next.x)) {
        notifyValueChanged(X);
        notifyFlagsChanged(X);
    }
    if (storeChanged(m_summary.y, next.y)) {
        notifyValueChanged(Y);
        notifyFlagsChanged(Y);
    }
    // A changed parent can lock or unlock the position while both coordinates stay the same, so
    // the flags need a notification of their own.
    if (storeChanged(m_summary.parent, next.parent)) {
        notifyFlagsChanged(X);
        notifyFlagsChanged(Y);
    }
    // The editable state of all six properties is built on this, hence the full round. Assigning
    // before the loop matters: a listener that calls flags() from the notification must see the
    // new state.
    if (m_anySelected != any) {
        m_anySelected = any;
        for (const unsigned id : propertyIds())
            notifyFlagsChanged(id);
    }
    // Name and number are missing from the list because their flags don't depend on this state.
    if (m_onlyProjectSpace != onlyProject) {
        m_onlyProjectSpace = onlyProject;
        for (const unsigned id : {Colour, Type, X, Y})
            notifyFlagsChanged(id);
    }
    // Comes last, since it reads the spaces, the summary and both selection states stored above.
    updateActions();
}

// The effect order belongs to a single space, so two spaces with fixtures still leave that action
// disabled. The launcher's visibility is set here only while something is selected and the Tags
// feature is on; in other cases it is left as it stands.
void SpacePropertyModel::updateActions()
{
    m_delete->setEnabled(m_anySelected && !m_onlyProjectSpace);
    m_effectOrder->setEnabled(m_spaces.count() == 1 && m_summary.hasFixtures);
    if (m_hooks.tagScenes && m_anySelected && !isFeatureDisabled(GuiFeatureIds::Tags))
        m_hooks.tagScenes->setVisible(m_summary.hasScenes);
}

void SpacePropertyModel::deleteSpaces()
{
    if (!m_hooks.spaces)
        return;
    // A copy, because selectedSpaces() returns a reference to the selection manager's own set,
    // which may change once spaces are deleted.
    const Pellin::Bitvector spaces = selectedSpaces();
    auto command = std::make_unique<DeleteSpacesCommand>(spaces, m_services.commands(), *m_hooks.spaces);
    m_services.undo.push(command);
}

bool SpacePropertyModel::setName(const QString& text)
{
    // An empty field over differing names leaves every name alone.
    if (text.isEmpty() && !m_summary.name.hasValue())
        return false;
    // An empty text gets this far when the selected spaces share one name, so a common name can be
    // cleared but differing names can't.
    auto command = std::make_unique<SpaceNameCommand>(selectedSpaces(), text, &Space::getUserName,
                                                      tr("Set Space Name"), &Space::setUserName,
                                                      &getArrayIdForType<Space>, true, -1);
    return m_services.undo.push(command);
}

// Two objects can't take the same typed number through this command, which renumbers one id; hence
// the exact count. It also guarantees that find_first() yields a real id.
bool SpacePropertyModel::setNumber(unsigned number)
{
    const Pellin::Bitvector& spaces = selectedSpaces();
    if (spaces.count() != 1)
        return false;
    auto command = std::make_unique<RenumberObjectsCommand<Space>>(std::uint32_t(spaces.find_first()), number,
                                                                   tr("Set Space Number"), m_services.commands());
    return m_services.undo.push(command);
}

bool SpacePropertyModel::setColour(const QVariant& value)
{
    const std::optional<QColor> colour = colourValue(value);
    if (!colour)
        return false;
    // The project space keeps its colour.
    Pellin::Bitvector spaces = selectedSpaces();
    // The set may be too short to contain the project space's bit, and resetting a bit beyond the
    // end is not allowed. Working on a copy keeps the selection itself unchanged.
    if (spaces.size() > Space::TopLevelSpaceId)
        spaces.reset(Space::TopLevelSpaceId);
    auto command = std::make_unique<SpaceColourCommand>(spaces, unsigned(colour->rgba()), &Space::getColour,
                                                        tr("Set Space Colour"), &Space::setColour,
                                                        &getArrayIdForType<Space>, true, -1);
    return m_services.undo.push(command);
}

// Both text that isn't a number and numbers outside 0 to 2 are refused before the cast, so 3 never
// becomes a SpaceType.
bool SpacePropertyModel::setType(const QVariant& value)
{
    bool ok = false;
    const int type = value.toInt(&ok);
    if (!ok || type < 0 || type > 2)
        return false;
    auto command = std::make_unique<SetSpaceTypeCommand>(selectedSpaces(), SpaceType(type), m_services.commands());
    return m_services.undo.push(command);
}

// The axis that wasn't typed is passed as nullopt and not as 0, which would be a real coordinate.
// Typing 2.5 for X gives the command 2.5 and nothing for Y.
bool SpacePropertyModel::setPosition(const QVariant& value, bool horizontal)
{
    bool ok = false;
    const double coordinate = value.toDouble(&ok);
    if (!ok)
        return false;
    auto command = std::make_unique<SetSpacePositionCommand>(
        selectedSpaces(), horizontal ? std::optional<double>(coordinate) : std::nullopt,
        horizontal ? std::nullopt : std::optional<double>(coordinate), m_services.commands());
    // Taken whole or not at all: a space stopped short would stand where
    // nobody typed.
    if (command->stopped())
        return false;
    return m_services.undo.push(command);
}
