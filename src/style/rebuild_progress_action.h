#pragma once

// The tool-bar action that shows a small spinner while the timeline builder
// renders frame arrays after an edit. It appears only once the builder has
// been busy for half a second and goes as soon as the builder is idle; the
// spinner turns only while it can be seen. Each tool bar or menu showing the
// action gets a spinner widget of its own.

#include <QTimeLine>
#include <QTimer>
#include <QWidgetAction>

class RebuildProgressAction : public QWidgetAction
{
    Q_OBJECT

public:
    static constexpr int DelayMs = 500;

    explicit RebuildProgressAction(QObject* parent);
    ~RebuildProgressAction() override;

    // The builder's news: true while build work is queued, false once idle.
    void setBusy(bool busy);

    // The half-second wait before the spinner shows, and its end (the
    // delay timer's timeout; a test ends the wait by calling it).
    bool isWaiting() const { return m_delay.isActive(); }
    int delayStarts() const { return m_delayStarts; }
    void onDelayElapsed();
    const QTimeLine& timeLine() const { return m_timeLine; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    void followVisibility();

    QTimer m_delay;
    QTimeLine m_timeLine;
    int m_delayStarts = 0;
};
