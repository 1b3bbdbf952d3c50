#pragma once

// Edits the fixture sampler of a space (the pixel grid that samples media onto
// fixtures). While the editor is active its own undo stack is the active one
// of the undo group: every drag of the sampler's rectangle is a step there
// (a drag's moves merge) and edits the sampler at once, and the archive
// records the edits. Deactivating the editor drops its stack and pushes the
// whole activation onto the project's stack as one step without text;
// cancelling puts the sampler back as it was and leaves no step.

#include "appengine/services/vesko_state_text.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUndoStack>

#include <cstdint>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureSampler;
class Space;
class IdChangeSet;
class UndoFramework;

class FixtureSamplerEditor : public QObject
{
    Q_OBJECT

public:
    // The undo framework outlives the editor; whoever ends the editor's
    // mode deactivates or cancels it first.
    explicit FixtureSamplerEditor(UndoFramework& undo, QObject* parent = nullptr);
    ~FixtureSamplerEditor() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // The title of both fixture-sampler modes, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void reloadSampler();
    void onFixtureSamplerArrayChanged(const Archive::ArrayChange<FixtureSampler>& changes);
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

    // Starts editing the sampler; false when the editor is active already,
    // the sampler does not exist or no project is open.
    bool activate(std::uint32_t samplerId);
    bool isActive() const { return m_active; }
    std::uint32_t samplerId() const { return m_samplerId; }
    QUndoStack& undoStack() { return m_stack; }

    // The user drags the rectangle's centre, or its centre and size; false
    // when nothing was edited.
    bool moveSampler(const QPointF& position);
    bool resizeSampler(const QPointF& position, const QSizeF& size);

    // Ends the activation as one step on the project's stack; false when it
    // changed nothing (no step) or the editor was not active.
    bool deactivate();
    // Ends the activation, putting back everything it changed; no step.
    void cancel();

signals:
    // The sampler an activation edits, -1 when it ends (its property model
    // shows that one sampler).
    void editedSamplerChanged(int samplerId);

private:
    // Drops the editor's stack from the undo group and empties it.
    void leave();

    UndoFramework& m_undo;
    QUndoStack m_stack;
    std::uint32_t m_samplerId = 0xFFFFFFFFu;
    bool m_active = false;
    VeskoStateText m_stateText;
};
