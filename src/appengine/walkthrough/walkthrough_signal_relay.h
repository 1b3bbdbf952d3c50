#pragma once

// Hands a signal of a class that this layer cannot name (a helper dialog's
// page change) on to a function, through Qt's signal names.

#include <QObject>

#include <functional>

class WalkthroughSignalRelay : public QObject
{
    Q_OBJECT

public:
    // Nothing is connected when the sender lacks the signal.
    WalkthroughSignalRelay(QObject* sender, const char* signal, std::function<void()> handler);
    ~WalkthroughSignalRelay() override;

    bool isConnected() const { return m_connected; }

public slots:
    void fire();

private:
    std::function<void()> m_handler;
    bool m_connected = false;
};
