#pragma once
// The machine's network adapters as the connect request names them: the
// hardware address of the first interface that is not the loopback.
#include <array>
#include <cstdint>

namespace plat::netinfo {

using HardwareAddress = std::array<std::uint8_t, 6>;

// The 6-byte hardware address of the first non-loopback interface that has
// one (in the order the system lists them); all zeros when there is none.
HardwareAddress FirstAdapterAddress();

} // namespace plat::netinfo
