#pragma once

// Holds a part of a window that must give way when the window has less room
// than the part needs (a small screen, or a large scale factor): where the
// room is enough the widget fills it, as if no area were there; where it is
// short the widget keeps its minimum size and scrolls, so the window's own
// minimum no longer grows with what it holds. The area asks for its widget's
// whole size hint (a plain scroll area caps its hint at a few dozen lines of
// text), is no Tab stop of its own, and scrolls the control the keyboard
// reaches into view, and keeps it there while what it holds is laid out
// anew (a page just shown takes its size after the focus reached it) until
// the user scrolls. Turn a direction's scroll bar off to keep the widget's
// whole minimum that way.

#include <QPointer>
#include <QScrollArea>

class RoomScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit RoomScrollArea(QWidget* parent = nullptr);
    ~RoomScrollArea() override;

    // Holds the widget as QScrollArea::setWidget does, its background left
    // to what is under it, as it was unscrolled.
    void setWidget(QWidget* widget);

    QSize sizeHint() const override;
    // Small, but whole across a direction whose scroll bar is off (with the
    // other bar's width while it shows).
    QSize minimumSizeHint() const override;

    // Gives the widget the viewport's size, or its own minimum where that
    // is larger, and scrolls the rest (done as the area or the widget's
    // layout changes).
    void fitWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The focus reached the control by the keys or the program: it is
    // scrolled into view now and kept there as the layout settles.
    void keepInSight(QWidget* focused);
    void stopKeeping();
    void showKept();

    bool m_fitting = false;
    QPointer<QWidget> m_kept;
    // Ended as the area goes: the focus moves while QWidget's destructor
    // hides it, when it is no area any more.
    QMetaObject::Connection m_focusFollowed;
};
