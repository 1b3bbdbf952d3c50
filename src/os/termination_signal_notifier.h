#pragma once

// Turns the termination requests the system sends a process (SIGTERM from a
// session manager or a service stop, SIGINT from the terminal, SIGHUP when
// the terminal goes) into a Qt signal on the thread that made the notifier,
// so the program can quit in order (close the project, save its settings)
// instead of dying in the middle. One notifier per process.

#include <QObject>

#include <memory>

class QSocketNotifier;

class TerminationSignalNotifier : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignalNotifier(QObject* parent = nullptr);
    // Restores the default handlers.
    ~TerminationSignalNotifier() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    // The signal number: once per request.
    void terminationRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};
