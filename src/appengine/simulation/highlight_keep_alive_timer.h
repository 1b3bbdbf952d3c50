#pragma once

// The single-shot timer a highlighter restarts after every record it sends,
// so that the controller hears from it before it lets a highlight go. The
// program's is a precise timer of the event loop; a test passes in one whose
// time moves only when the test moves it.

#include <QObject>

class QTimer;

class HighlightKeepAliveTimer : public QObject
{
    Q_OBJECT

public:
    explicit HighlightKeepAliveTimer(QObject* parent = nullptr);

    // Restarts the timer: expired follows once ms have passed without
    // another start or a stop.
    virtual void start(int ms);
    virtual void stop();

signals:
    void expired();

private:
    QTimer* m_timer;
};
