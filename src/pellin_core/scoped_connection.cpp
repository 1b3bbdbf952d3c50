/*
 * Keeps at most one connection per holder: assigning over it or destroying the holder disconnects
 * what it held, while moving from it or releasing it passes the connection on and leaves the
 * source empty.
 */
#include "pellin_core/scoped_connection.h"

#include <QObject>

#include <utility>

ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept
    : m_connection(std::exchange(other.m_connection, QMetaObject::Connection()))
{
}

ScopedConnection::~ScopedConnection()
{
    disconnectHeld();
}

ScopedConnection& ScopedConnection::operator=(const QMetaObject::Connection& connection)
{
    disconnectHeld();
    m_connection = connection;
    return *this;
}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept
{
    // Without this test a self-move would disconnect the very connection it should keep.
    if (this != &other) {
        disconnectHeld();
        m_connection = std::exchange(other.m_connection, QMetaObject::Connection());
    }
    return *this;
}

QMetaObject::Connection ScopedConnection::release()
{
    return std::exchange(m_connection, QMetaObject::Connection());
}

void ScopedConnection::disconnectHeld()
{
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = QMetaObject::Connection();
}
