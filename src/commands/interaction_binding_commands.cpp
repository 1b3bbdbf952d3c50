// The three interaction binding commands share their edits of array 53 and
// of the "Interactions" feature count.

#include "commands/create_interaction_binding_command.h"
#include "commands/delete_interaction_bindings_command.h"
#include "commands/replace_interaction_binding_command.h"
#include "model/core/gui_feature_ids.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"

#include <QObject>

#include <memory>

namespace {

// The id that means no binding; ReplaceInteractionBindingCommand::isValid refuses it before
// looking for an object.
constexpr std::uint32_t NoBinding = 0xFFFFFFFFu;

// Source and sink first: setting a key that is not valid drops the transform.
void copyBindingContent(InteractionBinding& target, const InteractionBinding& from)
{
    target.setSource(from.getSource());
    target.setSink(from.getSink());
    target.setTransform(from.getTransform());
}

} // namespace

CreateInteractionBindingCommand::CreateInteractionBindingCommand(const InteractionBinding& binding,
                                                                 const CommandServices& services, QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Create Interaction"), services, parent)
{
    // Only source, sink and transform are taken over, and they are copied now, so later changes to
    // the caller's binding do not reach the command.
    copyBindingContent(m_binding, binding);
}

void CreateInteractionBindingCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    // The archive is given a separate shared object, so m_binding stays the command's own copy of
    // the content.
    auto binding = std::make_shared<InteractionBinding>();
    copyBindingContent(*binding, m_binding);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(InteractionBinding::_getArrayId(), id, Archive::PointerBase(binding));
    // The variable starts as INVALID_OBJECT and holds the new object's id once addObject has
    // returned.
    m_bindingId = static_cast<std::int32_t>(id);
    // One use is counted for the one binding added, matching the one use that the delete command
    // takes away for each binding it removes.
    UsageTracker::addGuiFeatureUse(GuiFeatureIds::Interactions);
}

DeleteInteractionBindingsCommand::DeleteInteractionBindingsCommand(const Pellin::Bitvector& bindings,
                                                                   const CommandServices& services,
                                                                   QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Interactions"), services, parent)
    , m_bindings(bindings)
{
}

void DeleteInteractionBindingsCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    // Visits the set bits in ascending order: with 2 and 5 set, the loop sees 2, then 5, then
    // npos, which ends it. An empty set edits nothing.
    for (std::size_t id = m_bindings.find_first(); id != Pellin::Bitvector::npos; id = m_bindings.find_next(id)) {
        const auto objectId = static_cast<Archive::ObjectId>(id);
        const Archive::PointerBase binding = Archive::getFromContext(InteractionBinding::_getArrayId(), objectId);
        // An id that names no binding is passed over before the feature count is touched, so the
        // count drops only for bindings that are really removed.
        if (!Archive::ConstObjectPtr<InteractionBinding>(binding))
            continue;
        Archive::removeObject(InteractionBinding::_getArrayId(), binding);
        UsageTracker::removeGuiFeatureUse(GuiFeatureIds::Interactions);
    }
}

ReplaceInteractionBindingCommand::ReplaceInteractionBindingCommand(std::uint32_t bindingId,
                                                                   const InteractionBinding& edited,
                                                                   const CommandServices& services,
                                                                   QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Edit Interaction"), services, parent)
    , m_bindingId(bindingId)
{
    // The edited content is kept here until edit writes it; the archive's binding is not touched
    // by the constructor.
    copyBindingContent(m_binding, edited);
}

bool ReplaceInteractionBindingCommand::isValid() const
{
    // The binding has to exist when the command is checked, or there would be nothing to edit.
    return m_bindingId != NoBinding && Archive::findObject<InteractionBinding>(m_bindingId);
}

void ReplaceInteractionBindingCommand::edit(TimelineBuilder::Operations& operations)
{
    (void)operations;
    // The existing object is changed in place, so the binding keeps its id and the feature count
    // needs no update. If the binding is not found, nothing is written.
    if (const auto binding = Archive::editObject<InteractionBinding>(m_bindingId))
        copyBindingContent(*binding, m_binding);
}
