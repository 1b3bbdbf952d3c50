/*
 * Merges the selected media clips into one summary and turns edits of it into undo commands. A
 * change of the selection or of the clips leads to refresh(), which builds a new summary, compares
 * it with the held one and announces just the fields that differ. value() and flags() read the
 * held summary alone, so they are as current as the last refresh. Renaming and deleting leave the
 * summary untouched: they push a command, and the result shows once onClipsChanged() or a
 * selection change is reported.
 */
#include "property_models/media_clip_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "commands/delete_media_clips_command.h"
#include "commands/set_property_command.h"
#include "model/core/media_clip.h"
#include "model/core/project_arrays.h"
#include "pellin_core/id_change_set.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QKeySequence>

#include <memory>

MediaClipPropertyModel::MediaClipPropertyModel(const PropertyEditServices& services, MetaDataLookup metaData,
                                               QObject* parent)
    : VeskoPropertyModel(parent)
    , m_services(services)
    , m_metaData(std::move(metaData))
{
    qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
    m_delete = std::make_unique<QAction>();
    m_delete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // The keys work only while the focus is in the widget that carries the action or in one of its
    // children, so Delete pressed elsewhere does not reach the clips.
    m_delete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_delete->setEnabled(false);
    connect(m_delete.get(), &QAction::triggered, this, &MediaClipPropertyModel::deleteSelectedClips);
    retranslate();
}

MediaClipPropertyModel::~MediaClipPropertyModel() = default;

QVariant MediaClipPropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Name: return m_summary.name.toVariant();
    case Format: return m_summary.format.toVariant();
    case Resolution: return m_summary.resolution.toVariant();
    case Duration: return m_summary.duration.toVariant();
    case FrameRate: return m_summary.frameRate.toVariant();
    case Bitrate: return m_summary.bitrate.toVariant();
    default: return {};
    }
}

bool MediaClipPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    return propertyId == Name && setName(value.toString());
}

AbstractPropertyModel::Flags MediaClipPropertyModel::flags(unsigned propertyId) const
{
    if (propertyId == Name) {
        // The merged flag is asked for a value first, because a selection may have none in common.
        // The placeholder look is for names that come from the file, not from the user.
        const bool defaulted = m_summary.defaultName.hasValue() && m_summary.defaultName.value();
        return defaulted ? Flags(Enabled | Visible | Placeholder) : Flags(Enabled | Visible);
    }
    // Relies on the enum's order: Name is handled above, and the ids from Format to Bitrate are
    // the metadata. Visible without Enabled makes them read-only.
    if (propertyId <= Bitrate)
        return Visible;
    return Flags(Enabled | Visible);
}

QAction* MediaClipPropertyModel::action(int index) const
{
    return index == DeleteAction ? m_delete.get() : nullptr;
}

std::vector<unsigned> MediaClipPropertyModel::propertyIds() const
{
    return {Name, Format, Resolution, Duration, FrameRate, Bitrate};
}

void MediaClipPropertyModel::retranslate()
{
    setActionText(m_delete.get(), tr("Delete"), tr("Delete the selected media"));
}

void MediaClipPropertyModel::updateIcons()
{
    m_delete->setIcon(
        Icons::loadIcon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void MediaClipPropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Clips that only leave the selection count too; otherwise clearing it would keep the old
    // values on show and Delete enabled.
    if (deselected.containsArray(ProjectArrays::MediaClip) || selected.containsArray(ProjectArrays::MediaClip))
        refresh();
}

void MediaClipPropertyModel::onClipsChanged()
{
    if (m_services.selection().selection(ProjectArrays::MediaClip).any())
        refresh();
}

void MediaClipPropertyModel::refreshSelection()
{
    onClipsChanged();
}

MediaClipPropertyModel::Summary MediaClipPropertyModel::summarise() const
{
    Summary summary;
    const Pellin::Bitvector& clips = m_services.selection().selection(ProjectArrays::MediaClip);
    // Bits are visited in ascending order, which is what makes the highest id with metadata win.
    // With clips 3, 7 and 9 selected and metadata known for 3 and 7, the name is merged from all
    // three and the format is that of 7.
    for (auto bit = clips.find_first(); bit != Pellin::Bitvector::npos; bit = clips.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        bool defaulted = false;
        summary.name.merge(TextUtils::mediaClipName(id, &defaulted));
        summary.defaultName.merge(defaulted);
        // Looked up after the name is merged, so a clip without metadata still takes part in the
        // common name. An empty lookup function counts as nothing known.
        const std::optional<MediaMetaData> meta = m_metaData ? m_metaData(id) : std::nullopt;
        if (!meta || meta->isNull())
            continue;
        // The metadata is the last clip's that has any, not a merge.
        summary.format = CommonValue<QString>(meta->format);
        summary.resolution = CommonValue<QString>(meta->resolutionString());
        summary.duration = CommonValue<std::chrono::milliseconds>(std::chrono::milliseconds(meta->duration));
        summary.frameRate = CommonValue<double>(meta->frameRate);
        summary.bitrate = CommonValue<double>(meta->bitrate);
    }
    return summary;
}

void MediaClipPropertyModel::refresh()
{
    Summary summary = summarise();
    // The default flag counts as part of the name: when a user types exactly the file name, the
    // text may stay equal while the placeholder look has to go.
    const bool nameChanged = !(summary.name == m_summary.name) || !(summary.defaultName == m_summary.defaultName);
    // Indexed by property id in the loop below, so the entries must keep the order of the enum,
    // from Name at 0 to Bitrate at 5.
    const bool changed[] = {nameChanged,
                            !(summary.format == m_summary.format),
                            !(summary.resolution == m_summary.resolution),
                            !(summary.duration == m_summary.duration),
                            !(summary.frameRate == m_summary.frameRate),
                            !(summary.bitrate == m_summary.bitrate)};
    // Replaced before the announcements, since listeners read the new values back through value()
    // and flags().
    m_summary = std::move(summary);
    for (unsigned id = Name; id <= Bitrate; ++id) {
        if (!changed[id])
            continue;
        notifyValueChanged(id);
        if (id == Name)
            notifyFlagsChanged(Name);
    }
    // Set on every refresh, even when no field differs: selecting a clip without metadata must
    // still enable Delete.
    m_delete->setEnabled(m_services.selection().selection(ProjectArrays::MediaClip).any());
}

bool MediaClipPropertyModel::setName(const QString& name)
{
    const Pellin::Bitvector& clips = m_services.selection().selection(ProjectArrays::MediaClip);
    if (clips.none())
        return false;
    // An empty name is a real edit: the clips show their file names again.
    using Rename = SetPropertyCommand<MediaClip, QString, const QString&>;
    auto command = std::make_unique<Rename>(clips, name, &MediaClip::getUserName, tr("Set media name"),
                                            &MediaClip::setUserName,
                                            [](const MediaClip*) { return unsigned(MediaClip::_getArrayId()); },
                                            false, -1);
    return m_services.undo.push(command);
}

void MediaClipPropertyModel::deleteSelectedClips()
{
    // A copy, not a reference as in setName(), so this set stays the same even if the selection
    // changes while the deletion runs.
    const Pellin::Bitvector clips = m_services.selection().selection(ProjectArrays::MediaClip);
    if (clips.none())
        return;
    auto command = std::make_unique<DeleteMediaClipsCommand>(clips, m_services.commands());
    m_services.undo.push(command);
}
