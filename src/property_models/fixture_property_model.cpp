/*
 * Shows the selected fixtures and their instances on the plan as one set of properties and offers
 * the actions that work on them. refresh() reads the selection into two summaries, publishes what
 * differs from the held ones, and then enables the actions from the result. value() and flags()
 * answer from the held summaries. Setters and most actions push undo commands and do not touch the
 * summaries, so an edit becomes visible through the next refresh(). The set of fixtures with a
 * settable colour temperature is held apart and must be brought up to date before refresh() reads
 * it.
 */
#include "property_models/fixture_property_model.h"

#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/combine_fixture_instances_command.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/create_group_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/distribute_fixture_instance_positions_command.h"
#include "commands/offset_fixture_instance_angle_command.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/reflect_fixture_instances_command.h"
#include "commands/remove_fixtures_from_groups_command.h"
#include "commands/set_dali_min_max_ct_command.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "commands/set_fixture_instance_position_command.h"
#include "commands/set_fixture_instance_size_command.h"
#include "commands/set_fixture_maximum_intensity.h"
#include "commands/set_fixture_number_command.h"
#include "commands/set_fixture_order_command.h"
#include "commands/set_property_command.h"
#include "commands/unpatch_fixtures_command.h"
#include "commands/unpatch_question.h"
#include "model/core/layout.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "models/space_filter_model.h"
#include "pellin_core/id_change_set.h"
#include "pellin_widgets/state_action.h"
#include "plan/geometry/geometry_cache.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/object_sets.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMetaType>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr std::size_t FixtureCapacity = 2000;
constexpr std::size_t InstanceCapacity = 4000;
// Stands for "no id" in several roles here: the space of a fixture that lies in none, the missing
// instance given to cloneInstance(), and the id passed to isSelected() when no particular object
// is meant.
constexpr std::uint32_t NoObject = 0xFFFFFFFFu;
// The parameter type whose elements make a DALI fixture's colour temperature settable.
constexpr std::uint32_t ColourTemperatureParameter = 4;

using Flags = AbstractPropertyModel::Flags;
// Hidden keeps the Enabled bit and lacks only Visible, while Shown is the reverse: visible but not
// editable. flags() builds on both, so they are not simply "off" and "on".
constexpr Flags Hidden = AbstractPropertyModel::Enabled;
constexpr Flags Shown = AbstractPropertyModel::Visible;
constexpr Flags Editable = AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible;

// True for differing values as well as for a common one: it asks whether anything was merged at
// all. Visibility uses this test, so a property with mixed values still shows, with no value in
// it.
template <class T>
bool notEmpty(const CommonValue<T>& value)
{
    return !value.isEmpty();
}

// Nothing merged and differing values both become an invalid QVariant; a view tells the two apart
// by the Visible flag.
template <class T>
QVariant published(const CommonValue<T>& value)
{
    return value.hasValue() ? QVariant::fromValue(value.value()) : QVariant();
}

// The ids come out in ascending order, as the bits are walked from the lowest set one up; the
// count reserved beforehand is the exact size.
std::vector<std::uint32_t> idsOf(const Pellin::Bitvector& bits)
{
    std::vector<std::uint32_t> ids;
    ids.reserve(bits.count());
    for (auto bit = bits.find_first(); bit != Pellin::Bitvector::npos; bit = bits.find_next(bit))
        ids.push_back(static_cast<std::uint32_t>(bit));
    return ids;
}

// The size is tested first because the sets compared here have different lengths; an id past the
// end counts as not contained instead of reaching test() out of range.
bool contains(const Pellin::Bitvector& bits, std::size_t id)
{
    return id < bits.size() && bits.test(id);
}

// The DALI fixture's colour-temperature range can be set: it has DALI
// settings, an element drives a colour-temperature parameter, and the model
// has at most one patch point.
bool hasSettableCt(const Fixture& fixture)
{
    if (fixture.getDaliColourKind() == Fixture::NotDali)
        return false;
    const auto model = Archive::findObject<FixtureModel>(fixture.getModelId());
    if (!model || model->getPatchMap().size() >= 2)
        return false;
    for (const FixtureModelElement& element : model->getElements()) {
        for (const auto& entry : element.parameters) {
            if (entry.second.type == ColourTemperatureParameter)
                return true;
        }
    }
    return false;
}

// The context has to be the one given in the QT_TRANSLATE_NOOP marks of ActionTexts, or the lookup
// finds no translation and returns the source text.
QString translated(const char* text)
{
    return QCoreApplication::translate("FixturePropertyModel", text);
}

// The untranslated texts of one action. A null description leaves the tool tip to the reason for
// disabling, if there is one, and a null icon makes updateIcons() pass the action over.
struct ActionText
{
    const char* text;
    const char* description;
    const char* icon;
};

// By action index.
constexpr ActionText ActionTexts[FixturePropertyModel::ActionCount] = {
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Delete"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Delete the selected fixtures"), "delete"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Clone"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Combine"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Create group from selection"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Create a new group containing the selected fixtures"), nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove from all groups"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align left"), nullptr, "align_left"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align center (horizontally)"), nullptr, "align_h_center"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align right"), nullptr, "align_right"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align top"), nullptr, "align_top"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align center (vertically)"), nullptr, "align_v_center"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align bottom"), nullptr, "align_bottom"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align with this horizontally"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Align with this vertically"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Distribute horizontally"), nullptr, "distribute_horizontally"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Distribute vertically"), nullptr, "distribute_vertically"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Reflect horizontally"), nullptr, "reflect_horizontally"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Reflect vertically"), nullptr, "reflect_vertically"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove from canvas"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove the selected fixtures from the canvas"), nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit effect order..."),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Apply an order to fixtures for playback of effects"),
     "edit_fixture_order"},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Unpatch"),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Remove the selected fixtures from the patch"), nullptr},
    {QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit..."),
     QT_TRANSLATE_NOOP("FixturePropertyModel", "Edit the RDM addresses of the fixture"), nullptr},
};

// The orders of creation and of translation.
constexpr int CreationOrder[] = {17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20};
// Like CreationOrder, this must hold each index from 0 to 20 exactly once. An index missing here
// leaves its action without text; one missing from CreationOrder leaves a slot of m_actions
// unfilled, which updateActions() and applyActionText() would still dereference.
constexpr int TranslationOrder[] = {17, 0, 19, 20, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// UndoFramework::push() is given a named pointer, while the callers mostly have a temporary from
// make_unique. Taking the command by value bridges the two, and a command that push() leaves in
// the pointer is destroyed when this function returns.
template <class Command>
bool pushCommand(UndoFramework& undo, std::unique_ptr<Command> command)
{
    return undo.push(command);
}

// A typed position is taken whole or not at all: a move that the outline of
// a fixture's space would stop short of it is refused, so that no fixture
// lands somewhere the user did not type.
bool pushWholeMove(UndoFramework& undo, std::unique_ptr<SetFixtureInstancePositionCommand> command)
{
    // The command can tell its changes before it is pushed, so a shortened move is found in time:
    // the command is dropped here and the undo stack gets no entry.
    if (command->changes().stopped())
        return false;
    return pushCommand(undo, std::move(command));
}

} // namespace

FixturePropertyModel::FixturePropertyModel(const PropertyEditServices& services, VeskoStateMachine& modes,
                                           GeometryCache& geometry, QObject* parent)
    : VeskoPropertyModel(parent)
    , m_services(services)
    , m_modes(modes)
    , m_daliCtFixtures(FixtureCapacity)
    , m_geometry(geometry)
{
    // Registers the types under these names, so that code which looks up a meta type by its name
    // finds them.
    qRegisterMetaType<DimmerCurveId>("DimmerCurveId");
    qRegisterMetaType<ElementShape>("ElementShape");
    qRegisterMetaType<std::vector<std::uint64_t>>();
    // The actions come first: the state connection leads to updateActions() and retranslate()
    // writes the texts into m_actions, and both expect the slots to be filled.
    createActions();
    connectStates();
    m_spaceFilter = new SpaceFilterModel(m_geometry, this);
    retranslate();
}

FixturePropertyModel::~FixturePropertyModel() = default;

void FixturePropertyModel::setSpaceSource(QAbstractItemModel* spaces)
{
    m_spaceFilter->setSourceModel(spaces);
}

// Actions.

void FixturePropertyModel::createActions()
{
    for (const int index : CreationOrder) {
        QAction* action = nullptr;
        // This action switches a state of the mode machine instead of running a command. It is not
        // connected to triggerAction(), which is why that method has no case for it.
        if (index == EditEffectOrderAction) {
            auto* stateAction = new StateAction(m_modes.editFixtureOrderState(), this);
            stateAction->setEventTypes(VeskoStateChangeEvent<ActivateFixtureOrderEditorName>::type(),
                                       VeskoStateChangeEvent<DeactivateFixtureOrderEditorName>::type());
            action = stateAction;
        } else {
            action = new QAction(this);
            // The index is captured by value, since the loop variable is gone by the time the
            // action is triggered.
            connect(action, &QAction::triggered, this, [this, index] { triggerAction(index); });
        }
        // Actions start disabled because nothing has been read yet; updateActions() enables them
        // from the first summary on.
        action->setEnabled(false);
        m_actions[std::size_t(index)] = action;
    }
    // Delete and Backspace belong to removing from the canvas, not to DeleteAction, which deletes
    // the fixtures themselves and has no key here.
    m_actions[RemoveFromCanvasAction]->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // The canvas's keys: a list elsewhere in the window keeps its own Delete.
    m_actions[RemoveFromCanvasAction]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_actions[CreateGroupAction]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_actions[CreateGroupAction]->setShortcutContext(Qt::WindowShortcut);
}

void FixturePropertyModel::connectStates()
{
    VeskoStateMachine& machine = m_modes;
    // Entering or leaving the select state changes whether RemoveFromCanvasAction may run,
    // although the selection stays the same, so the actions are worked out again.
    if (QAbstractState* select = machine.selectState())
        connect(select, &QAbstractState::activeChanged, this, &FixturePropertyModel::updateActions);
}

QAction* FixturePropertyModel::action(int index) const
{
    // An index outside the table gives a null pointer, so callers can pass an unchecked number but
    // must test the result.
    return index >= 0 && index < ActionCount ? m_actions[std::size_t(index)] : nullptr;
}

void FixturePropertyModel::retranslate()
{
    // Looks up all texts anew, so calling this after a change of language is enough to bring the
    // actions into it.
    for (const int index : TranslationOrder)
        applyActionText(index);
}

void FixturePropertyModel::applyActionText(int index)
{
    const ActionText& text = ActionTexts[index];
    QString description = text.description ? translated(text.description) : QString();
    const QString why = m_whyDisabled[std::size_t(index)];
    // The reason follows the description on a line of its own: "Create a new group containing the
    // selected fixtures", then the break, then "Not available: ...". Without a description, as for
    // Combine, it stands alone with no leading break. It is escaped because the break makes the
    // whole text HTML.
    if (!why.isEmpty())
        description += (description.isEmpty() ? QString() : QStringLiteral("<br/>")) + why.toHtmlEscaped();
    setActionText(m_actions[std::size_t(index)], translated(text.text), description);
}

// Why the commands that work on the fixtures of one space are greyed: the
// selection is in several spaces, or some of it lies in none. Empty when
// nothing is selected (nothing to explain) or the selection is in one space.
QString FixturePropertyModel::notInOneSpaceReason(std::size_t fixtures) const
{
    if (fixtures == 0 || inOneSpace())
        return {};
    // With fixture 3 in space 1 and fixture 5 in space 2, both are placed but the spaces differ,
    // which gives the first text. With fixture 5 in no space, hasSpace itself is mixed, which
    // gives the second.
    if (m_fixtures.hasSpace.hasValue() && m_fixtures.hasSpace.value() && !m_fixtures.space.hasValue())
        return tr("Not available: the selected fixtures lie in more than one space. Select the fixtures of one "
                  "space.");
    return tr("Not available: some of the selected fixtures lie in no space. Place them in a space first.");
}

void FixturePropertyModel::updateIcons()
{
    for (int index = 0; index < ActionCount; ++index) {
        const char* icon = ActionTexts[index].icon;
        if (!icon)
            continue;
        std::vector<Icons::Variant> variants{{QIcon::Normal, QIcon::Off}};
        // The effect order action gets no picture of its own for the disabled state; the others
        // load one besides the normal picture.
        if (index != EditEffectOrderAction)
            variants.emplace_back(QIcon::Disabled, QIcon::Off);
        m_actions[std::size_t(index)]->setIcon(Icons::loadIcon(QString::fromLatin1(icon), variants));
    }
}

bool FixturePropertyModel::selectActive() const
{
    const QAbstractState* select = m_modes.selectState();
    // A machine without a select state counts as not selecting, so removal from the canvas stays
    // disabled.
    return select && select->active();
}

bool FixturePropertyModel::inOneSpace() const
{
    // The space alone is not enough, because summariseFixtures() merges it for placed fixtures
    // only. With fixture 3 in space 1 and fixture 5 in none, the space still has the common value
    // 1, and it is the mixed hasSpace that makes the answer false. An empty selection also answers
    // false, as hasSpace then has no value.
    return m_fixtures.hasSpace.hasValue() && m_fixtures.hasSpace.value() && m_fixtures.space.hasValue()
        && m_fixtures.space.value() != -1;
}

void FixturePropertyModel::updateActions()
{
    // The counts come from the live selection, but the space comes from the held summary. The
    // summary therefore has to be published before this runs, as refresh() does.
    const std::size_t fixtures = selectedFixtures().count();
    const std::size_t instances = selectedInstances().count();
    const bool oneSpace = inOneSpace();
    const bool align = oneSpace && instances >= 2;
    const auto enable = [this](int index, bool enabled) { m_actions[std::size_t(index)]->setEnabled(enabled); };
    enable(DeleteAction, fixtures != 0);
    enable(CloneAction, instances == 1);
    enable(CombineAction, oneSpace && instances != 0 && fixtures >= 2);
    enable(CreateGroupAction, oneSpace);
    enable(RemoveFromGroupsAction, fixtures != 0);
    // Relies on the align actions having consecutive indices, from AlignLeftAction to
    // AlignWithThisVerticallyAction. An action put between them would be enabled by the same rule.
    for (int index = AlignLeftAction; index <= AlignWithThisVerticallyAction; ++index)
        enable(index, align);
    enable(DistributeHorizontallyAction, oneSpace && instances >= 3);
    enable(DistributeVerticallyAction, oneSpace && instances >= 3);
    enable(ReflectHorizontallyAction, align);
    enable(ReflectVerticallyAction, align);
    // A greyed command of one space says why in its tool tip.
    const QString why = notInOneSpaceReason(fixtures);
    for (const int index : {CombineAction, CreateGroupAction, EditEffectOrderAction}) {
        // The text is rebuilt only when the reason has changed. The new reason is stored first,
        // since applyActionText() takes it from m_whyDisabled and not from an argument.
        QString& held = m_whyDisabled[std::size_t(index)];
        if (held != why) {
            held = why;
            applyActionText(index);
        }
    }
    // The keys of this action also reach it while another mode is active, so being in the select
    // state is part of the condition, not just having instances.
    enable(RemoveFromCanvasAction, selectActive() && instances != 0);
    enable(EditEffectOrderAction, oneSpace);
    const PatchCache& cache = m_services.commands().patchCache();
    enable(UnpatchAction, fixtures != 0 && cache.isAnyFixturePatched(selectedFixtures()));
    // Without the editor (a test without the application) there is nothing to open.
    enable(EditRdmUidsAction, fixtures == 1 && bool(m_hooks.editRdmUids));
}

void FixturePropertyModel::triggerAction(int index)
{
    // Triggering does nothing without an open project, as the cases below look up objects and
    // build commands on it.
    if (!Archive::isDatabaseOpen(0))
        return;
    const Pellin::Bitvector& fixtures = selectedFixtures();
    const Pellin::Bitvector& instances = selectedInstances();
    UndoFramework& undo = m_services.undo;
    const CommandServices commands = m_services.commands();
    const QRectF& bounds = m_instances.bounds;
    // Whoever opens the context menu stores the id of the instance under it in the action's data.
    // Missing or non-numeric data, or an id with no instance behind it, gives a null pointer, and
    // the align case then does nothing.
    const auto instanceOfData = [this](int action) -> Archive::ConstObjectPtr<FixtureInstance> {
        bool ok = false;
        const unsigned id = m_actions[std::size_t(action)]->data().toUInt(&ok);
        return ok ? Archive::findObject<FixtureInstance>(id) : Archive::ConstObjectPtr<FixtureInstance>();
    };
    switch (index) {
    case DeleteAction:
        if (fixtures.any())
            pushCommand(undo, std::make_unique<DeleteFixturesCommand>(commands, fixtures));
        break;
    case CloneAction:
        // The lowest selected id is cloned. An empty selection is turned into NoObject, which
        // cloneInstance() returns on.
        cloneInstance(instances.find_first() == Pellin::Bitvector::npos ? NoObject
                                                                         : std::uint32_t(instances.find_first()));
        break;
    case CombineAction: {
        // The fixture under the context menu; from elsewhere the fixture of the first selected instance.
        bool ok = false;
        // The data of this action holds a fixture id, unlike the instance ids of the two "align
        // with this" actions. The fallback therefore has to go from the first selected instance to
        // the fixture it belongs to.
        std::uint32_t target = m_actions[CombineAction]->data().toUInt(&ok);
        if (!ok) {
            const auto first = instances.find_first();
            const auto instance = first == Pellin::Bitvector::npos
                ? Archive::ConstObjectPtr<FixtureInstance>()
                : Archive::findObject<FixtureInstance>(std::uint32_t(first));
            if (!instance)
                break;
            target = std::uint32_t(instance->getFixtureId());
        }
        pushCommand(undo, std::make_unique<CombineFixtureInstancesCommand>(commands, instances, target));
        break;
    }
    case CreateGroupAction:
        pushCommand(undo, std::make_unique<CreateGroupCommand>(fixtures, commands));
        break;
    case RemoveFromGroupsAction:
        pushCommand(undo, std::make_unique<RemoveFixturesFromGroupsCommand>(commands, fixtures));
        break;
    case AlignLeftAction: setX(bounds.left()); break;
    // The bounds enclose the positions of the instances, not their outlines. With positions at x
    // 10 and 30 the left is 10 and the width 20, so the centre is 10 + 20 * 0.5 = 20, and every
    // selected instance is given x 20.
    case AlignHorizontalCentreAction: setX(bounds.left() + bounds.width() * 0.5); break;
    case AlignRightAction: setX(bounds.left() + bounds.width()); break;
    case AlignTopAction: setY(bounds.top()); break;
    case AlignVerticalCentreAction: setY(bounds.top() + bounds.height() * 0.5); break;
    case AlignBottomAction: setY(bounds.top() + bounds.height()); break;
    case AlignWithThisHorizontallyAction:
        if (const auto instance = instanceOfData(index))
            setX(instance->getLocation().position.x());
        break;
    case AlignWithThisVerticallyAction:
        if (const auto instance = instanceOfData(index))
            setY(instance->getLocation().position.y());
        break;
    case DistributeHorizontallyAction:
    case DistributeVerticallyAction:
        pushCommand(undo, std::make_unique<DistributeFixtureInstancePositionsCommand>(
                              commands, instances,
                              index == DistributeHorizontallyAction
                                  ? DistributeFixtureInstancePositionsCommand::Horizontal
                                  : DistributeFixtureInstancePositionsCommand::Vertical));
        break;
    case ReflectHorizontallyAction:
        // The mirror axis is the middle of the positions: for x 10 and 30 it lies at 20, so a
        // mirrored pair changes places and stays within the same bounds.
        pushCommand(undo, std::make_unique<ReflectFixtureInstancesCommand>(
                              commands, instances, ReflectFixtureInstancesCommand::Horizontal,
                              bounds.left() + bounds.width() * 0.5));
        break;
    case ReflectVerticallyAction:
        pushCommand(undo, std::make_unique<ReflectFixtureInstancesCommand>(
                              commands, instances, ReflectFixtureInstancesCommand::Vertical,
                              bounds.top() + bounds.height() * 0.5));
        break;
    case RemoveFromCanvasAction:
        // The keys reach a disabled action only through a stale enabled state.
        if (instances.any() && selectActive()) {
            // The names are gathered before the push because the command may delete fixtures, and
            // a deleted fixture can no longer be asked for its name.
            const std::map<std::uint32_t, QString> names = planNamesOfInstances(instances);
            auto command = std::make_unique<DeleteFixtureInstanceCommand>(commands, instances);
            // Kept by the undo stack once pushed, where its outcome is read.
            const DeleteFixtureInstanceCommand& removal = *command;
            // The outcome is read only after a successful push. After a refused one nothing need
            // hold the command any more, and the reference `removal` must not be used.
            if (pushCommand(undo, std::move(command)))
                emit told(removedFromCanvasText(removal.unplacedFixtures(), removal.deletedFixtures(), names));
        }
        break;
    case UnpatchAction: {
        const PatchCache& cache = commands.patchCache();
        PatchRecordContainer entries;
        {
            // The entries are copied under the read lock, and the block ends the lock before the
            // command is made and pushed. A command that writes to the cache would otherwise wait
            // for a lock held by its own caller.
            const auto lock = cache.readLock();
            entries = PatchRecordContainer::copyOfFixtures(cache.entries(), fixtures);
        }
        pushCommand(undo, std::make_unique<UnpatchFixturesCommand>(entries, commands, cache));
        break;
    }
    case EditRdmUidsAction:
        // The condition of updateActions() is repeated here, so a trigger that comes with an
        // outdated enabled state neither calls an empty hook nor picks one of several fixtures.
        if (fixtures.count() == 1 && m_hooks.editRdmUids)
            m_hooks.editRdmUids(std::uint32_t(fixtures.find_first()));
        break;
    default:
        break;
    }
}

std::map<std::uint32_t, QString> FixturePropertyModel::planNamesOfInstances(const Pellin::Bitvector& instances)
{
    std::map<std::uint32_t, QString> names;
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id)) {
        const auto instance = Archive::findObject<FixtureInstance>(std::uint32_t(id));
        if (!instance)
            continue;
        const auto fixture = std::uint32_t(instance->getFixtureId());
        // A fixture may have several instances in the set; its name is looked up at the first one
        // and reused for the rest.
        if (!names.count(fixture))
            names.emplace(fixture, Commands::fixturePlanName(fixture));
    }
    return names;
}

QString FixturePropertyModel::removedFromCanvasText(const Pellin::Bitvector& unplaced,
                                                   const Pellin::Bitvector& deleted,
                                                   const std::map<std::uint32_t, QString>& names)
{
    const auto namesOf = [&names](const Pellin::Bitvector& set) {
        QStringList named;
        for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id)) {
            const auto name = names.find(std::uint32_t(id));
            // A fixture that is missing from the names gathered beforehand is asked for its name
            // now, so each id in the set yields one entry and the count in the message stays
            // right.
            named << (name != names.end() ? name->second : Commands::fixturePlanName(std::uint32_t(id)));
        }
        return named;
    };
    QStringList said;
    // The fixtures that stay come first, then the deleted ones. A group without fixtures adds no
    // sentence, so one group gives one sentence, two are joined by a space, and none gives an
    // empty text.
    if (const QStringList kept = namesOf(unplaced); !kept.isEmpty())
        // Short enough to stand whole on the two lines under the plan of a
        // 1024 x 768 window.
        said << tr("Taken off the plan, %n fixture(s) stay patched in the project (%1); delete them in the "
                   "browser's Fixtures list.",
                   nullptr, int(kept.size()))
                    .arg(Commands::namedList(kept));
    if (const QStringList gone = namesOf(deleted); !gone.isEmpty())
        said << tr("%n fixture(s) deleted with their places on the plan, having no patch (%1). Undo brings them "
                   "back.",
                   nullptr, int(gone.size()))
                    .arg(Commands::namedList(gone));
    return said.join(QLatin1Char(' '));
}

void FixturePropertyModel::cloneInstance(std::uint32_t instanceId)
{
    if (instanceId == NoObject)
        return;
    // With a hook set, the placing is handed over and no command is pushed here; the copy beside
    // the source is made only when there is no hook.
    if (m_hooks.startCloning) {
        m_hooks.startCloning(instanceId);
        return;
    }
    // Without the painter's placing the copy goes beside its source, one
    // footprint to the right, in the source's space.
    const auto instance = Archive::findObject<FixtureInstance>(instanceId);
    if (!instance)
        return;
    Pellin::Bitvector source(InstanceCapacity);
    // The set has 4000 places, ids 0 to 3999. A larger id would be written past its end, so it is
    // refused before set().
    if (instanceId >= source.size())
        return;
    source.set(instanceId);
    // At least one unit, so that a source with an empty footprint does not get its copy at its own
    // position: a width of 40 moves the copy by 40, a width of 0 by 1.
    const double width = std::max(1.0, ObjectSets::fixtureInstanceFootprint(*instance).width());
    pushCommand(m_services.undo,
                std::make_unique<CopyFixtureInstanceCommand>(m_services.commands(), m_geometry, source,
                                                             instance->getLocation().spaceId, QPointF(width, 0)));
}

// Summaries.

FixturePropertyModel::FixtureSummary FixturePropertyModel::summariseFixtures(
    const Pellin::Bitvector& fixtures, const Pellin::Bitvector& instances, const Pellin::Bitvector& daliCtFixtures,
    const std::function<std::int32_t(std::uint32_t)>& editorOrder)
{
    // Merges each property over the fixtures, so that the summary can tell nothing read, one
    // common value and differing values apart. It works on its arguments and the database and does
    // not touch the model's members, which leaves comparing and announcing to
    // publishFixtureSummary().
    FixtureSummary summary;
    // Without a project every summary is the empty one.
    if (!Archive::isDatabaseOpen(0))
        return summary;
    // One scratch set serves all fixtures. It must be empty at the start of each turn, which the
    // inner loop sees to by clearing the bits as it reads them.
    Pellin::Bitvector ofFixture(InstanceCapacity);
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        // A stale id, or one of another class, is skipped.
        const auto fixture = Archive::findObject<Fixture>(id);
        if (!fixture)
            continue;
        const auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
        // A fixture whose model is missing still takes part, with an empty type and class 0.
        // Leaving it out would show the type of the other fixtures as common to all.
        summary.type.merge(model ? model->getSpec().displayName() : QString());
        summary.modelClass.merge(model ? model->getSpec().modelClass : 0);
        bool defaulted = false;
        // The call fills `defaulted`, so it has to stand in a statement before the one that merges
        // the flag.
        summary.name.merge(TextUtils::fixtureName(id, false, &defaulted));
        summary.defaultName.merge(defaulted);
        summary.number.merge(fixture->getUserNumber());
        summary.rdmUids.merge(fixture->getRdmUids());
        const std::uint32_t space = UsageTracker::getSpaceOfFixture(id);
        const bool placed = space != NoObject;
        // The space is merged for placed fixtures only, while hasSpace records both kinds. Readers
        // need the two together to tell "all in space 1" from "some in space 1, some nowhere".
        if (placed)
            summary.space.merge(int(space));
        summary.hasSpace.merge(placed);
        // Converts to percent with rounding, where 65536 would be 100. A stored 65535 gives
        // 6553500 + 32768 = 6586268, and divided by 65536 that is 100, where plain truncation
        // would give 99. The 64-bit product keeps a large value from overflowing.
        summary.maxIntensity.merge(
            static_cast<unsigned>((std::uint64_t(fixture->getMaxIntensity()) * 100 + 32768) / 65536));
        summary.dimmerCurve.merge(fixture->getDimmerCurve());
        // Fixtures without a settable range are left out and so cannot make the common value
        // mixed. The limits shown are those of the fixtures that setCt() writes to.
        if (contains(daliCtFixtures, id)) {
            summary.minCt.merge(fixture->getDaliProperties().minimumColourTemperature);
            summary.maxCt.merge(fixture->getDaliProperties().maximumColourTemperature);
        }
        // A given editorOrder replaces the stored order for all fixtures. An order of -1 is not
        // merged, so a fixture without one does not hide the order the others share.
        const std::int32_t order = editorOrder ? editorOrder(id) : std::int32_t(fixture->getFixtureOrder());
        if (order != -1)
            summary.effectOrder.merge(unsigned(order));
        // The location is editable only if all instances of the selected fixtures are selected as
        // well. If fixture 5 has instances 11 and 12 and only 11 is selected, the answer is false.
        // Once false it stays so, and later fixtures skip the search.
        if (summary.locationEditable) {
            if (!placed) {
                summary.locationEditable = false;
            } else {
                UsageTracker::addInstancesOfFixture(id, ofFixture);
                for (auto own = ofFixture.find_first(); own != Pellin::Bitvector::npos; own = ofFixture.find_next(own)) {
                    summary.locationEditable = summary.locationEditable && contains(instances, own);
                    ofFixture.reset(own);
                }
            }
        }
        // One fixture without instances settles this for the whole selection, so the count is not
        // asked for again after that.
        if (summary.allPlaced && UsageTracker::getInstanceCountOfFixture(id) == 0)
            summary.allPlaced = false;
    }
    return summary;
}

FixturePropertyModel::InstanceSummary FixturePropertyModel::summariseInstances(const Pellin::Bitvector& instances)
{
    InstanceSummary summary;
    if (!Archive::isDatabaseOpen(0))
        return summary;
    // Starting from reversed infinities, the first point replaces all four limits without a
    // special case.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto instance = Archive::findObject<FixtureInstance>(static_cast<std::uint32_t>(bit));
        if (!instance)
            continue;
        const QPointF point = instance->getLocation().position;
        summary.shape.merge(instance->getPlanShape());
        summary.x.merge(point.x());
        summary.y.merge(point.y());
        summary.width.merge(instance->getWidth());
        summary.height.merge(instance->getHeight());
        summary.angle.merge(instance->getAngle());
        left = std::min(left, point.x());
        top = std::min(top, point.y());
        right = std::max(right, point.x());
        bottom = std::max(bottom, point.y());
    }
    // Without a readable instance the left is still above the right, and the bounds keep their
    // initial value. A single instance passes, as its limits are equal, and gives a rectangle of
    // zero size at its position.
    if (left <= right && top <= bottom)
        summary.bounds = QRectF(left, top, right - left, bottom - top);
    return summary;
}

void FixturePropertyModel::publishFixtureSummary(const FixtureSummary& summary)
{
    FixtureSummary& held = m_fixtures;
    if (!(summary.type == held.type)) {
        held.type = summary.type;
        notifyValueChanged(Type);
    }
    // The model class is not a property itself, but flags() decides from it whether the RDM
    // addresses show, so only a change of flags is announced.
    if (!(summary.modelClass == held.modelClass)) {
        held.modelClass = summary.modelClass;
        notifyFlagsChanged(RdmUids);
    }
    // The name and its default mark are both stored before either notice. A listener that reads
    // value() and flags() on the first one must not see the new name with the old placeholder.
    if (!(summary.name == held.name) || !(summary.defaultName == held.defaultName)) {
        held.name = summary.name;
        held.defaultName = summary.defaultName;
        notifyValueChanged(Name);
        notifyFlagsChanged(Name);
    }
    if (!(summary.number == held.number)) {
        held.number = summary.number;
        notifyValueChanged(Number);
        notifyFlagsChanged(Number);
    }
    if (!(summary.rdmUids == held.rdmUids)) {
        held.rdmUids = summary.rdmUids;
        notifyValueChanged(RdmUids);
    }
    // Besides the space itself, the two sections and the coordinates take their flags from it, so
    // they are told too. The list has to follow flags(): a property that starts to depend on the
    // space there belongs here as well.
    if (!(summary.space == held.space) || summary.locationEditable != held.locationEditable) {
        held.space = summary.space;
        held.locationEditable = summary.locationEditable;
        notifyValueChanged(Space);
        for (const unsigned id : {unsigned(Space), unsigned(PlacementSection), unsigned(AppearanceSection),
                                  unsigned(X), unsigned(Y)})
            notifyFlagsChanged(id);
    }
    // Stored without a notice, as no property shows it. It is read by inOneSpace() and
    // notInOneSpaceReason(), which refresh() reaches through updateActions() after this method.
    held.hasSpace = summary.hasSpace;
    // For the four properties below flags() gives the same answer whatever their value is, so the
    // value alone is announced.
    const auto publish = [this](auto& stored, const auto& fresh, unsigned id) {
        if (!(fresh == stored)) {
            stored = fresh;
            notifyValueChanged(id);
        }
    };
    publish(held.maxIntensity, summary.maxIntensity, MaximumIntensity);
    publish(held.dimmerCurve, summary.dimmerCurve, DimmerCurve);
    publish(held.minCt, summary.minCt, MinimumCt);
    publish(held.maxCt, summary.maxCt, MaximumCt);
    // The two share one flags notice: a changed order stores allPlaced along with it, and the
    // second branch covers the case where only allPlaced differs.
    if (!(summary.effectOrder == held.effectOrder)) {
        held.effectOrder = summary.effectOrder;
        held.allPlaced = summary.allPlaced;
        notifyValueChanged(EffectOrder);
        notifyFlagsChanged(EffectOrder);
    } else if (summary.allPlaced != held.allPlaced) {
        held.allPlaced = summary.allPlaced;
        notifyFlagsChanged(EffectOrder);
    }
}

void FixturePropertyModel::publishInstanceSummary(const InstanceSummary& summary)
{
    // Unlike the helper for fixtures, this one also announces the flags, because the visibility of
    // these properties depends on whether their summary is empty.
    const auto publish = [this](auto& stored, const auto& fresh, unsigned id) {
        if (!(fresh == stored)) {
            stored = fresh;
            notifyValueChanged(id);
            notifyFlagsChanged(id);
        }
    };
    publish(m_instances.shape, summary.shape, Shape);
    publish(m_instances.x, summary.x, X);
    publish(m_instances.y, summary.y, Y);
    publish(m_instances.width, summary.width, Width);
    publish(m_instances.height, summary.height, Height);
    publish(m_instances.angle, summary.angle, Angle);
    // The bounds belong to no property and change silently; the align and reflect actions read
    // them when triggered.
    m_instances.bounds = summary.bounds;
}

const Pellin::Bitvector& FixturePropertyModel::selectedFixtures() const
{
    return m_services.selection().selection(ProjectArrays::Fixture);
}

const Pellin::Bitvector& FixturePropertyModel::selectedInstances() const
{
    return m_services.selection().selection(ProjectArrays::FixtureInstance);
}

void FixturePropertyModel::refresh()
{
    // With no project open there are no fixtures to read: the selection
    // shows as empty rather than failing on the missing database.
    static const Pellin::Bitvector nothing;
    const bool open = Archive::isDatabaseOpen(0);
    const Pellin::Bitvector& fixtures = open ? selectedFixtures() : nothing;
    const Pellin::Bitvector& instances = open ? selectedInstances() : nothing;
    m_spaceFilter->setFixtureInstances(instances);
    std::function<std::int32_t(std::uint32_t)> editorOrder;
    const QAbstractState* orderState = m_modes.editFixtureOrderState();
    // The editor's order is shown only while its state is active. Otherwise the function stays
    // empty, and summariseFixtures() takes the order stored in the fixture.
    if (m_hooks.editorOrder && orderState && orderState->active())
        editorOrder = m_hooks.editorOrder;
    publishFixtureSummary(summariseFixtures(fixtures, instances, m_daliCtFixtures, editorOrder));
    publishInstanceSummary(summariseInstances(instances));
    // Has to come last, as the actions are judged by the summaries published just above.
    updateActions();
}

void FixturePropertyModel::updateDaliCtFixtures()
{
    // Only the step between "none" and "some" is announced, because the section's flags depend on
    // nothing more. Going from two such fixtures to one is no news to a view.
    const bool before = m_daliCtFixtures.any();
    m_daliCtFixtures.reset();
    const Pellin::Bitvector& fixtures = selectedFixtures();
    for (auto bit = fixtures.find_first(); Archive::isDatabaseOpen(0) && bit != Pellin::Bitvector::npos;
         bit = fixtures.find_next(bit)) {
        // The ids ascend, so the first one past the end of the set means that all later ones are
        // past it too, and the loop can stop.
        if (bit >= m_daliCtFixtures.size())
            break;
        const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(bit));
        if (fixture && hasSettableCt(*fixture))
            m_daliCtFixtures.set(bit);
    }
    if (m_daliCtFixtures.any() != before)
        notifyFlagsChanged(DaliSection);
}

void FixturePropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (!deselected.containsArray(ProjectArrays::Fixture) && !deselected.containsArray(ProjectArrays::FixtureInstance)
        && !selected.containsArray(ProjectArrays::Fixture) && !selected.containsArray(ProjectArrays::FixtureInstance))
        return;
    // The order matters: summariseFixtures() merges the colour temperature limits of the fixtures
    // in m_daliCtFixtures, which would still describe the previous selection if refresh() ran
    // first.
    updateDaliCtFixtures();
    refresh();
}

void FixturePropertyModel::reload()
{
    // The layout size and the colour temperature set are not read by refresh(), so a full reload
    // has to renew both of them besides the summaries.
    onLayoutChanged();
    updateDaliCtFixtures();
    refresh();
}

void FixturePropertyModel::onFixturesChanged()
{
    const SelectionManager& selection = m_services.selection();
    if (selection.isSelected(ProjectArrays::Fixture, NoObject)
        || selection.isSelected(ProjectArrays::FixtureInstance, NoObject))
        refresh();
}

void FixturePropertyModel::onFixtureInstancesChanged()
{
    // The summaries mix data of fixtures and instances, and onFixturesChanged() already asks about
    // both arrays, so the same path serves a change of either.
    onFixturesChanged();
}

void FixturePropertyModel::onEditorOrderChanged()
{
    const QAbstractState* orderState = m_modes.editFixtureOrderState();
    // Outside the order state the summary shows the stored orders, so a change in the editor has
    // nothing to renew.
    if (orderState && orderState->active())
        refresh();
}

void FixturePropertyModel::onLayoutChanged()
{
    const QSize size = projectLayoutSize();
    // An unchanged size ends here, so a reload of the same layout causes no notice.
    if (size == m_layoutSize)
        return;
    m_layoutSize = size;
    notifyValueChanged(LayoutSize);
}

// Values and flags.

std::vector<unsigned> FixturePropertyModel::propertyIds() const
{
    std::vector<unsigned> ids;
    // Counts through the enumeration, sections included. A new property is found only if its id
    // lies between GeneralSection and LayoutSize, and the ids in that range must have no gaps.
    for (unsigned id = GeneralSection; id <= LayoutSize; ++id)
        ids.push_back(id);
    return ids;
}

QVariant FixturePropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Type: return published(m_fixtures.type);
    case Name: return published(m_fixtures.name);
    case Number: return published(m_fixtures.number);
    case RdmUids: return published(m_fixtures.rdmUids);
    case Space:
        // The summary keeps the space as a signed number, while setValue() reads it unsigned; the
        // cast gives views the same type in both directions.
        return m_fixtures.space.hasValue() ? QVariant(unsigned(m_fixtures.space.value())) : QVariant();
    case MaximumIntensity: return published(m_fixtures.maxIntensity);
    case DimmerCurve: return published(m_fixtures.dimmerCurve);
    case MinimumCt: return published(m_fixtures.minCt);
    case MaximumCt: return published(m_fixtures.maxCt);
    case Shape: return published(m_instances.shape);
    case X: return published(m_instances.x);
    case Y: return published(m_instances.y);
    case Width:
        return m_instances.width.hasValue() ? QVariant(unsigned(m_instances.width.value())) : QVariant();
    case Height:
        return m_instances.height.hasValue() ? QVariant(unsigned(m_instances.height.value())) : QVariant();
    case Angle: return m_instances.angle.hasValue() ? QVariant(int(m_instances.angle.value())) : QVariant();
    case EffectOrder: return published(m_fixtures.effectOrder);
    case LayoutSize: return QVariant(m_layoutSize);
    // Sections carry no value of their own and end up here together with unknown ids.
    default: return {};
    }
}

AbstractPropertyModel::Flags FixturePropertyModel::flags(unsigned propertyId) const
{
    const auto shownWhen = [](bool shown) { return shown ? Editable : Hidden; };
    switch (propertyId) {
    case PlacementSection:
    case AppearanceSection: return shownWhen(notEmpty(m_fixtures.space));
    case DaliSection: return shownWhen(m_daliCtFixtures.any());
    case Name: {
        Flags flags = AbstractPropertyModel::Enabled;
        if (notEmpty(m_fixtures.name))
            flags |= AbstractPropertyModel::Visible;
        if (m_fixtures.defaultName.hasValue() && m_fixtures.defaultName.value())
            flags |= AbstractPropertyModel::Placeholder;
        return flags;
    }
    // Three cases: nothing selected gives no flags at all, one common number can be edited, and
    // differing numbers are shown but locked, since setNumber() takes a single fixture.
    case Number:
        if (m_fixtures.number.isEmpty())
            return AbstractPropertyModel::NoFlags;
        return m_fixtures.number.hasValue() ? Editable : Shown;
    case RdmUids: {
        // The fixtures must share one class for the addresses to show. Class 0, which
        // summariseFixtures() also merges for a fixture without a model, hides them, as do 9 and
        // 11.
        const bool rdm = m_fixtures.modelClass.hasValue() && m_fixtures.modelClass.value() != 0
            && m_fixtures.modelClass.value() != 9 && m_fixtures.modelClass.value() != 11;
        return shownWhen(rdm);
    }
    // Showing and enabling are independent: the space is visible as soon as one fixture is placed,
    // but can be changed only while locationEditable holds.
    case Space: {
        Flags flags = notEmpty(m_fixtures.space) ? Shown : AbstractPropertyModel::NoFlags;
        if (m_fixtures.locationEditable)
            flags |= AbstractPropertyModel::Enabled;
        return flags;
    }
    case Shape: return shownWhen(notEmpty(m_instances.shape));
    case X:
    case Y: {
        Flags flags = notEmpty(propertyId == X ? m_instances.x : m_instances.y) ? Shown : AbstractPropertyModel::NoFlags;
        // A coordinate belongs to a space, so with fixtures in different spaces it is shown but
        // cannot be edited.
        if (m_fixtures.space.hasValue())
            flags |= AbstractPropertyModel::Enabled;
        return flags;
    }
    case Width: return shownWhen(notEmpty(m_instances.width));
    case Height: return shownWhen(notEmpty(m_instances.height));
    case Angle: return shownWhen(notEmpty(m_instances.angle));
    case EffectOrder: {
        Flags flags = notEmpty(m_fixtures.effectOrder) ? Shown : AbstractPropertyModel::NoFlags;
        if (m_fixtures.allPlaced)
            flags |= AbstractPropertyModel::Enabled;
        return flags;
    }
    default: return Editable;
    }
}

// Setters.

std::uint32_t FixturePropertyModel::clampPercent(const QVariant& value)
{
    bool ok = false;
    const double percent = value.toDouble(&ok);
    // A NaN fails both comparisons with 0 and 100 and would reach the cast to an integer, which is
    // undefined for it. With the other values, 12.9 gives 12, 150 gives 100, and -3 gives 0.
    if (!ok || std::isnan(percent) || percent <= 0)
        return 0;
    return percent >= 100 ? 100u : static_cast<std::uint32_t>(percent);
}

std::int32_t FixturePropertyModel::reduceAngle(std::int32_t angle)
{
    // The remainder keeps the sign of the angle: -30 stays -30 and becomes 330 by the added turn,
    // while 725 gives 5. The result lies between 0 and 359.
    const std::int32_t reduced = angle % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

bool FixturePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    // No project: nothing to edit.
    if (!Archive::isDatabaseOpen(0))
        return false;
    bool ok = false;
    switch (propertyId) {
    case Name: return setName(value.toString());
    case Number: {
        const unsigned number = value.toUInt(&ok);
        return ok && setNumber(number);
    }
    case Space: {
        const unsigned space = value.toUInt(&ok);
        return ok && setLocation(space);
    }
    // An invalid value is refused before clampPercent(), which turns whatever it cannot read into
    // 0 and would darken the fixtures.
    case MaximumIntensity: return value.isValid() && setMaximumIntensity(clampPercent(value));
    case DimmerCurve: return setDimmerCurve(value);
    case MinimumCt:
    case MaximumCt: {
        const unsigned kelvin = value.toUInt(&ok);
        return ok && setCt(propertyId == MinimumCt, kelvin);
    }
    case Shape: return setShape(value);
    case X:
    case Y: {
        const double coordinate = value.toDouble(&ok);
        // Texts such as "inf" and "nan" can be read as numbers, so a successful conversion does
        // not yet mean a usable coordinate.
        if (!ok || !std::isfinite(coordinate))
            return false;
        return propertyId == X ? setX(coordinate) : setY(coordinate);
    }
    case Width:
    case Height: {
        const double size = value.toDouble(&ok);
        return ok && setSize(propertyId == Width, size);
    }
    case Angle: {
        // A negative int survives the detour over unsigned: -30 wraps to 4294967266, the cast
        // turns it back into -30, and reduceAngle() makes it 330.
        const int angle = static_cast<int>(value.toUInt(&ok));
        return ok && setAngle(angle);
    }
    case EffectOrder: {
        const unsigned order = value.toUInt(&ok);
        return ok && setEffectOrder(order);
    }
    default: return false;
    }
}

bool FixturePropertyModel::offsetValue(unsigned propertyId, const QVariant& offset)
{
    if (!Archive::isDatabaseOpen(0))
        return false;
    bool ok = false;
    UndoFramework& undo = m_services.undo;
    const Pellin::Bitvector& instances = selectedInstances();
    switch (propertyId) {
    case X:
    case Y: {
        const double delta = offset.toDouble(&ok);
        if (!ok || !std::isfinite(delta))
            return false;
        // The command gets a step along one axis in place of a coordinate, with 0 for the other
        // axis. This path pushes directly and does not go through pushWholeMove() as setX() and
        // setY() do.
        const QPointF step = propertyId == X ? QPointF(delta, 0) : QPointF(0, delta);
        return pushCommand(
            undo, std::make_unique<OffsetFixtureInstancePositionCommand>(m_services.commands(), instances, step));
    }
    case Angle: {
        const int delta = static_cast<int>(offset.toUInt(&ok));
        return ok
               && pushCommand(
                   undo, std::make_unique<OffsetFixtureInstanceAngleCommand>(m_services.commands(), instances, delta));
    }
    default: return false;
    }
}

bool FixturePropertyModel::setName(const QString& name)
{
    // Clearing a name that is already empty, or names that differ, changes nothing.
    if (name.isEmpty() && (!m_fixtures.name.hasValue() || m_fixtures.name.value().isEmpty()))
        return false;
    // A fixture has no default text of its own: with an empty name it would
    // be shown as its bare number ("101:") everywhere. A name the user clears
    // is its type's name again, the name the fixture was made with.
    std::map<std::uint32_t, QString> names;
    // The command takes one name per fixture, because a cleared name can differ between them:
    // fixtures of two types each get the name of their own type, in one undo step.
    for (const std::uint32_t id : idsOf(selectedFixtures()))
        names[id] = name.isEmpty() ? TextUtils::fixtureTypeName(id) : name;
    using Rename = SetPropertyCommand<Fixture, QString, const QString&>;
    return pushCommand(m_services.undo, std::make_unique<Rename>(
                                            translated("Set Fixture Name"), names, &Fixture::getUserName,
                                            &Fixture::setUserName, [] { return Fixture::_getArrayId(); }, true, -1));
}

bool FixturePropertyModel::setNumber(unsigned int number)
{
    const Pellin::Bitvector& fixtures = selectedFixtures();
    // A number is given to one fixture at a time; an empty selection and a selection of several
    // are both refused before a command is made.
    if (fixtures.count() != 1)
        return false;
    return pushCommand(m_services.undo, std::make_unique<SetFixtureNumberCommand>(std::uint32_t(fixtures.find_first()),
                                                                                  number, m_services.commands()));
}

bool FixturePropertyModel::setLocation(std::uint32_t spaceId)
{
    return pushCommand(m_services.undo,
                       std::make_unique<SetFixtureInstanceLocationCommand>(
                           m_services.commands(), m_geometry, selectedInstances(), spaceId, QPointF(0, 0)));
}

bool FixturePropertyModel::setMaximumIntensity(std::uint32_t percent)
{
    return pushCommand(m_services.undo,
                       std::make_unique<SetFixtureMaximumIntensity>(m_services.commands(), selectedFixtures(),
                                                                    SetFixtureMaximumIntensity::fromPercent(percent)));
}

bool FixturePropertyModel::setDimmerCurve(const QVariant& value)
{
    bool ok = false;
    const unsigned curve = value.metaType() == QMetaType::fromType<DimmerCurveId>()
        ? unsigned(value.value<DimmerCurveId>())
        : value.toUInt(&ok);
    // A value that already holds a DimmerCurveId never sets `ok`, so the type has to be asked for
    // again here; without that, the typed values would be refused.
    if (value.metaType() != QMetaType::fromType<DimmerCurveId>() && !ok)
        return false;
    // Only the curves the playback knows.
    if (curve > DimmerCurveSquareLaw)
        return false;
    using SetCurve = SetPropertyCommand<Fixture, DimmerCurveId, DimmerCurveId>;
    return pushCommand(m_services.undo, std::make_unique<SetCurve>(
                                            translated("Set Fixture Dimmer Curve"), idsOf(selectedFixtures()),
                                            DimmerCurveId(curve), &Fixture::getDimmerCurve, &Fixture::setDimmerCurve,
                                            [] { return Fixture::_getArrayId(); }, false, -1));
}

bool FixturePropertyModel::setCt(bool minimum, std::uint32_t kelvin)
{
    // Only one end of the range is given and the other is marked NotGiven. Setting the minimum to
    // 2700 therefore makes the pair (2700, NotGiven).
    const SetDaliMinMaxCtCommand::Range range = minimum
        ? SetDaliMinMaxCtCommand::Range(kelvin, SetDaliMinMaxCtCommand::NotGiven)
        : SetDaliMinMaxCtCommand::Range(SetDaliMinMaxCtCommand::NotGiven, kelvin);
    // Works on the fixtures collected by updateDaliCtFixtures(), not on the whole selection, so
    // other fixtures selected along with them are left out.
    return pushCommand(m_services.undo,
                       std::make_unique<SetDaliMinMaxCtCommand>(m_services.commands(), m_daliCtFixtures, range,
                                                                SetDaliMinMaxCtCommand::NoMergeKey));
}

bool FixturePropertyModel::setShape(const QVariant& value)
{
    bool ok = false;
    const unsigned shape = value.metaType() == QMetaType::fromType<ElementShape>()
        ? unsigned(value.value<ElementShape>())
        : value.toUInt(&ok);
    if (value.metaType() != QMetaType::fromType<ElementShape>() && !ok)
        return false;
    // Tested before the cast to ElementShape, so a number past the last shape does not end up in
    // an instance. The shape belongs to the instances, and two places of one fixture can differ in
    // it.
    if (shape > ElementShapeRound)
        return false;
    using SetShape = SetPropertyCommand<FixtureInstance, ElementShape, ElementShape>;
    return pushCommand(m_services.undo,
                       std::make_unique<SetShape>(
                           translated("Set Fixture Shape"), idsOf(selectedInstances()), ElementShape(shape),
                           &FixtureInstance::getPlanShape, &FixtureInstance::setPlanShape,
                           [] { return FixtureInstance::_getArrayId(); }, false, -1));
}

bool FixturePropertyModel::setX(double x)
{
    // The flag behind each number says whether that coordinate is given. The 0.0 with `false` is a
    // filler for y and not a position; setY() does the same the other way round.
    return pushWholeMove(m_services.undo, std::make_unique<SetFixtureInstancePositionCommand>(
                                              m_services.commands(), selectedInstances(), x, true, 0.0, false));
}

bool FixturePropertyModel::setY(double y)
{
    return pushWholeMove(m_services.undo, std::make_unique<SetFixtureInstancePositionCommand>(
                                              m_services.commands(), selectedInstances(), 0.0, false, y, true));
}

bool FixturePropertyModel::setSize(bool width, double size)
{
    // Truncated toward zero; a negative, endless or unreadable size is refused.
    if (!std::isfinite(size) || size < 0)
        return false;
    // Limited before the cast, since a double beyond the range of the integer must not be
    // converted: 40.9 gives 40, and 5000000000 gives 2147483647.
    const auto whole = static_cast<std::int32_t>(std::min(size, double(std::numeric_limits<std::int32_t>::max())));
    std::optional<std::int32_t> given(whole);
    return pushCommand(m_services.undo, std::make_unique<SetFixtureInstanceSizeCommand>(
                                            m_services.commands(), selectedInstances(), width ? given : std::nullopt,
                                            width ? std::nullopt : given));
}

bool FixturePropertyModel::setAngle(std::int32_t angle)
{
    return pushCommand(m_services.undo, std::make_unique<SetFixtureInstanceAngleCommand>(
                                            m_services.commands(), selectedInstances(), reduceAngle(angle)));
}

bool FixturePropertyModel::setEffectOrder(unsigned int order)
{
    const QAbstractState* orderState = m_modes.editFixtureOrderState();
    // While the order editor is active, the number goes to the editor and no command is pushed
    // here. The result is then true in any case, since the hook reports nothing back.
    if (m_hooks.setEditorOrder && orderState && orderState->active()) {
        m_hooks.setEditorOrder(std::int32_t(std::min<unsigned>(order, unsigned(SetFixtureOrderCommand::LastOrder))));
        return true;
    }
    // An order of 0 is written as FirstOrder, and a number above LastOrder as LastOrder. The limit
    // is applied while the number is still unsigned, so 4000000000 becomes LastOrder and not a
    // negative order.
    const std::int32_t written = order == 0
        ? SetFixtureOrderCommand::FirstOrder
        : std::int32_t(std::min<unsigned>(order, unsigned(SetFixtureOrderCommand::LastOrder)));
    std::map<std::uint32_t, std::int32_t> orders;
    for (const std::uint32_t id : idsOf(selectedFixtures()))
        orders.emplace(id, written);
    return pushCommand(m_services.undo, std::make_unique<SetFixtureOrderCommand>(m_services.commands(), orders));
}
