#include "io_modules/objects/iom_network_api.h"

#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_mailgun.h"
#include "io_modules/objects/iom_net_icmp.h"
#include "io_modules/objects/iom_net_server.h"
#include "io_modules/objects/iom_net_ssl_certificate.h"
#include "io_modules/objects/iom_net_ssl_configuration.h"
#include "io_modules/objects/iom_net_ssl_key.h"
#include "io_modules/objects/iom_net_ssl_server.h"
#include "io_modules/objects/iom_net_ssl_socket.h"
#include "io_modules/objects/iom_net_tcp_socket.h"
#include "io_modules/objects/iom_net_udp_socket.h"
#include "io_modules/objects/iom_rdm.h"
#include "script/lua_class.h"

namespace IoM {

void registerNetworkClasses(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion)
{
    IoMHttp::registerNamespace(apiNamespace);
    const Lua::Namespace net = apiNamespace.beginNamespace("net");
    if (apiVersion >= SoftwareVersion(2, 1, 0)) {
        IoMNetSslCertificate::registerClass(net);
        IoMNetSslKey::registerClass(net);
        IoMNetSslConfiguration::registerClass(net, apiVersion);
        net.beginNamespace("SslEncoding").addConstant("PEM", 0).addConstant("DER", 1);
    }
    IoMNetTcpSocket::registerClass(net);
    IoMNetSslSocket::registerClass(net, apiVersion);
    IoMNetUdpSocket::registerClass(net);
    IoMNetServer::registerClass(net);
    IoMNetSslServer::registerClass(net);
    if (apiVersion >= SoftwareVersion(2, 4, 0))
        IoMNetIcmp::registerClass(net);
    IoMRdm::registerNamespace(apiNamespace, apiVersion);
    IoMMailgun::registerClass(apiNamespace);
}

} // namespace IoM
