#include "network/NetworkHost.h"

namespace {

INetworkHost g_defaultHost;
INetworkHost* g_pHost = &g_defaultHost;

} // namespace

INetworkHost& NetworkHost() {
    return *g_pHost;
}

void SetNetworkHost(INetworkHost* pHost) {
    g_pHost = pHost ? pHost : &g_defaultHost;
}
