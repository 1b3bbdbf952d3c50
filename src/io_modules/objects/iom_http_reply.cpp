/*
 * Runs a script's handlers from the signals of one Qt network reply and reads that reply's status
 * and headers for the script. The network reply is the base stream's device, so attaching and
 * detaching that device connects and disconnects the four signals, and the getters ask the device
 * afresh on each call. Finish and error both end in releaseOnce, which tells the owner a single
 * time that it may let go; the destructor reports the object's address through the forget
 * function.
 */
#include "io_modules/objects/iom_http_reply.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_payload.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"

#include <QNetworkRequest>

#include <map>

namespace {

// Qt's 64-bit byte counts reach scripts narrowed to 32 bits; -1 stays -1.
std::int32_t narrow(qint64 count)
{
    // Keeps the low 32 bits: 1500 stays 1500, 4294967297 becomes 1.
    return static_cast<std::int32_t>(count);
}

} // namespace

IoMHttpReply::IoMHttpReply(lua_State* state)
    : IoMStream(state)
{
}

IoMHttpReply::~IoMHttpReply()
{
    // The pointer is taken before setDevice(nullptr), after which networkReply() would find
    // nothing. The reply is deleted later, not at once, because this destructor can run at the end
    // of a slot that the same reply is still emitting into, when the slot's local reference was
    // the last one.
    if (QNetworkReply* reply = networkReply()) {
        setDevice(nullptr);
        reply->deleteLater();
    }
    // The body is closed before the reference is dropped: the payload is shared, so it can outlive
    // this object.
    if (QIODevice* body = m_payload ? m_payload->cachedDevice() : nullptr)
        body->close();
    m_payload.reset();
    // With m_release empty, releaseOnce does nothing from here on.
    m_release = nullptr;
    if (m_forget) {
        // Moved to a local first, so the member no longer holds the function while it runs. Weak
        // references to this object have already expired, so the address serves as a key only.
        const Forget forget = std::move(m_forget);
        forget(this);
    }
}

// Compares main threads, not the raw pointers, so a handler set from a coroutine still matches its
// state. Unset handlers have no state and are skipped; a Response with neither handlers nor
// callback matches no state.
bool IoMHttpReply::usesLuaState(lua_State* state) const
{
    for (const Lua::Ref* ref : {&m_finishedHandler, &m_errorHandler, &m_downloadProgressHandler, &m_uploadProgressHandler, &m_callback})
        if (ref->state() && IoMLuaUtils::mainThread(ref->state()) == IoMLuaUtils::mainThread(state))
            return true;
    return false;
}

QNetworkReply* IoMHttpReply::networkReply() const
{
    // The cast gives null both for no device and for a device that is not a network reply; the
    // getters rely on that.
    return qobject_cast<QNetworkReply*>(getDevice());
}

std::shared_ptr<IoMHttpReply> IoMHttpReply::self()
{
    // The shared pointer comes from the base class, hence the cast down. It is null when no
    // shared_ptr owns the object, and also during destruction.
    return std::static_pointer_cast<IoMHttpReply>(weak_from_this().lock());
}

void IoMHttpReply::attachDevice(QIODevice* device)
{
    // The base attaches first and detachDevice undoes the steps in reverse. Any other kind of
    // device gets the base treatment and no HTTP signals.
    IoMStream::attachDevice(device);
    auto* reply = qobject_cast<QNetworkReply*>(device);
    if (!reply)
        return;
    connect(reply, &QNetworkReply::finished, this, &IoMHttpReply::onFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &IoMHttpReply::onErrorOccurred);
    connect(reply, &QNetworkReply::downloadProgress, this, &IoMHttpReply::onDownloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &IoMHttpReply::onUploadProgress);
}

void IoMHttpReply::detachDevice(QIODevice* device)
{
    if (auto* reply = qobject_cast<QNetworkReply*>(device)) {
        disconnect(reply, &QNetworkReply::finished, this, &IoMHttpReply::onFinished);
        disconnect(reply, &QNetworkReply::errorOccurred, this, &IoMHttpReply::onErrorOccurred);
        disconnect(reply, &QNetworkReply::downloadProgress, this, &IoMHttpReply::onDownloadProgress);
        disconnect(reply, &QNetworkReply::uploadProgress, this, &IoMHttpReply::onUploadProgress);
    }
    IoMStream::detachDevice(device);
}

void IoMHttpReply::releaseOnce()
{
    if (!m_release || m_released)
        return;
    // Set before the call, so a nested call returns above. A failed request can emit errorOccurred
    // and then finished; the second one finds the flag set. The owner may drop its reference
    // inside m_release, so the calling slot must hold one of its own.
    m_released = true;
    m_release(this);
}

void IoMHttpReply::onFinished()
{
    const std::shared_ptr<IoMHttpReply> held = self();
    // The handler is copied for the call, so a script that replaces finished_handler from inside
    // it does not drop the function being run. The finished handler comes before the request's
    // callback, and a failure in either is logged and does not stop the steps below.
    IoMLuaUtils::callHandler(Lua::Ref(m_finishedHandler), QStringLiteral("Response finished handler"), held);
    IoMLuaUtils::callHandler(Lua::Ref(m_callback), QStringLiteral("Response callback"), held);
    if (QIODevice* body = m_payload ? m_payload->cachedDevice() : nullptr)
        body->close();
    // Comes last, once the script has seen the Response and the body is closed.
    releaseOnce();
}

void IoMHttpReply::onErrorOccurred(QNetworkReply::NetworkError code)
{
    const std::shared_ptr<IoMHttpReply> held = self();
    // The handler gets the Response and the Qt error code as an integer, comparable with the
    // constants of the class. The payload's body stays open here; onFinished or the destructor
    // closes it.
    IoMLuaUtils::callHandler(Lua::Ref(m_errorHandler), QStringLiteral("Response error handler"), held, static_cast<std::int32_t>(code));
    releaseOnce();
}

void IoMHttpReply::onDownloadProgress(qint64 received, qint64 total)
{
    const std::shared_ptr<IoMHttpReply> held = self();
    // Qt gives a total of -1 when the size is unknown, and the script sees that same -1. Progress
    // does not release the Response.
    IoMLuaUtils::callHandler(Lua::Ref(m_downloadProgressHandler), QStringLiteral("Response download progress handler"), held,
                             narrow(received), narrow(total));
}

void IoMHttpReply::onUploadProgress(qint64 sent, qint64 total)
{
    const std::shared_ptr<IoMHttpReply> held = self();
    IoMLuaUtils::callHandler(Lua::Ref(m_uploadProgressHandler), QStringLiteral("Response upload progress handler"), held,
                             narrow(sent), narrow(total));
}

std::int32_t IoMHttpReply::statusCode() const
{
    const QNetworkReply* reply = networkReply();
    // Before a status has arrived the attribute is an invalid variant, which also converts to 0.
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString IoMHttpReply::statusMessage() const
{
    const QNetworkReply* reply = networkReply();
    return reply ? QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()) : QString();
}

std::int32_t IoMHttpReply::error() const
{
    const QNetworkReply* reply = networkReply();
    // 0 equals NO_ERROR, so a Response without a reply reads as one without an error.
    return reply ? static_cast<std::int32_t>(reply->error()) : 0;
}

Lua::Ref IoMHttpReply::headers() const
{
    lua_State* state = luaState();
    LuaBudget::HostSection host(state);
    const QNetworkReply* reply = networkReply();
    if (!reply) {
        lua_pushnil(state);
    } else {
        lua_newtable(state);
        for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs()) {
            // Decoding and encoding again replaces malformed UTF-8 with the replacement character,
            // so the script gets valid UTF-8. The explicit lengths below keep embedded zero bytes.
            const QByteArray name = QString::fromUtf8(pair.first).toUtf8();
            const QByteArray value = QString::fromUtf8(pair.second).toUtf8();
            lua_pushlstring(state, name.constData(), static_cast<size_t>(name.size()));
            lua_pushlstring(state, value.constData(), static_cast<size_t>(value.size()));
            // The table lies under key and value, hence -3; rawset pops both, leaving the table on
            // top for the next pair.
            lua_rawset(state, -3);
        }
    }
    // The reference is taken while the value is still on the stack; the pop then restores the
    // height found on entry, for nil and table alike.
    Lua::Ref result(state, -1);
    lua_pop(state, 1);
    return result;
}

void IoMHttpReply::registerClass(const Lua::Namespace& http)
{
    // The numbers must stay equal to QNetworkReply::NetworkError, because error() and the error
    // handler pass the enum value unchanged: a missing page arrives as 203,
    // CONTENT_NOT_FOUND_ERROR, not as 404.
    http.deriveClass<IoMHttpReply, IoMStream>("Response")
        .addProperty("finished_handler", &IoMHttpReply::getFinishedHandler, &IoMHttpReply::setFinishedHandler)
        .addProperty("error_handler", &IoMHttpReply::getErrorHandler, &IoMHttpReply::setErrorHandler)
        .addProperty("download_progress_handler", &IoMHttpReply::getDownloadProgressHandler, &IoMHttpReply::setDownloadProgressHandler)
        .addProperty("upload_progress_handler", &IoMHttpReply::getUploadProgressHandler, &IoMHttpReply::setUploadProgressHandler)
        .addProperty("status_code", &IoMHttpReply::statusCode)
        .addProperty("status_message", &IoMHttpReply::statusMessage)
        .addProperty("error", &IoMHttpReply::error)
        .addProperty("headers", &IoMHttpReply::headers)
        .addStaticConstant("NO_ERROR", 0)
        .addStaticConstant("CONNECTION_REFUSED_ERROR", 1)
        .addStaticConstant("REMOTE_HOST_CLOSED_ERROR", 2)
        .addStaticConstant("HOST_NOT_FOUND_ERROR", 3)
        .addStaticConstant("TIMEOUT_ERROR", 4)
        .addStaticConstant("OPERATION_CANCELLED_ERROR", 5)
        .addStaticConstant("SSL_HANDSHAKE_FAILED_ERROR", 6)
        .addStaticConstant("TEMPORARY_NETWORK_FAILURE_ERROR", 7)
        .addStaticConstant("NETWORK_SESSION_FAILED_ERROR", 8)
        .addStaticConstant("TOO_MANY_REDIRECTS_ERROR", 10)
        .addStaticConstant("INSECURE_REDIRECT_ERROR", 11)
        .addStaticConstant("UNKNOWN_NETWORK_ERROR", 99)
        .addStaticConstant("CONTENT_ACCESS_DENIED", 201)
        .addStaticConstant("CONTENT_OPERATION_NOT_PERMITTED_ERROR", 202)
        .addStaticConstant("CONTENT_NOT_FOUND_ERROR", 203)
        .addStaticConstant("AUTHENTICATION_REQUIRED_ERROR", 204)
        .addStaticConstant("CONTENT_RE_SEND_ERROR", 205)
        .addStaticConstant("CONTENT_CONFLICT_ERROR", 206)
        .addStaticConstant("CONTENT_GONE_ERROR", 207)
        .addStaticConstant("UNKNOWN_CONTENT_ERROR", 299)
        .addStaticConstant("PROTOCOL_UNKNOWN_ERROR", 301)
        .addStaticConstant("PROTOCOL_INVALID_OPERATION_ERROR", 302)
        .addStaticConstant("PROTOCOL_FAILURE", 399)
        .addStaticConstant("INTERNAL_SERVER_ERROR", 401)
        .addStaticConstant("OPERATION_NOT_IMPLEMENTED_ERROR", 402)
        .addStaticConstant("SERVICE_UNAVAILABLE_ERROR", 403)
        .addStaticConstant("UNKNOWN_SERVER_ERROR", 499);
}
