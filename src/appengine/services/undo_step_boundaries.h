#pragma once

// Ends the undo framework's current step where a user's gesture ends: a
// mouse or tablet press (a new click or drag), a fresh press of an arrow or
// page key (a held key repeats without one), the keyboard focus moving to
// another control, and any change of the selection. Edits of one gesture
// still merge into one step; those of two never do. Watches the whole
// application once, as its event filter.

#include <QObject>

class QEvent;
class SelectionManager;
class UndoFramework;

class UndoStepBoundaries : public QObject
{
    Q_OBJECT

public:
    UndoStepBoundaries(UndoFramework& undo, SelectionManager& selection, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UndoFramework& m_undo;
};
