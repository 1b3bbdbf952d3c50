#pragma once

// The `http` namespace of IO-module scripts, one per runtime: reads request
// tables into network requests and hands out `Response` objects. This system
// transmits nothing: `request` builds the request and returns a Response that
// no network reply is attached to, and `get`, `put`, `post`, `del` and
// `delete` return nil. getOrDel and postOrPut take a sender so a transport
// can be added without changing what scripts see; the reply a sender gives
// is attached to its Response, which then runs the handlers.
//
// The reply registry keeps a Response alive only while a network reply is
// attached to it and has not finished: a Response nobody will ever answer
// lives exactly as long as the script holds it, so repeated requests do not
// grow memory.

#include "io_modules/objects/iom_http_request_spec.h"
#include "script/lua_ref.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <unordered_map>

class IoMHttpReply;
class IoMPayload;
class QIODevice;
class QNetworkReply;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMHttp
{
public:
    using Sender = std::function<QNetworkReply*(const IoMHttpRequestSpec&)>;
    using PayloadSender = std::function<QNetworkReply*(const IoMHttpRequestSpec&, QIODevice*)>;

    IoMHttp();
    ~IoMHttp();
    IoMHttp(const IoMHttp&) = delete;
    IoMHttp& operator=(const IoMHttp&) = delete;

    // Registers the namespace `http` with its functions and `Response`.
    static void registerNamespace(const Lua::Namespace& apiNamespace);

    // Reads a request table; every message is logged with the prefix.
    IoMHttpRequestSpec buildRequest(const Lua::Ref& table, const QString& prefix) const;
    // The script's `request`: a new Response, or null when rejected. The
    // sandbox is the calling script's (IoM::callingSandbox), kept by the
    // Response so its instance's removal can release it.
    std::shared_ptr<IoMHttpReply> request(const Lua::Ref& table, const std::shared_ptr<IoMPayload>& payload,
                                          const Lua::Ref& callback, const QUuid& sandbox = {});
    // The same steps, then the sender's reply (if any) attached.
    std::shared_ptr<IoMHttpReply> getOrDel(const Lua::Ref& table, const Lua::Ref& callback, const QString& prefix,
                                           const Sender& sender, const QUuid& sandbox = {});
    std::shared_ptr<IoMHttpReply> postOrPut(const Lua::Ref& table, const std::shared_ptr<IoMPayload>& payload,
                                            const Lua::Ref& callback, const QString& prefix, const PayloadSender& sender,
                                            const QUuid& sandbox = {});
    // Attaches a network reply and holds the Response until it has finished
    // or failed.
    void attachReply(const std::shared_ptr<IoMHttpReply>& response, QNetworkReply* reply);

    void releaseReply(const IoMHttpReply* response);
    // Every Response on the state (its module goes).
    void releaseRepliesOf(lua_State* state);
    // Only the Responses that scripts of the sandbox made: one instance goes
    // while its module, and the other instances in its state, stay.
    void releaseRepliesOf(const QUuid& sandbox);

    // Responses known to the registry, and those it keeps alive.
    std::size_t registrySize() const;
    std::size_t heldCount() const;

private:
    template <class Match>
    void releaseMatching(Match match);

    struct Entry {
        std::weak_ptr<IoMHttpReply> response;
        std::shared_ptr<IoMHttpReply> held;
    };
    using Registry = std::unordered_map<const IoMHttpReply*, Entry>;

    std::shared_ptr<IoMHttpReply> makeResponse(const IoMHttpRequestSpec& spec, const Lua::Ref& table,
                                               const std::shared_ptr<IoMPayload>& payload, const Lua::Ref& callback,
                                               const QString& prefix, const QUuid& sandbox, QIODevice** payloadDevice);

    std::shared_ptr<Registry> m_registry;
};
