#pragma once

// Runs one walkthrough at a time over the main window and publishes its
// current step: while one runs its step sees every event of the application
// first and may swallow it; Tab goes to the next step (completing the
// walkthrough after the last), Backtab to the previous one, both swallowed;
// Escape ends the walkthrough and is still delivered.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

class QEvent;
class QWidget;
class WalkthroughSequence;
class WalkthroughStep;

class WalkthroughExecutor : public QObject
{
    Q_OBJECT

public:
    explicit WalkthroughExecutor(QObject* parent = nullptr);
    ~WalkthroughExecutor() override;

    // Takes the sequence and shows its first step; one already running is
    // dropped without a finished signal.
    void start(std::unique_ptr<WalkthroughSequence> sequence);
    bool isRunning() const { return m_sequence != nullptr; }
    WalkthroughSequence* sequence() const { return m_sequence.get(); }
    WalkthroughStep* currentStep() const;
    // Null when the step has none or it was destroyed.
    QWidget* targetWidget() const { return m_target.data(); }
    QString text() const;
    QString description() const;
    // In the target's coordinates: the step's own rectangle when valid, else
    // the target's whole rectangle, else the null rectangle.
    QRect highlightRect() const;
    std::uint16_t bubbleAnchor() const;
    std::uint16_t targetAnchor() const;

    // True when the running walkthrough swallows the event.
    bool filterEvent(QObject* watched, QEvent* event);

public slots:
    void stop();
    void back();
    void next();

signals:
    void stepChanged();
    void finished();

private:
    void refresh();
    // Goes later from the event loop, its current step with it.
    void drop(std::unique_ptr<WalkthroughSequence> sequence);

    std::unique_ptr<WalkthroughSequence> m_sequence;
    QPointer<QWidget> m_target;
};
