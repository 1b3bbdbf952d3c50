/*
 * Shows one or more scenes as a single set of common values and turns panel edits into undo
 * commands. Each new reading goes through refresh(): it picks the scenes, merges what the project
 * holds of them, stores the result in the members with a notice for what changed, and then sets
 * the actions. value() and flags() answer from those members alone, so they are as current as the
 * last refresh(). An edit leaves the members untouched: it pushes a command, and the new value
 * appears once the scenes are read again. Two kinds of id run side by side: scene ids in m_scenes,
 * and the ids of the contents those scenes play in the three content sets.
 */
#include "property_models/scene_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/delete_scene_command.h"
#include "commands/offset_scene_position_command.h"
#include "commands/set_property_command.h"
#include "commands/set_scene_fade_time_command.h"
#include "commands/set_scene_number_command.h"
#include "commands/set_scene_position_command.h"
#include "commands/set_timeline_length_command.h"
#include "model/core/gui_feature_ids.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/id_change_set.h"
#include "property_models/millisecond_value.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QKeySequence>

#include <limits>
#include <memory>

namespace {

using SceneNameCommand = SetPropertyCommand<Scene, QString, const QString&>;
using SceneVisibleCommand = SetPropertyCommand<Scene, bool, bool>;
using SceneRecordableCommand = SetPropertyCommand<StaticScene, bool, bool>;

constexpr std::uint32_t SceneArray = VeskoSelectionManager::Scenes;

// A content id beyond the set's capacity (a damaged project) grows the set
// rather than being lost.
void setBit(Pellin::Bitvector& set, std::uint32_t id)
{
    // NoContent marks a scene that plays nothing; it is not an id, and the growth below would
    // otherwise make room for it.
    if (id == Scene::NoContent)
        return;
    // With 500 bits, id 612 grows the set to 613. The id is widened before the 1 is added, so that
    // on a 64-bit build the largest 32-bit id does not wrap to a size of 0.
    if (id >= set.size())
        set.resize(std::size_t(id) + 1);
    set.set(id);
}

// The sizes are compared first, so == sees only sets of equal length. Content sets start at 500
// bits on each refresh and grow only for an id that is then set, so different sizes do mean
// different contents.
bool sameSet(const Pellin::Bitvector& a, const Pellin::Bitvector& b)
{
    return a.size() == b.size() && a == b;
}

// Ten times the look's hundredths.
std::chrono::milliseconds lookFade(std::int32_t hundredths)
{
    // 250 hundredths give 2500 ms. The product is formed in 64 bits because a 32-bit one would
    // overflow from 214748365 hundredths on.
    return std::chrono::milliseconds(std::int64_t(hundredths) * 10);
}

// The keys of the Delete action.
QList<QKeySequence> deleteKeys()
{
    return {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)};
}

} // namespace

// The actions must exist before retranslate() gives them texts and before the feature is watched,
// since onWatchedFeaturesChanged() leads to updateActions(), which dereferences them. Nothing is
// read from the project here; the values stay empty until the first refresh.
ScenePropertyModel::ScenePropertyModel(const PropertyEditServices& services, GuiFeaturesManager& features,
                                       QObject* parent)
    : VeskoPropertyModel(parent)
    , GuiFeatureListener(features)
    , m_services(services)
{
    createActions();
    retranslate();
    watchFeature(GuiFeatureIds::Tags, true);
}

ScenePropertyModel::~ScenePropertyModel() = default;

// Only the actions are worked out again. A scene already open in the editor enters m_scenes with
// the next refresh().
void ScenePropertyModel::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
    updateActions();
}

void ScenePropertyModel::createActions()
{
    m_delete = new QAction(this);
    m_delete->setObjectName(QStringLiteral("deleteScenesAction"));
    m_delete->setShortcuts(deleteKeys());
    m_edit = new QAction(this);
    m_edit->setObjectName(QStringLiteral("editSceneAction"));
    m_crop = new QAction(this);
    m_crop->setObjectName(QStringLiteral("cropTimelineAction"));
    // No scene is shown yet, so there is nothing to act on; updateActions() enables the actions
    // once there is.
    for (QAction* action : {m_delete, m_edit, m_crop})
        action->setEnabled(false);
    m_crop->setVisible(false);
    connect(m_delete, &QAction::triggered, this, [this] { deleteScenes(); });
    connect(m_edit, &QAction::triggered, this, [this] { editScene(); });
    connect(m_crop, &QAction::triggered, this, [this] { cropToContent(); });
}

QVariant ScenePropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Kind: return m_kind.hasValue() ? QVariant::fromValue(Scene::Type(m_kind.value())) : QVariant();
    case Name: return m_name.toVariant();
    case Number: return m_number.toVariant();
    case Space: return m_space.toVariant();
    // One Off scene in the selection blanks the position, visible and recordable, although the
    // merge has collected them from the other scenes.
    case X: return m_hasOff ? QVariant() : m_x.toVariant();
    case Y: return m_hasOff ? QVariant() : m_y.toVariant();
    case FadeTime: return m_fadeTime.toVariant();
    case Duration: return onlyTimelineScenes() ? m_duration.toVariant() : QVariant();
    case SceneVisible: return m_hasOff ? QVariant() : m_visible.toVariant();
    case Recordable: return m_hasOff ? QVariant() : m_recordable.toVariant();
    case PlanSize: return QVariant(m_planSize);
    default: return QVariant();
    }
}

AbstractPropertyModel::Flags ScenePropertyModel::flags(unsigned propertyId) const
{
    const Flags shown = Flags(Enabled | Visible);
    // allOff needs Off as the common kind, while a single Off scene sets m_hasOff. Off scenes
    // alone therefore hide X and Y, and a selection mixing Off with other kinds keeps them visible
    // but locked.
    const bool allOff = m_kind.hasValue() && m_kind.value() == Scene::Off;
    Flags result = shown;
    switch (propertyId) {
    case Name:
        // Placeholder tells the panel that the text is a default name and not one the user gave;
        // it needs all shown scenes to have default names.
        result = m_defaultName.hasValue() && m_defaultName.value() ? shown | Placeholder : shown;
        break;
    case Number: result = m_number.isMixed() ? Flags(Visible) : shown; break;
    case Space: result = Flags(Visible); break;
    case X:
    case Y:
        result = allOff ? NoFlags : Flags(Visible);
        // Scenes spread over several spaces keep their coordinates visible but read-only. This is
        // why storeMerged() announces the flags of X and Y when the space changes.
        if (m_space.hasValue())
            result |= Enabled;
        break;
    case FadeTime:
        // Timeline scenes alone have no fade time to show, so the field loses Visible. m_hasOff is
        // asked separately because an Off scene has a fade time but enters none of the content
        // sets.
        result = m_hasOff || m_staticScenes.any() || m_dynamicTimelines.any() ? shown : Flags(Enabled);
        break;
    case Duration: result = onlyTimelineScenes() ? shown : Flags(Enabled); break;
    case SceneVisible:
    case Recordable: result = Flags(Enabled); break;
    default: break;
    }
    // A selection holding an Off scene is read-only.
    if (m_hasOff)
        result &= ~Flags(Enabled);
    return result;
}

// Judged by the contents found, not by the scenes' kinds: a timeline scene whose content is
// NoContent does not count, and with no contents at all the answer is false.
bool ScenePropertyModel::onlyTimelineScenes() const
{
    return m_timelines.any() && m_staticScenes.none() && m_dynamicTimelines.none();
}

bool ScenePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    UndoFramework& undo = m_services.undo;
    switch (propertyId) {
    case Name: return setName(value.toString());
    case Number: return setNumber(value.toUInt());
    case X:
    case Y: {
        bool number = false;
        const double coordinate = value.toDouble(&number);
        if (!number || m_scenes.none())
            return false;
        // The command takes both coordinates, each with its own switch. Setting Y to 12.5 passes 0
        // with false for X and 12.5 with true for Y.
        const bool isX = propertyId == X;
        // The shown scenes: while the editor has a scene open that is the one.
        auto command = std::make_unique<SetScenePositionCommand>(m_scenes, isX ? coordinate : 0, isX,
                                                                 isX ? 0 : coordinate, !isX);
        return undo.push(command);
    }
    case FadeTime: return setFadeTime(value);
    case Duration: return setDuration(value);
    case SceneVisible: {
        auto command = std::make_unique<SceneVisibleCommand>(m_scenes, value.toBool(), &Scene::isVisible,
                                                             tr("Set Scene Visible"), &Scene::setVisible,
                                                             &getArrayIdForType<Scene>, true, -1);
        return undo.push(command);
    }
    case Recordable: {
        // Recordable belongs to the static content and not to the scene, so the command runs over
        // the content ids in m_staticScenes. Ids from m_scenes would address other objects.
        if (m_staticScenes.none())
            return false;
        auto command = std::make_unique<SceneRecordableCommand>(
            m_staticScenes, value.toBool(), &StaticScene::isRecordable, tr("Set Scene Recordable"),
            &StaticScene::setRecordable, &getArrayIdForType<StaticScene>, true, -1);
        return undo.push(command);
    }
    default: return false;
    }
}

// Hands the command a step instead of a target, so scenes at different coordinates need no common
// value first. A step of 5 for Y becomes the vector (0, 5).
bool ScenePropertyModel::offsetValue(unsigned propertyId, const QVariant& offset)
{
    if ((propertyId != X && propertyId != Y) || m_scenes.none())
        return false;
    bool number = false;
    const double step = offset.toDouble(&number);
    if (!number)
        return false;
    const QPointF by = propertyId == X ? QPointF(step, 0) : QPointF(0, step);
    auto command = std::make_unique<OffsetScenePositionCommand>(m_scenes, by);
    return m_services.undo.push(command);
}

bool ScenePropertyModel::setName(const QString& text)
{
    // An empty field over differing names leaves every name alone.
    if (text.isEmpty() && !m_name.hasValue())
        return false;
    // An empty text does get here when the scenes share one name, and is then passed on as the new
    // user name. Any other text goes to all shown scenes, even where their names differed.
    auto command = std::make_unique<SceneNameCommand>(m_scenes, text, &Scene::getUserName, tr("Set Scene Name"),
                                                      &Scene::setUserName, &getArrayIdForType<Scene>, true, -1);
    return m_services.undo.push(command);
}

bool ScenePropertyModel::setNumber(unsigned number)
{
    // The command takes one scene id, and find_first() is the scene meant only because exactly one
    // is shown.
    if (m_scenes.count() != 1)
        return false;
    auto command =
        std::make_unique<SetSceneNumberCommand>(std::uint32_t(m_scenes.find_first()), number, m_services.commands());
    return m_services.undo.push(command);
}

bool ScenePropertyModel::setFadeTime(const QVariant& value)
{
    const std::optional<Milliseconds> fade = PropertyValues::toMilliseconds(value);
    // The range is checked on the wide count before it is narrowed to int: 2147483647 ms still
    // passes, and one more is refused instead of wrapping to a negative fade.
    if (!fade || fade->count() < 0 || fade->count() > std::numeric_limits<int>::max() || m_scenes.none())
        return false;
    auto command = std::make_unique<SetSceneFadeTimeCommand>(m_scenes, int(fade->count()));
    return m_services.undo.push(command);
}

bool ScenePropertyModel::setDuration(const QVariant& value)
{
    const std::optional<Milliseconds> length = PropertyValues::toMilliseconds(value);
    if (!length || length->count() < 0 || length->count() > std::numeric_limits<std::int32_t>::max()
        || m_timelines.none())
        return false;
    // The length belongs to the timeline, so this runs over the content ids in m_timelines,
    // whereas setFadeTime() hands over scene ids.
    auto command = std::make_unique<SetTimelineLengthCommand>(m_timelines, std::int32_t(length->count()));
    return m_services.undo.push(command);
}

QAction* ScenePropertyModel::action(int index) const
{
    switch (index) {
    case DeleteAction: return m_delete;
    case EditAction: return m_edit;
    // Comes from the hooks and may be null, so callers must allow for a missing action.
    case TagAction: return m_hooks.tagScenes;
    case CropAction: return m_crop;
    default: return nullptr;
    }
}

// Kind and PlanSize are left out, though value() answers for both.
std::vector<unsigned> ScenePropertyModel::propertyIds() const
{
    return {Name, Number, Space, X, Y, FadeTime, Duration, SceneVisible, Recordable};
}

// updateActions() sets the Delete texts again when the shortcut changes, so the wording there must
// match this one.
void ScenePropertyModel::retranslate()
{
    setActionText(m_delete, tr("Delete"), tr("Delete the selected scene"));
    setActionText(m_edit, tr("Edit..."), tr("Edit the selected scene"));
    setActionText(m_crop, tr("Crop to content"), tr("Set timeline duration to last placed preset"));
}

void ScenePropertyModel::updateIcons()
{
    const std::vector<Icons::Variant> variants = {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_delete->setIcon(Icons::loadIcon(QStringLiteral("delete"), variants));
    m_edit->setIcon(Icons::loadIcon(QStringLiteral("edit"), variants));
}

// While the editor has a scene open, the refresh still ends with that scene, whatever was
// selected.
void ScenePropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (deselected.containsArray(SceneArray) || selected.containsArray(SceneArray))
        refresh();
}

void ScenePropertyModel::refreshSelection()
{
    const VeskoSelectionManager& selection = m_services.selection();
    if (selection.selection(SceneArray).any() || editorHasScene())
        refresh();
}

void ScenePropertyModel::reload()
{
    // m_planSize starts at -1 by -1, so the first real layout size differs and is told to the
    // panel.
    const QSize size = projectLayoutSize();
    if (size != m_planSize) {
        m_planSize = size;
        notifyValueChanged(PlanSize);
    }
    refresh();
}

// Scene 0 is a valid open scene, hence >= 0. An unset hook reads as a closed editor, which lets
// chooseScenes() call the hook without testing it again.
bool ScenePropertyModel::editorHasScene() const
{
    return m_hooks.openScene && m_hooks.openScene() >= 0;
}

// What the shown scenes hold in common, merged in ascending id, and the
// contents they play.
struct ScenePropertyModel::Merged
{
    CommonValue<std::uint8_t> kind;
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    CommonValue<unsigned> number;
    CommonValue<bool> visible;
    CommonValue<unsigned> space;
    CommonValue<double> x;
    CommonValue<double> y;
    CommonValue<Milliseconds> fadeTime;
    CommonValue<Milliseconds> duration;
    CommonValue<bool> recordable;
    // These two are set by any one scene, while the common values above need the scenes to agree.
    bool hasOff = false;
    bool crop = false;
    // Ids of the contents played, not of the scenes; two scenes playing the same content set one
    // bit.
    Pellin::Bitvector staticScenes{SceneCapacity};
    Pellin::Bitvector dynamicTimelines{SceneCapacity};
    Pellin::Bitvector timelines{SceneCapacity};
};

void ScenePropertyModel::refresh()
{
    chooseScenes();
    const Merged merged = mergeScenes();
    // The contents first: the fields' flags the values' changes tell read them.
    const std::vector<unsigned> shownOrHidden = storeContents(merged);
    storeMerged(merged);
    // Sent only after storeMerged(), because flags() also reads m_hasOff and the common values,
    // which must be the new ones by then.
    for (unsigned id : shownOrHidden)
        notifyFlagsChanged(id);
    m_cropPossible = merged.crop;
    updateActions();
}

void ScenePropertyModel::chooseScenes()
{
    // The editor's open scene, else the selection.
    if (editorHasScene()) {
        // Both steps are needed: resize() alone would keep the bits of the scenes shown before,
        // and reset() alone would keep a size taken over from the selection.
        m_scenes.reset();
        m_scenes.resize(SceneCapacity);
        setBit(m_scenes, std::uint32_t(m_hooks.openScene()));
    } else {
        m_scenes = m_services.selection().selection(SceneArray);
    }
}

ScenePropertyModel::Merged ScenePropertyModel::mergeScenes() const
{
    Merged merged;
    for (auto id = m_scenes.find_first(); id != Pellin::Bitvector::npos; id = m_scenes.find_next(id)) {
        // An id without an object behind it is passed over, so it neither blanks nor mixes the
        // values of the others.
        const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id));
        if (!scene)
            continue;
        const std::uint8_t type = scene->getType();
        merged.kind.merge(type);
        bool defaulted = false;
        // sceneName() also reports whether it fell back to the default name, so defaulted can be
        // merged only after this call.
        merged.name.merge(TextUtils::sceneName(std::uint32_t(id), false, &defaulted));
        merged.defaultName.merge(defaulted);
        // Off scenes contribute no number, so one of them does not make the number of the others
        // read as mixed.
        if (type != Scene::Off)
            merged.number.merge(scene->getUserNumber());
        merged.visible.merge(scene->isVisible());
        merged.space.merge(scene->getLocation().spaceId);
        merged.x.merge(scene->getLocation().position.x());
        merged.y.merge(scene->getLocation().position.y());
        mergeContent(type, scene->getContentId(), merged);
    }
    return merged;
}

void ScenePropertyModel::mergeContent(std::uint8_t type, std::uint32_t content, Merged& merged)
{
    const auto id = static_cast<Archive::ObjectId>(content);
    switch (type) {
    case Scene::Static:
        // The id is recorded even if the object below is not found: which fields show follows the
        // recorded ids, while the values come only from objects that exist.
        setBit(merged.staticScenes, content);
        if (const auto look = Archive::findObject<StaticScene>(id)) {
            // Looks count in hundredths of a second and timelines in milliseconds. Converting
            // before the merge lets a static scene with 150 and a dynamic one with 1500 agree on
            // 1500 ms.
            merged.fadeTime.merge(lookFade(look->getLook().getFadeTime()));
            merged.recordable.merge(look->isRecordable());
        }
        break;
    case Scene::Dynamic:
        setBit(merged.dynamicTimelines, content);
        // Merged like every other fade: differing dynamic scenes read as mixed.
        if (const auto timeline = Archive::findObject<Timeline>(id))
            merged.fadeTime.merge(Milliseconds(std::int64_t(timeline->getFadeTime())));
        break;
    case Scene::Timeline:
        setBit(merged.timelines, content);
        if (const auto timeline = Archive::findObject<Timeline>(id)) {
            merged.duration.merge(Milliseconds(timeline->getLength()));
            // With a length of 10000, a content end of 8000 offers the crop; 10000 does not, as
            // nothing would change, nor does 0, which would leave the timeline without length. An
            // end beyond the length offers it too.
            const std::int32_t end = timeline->getContentEnd();
            if (end > 0 && end != timeline->getLength())
                merged.crop = true;
        }
        break;
    case Scene::Off:
        // The content id is deliberately not added to staticScenes, so an Off scene's look
        // supplies the fade time but never becomes a target of the Recordable command.
        merged.hasOff = true;
        if (const auto look = Archive::findObject<StaticScene>(id))
            merged.fadeTime.merge(lookFade(look->getLook().getFadeTime()));
        break;
    default:
        break;
    }
}

void ScenePropertyModel::storeMerged(const Merged& merged)
{
    // Each value that changed is told, with the fields whose state follows it.
    m_hasOff = merged.hasOff;
    if (storeChanged(m_kind, merged.kind)) {
        notifyValueChanged(Kind);
        for (unsigned id : {Name, Number, Space, X, Y, FadeTime, SceneVisible, Recordable})
            notifyFlagsChanged(id);
    }
    // Stored in a statement of its own because || stops at the first true operand: with both calls
    // in one condition, a changed first value would leave the second one unstored.
    const bool nameChanged = storeChanged(m_name, merged.name);
    if (storeChanged(m_defaultName, merged.defaultName) || nameChanged) {
        notifyValueChanged(Name);
        notifyFlagsChanged(Name);
    }
    if (storeChanged(m_number, merged.number)) {
        notifyValueChanged(Number);
        notifyFlagsChanged(Number);
    }
    if (storeChanged(m_space, merged.space)) {
        notifyValueChanged(Space);
        notifyFlagsChanged(X);
        notifyFlagsChanged(Y);
    }
    // Building the array stores all six values before the first notice goes out, so a listener
    // that reads another field in response already gets its new value.
    const std::pair<bool, unsigned> plain[] = {
        {storeChanged(m_x, merged.x), X},
        {storeChanged(m_y, merged.y), Y},
        {storeChanged(m_fadeTime, merged.fadeTime), FadeTime},
        {storeChanged(m_duration, merged.duration), Duration},
        {storeChanged(m_visible, merged.visible), SceneVisible},
        {storeChanged(m_recordable, merged.recordable), Recordable},
    };
    for (const auto& [changed, id] : plain) {
        if (changed)
            notifyValueChanged(id);
    }
}

std::vector<unsigned> ScenePropertyModel::storeContents(const Merged& merged)
{
    // The contents decide which fields are shown.
    std::vector<unsigned> changed;
    // The comparisons must come before the members are overwritten below. The else-if keeps
    // FadeTime from being listed twice when both sets change. Going from a static scene to a
    // timeline scene gives Recordable, FadeTime and Duration.
    if (!sameSet(merged.staticScenes, m_staticScenes))
        changed = {Recordable, FadeTime};
    else if (!sameSet(merged.dynamicTimelines, m_dynamicTimelines))
        changed = {FadeTime};
    if (!sameSet(merged.timelines, m_timelines))
        changed.push_back(Duration);
    m_staticScenes = merged.staticScenes;
    m_dynamicTimelines = merged.dynamicTimelines;
    m_timelines = merged.timelines;
    return changed;
}

void ScenePropertyModel::updateActions()
{
    const std::size_t count = m_scenes.count();
    m_delete->setEnabled(count > 0 && !m_hasOff);
    // While the scene editor has a scene open, Delete and Backspace belong to
    // the editor (its elements); two window shortcuts on one key make Qt drop
    // the key press. The panel's button still deletes the open scene.
    const QList<QKeySequence> keys = editorHasScene() ? QList<QKeySequence>() : deleteKeys();
    // The shortcuts are touched only when they really change, as this runs on every refresh.
    if (m_delete->shortcuts() != keys) {
        m_delete->setShortcuts(keys);
        // The tool tip names the shortcut.
        setActionText(m_delete, tr("Delete"), tr("Delete the selected scene"));
    }
    m_edit->setEnabled(count == 1 && !m_hasOff);
    // While the project switches tags off the launcher stays hidden.
    if (m_hooks.tagScenes)
        m_hooks.tagScenes->setVisible(!isFeatureDisabled(GuiFeatureIds::Tags) && count > 0 && !m_hasOff);
    m_crop->setVisible(m_cropPossible);
    m_crop->setEnabled(m_cropPossible);
}

// Only the tag launcher depends on the feature, so the scenes need not be read again.
void ScenePropertyModel::onWatchedFeaturesChanged()
{
    updateActions();
}

void ScenePropertyModel::deleteScenes()
{
    if (m_scenes.none())
        return;
    auto command = std::make_unique<DeleteSceneCommand>(m_scenes, m_services.commands());
    m_services.undo.push(command);
}

void ScenePropertyModel::editScene()
{
    // Enabling m_edit does not consider the hook, so it is tested here; calling an empty
    // std::function would throw.
    if (m_scenes.count() != 1 || m_hasOff || !m_hooks.editScene)
        return;
    m_hooks.editScene(std::uint32_t(m_scenes.find_first()));
}

void ScenePropertyModel::cropToContent()
{
    // Counts timelines and not scenes, so several scenes playing the same timeline still pass.
    if (m_timelines.count() != 1)
        return;
    const auto timelineId = std::uint32_t(m_timelines.find_first());
    // The content end is read from the project now and not kept from the last refresh, so the
    // command gets the timeline's present end.
    const auto timeline = Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
    if (!timeline)
        return;
    auto command = std::make_unique<SetTimelineLengthCommand>(timelineId, timeline->getContentEnd());
    m_services.undo.push(command);
}
