#pragma once

// One step of a running walkthrough: what it points at (a widget, or a part
// of it), what it asks of the user and where its bubble stands. A step sees
// every event of the application first and decides by itself when it is
// done (completed) or can no longer be done (cancelled).

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>

class QEvent;
class QWidget;

class WalkthroughStep : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null when the step has nothing to point at (or it was destroyed).
    virtual QWidget* widget() const = 0;
    // In the target's coordinates; the null rectangle stands for all of it.
    virtual QRect highlightRect() const { return {}; }
    virtual QString text() const = 0;
    virtual QString description() const { return {}; }
    // Box anchors: horizontal in the low byte, vertical in the next, each
    // 0 start, 1 centre, 2 end.
    virtual std::uint16_t bubbleAnchor() const = 0;
    virtual std::uint16_t targetAnchor() const = 0;
    // True swallows the event.
    virtual bool eventHook(QObject* watched, QEvent* event)
    {
        (void)watched;
        (void)event;
        return false;
    }

signals:
    void completed();
    void cancelled();
};
