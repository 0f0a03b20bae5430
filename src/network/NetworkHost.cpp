/*
 * Keeps one replaceable link through which callers reach the host.
 */
#include "network/NetworkHost.h"

#include "foundation/InstalledLink.h"

namespace {

// Constant-initialized, so ready before any static constructor runs.
constinit CInstalledLink<INetworkHost> g_host;

} // namespace

INetworkHost& NetworkHost() {
    return g_host.Get();
}

void SetNetworkHost(INetworkHost* pHost) {
    g_host.Install(pHost);
}
