#pragma once

// `Response` of IO-module scripts: the stream over the network reply of one
// HTTP request, with handlers for finish, error and progress, the request's
// callback, the reply's status and headers, and the request's payload kept
// for its life. Without a network reply (always, in this system) the status
// members give 0, an empty text, 0 and nil and no handler runs. Each signal
// slot holds the Response for its whole run, so a handler that drops the last
// script reference cannot destroy it mid-call.

#include "io_modules/objects/iom_stream.h"
#include "script/lua_ref.h"

#include <QNetworkReply>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

class IoMPayload;

class IoMHttpReply : public IoMStream
{
public:
    using Release = std::function<void(const IoMHttpReply*)>;
    using Forget = std::function<void(const IoMHttpReply*)>;

    explicit IoMHttpReply(lua_State* state);
    ~IoMHttpReply() override;

    static void registerClass(const Lua::Namespace& http);

    void setPayload(std::shared_ptr<IoMPayload> payload) { m_payload = std::move(payload); }
    void setCallback(const Lua::Ref& callback) { m_callback = callback; }
    void setRelease(Release release) { m_release = std::move(release); }
    // Called once from the destructor (the registry drops its record).
    void setForget(Forget forget) { m_forget = std::move(forget); }
    bool isReleased() const { return m_released; }
    bool usesLuaState(lua_State* state) const;
    // The script environment the request came from: the instances of a
    // module share its Lua state, so this is what tells them apart. Null
    // when the request came from no tagged environment.
    void setSandbox(const QUuid& sandbox) { m_sandbox = sandbox; }
    const QUuid& sandbox() const { return m_sandbox; }

    // Makes the network reply the Response's device; it is deleted later
    // when the Response goes.
    void setNetworkReply(QNetworkReply* reply) { setDevice(reply); }

    Lua::Ref getFinishedHandler() const { return m_finishedHandler; }
    void setFinishedHandler(Lua::Ref handler) { m_finishedHandler = std::move(handler); }
    Lua::Ref getErrorHandler() const { return m_errorHandler; }
    void setErrorHandler(Lua::Ref handler) { m_errorHandler = std::move(handler); }
    Lua::Ref getDownloadProgressHandler() const { return m_downloadProgressHandler; }
    void setDownloadProgressHandler(Lua::Ref handler) { m_downloadProgressHandler = std::move(handler); }
    Lua::Ref getUploadProgressHandler() const { return m_uploadProgressHandler; }
    void setUploadProgressHandler(Lua::Ref handler) { m_uploadProgressHandler = std::move(handler); }

    std::int32_t statusCode() const;
    QString statusMessage() const;
    std::int32_t error() const;
    // A new table of the reply's headers (a repeated name keeps its last
    // value), or nil without a network reply.
    Lua::Ref headers() const;

protected:
    void attachDevice(QIODevice* device) override;
    void detachDevice(QIODevice* device) override;

private:
    QNetworkReply* networkReply() const;
    std::shared_ptr<IoMHttpReply> self();
    void releaseOnce();

    void onFinished();
    void onErrorOccurred(QNetworkReply::NetworkError code);
    void onDownloadProgress(qint64 received, qint64 total);
    void onUploadProgress(qint64 sent, qint64 total);

    Lua::Ref m_finishedHandler;
    Lua::Ref m_errorHandler;
    Lua::Ref m_downloadProgressHandler;
    Lua::Ref m_uploadProgressHandler;
    Lua::Ref m_callback;
    Release m_release;
    Forget m_forget;
    bool m_released = false;
    std::shared_ptr<IoMPayload> m_payload;
    QUuid m_sandbox;
};
