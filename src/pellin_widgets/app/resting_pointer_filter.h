#pragma once

// A pointer left resting while the keys work the window is no user's
// pointing: it shows no tool tip and no hover fill, however the window
// changes under it (a page shown, a list scrolled, a helper opened). From a
// key press on (a shortcut's included), the pointer rests until it moves more than `Slack` pixels
// from where it was; a tool tip then never appears, one shown goes, and the
// row or card it was over loses its hover fill. A tip shown goes also when
// the pointer leaves a widget or a window opens over it. Installed once on
// the program's application.

#include <QObject>
#include <QPoint>

class QEvent;
class QWidget;

class RestingPointerFilter : public QObject
{
    Q_OBJECT

public:
    // How far a resting pointer may drift (a hand on the desk) and still rest.
    static constexpr int Slack = 4;

    explicit RestingPointerFilter(QObject* parent = nullptr);

    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startResting();
    // A style paints the hover of a widget that Qt says is under the mouse
    // (a card, a button), told by no hover event: while the pointer rests
    // the widgets under it are not, and they are again once it moves.
    void takeUnderMouse(QWidget* widget);
    void giveBackUnderMouse(const QPoint& at);

    bool m_resting = false;
    QPoint m_restingAt;
};
