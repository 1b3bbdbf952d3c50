#include "io_modules/objects/iom_http.h"

#include "io_modules/lua_utils/iom_calling_sandbox.h"
#include "io_modules/objects/iom_http_reply.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_net_lua.h"
#include "io_modules/objects/iom_net_ssl_configuration.h"
#include "io_modules/objects/iom_object_services.h"
#include "io_modules/objects/iom_payload.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "script/lua_budget.h"
#include "script/lua_class.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

void logRequest(const QString& text, LogLevel level = LogLevel::Normal)
{
    // Finished text: a percent sign in a host or path is never a format.
    Logging::_gLog(Logging::engineLogCode(LogCategory::Trigger, level), text);
}

// A scalar of a request table as text. Numbers give their shortest decimal
// form; strings stay as written (a path "007" keeps its zeros). Booleans are
// reported and skipped, other kinds skipped silently.
std::optional<QString> scalarText(lua_State* state, int index, const QString& key, const QString& prefix)
{
    switch (lua_type(state, index)) {
    case LUA_TNUMBER:
        if (lua_isinteger(state, index))
            return QString::number(lua_tointeger(state, index));
        return QString::number(lua_tonumber(state, index), 'g', QLocale::FloatingPointShortest);
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    case LUA_TBOOLEAN:
        logRequest(prefix + QCoreApplication::translate("QObject", "A boolean is not allowed for the property \"%1\"; it is ignored.").arg(key));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The port as an integer: a number, or a string Lua reads as one; any other
// string gives 0. Values far outside the port range are clamped so the URL
// check, not the conversion, rejects them.
int portValue(lua_State* state, int index)
{
    double value = 0;
    if (lua_type(state, index) == LUA_TNUMBER) {
        value = lua_tonumber(state, index);
    } else {
        int isNumber = 0;
        value = lua_tonumberx(state, index, &isNumber);
        if (!isNumber)
            return 0;
    }
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -1.0e6, 1.0e6));
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// More headers than any HTTP peer accepts.
constexpr std::size_t maxHeaders = 1000;

// A script's text fit for one log line: line breaks shown as escapes, cut
// to a length a log reader can take.
QString printable(QString text)
{
    text.truncate(200);
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")).replace(QChar(0), QStringLiteral("\\0"));
}

// The URL as the script gave it: Qt writes out an invalid URL as nothing,
// which would leave the log line without the address that was wrong.
QString displayUrl(const QUrl& url, const std::optional<QString>& host, const QString& port)
{
    const QString text = url.toString();
    if (!text.isEmpty())
        return text;
    QString shown = url.scheme() + QStringLiteral("://") + host.value_or(QString());
    if (!port.isEmpty())
        shown += u':' + port;
    shown += url.path();
    if (url.hasQuery())
        shown += u'?' + url.query();
    return shown;
}

} // namespace

IoMHttp::IoMHttp()
    : m_registry(std::make_shared<Registry>())
{
}

IoMHttp::~IoMHttp()
{
    // Responses outlive the registry when a script holds them; their forget
    // functions see it gone.
    Registry entries;
    entries.swap(*m_registry);
    m_registry.reset();
}

IoMHttpRequestSpec IoMHttp::buildRequest(const Lua::Ref& table, const QString& prefix) const
{
    IoMHttpRequestSpec spec;
    lua_State* state = table.state();
    if (!state || !table.isTable()) {
        logRequest(prefix + QCoreApplication::translate("QObject", "A property table is expected but the value passed in is not a table."));
        logRequest(prefix + QCoreApplication::translate("QObject", "No host specified for HTTP request"));
        return spec;
    }
    LuaBudget::HostSection host(state);
    table.push(state);
    const int tableIndex = lua_gettop(state);
    const auto field = [&](const char* key) {
        lua_pushstring(state, key);
        lua_rawget(state, tableIndex);
        return lua_gettop(state);
    };
    const auto text = [&](const char* key) -> std::optional<QString> {
        const int index = field(key);
        std::optional<QString> result = scalarText(state, index, QString::fromLatin1(key), prefix);
        lua_pop(state, 1);
        return result;
    };
    const auto fail = [&](const QString& message) {
        lua_settop(state, tableIndex - 1);
        logRequest(prefix + message);
        return IoMHttpRequestSpec();
    };

    const std::optional<QString> hostName = text("hostname");
    if (!hostName)
        return fail(QCoreApplication::translate("QObject", "No host specified for HTTP request"));
    QUrl url;
    url.setHost(*hostName, QUrl::StrictMode);
    if (const std::optional<QString> protocol = text("protocol")) {
        static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
        if (!letters.match(*protocol).hasMatch())
            return fail(QCoreApplication::translate("QObject", "Invalid protocol: ") + *protocol);
        url.setScheme(protocol->toLower());
    } else {
        url.setScheme(QStringLiteral("http"));
    }
    if (const std::optional<QString> path = text("path"))
        url.setPath(*path, QUrl::StrictMode);
    if (const std::optional<QString> query = text("query"))
        url.setQuery(*query, QUrl::StrictMode);
    QString portText;
    {
        const int index = field("port");
        const int type = lua_type(state, index);
        if (type == LUA_TBOOLEAN) {
            scalarText(state, index, QStringLiteral("port"), prefix);
        } else if (type == LUA_TNUMBER || type == LUA_TSTRING) {
            const int port = portValue(state, index);
            portText = QString::number(port);
            url.setPort(port);
        }
        lua_pop(state, 1);
    }
    if (!url.isValid())
        return fail(QCoreApplication::translate("QObject", "Invalid url: ") + printable(displayUrl(url, hostName, portText)));
    spec.request.setUrl(url);
    const std::optional<QString> method = text("method");
    spec.method = method ? method->toUtf8() : QByteArrayLiteral("GET");

    const int headersIndex = field("headers");
    if (lua_type(state, headersIndex) == LUA_TTABLE) {
        std::map<QString, QString> headers;
        std::size_t entries = 0;
        lua_pushnil(state);
        while (lua_next(state, headersIndex) != 0) {
            // Copies leave the script's memory budget: a table of a million
            // entries must not become a million host-side headers.
            if (++entries > maxHeaders)
                return fail(QCoreApplication::translate("QObject", "Too many headers in HTTP request"));
            if (lua_type(state, -2) != LUA_TSTRING) {
                logRequest(prefix + QCoreApplication::translate("QObject", "Only string keys are allowed in a property table."));
            } else {
                size_t length = 0;
                const char* name = lua_tolstring(state, -2, &length);
                const QString headerName = QString::fromUtf8(name, static_cast<qsizetype>(length));
                if (const std::optional<QString> value = scalarText(state, -1, headerName, prefix)) {
                    // A line break would let the script write a header of its
                    // own choosing, or a second request, into the message.
                    if (headerName.isEmpty() || hasLineBreak(headerName) || hasLineBreak(*value))
                        return fail(QCoreApplication::translate("QObject", "Invalid header: ") + printable(headerName));
                    headers[headerName] = *value;
                }
            }
            lua_pop(state, 1);
        }
        for (const auto& [name, value] : headers)
            spec.request.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    lua_pop(state, 1);

    const int sslIndex = field("ssl_configuration");
    if (!lua_isnil(state, sslIndex)) {
        Lua::CallError error;
        IoMNetSslConfiguration* configuration = nullptr;
        if (!Lua::Stack<IoMNetSslConfiguration*>::get(state, sslIndex, configuration, error)) {
            const std::string found = lua_typename(state, lua_type(state, sslIndex));
            lua_settop(state, tableIndex - 1);
            throw std::runtime_error("SslConfiguration expected, got " + found);
        }
        spec.request.setSslConfiguration(configuration->configuration());
    }
    lua_settop(state, tableIndex - 1);
    spec.valid = true;
    return spec;
}

std::shared_ptr<IoMHttpReply> IoMHttp::makeResponse(const IoMHttpRequestSpec& spec, const Lua::Ref& table,
                                                    const std::shared_ptr<IoMPayload>& payload, const Lua::Ref& callback,
                                                    const QString& prefix, const QUuid& sandbox, QIODevice** payloadDevice)
{
    if (!spec.valid)
        return nullptr;
    auto response = std::make_shared<IoMHttpReply>(IoMLuaUtils::mainThread(table.state()));
    if (payload) {
        QIODevice* device = payload->device();
        if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
            logRequest(prefix + QCoreApplication::translate("QObject", "Failed to read the payload (this shouldn't happen)") + u'\n',
                       LogLevel::Terse);
            return nullptr;
        }
        response->setPayload(payload);
        if (payloadDevice)
            *payloadDevice = device;
    }
    response->setCallback(callback);
    response->setSandbox(sandbox);
    const std::weak_ptr<Registry> registry = m_registry;
    response->setRelease([registry](const IoMHttpReply* released) {
        if (const auto entries = registry.lock())
            entries->erase(released);
    });
    // The record goes with the Response, so the registry never grows with
    // Responses that are gone.
    response->setForget([registry](const IoMHttpReply* gone) {
        if (const auto entries = registry.lock())
            entries->erase(gone);
    });
    m_registry->insert_or_assign(response.get(), Entry {response, nullptr});
    return response;
}

std::shared_ptr<IoMHttpReply> IoMHttp::request(const Lua::Ref& table, const std::shared_ptr<IoMPayload>& payload,
                                               const Lua::Ref& callback, const QUuid& sandbox)
{
    const QString prefix = QCoreApplication::translate("QObject", "IO module HTTP request: ");
    return makeResponse(buildRequest(table, prefix), table, payload, callback, prefix, sandbox, nullptr);
}

std::shared_ptr<IoMHttpReply> IoMHttp::getOrDel(const Lua::Ref& table, const Lua::Ref& callback, const QString& prefix,
                                                const Sender& sender, const QUuid& sandbox)
{
    const IoMHttpRequestSpec spec = buildRequest(table, prefix);
    std::shared_ptr<IoMHttpReply> response = makeResponse(spec, table, nullptr, callback, prefix, sandbox, nullptr);
    if (response && sender)
        attachReply(response, sender(spec));
    return response;
}

std::shared_ptr<IoMHttpReply> IoMHttp::postOrPut(const Lua::Ref& table, const std::shared_ptr<IoMPayload>& payload,
                                                 const Lua::Ref& callback, const QString& prefix, const PayloadSender& sender,
                                                 const QUuid& sandbox)
{
    const IoMHttpRequestSpec spec = buildRequest(table, prefix);
    QIODevice* device = nullptr;
    std::shared_ptr<IoMHttpReply> response = makeResponse(spec, table, payload, callback, prefix, sandbox, &device);
    if (response && sender)
        attachReply(response, sender(spec, device));
    return response;
}

void IoMHttp::attachReply(const std::shared_ptr<IoMHttpReply>& response, QNetworkReply* reply)
{
    if (!response || !reply)
        return;
    response->setNetworkReply(reply);
    const auto found = m_registry->find(response.get());
    if (found != m_registry->end() && !response->isReleased())
        found->second.held = response;
}

void IoMHttp::releaseReply(const IoMHttpReply* response)
{
    m_registry->erase(response);
}

template <class Match>
void IoMHttp::releaseMatching(Match match)
{
    std::vector<std::shared_ptr<IoMHttpReply>> dropped;
    for (auto it = m_registry->begin(); it != m_registry->end();) {
        const std::shared_ptr<IoMHttpReply> response = it->second.response.lock();
        if (!response || match(*response)) {
            if (it->second.held)
                dropped.push_back(std::move(it->second.held));
            it = m_registry->erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed here, after the walk: their forget functions touch the map.
}

void IoMHttp::releaseRepliesOf(lua_State* state)
{
    releaseMatching([state](const IoMHttpReply& response) { return response.usesLuaState(state); });
}

void IoMHttp::releaseRepliesOf(const QUuid& sandbox)
{
    // A null sandbox would take every untagged Response of every module.
    if (sandbox.isNull())
        return;
    releaseMatching([&sandbox](const IoMHttpReply& response) { return response.sandbox() == sandbox; });
}

std::size_t IoMHttp::registrySize() const
{
    return m_registry->size();
}

std::size_t IoMHttp::heldCount() const
{
    return static_cast<std::size_t>(std::count_if(m_registry->begin(), m_registry->end(), [](const auto& entry) { return entry.second.held != nullptr; }));
}

namespace {

int luaRequest(lua_State* state)
{
    return IoMNetLua::hostFunction(state, [state](Lua::CallError& error) {
        std::shared_ptr<IoMPayload> payload;
        if (!lua_isnoneornil(state, 2) && !Lua::Stack<std::shared_ptr<IoMPayload>>::get(state, 2, payload, error))
            return 0;
        const Lua::Ref table(state, 1);
        const Lua::Ref callback(state, 3);
        IoMObjectServices* services = IoMObjectServices::of(state);
        // The calling script's sandbox, read from this thread's own frames.
        std::shared_ptr<IoMHttpReply> response =
            services ? services->http().request(table, payload, callback, IoM::callingSandbox(state)) : nullptr;
        Lua::Stack<std::shared_ptr<IoMHttpReply>>::push(state, std::move(response));
        return 1;
    });
}

// Requests are not transmitted in this system: these accept any arguments
// and answer nil without reading them.
int luaNotSent(lua_State* state)
{
    lua_pushnil(state);
    return 1;
}

} // namespace

void IoMHttp::registerNamespace(const Lua::Namespace& apiNamespace)
{
    const Lua::Namespace http = apiNamespace.beginNamespace("http");
    http.addFunction("request", &luaRequest);
    for (const char* name : {"get", "put", "post", "del", "delete"})
        http.addFunction(name, &luaNotSent);
    IoMHttpReply::registerClass(http);
}
