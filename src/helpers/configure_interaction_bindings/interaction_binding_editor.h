#pragma once

// The one interaction binding the bindings helper is creating or editing: its
// source key, sink key and transform, and a working copy of the transform
// while its settings are edited. Every page reads and changes the binding
// through this object, and only it turns the finished binding into an undo
// command ("Create Interaction" or "Edit Interaction"). It also owns the list
// of transform kinds that fit the current source and sink.
//
// The transform attached to the binding is shared with the committed binding
// and never changed in place: settings are edited on a clone that replaces
// it when the edit is committed. A new source or sink drops the transform,
// since its settings were made for the old ends. A binding whose ends name
// objects that are no longer in the project is not valid and is never
// committed.

#include "helpers/configure_interaction_bindings/interaction_bindings_helper_services.h"
#include "model/interfaces/interaction_binding.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class InteractionTransformDefinition;
class InteractionTransformLibraryModel;
class InteractionTransformLibrarySortFilterModel;

class InteractionBindingEditor : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int32_t NoBinding = -1;

    explicit InteractionBindingEditor(const InteractionBindingsHelperServices& services);
    ~InteractionBindingEditor() override;

    // editStarted while the binding array has room; otherwise error with the
    // reason. Changes nothing in the editor.
    void startCreate();
    // Loads the committed binding of that id; an id without one reports an
    // error and changes nothing.
    void startEdit(std::int32_t objectId);
    void load(const InteractionBinding& binding);

    // A key equal to the current one changes nothing.
    void setSource(const InteractionPropertyKey& key);
    void setSink(const InteractionPropertyKey& key);
    void dropTransform();
    // A definition of the kind already set is discarded and the current one,
    // with its settings, stays.
    void setTransform(std::unique_ptr<InteractionTransformDefinition> definition);

    void beginTransformEdit();
    const std::shared_ptr<InteractionTransformDefinition>& editCopy() const { return m_editCopy; }
    void commitTransformEdit();
    void discardTransformEdit();

    QString sourceName() const;
    QString sinkName() const;
    // The binding's check is clear and both ends name objects of the project.
    bool isValid() const;
    // True when the binding reached the project; otherwise the editor keeps
    // its content and error tells why.
    bool commit();
    void reset();
    void updateTransformFilter();

    std::int32_t objectId() const { return m_objectId; }
    const InteractionBinding& binding() const { return m_binding; }
    bool isModified() const { return m_modified; }
    InteractionTransformLibrarySortFilterModel* transformLibraryModel() const { return m_filter; }
    const InteractionBindingsHelperServices& services() const { return m_services; }

    // Whether the object that offers the key's property is in the project.
    static bool endpointExists(const InteractionPropertyKey& key);

signals:
    void editStarted();
    void sourceChanged();
    void transformChanged();
    void sinkChanged();
    void error(const QString& message);

private:
    void replaceTransform(InteractionBinding::TransformPtr transform);
    void dropTransform(bool hadTransform);

    InteractionBindingsHelperServices m_services;
    std::int32_t m_objectId = NoBinding;
    InteractionBinding m_binding;
    std::shared_ptr<InteractionTransformDefinition> m_editCopy;
    InteractionTransformLibraryModel* m_libraryModel = nullptr;
    InteractionTransformLibrarySortFilterModel* m_filter = nullptr;
    bool m_modified = false;
};
