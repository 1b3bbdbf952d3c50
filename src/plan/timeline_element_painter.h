#pragma once

// The tool behind painting timeline elements in the scene editor: its "Add
// preset" action enters and leaves the machine's "TimelineElementPainter"
// mode, and it follows that mode: armed while it lasts, dragging while an
// element is drawn, cancelled after Escape until the button is released.
// Holding Control keeps painting after a placement; releasing it ends the
// mode once something was placed.

#include "pellin_core/id_set.h"

#include <QObject>
#include <QUuid>

class QAction;
class TimeCursor;
class VeskoStateMachine;

class TimelineElementPainter : public QObject
{
    Q_OBJECT

public:
    enum State : int { Inactive = 0, Armed = 1, Dragging = 2, Cancelled = 3 };

    TimelineElementPainter(VeskoStateMachine& machine, TimeCursor& cursor, QObject* parent = nullptr);
    ~TimelineElementPainter() override;

    // Checking it posts the mode's activation, unchecking its deactivation.
    QAction* action() const { return m_action; }
    State state() const { return m_state; }
    bool singlePlacement() const { return m_singlePlacement; }
    // True after a placement ends the mode; otherwise only stored.
    void setSinglePlacement(bool single);

    // Escape while dragging: the drag is dropped until the button goes up.
    void cancelDrag();
    void resumeAfterCancel();

    // The preset template new elements are painted with, and the one the
    // painter falls back to (the preset library's default).
    const QUuid& currentPreset() const { return m_preset; }
    void setCurrentPreset(const QUuid& preset) { m_preset = preset; }
    void setDefaultPreset(const QUuid& preset);
    // Scenes about to go: when the current preset is one of their
    // preset-library entries, the painter takes the default again.
    void forgetScenes(const Pellin::Bitvector& scenes);
    // Media clips about to go: when the current preset shows one of them
    // (the clip's resource), the painter takes the default again.
    void releaseMediaClips(const Pellin::Bitvector& clips);

    // Icons follow the theme in use.
    void refreshIcons();
    // Texts follow the language in use.
    void retranslate();

signals:
    void activeChanged(bool isActive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEntered();
    void onExited();
    void setState(State state);

    VeskoStateMachine& m_machine;
    TimeCursor& m_cursor;
    State m_state = Inactive;
    bool m_valid = false;
    bool m_singlePlacement = true;
    bool m_placed = false;
    QAction* m_action;
    QUuid m_defaultPreset;
    QUuid m_preset;
};
