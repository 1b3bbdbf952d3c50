#include "commands/set_background_image_path_command.h"

#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "operations/background_element_operations.h"

#include <QCoreApplication>

SetBackgroundImagePathCommand::SetBackgroundImagePathCommand(std::uint32_t elementId, const QUuid& key,
                                                             const QString& path, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetBackgroundImagePathCommand", "Set Background Image"), parent)
    , m_elementId(elementId)
    , m_key(key)
    , m_path(path)
{
}

void SetBackgroundImagePathCommand::swap()
{
    if (const auto element = Archive::editObject<BackgroundElement>(static_cast<Archive::ObjectId>(m_elementId)))
        TarnelOperations::swapBackgroundImage(*element, m_key, m_path,
                                              TarnelProjectResourceManager::ensure()->resources());
}
