#include "commands/create_background_element_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/undo_data_toggle.h"
#include "media/tarnel_project_resource_manager.h"
#include "operations/background_element_operations.h"
#include "operations/capacity_guard.h"

#include <QCoreApplication>

CreateBackgroundElementCommand::CreateBackgroundElementCommand(const BackgroundElement& settings,
                                                               std::uint32_t ownerArray, std::uint32_t ownerObject,
                                                               TarnelOperations::OperationMessages* messages,
                                                               QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("CreateBackgroundElementCommand", "Create Background"), parent)
    , m_ownerArray(ownerArray)
    , m_ownerObject(ownerObject)
    , m_messages(messages)
{
    m_settings.image = settings.image;
    m_settings.fileName = settings.fileName;
    m_settings.scale = settings.scale;
    m_settings.position = settings.position;
    m_settings.clip = settings.clip;
    m_settings.extraByte = settings.extraByte;
}

bool CreateBackgroundElementCommand::isValid() const
{
    return m_messages ? TarnelOperations::checkBackgroundElementCapacity(*m_messages, 1)
                      : TarnelOperations::hasCapacity(BackgroundElement::_getArrayId(), 1);
}

void CreateBackgroundElementCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    m_createdId = TarnelOperations::createBackgroundElement();
    const auto element = Archive::editObject<BackgroundElement>(static_cast<Archive::ObjectId>(m_createdId));
    element->scale = m_settings.scale;
    element->position = m_settings.position;
    element->clip = m_settings.clip;
    element->extraByte = m_settings.extraByte;
    // The new element has no image yet: the exchange only adds the reference.
    QUuid key = m_settings.image;
    QString path = m_settings.fileName;
    TarnelOperations::swapBackgroundImage(*element, key, path, TarnelProjectResourceManager::ensure()->resources());
    const TarnelOperations::BackgroundOwner owner{m_ownerArray, m_ownerObject};
    if (std::vector<std::uint32_t>* list = TarnelOperations::editOwnerElements(owner))
        list->push_back(m_createdId);
    UsageTracker::addBackgroundElementOwner(m_createdId, m_ownerArray, m_ownerObject);
    m_undoData = Archive::getEditUndoData();
}

void CreateBackgroundElementCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
