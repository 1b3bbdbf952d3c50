/*
 * Holds the one binding being created or edited and turns it into an undoable command. startEdit()
 * loads a committed binding, the setters change the held one and announce it by signals, and
 * commit() checks it, pushes a create or replace command and resets. The transform's own settings
 * are edited on a clone between beginTransformEdit() and commitTransformEdit() or
 * discardTransformEdit(). The transform list is filtered by the value types of both ends, so it is
 * refreshed whenever an end changes.
 */
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "commands/create_interaction_binding_command.h"
#include "commands/replace_interaction_binding_command.h"
#include "interactions/interaction_transform_library.h"
#include "interactions/interaction_transform_library_model.h"
#include "interactions/interaction_transform_library_sort_filter_model.h"
#include "model/interfaces/interaction_property_registry.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "models/interaction_texts.h"

#include <QMetaType>

#include <utility>

namespace {

constexpr Archive::ArrayId BindingArray = InteractionBinding::_getArrayId();

InteractionValueType editorValueTypeOf(const InteractionPropertyKey& key)
{
    return InteractionPropertyRegistry::valueTypeOf(key.propertyId);
}

// Full when the array holds as many bindings as it has ids, or cannot be read.
bool bindingArrayIsFull()
{
    try {
        // Full is reached at equality: with room for 8 bindings, 7 still allow a new one and 8 do
        // not.
        return Archive::getArrayObjectCount(BindingArray, 0)
               >= std::uint32_t(Archive::getArrayCapacity(BindingArray, 0));
    } catch (const Archive::archive_exception&) {
        // An array that cannot be read counts as full, so no creation is started on it.
        return true;
    }
}

} // namespace

InteractionBindingEditor::InteractionBindingEditor(const InteractionBindingsHelperServices& services)
    : m_services(services)
{
    qRegisterMetaType<InteractionPropertyKey>();
    m_libraryModel = new InteractionTransformLibraryModel(services.transforms, this);
    m_filter = new InteractionTransformLibrarySortFilterModel(this);
    m_filter->setSourceModel(m_libraryModel);
    // Together with the sort() below, this keeps the list in order when the library's rows change
    // later.
    m_filter->setDynamicSortFilter(true);
    m_filter->sort(0, Qt::AscendingOrder);
}

InteractionBindingEditor::~InteractionBindingEditor() = default;

// Starts from the held binding as it stands, so an earlier edit must have ended in reset(); a
// left-over m_objectId would make commit() replace that binding instead of creating one.
void InteractionBindingEditor::startCreate()
{
    if (bindingArrayIsFull()) {
        emit error(tr("The maximum number of interactions have already been created."));
        return;
    }
    emit editStarted();
}

void InteractionBindingEditor::startEdit(std::int32_t objectId)
{
    const auto committed = Archive::findCommittedObject<InteractionBinding>(Archive::ObjectId(objectId), 0);
    if (objectId == NoBinding || !committed) {
        emit error(tr("The interaction no longer exists."));
        return;
    }
    // The id is what later makes commit() replace this binding rather than create another.
    m_objectId = objectId;
    load(*committed);
    emit editStarted();
}

// Fills the held binding without touching m_objectId or m_modified; callers set those. The
// transform is set after both ends, because setting an end that is not valid empties it. The
// signals come last, so listeners find the whole binding and the filter up to date.
void InteractionBindingEditor::load(const InteractionBinding& binding)
{
    m_editCopy.reset();
    m_binding.setSource(binding.getSource());
    m_binding.setSink(binding.getSink());
    // Shared with the committed binding; never changed in place.
    m_binding.setTransform(binding.getTransform());
    updateTransformFilter();
    emit sourceChanged();
    emit transformChanged();
    emit sinkChanged();
}

void InteractionBindingEditor::setSource(const InteractionPropertyKey& key)
{
    // Choosing the same property again keeps the transform and does not mark the binding as
    // modified.
    if (key == m_binding.getSource())
        return;
    // A key that is not valid empties the binding's transform by itself.
    const bool hadTransform = bool(m_binding.getTransform());
    m_binding.setSource(key);
    m_modified = true;
    // Any new key drops the transform, even one with the same value type. The flag taken
    // beforehand makes sure transformChanged is sent although the binding may have emptied its
    // transform already.
    dropTransform(hadTransform);
    updateTransformFilter();
    emit sourceChanged();
}

void InteractionBindingEditor::setSink(const InteractionPropertyKey& key)
{
    if (key == m_binding.getSink())
        return;
    // A key that is not valid empties the binding's transform by itself.
    const bool hadTransform = bool(m_binding.getTransform());
    m_binding.setSink(key);
    m_modified = true;
    dropTransform(hadTransform);
    updateTransformFilter();
    emit sinkChanged();
}

void InteractionBindingEditor::dropTransform()
{
    dropTransform(bool(m_binding.getTransform()));
}

void InteractionBindingEditor::dropTransform(bool hadTransform)
{
    if (!hadTransform)
        return;
    m_binding.setTransform(nullptr);
    m_editCopy.reset();
    m_modified = true;
    emit transformChanged();
}

void InteractionBindingEditor::setTransform(std::unique_ptr<InteractionTransformDefinition> definition)
{
    // A transform of the kind already in use is not replaced, so its settings survive: choosing
    // Threshold again keeps a level of 0.3. Kinds are compared by the address of their metadata. A
    // null definition removes the current transform.
    const InteractionBinding::TransformPtr& current = m_binding.getTransform();
    if (!definition && !current)
        return;
    if (definition && current && &definition->getMetaData() == &current->getMetaData())
        return;
    // Done while the definition is still solely owned here; once in the binding it is shared and
    // must not be changed in place.
    if (definition)
        InteractionTransformLibrary::prepareDefinition(m_binding, *definition);
    replaceTransform(InteractionBinding::TransformPtr(std::move(definition)));
}

void InteractionBindingEditor::replaceTransform(InteractionBinding::TransformPtr transform)
{
    m_binding.setTransform(std::move(transform));
    m_modified = true;
    emit transformChanged();
}

void InteractionBindingEditor::beginTransformEdit()
{
    const InteractionBinding::TransformPtr& current = m_binding.getTransform();
    // A clone, because the current transform may be shared with the committed binding. Without a
    // transform the copy is null.
    m_editCopy = current ? current->clone() : nullptr;
}

void InteractionBindingEditor::commitTransformEdit()
{
    if (!m_editCopy)
        return;
    InteractionBinding::TransformPtr copy = std::move(m_editCopy);
    // Cleared before replaceTransform() sends transformChanged, so listeners no longer see an edit
    // in progress.
    m_editCopy.reset();
    replaceTransform(std::move(copy));
}

void InteractionBindingEditor::discardTransformEdit()
{
    m_editCopy.reset();
}

QString InteractionBindingEditor::sourceName() const
{
    return Interactions::propertyText(m_binding.getSource(), m_services.gpio);
}

QString InteractionBindingEditor::sinkName() const
{
    return Interactions::propertyText(m_binding.getSink(), m_services.gpio);
}

// Tells whether the object a key names is still in the archive. An invalid key and a failed read
// both count as missing.
bool InteractionBindingEditor::endpointExists(const InteractionPropertyKey& key)
{
    if (!key.isValid())
        return false;
    try {
        return Archive::get(Archive::ArrayId(key.providerArrayId), Archive::ObjectId(key.providerObjectId), 0)
            .holdsObject();
    } catch (const Archive::archive_exception&) {
        return false;
    }
}

bool InteractionBindingEditor::isValid() const
{
    // validate() returns problem bits, 0 for none; the archive lookups then catch ends whose
    // objects have since gone.
    return m_binding.validate() == 0 && endpointExists(m_binding.getSource()) && endpointExists(m_binding.getSink());
}

bool InteractionBindingEditor::commit()
{
    if (!isValid()) {
        // Asked again to pick the message: with no problem bits, isValid() can have failed just on
        // a missing end.
        const std::uint32_t problems = m_binding.validate();
        emit error(problems != 0 ? Interactions::problemText(problems)
                                 : tr("The interaction names an input or output that is no longer in the project."));
        return false;
    }
    bool pushed = false;
    // NoBinding means the binding is new. Both commands receive the held binding, and the push
    // reports whether the stack took it.
    if (m_objectId == NoBinding) {
        auto command = std::make_unique<CreateInteractionBindingCommand>(m_binding, m_services.commands);
        pushed = m_services.undo.push(command);
    } else {
        auto command = std::make_unique<ReplaceInteractionBindingCommand>(std::uint32_t(m_objectId), m_binding,
                                                                          m_services.commands);
        pushed = m_services.undo.push(command);
    }
    // A failed push leaves the held binding, its id and the modified mark alone, so the user can
    // try again.
    if (!pushed) {
        emit error(tr("The interaction could not be saved."));
        return false;
    }
    reset();
    return true;
}

// Returns to an empty, unmodified binding with no id, the state startCreate() relies on. load()
// also announces the emptied ends and transform.
void InteractionBindingEditor::reset()
{
    load(InteractionBinding());
    m_objectId = NoBinding;
    m_modified = false;
    updateTransformFilter();
}

void InteractionBindingEditor::updateTransformFilter()
{
    // Both types are passed together, as a transform has to fit the pair; call this after either
    // end changes.
    m_filter->setValueTypes(editorValueTypeOf(m_binding.getSource()), editorValueTypeOf(m_binding.getSink()));
}
