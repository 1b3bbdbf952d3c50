/*
 * Narrows a list of paths to the files that can become clips, imports them in one edit and keeps
 * the ids of the clips made. isValid has to run before the edit, because it shortens m_paths,
 * which edit then hands to the importer. The kept ids serve the selection: a new import selects
 * and announces them, and an undo deselects them.
 */
#include "commands/import_media_clip_command.h"

#include "commands/operations/media_clip_command_operations.h"
#include "model/core/media_clip.h"
#include "operations/media_clip_operations.h"
#include "operations/operation_messages.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString importText(const char* text)
{
    return QCoreApplication::translate("ImportMediaClipCommand", text);
}

void tellRejected(const CommandServices& services, const QStringList& rejected, const QString& title)
{
    TarnelOperations::OperationMessages::Message message;
    message.title = title;
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    // The count is passed as translate's n argument, which fills in %n and lets a translation
    // choose its plural form.
    message.text = QCoreApplication::translate("ImportMediaClipCommand",
                                               "%n file(s) could not be imported: they are not media files, "
                                               "are empty or cannot be read.",
                                               nullptr, static_cast<int>(rejected.size()));
    QStringList names;
    for (const QString& path : rejected)
        names.push_back(QDir::toNativeSeparators(path));
    message.detail = names.join(QLatin1Char('\n'));
    services.messages().show(message);
}

} // namespace

ImportMediaClipCommand::ImportMediaClipCommand(const QStringList& paths, const CommandServices& services,
                                               QUndoCommand* parent)
    : UndoDataCommand(importText("Import Media"), services, parent)
    , m_paths(paths)
{
}

bool ImportMediaClipCommand::isValid() const
{
    const VeskoOperations::MediaFileChoice choice = VeskoOperations::chooseMediaFiles(m_paths);
    // The member is mutable so that this const check can shorten it. A second call starts from the
    // shortened list, so files rejected the first time are not reported again.
    m_paths = choice.importable;
    if (!choice.rejected.isEmpty())
        tellRejected(services(), choice.rejected, text());
    if (m_paths.isEmpty())
        return false;
    return TarnelOperations::checkMediaClipCapacity(services().messages(), static_cast<std::uint64_t>(m_paths.size()));
}

void ImportMediaClipCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    m_imported = VeskoOperations::importMediaFiles(m_paths);
}

void ImportMediaClipCommand::beforeEdit()
{
    // Done before the edit, while the ids still name clips that exist; after the undo the
    // selection would hold ids of clips that are gone.
    if (runningUndo())
        services().selection().selectObjects(MediaClip::_getArrayId(), m_imported, SelectionManager::Deselect);
}

void ImportMediaClipCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    // Past this point the command must be in state New and have made at least one clip; otherwise
    // selection and announcement are left alone.
    if (state() != New || m_imported.none())
        return;
    services().selection().selectObjects(MediaClip::_getArrayId(), m_imported, SelectionManager::ClearAndSelect);
    announceCreated(MediaClip::_getArrayId(), m_imported);
}
