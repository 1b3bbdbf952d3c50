#pragma once

// The single result of one cloud operation: a value and an error text (empty on
// success), delivered later by the event loop, at most once, and never to a
// holder that is gone. Dropping the last reference to a promise aborts its
// request.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace Cloud {

template <typename T>
class Promise : public std::enable_shared_from_this<Promise<T>>
{
public:
    using Callback = std::function<void(const T& value, const QString& error)>;

    // `reply` may be null for a result that several requests make together.
    explicit Promise(QNetworkReply* reply)
        : m_reply(reply)
    {
    }
    ~Promise()
    {
        m_callback = nullptr;
        if (m_reply && !m_reply->isFinished())
            m_reply->abort();
    }
    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;

    // Binds the callback to `context`: the promise then lives as long as both
    // its request and the context do, and the callback is never called once the
    // context is destroyed, whoever else still holds the promise. The caller
    // may drop its own pointer.
    void then(QObject* context, Callback callback)
    {
        m_callback = std::move(callback);
        m_context = context;
        m_bound = true;
        if (!m_reply || !context)
            return;
        // The functor owns the promise; the connection goes when the reply is
        // deleted (the promise with it) or when the context is destroyed.
        QObject::connect(context, &QObject::destroyed, m_reply.data(),
                         [self = this->shared_from_this()] { self->m_callback = nullptr; });
    }

    // For a caller that keeps the promise itself (as a member, say).
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Calls the callback, when one is set and its context still lives, the
    // first time only.
    void deliver(const T& value, const QString& error)
    {
        if (m_delivered)
            return;
        m_delivered = true;
        if (m_bound && m_context.isNull())
            m_callback = nullptr;
        if (!m_callback)
            return;
        // The callback may release the last other reference to this promise.
        const auto keep = this->shared_from_this();
        const Callback callback = std::exchange(m_callback, nullptr);
        callback(value, error);
    }

    QNetworkReply* reply() const { return m_reply.data(); }

private:
    Callback m_callback;
    QPointer<QNetworkReply> m_reply;
    QPointer<QObject> m_context;
    bool m_bound = false;
    bool m_delivered = false;
};

template <typename T>
using PromisePtr = std::shared_ptr<Promise<T>>;

} // namespace Cloud
