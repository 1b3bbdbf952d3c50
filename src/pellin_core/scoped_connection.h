#pragma once

// Owns one Qt signal-slot connection and disconnects it when replaced or
// destroyed. Used on the GUI thread only.

#include <QMetaObject>

class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(const QMetaObject::Connection& connection) : m_connection(connection) {}
    ScopedConnection(ScopedConnection&& other) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;
    ~ScopedConnection();

    ScopedConnection& operator=(const QMetaObject::Connection& connection);
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    // Hands the connection over without disconnecting it; the holder is left empty.
    QMetaObject::Connection release();

    bool isConnected() const { return static_cast<bool>(m_connection); }

private:
    void disconnectHeld();

    QMetaObject::Connection m_connection;
};
