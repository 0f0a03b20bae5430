/*
 * Walks the system's interface list and returns the first link-layer address that is usable, or
 * zeros when none is.
 */
#include "netinfo/NetInfo.h"

#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace plat::netinfo {

HardwareAddress FirstAdapterAddress() {
    HardwareAddress address{};
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return address;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // An entry may carry no address at all; AF_PACKET entries are the ones holding a hardware
        // address.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_PACKET)
            continue;
        if ((it->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        sockaddr_ll link{};
        std::memcpy(&link, it->ifa_addr, sizeof link);
        if (link.sll_halen < address.size())
            continue;
        HardwareAddress found{};
        std::memcpy(found.data(), link.sll_addr, found.size());
        // An all-zero address would look like the "none" result, so the search goes on.
        if (found == HardwareAddress{})
            continue;
        address = found;
        break;
    }
    freeifaddrs(list);
    return address;
}

} // namespace plat::netinfo
