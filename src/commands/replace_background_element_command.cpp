#include "commands/replace_background_element_command.h"

#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "operations/background_element_operations.h"

#include <QCoreApplication>

namespace {

void copySettings(const BackgroundElement& from, BackgroundElement& to)
{
    to.image = from.image;
    to.fileName = from.fileName;
    to.scale = from.scale;
    to.position = from.position;
    to.clip = from.clip;
    to.extraByte = from.extraByte;
}

void countImage(ResourceManager& resources, const QUuid& image, bool add)
{
    if (!image.isNull())
        resources.addReference(image, TarnelOperations::BackgroundImageResourceType, add);
}

} // namespace

ReplaceBackgroundElementCommand::ReplaceBackgroundElementCommand(std::uint32_t elementId,
                                                                 const BackgroundElement& settings,
                                                                 QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("ReplaceBackgroundElementCommand", "Set Background"), parent)
    , m_elementId(elementId)
{
    copySettings(settings, m_settings);
}

bool ReplaceBackgroundElementCommand::isValid() const
{
    const auto element = Archive::findCommittedObject<BackgroundElement>(static_cast<Archive::ObjectId>(m_elementId));
    return element && !(*element == m_settings);
}

void ReplaceBackgroundElementCommand::swap()
{
    const auto element = Archive::editObject<BackgroundElement>(static_cast<Archive::ObjectId>(m_elementId));
    if (!element)
        return;
    BackgroundElement old;
    copySettings(*element, old);
    ResourceManager& resources = TarnelProjectResourceManager::ensure()->resources();
    countImage(resources, element->image, false);
    copySettings(m_settings, *element);
    if (element->image.isNull() && !element->fileName.isEmpty())
        element->image = resources.addResourceFile(element->fileName);
    countImage(resources, element->image, true);
    copySettings(old, m_settings);
}
