// The test game server for manual runs: listens on 127.0.0.1, accepts one
// client, sends the records given on the command line, then prints every
// record the client sends until it closes (or nothing comes for a minute).
//
//   brisel_peer [--port N] [--send TYPE:HEXPAYLOAD]...
#include "peer/GamePeer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ParseRecord(const std::string& arg, peer::Bytes* out) {
    const auto colon = arg.find(':');
    const std::string typeText = arg.substr(0, colon);
    const std::string hex = colon == std::string::npos ? "" : arg.substr(colon + 1);
    char* end = nullptr;
    const unsigned long type = std::strtoul(typeText.c_str(), &end, 10);
    if (typeText.empty() || *end || type == 0 || type > 0xFFFF || hex.size() % 2 ||
        hex.size() / 2 > 1020)
        return false;
    peer::Bytes payload;
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        const std::string pair = hex.substr(k, 2);
        const unsigned long b = std::strtoul(pair.c_str(), &end, 16);
        if (*end)
            return false;
        payload.push_back(static_cast<std::uint8_t>(b));
    }
    *out = peer::MakeRecord(static_cast<std::uint16_t>(type), payload);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long port = 0;
    std::vector<peer::Bytes> toSend;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--port" && k + 1 < argc) {
            port = std::strtoul(argv[++k], nullptr, 10);
        } else if (arg == "--send" && k + 1 < argc) {
            peer::Bytes rec;
            if (!ParseRecord(argv[++k], &rec)) {
                std::fprintf(stderr, "bad record '%s' (TYPE:HEXPAYLOAD)\n", argv[k]);
                return 2;
            }
            toSend.push_back(rec);
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--send TYPE:HEXPAYLOAD]...\n", argv[0]);
            return 2;
        }
    }
    if (port > 0xFFFF) {
        std::fprintf(stderr, "bad port\n");
        return 2;
    }

    peer::GamePeer server(static_cast<std::uint16_t>(port));
    if (!server.IsListening()) {
        std::fprintf(stderr, "%s\n", server.LastError().c_str());
        return 1;
    }
    std::printf("listening on %s:%u\n", peer::GamePeer::kAddress, unsigned(server.Port()));
    std::fflush(stdout);
    if (!server.Accept(60000)) {
        std::fprintf(stderr, "%s\n", server.LastError().c_str());
        return 1;
    }
    std::printf("client connected\n");
    for (const auto& rec : toSend) {
        if (!server.SendPlain(rec)) {
            std::fprintf(stderr, "%s\n", server.LastError().c_str());
            return 1;
        }
    }
    while (auto rec = server.ReadRecord(60000)) {
        std::printf("record %d: size %u type %u:", rec->index, unsigned(rec->size),
                    unsigned(rec->type));
        for (std::size_t k = 4; k < rec->bytes.size(); ++k)
            std::printf(" %02x", rec->bytes[k]);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%s\n", server.LastError().c_str());
    return 0;
}
