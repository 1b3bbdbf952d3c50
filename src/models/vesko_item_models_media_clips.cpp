/*
 * Serves the media clip rows from three sources: the display name stored in the row by the base
 * model, the edit text read from the clip object the row holds, and the icon asked of the metadata
 * provider on each call. A rename goes out as an undo command and leaves the row alone; the row is
 * named again when the change returns through onMediaClipArrayChanged().
 */
#include "models/vesko_item_models_media_clips.h"

#include "appengine/services/undo_framework.h"
#include "archive/array_change.h"
#include "commands/set_property_command.h"
#include "media/media_meta_data_provider.h"
#include "model/core/media_clip.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QIcon>

#include <vector>

namespace VeskoItemModels {

namespace {

QString clipRowName(const MediaClip& clip)
{
    return TextUtils::mediaClipName(std::uint32_t(clip.getObjectId()));
}

} // namespace

MediaClips::MediaClips(MediaMetaDataProvider& metaData, UndoFramework& undo, QObject* parent)
    : ArchiveObjectModel(parent), m_metaData(metaData), m_undo(undo)
{
    // Jobs finish on the provider's pool: the row is announced on this thread.
    connect(&metaData, &MediaMetaDataProvider::metaDataChanged, this,
            [this](Archive::ObjectId clipId) { onMetaDataChanged(std::uint32_t(clipId)); }, Qt::QueuedConnection);
}

MediaClips::~MediaClips() = default;

void MediaClips::reload()
{
    resetFrom<MediaClip>(MediaClip::_getArrayId(), 0, clipRowName);
}

void MediaClips::onMediaClipArrayChanged(const Archive::ArrayChange<MediaClip>& changes)
{
    applyArrayChange(changes, clipRowName);
}

void MediaClips::onMetaDataChanged(std::uint32_t clipId)
{
    // The queued call arrives later than the signal, so the clip may have lost its row by then; a
    // negative row is dropped. Only the decoration is announced, as the name does not come from
    // the provider.
    const int row = rowOfObject(Archive::ObjectId(clipId));
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
}

QVariant MediaClips::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = entryAt(index.row());
    if (role == Qt::EditRole) {
        const auto clip = Archive::ConstObjectPtr<MediaClip>(entry.object);
        // The editor starts from the user's own name alone, which can be empty while the row
        // displays another text.
        return clip ? clip->getUserName() : QString();
    }
    if (role == Qt::DecorationRole) {
        // Never waits: a clip still being gathered is announced when done.
        const std::optional<QIcon> icon = m_metaData.getIcon(entry.objectId, false);
        // Without a usable icon the decoration role falls through to the base model's answer.
        if (icon && !icon->isNull())
            return *icon;
    }
    return ArchiveObjectModel::data(index, role);
}

Qt::ItemFlags MediaClips::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return ArchiveObjectModel::flags(index) | Qt::ItemIsEditable;
}

bool MediaClips::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Entry& entry = entryAt(index.row());
    const auto clip = Archive::ConstObjectPtr<MediaClip>(entry.object);
    const QString name = value.toString();
    // The comparison is with the clip's own name and not with the text displayed. Leaving the
    // editor empty on an unnamed clip therefore pushes nothing, while emptying a named one does,
    // and an unchanged name adds no step to the undo history.
    if (!clip || clip->getUserName() == name)
        return false;
    using Rename = SetPropertyCommand<MediaClip, QString, const QString&>;
    // The command is given the clip's id, not the pointer held here, together with the getter and
    // setter it works through.
    auto command = std::make_unique<Rename>(QCoreApplication::translate("MediaClips", "Set media name"),
                                            std::vector<std::uint32_t>{std::uint32_t(entry.objectId)}, name,
                                            &MediaClip::getUserName, &MediaClip::setUserName,
                                            [] { return MediaClip::_getArrayId(); });
    return m_undo.push(command);
}

} // namespace VeskoItemModels
