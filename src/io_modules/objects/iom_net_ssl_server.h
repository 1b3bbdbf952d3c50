#pragma once

// `SslServer` of IO-module scripts: a `TcpServer` that hands out TLS
// sockets. It holds no certificate, key or configuration; in this system it
// never has an underlying server.

#include "io_modules/objects/iom_net_server.h"

class IoMNetSslSocket;

class IoMNetSslServer : public IoMNetServer
{
public:
    using IoMNetServer::IoMNetServer;

    static void registerClass(const Lua::Namespace& net);
    static int luaNew(lua_State* state);

    std::shared_ptr<IoMNetSslSocket> nextPendingSecureConnection();
    void nextPendingSecureConnectionAsync(Lua::Ref callback);
};
