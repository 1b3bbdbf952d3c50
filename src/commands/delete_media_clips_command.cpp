/*
 * Deletes the media clips that are not in use. The validity check may talk to the user and shrink
 * the mutable clip set, and the later steps work on what is left, so the check has to come first.
 * Before a redo the clips are released by everything that may still read them; only then does the
 * edit delete them.
 */
#include "commands/delete_media_clips_command.h"

#include "commands/command_hooks.h"
#include "commands/operations/media_clip_command_operations.h"
#include "model/core/media_clip.h"
#include "operations/operation_messages.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "programming/timeline_builder.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace {

QString deleteText(const char* text)
{
    return QCoreApplication::translate("DeleteMediaClipsCommand", text);
}

} // namespace

DeleteMediaClipsCommand::DeleteMediaClipsCommand(const Pellin::Bitvector& clips, const CommandServices& services,
                                                 QUndoCommand* parent)
    : UndoDataCommand(deleteText("Delete Media"), services, parent)
    , m_clips(clips)
{
}

bool DeleteMediaClipsCommand::isValid() const
{
    if (m_clips.none())
        return false;
    // Asked anew at each check, since a timeline may have started or stopped using a clip.
    const Pellin::Bitvector used = VeskoOperations::mediaClipsInUse(m_clips);
    if (used.any()) {
        TarnelOperations::OperationMessages::Message message;
        message.title = text();
        // With nothing left to delete the user is only told, and the set stays as it was. One clip
        // is named; several share a general text.
        if (used == m_clips) {
            message.text = m_clips.count() == 1
                               ? deleteText("%1 is in use and cannot be deleted.")
                                     .arg(TextUtils::mediaClipName(static_cast<std::uint32_t>(m_clips.find_first())))
                               : deleteText("All of the selected media is in use and cannot be deleted.");
            services().messages().show(message);
            return false;
        }
        message.text = deleteText("Some of the selected media is in use and cannot be deleted.\n"
                                  "Do you want to delete the unused media?");
        if (!services().messages().confirm(message, deleteText("Delete unused media")))
            return false;
        // With clips 2, 5 and 9 chosen and 5 in use, a yes leaves 2 and 9. A repeated check finds
        // no used clip among them and does not ask again, unless their use has changed.
        m_clips -= used;
    }
    return true;
}

void DeleteMediaClipsCommand::beforeEdit()
{
    // Only before the clips go: a redo.
    if (runningUndo())
        return;
    services().selection().selectObjects(MediaClip::_getArrayId(), m_clips, SelectionManager::Deselect);
    if (CommandHooks* hooks = services().hooks()) {
        // Release comes before the wait, and both before the edit. Without hooks there is no
        // painter to tell, but the builder must still come to rest.
        hooks->releaseMediaClips(m_clips);
        hooks->waitForBuilderIdle();
    } else {
        TimelineBuilder::waitUntilIdle(nullptr);
    }
}

void DeleteMediaClipsCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    VeskoOperations::deleteMediaClips(m_clips);
}
