// The test game server for manual runs: listens on 127.0.0.1, accepts one
// client, sends the records given on the command line, then prints every
// record the client sends until it closes (or nothing comes for a minute).
// `brisel_peer --help` tells how.
#include "peer/GamePeer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Limits both the wait for a client and the wait for each record, and is the "minute" that the
// help text promises.
constexpr int kWaitMs = 60000;
// The other 4 bytes are the header, a 16-bit size and a 16-bit type; ParseRecord holds the payload
// to this limit before it calls MakeRecord.
constexpr std::size_t kMaxPayload = 1020; // a record is at most 1024 bytes

// The format takes its arguments in order: program name, payload limit for %zu, program name
// again. A new placeholder needs its argument at the matching place.
void PrintHelp(const char* self) {
    std::printf("Usage: %s [--port N] [--send TYPE:HEXPAYLOAD]...\n"
                "\n"
                "A scripted game server for trying the client's network code by hand. It\n"
                "listens on 127.0.0.1 only, accepts one client, sends it the given records\n"
                "in order, then prints every record the client sends, one line each:\n"
                "  record <n>: size <bytes> type <type>: <payload bytes in hex>\n"
                "It ends when the client closes, when nothing arrives for a minute, or\n"
                "when the client sends a record whose size field is out of range.\n"
                "\n"
                "What it speaks: the game-server stream. Each record starts with its total\n"
                "size (16-bit little-endian, 4 to 1024, header included) and its type\n"
                "(16-bit little-endian); the payload follows. Every byte is scrambled with\n"
                "the client's stream scrambler, each direction with its own state from the\n"
                "start of the connection.\n"
                "\n"
                "Options:\n"
                "  --port N               port to listen on (0 to 65535; 0, the default,\n"
                "                         lets the system pick one; the port is printed)\n"
                "  --send TYPE:HEXPAYLOAD send a record of TYPE (1 to 65535, decimal) with\n"
                "                         this payload (hex digit pairs, at most %zu bytes,\n"
                "                         may be empty) once the client is connected;\n"
                "                         may be given again, records leave in order\n"
                "  -h, --help             show this text and exit\n"
                "\n"
                "Exit status: 0 once reading has ended (the last line says why), 1 when\n"
                "listening, accepting or sending failed, 2 for a bad command line.\n"
                "\n"
                "Example: on port 9958, greet the client with a weather record (type 1016)\n"
                "whose 32-bit weather mask is 1:\n"
                "  %s --port 9958 --send 1016:01000000\n",
                self, kMaxPayload, self);
}

// Returns the status instead of exiting, so that main can return it directly.
int BadUsage(const char* self, const std::string& what) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", self, what.c_str(),
                 self);
    return 2;
}

// Decimal digits only, no sign or blanks, at most `max`.
bool ParseNumber(const std::string& text, unsigned long max, unsigned long* out) {
    // Ten digits make at most 9999999999, so the 64-bit sum below cannot overflow before it is
    // compared with max. Leading zeros count too: eleven zeros are refused.
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // *out is written only past this check, so a refused number leaves the caller's value as it
    // was.
    if (v > max)
        return false;
    *out = static_cast<unsigned long>(v);
    return true;
}

// Gives 0 to 15, or -1 for any other character, which ParseRecord must test before it shifts.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseRecord(const std::string& arg, peer::Bytes* out) {
    // Without a colon, find gives npos and substr(0, npos) takes the whole argument as the type,
    // so "1016" and "1016:" both mean an empty payload.
    const auto colon = arg.find(':');
    const std::string typeText = arg.substr(0, colon);
    const std::string hex = colon == std::string::npos ? "" : arg.substr(colon + 1);
    unsigned long type = 0;
    // ParseNumber lets 0 through, so type 0 is refused here. Refusing an odd digit count means
    // hex[k + 1] below is always inside the text.
    if (!ParseNumber(typeText, 0xFFFF, &type) || type == 0 || hex.size() % 2 ||
        hex.size() / 2 > kMaxPayload)
        return false;
    peer::Bytes payload;
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        const int hi = HexDigit(hex[k]);
        const int lo = HexDigit(hex[k + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The first digit is the high half: "1f" gives 1 << 4 | 15 = 31.
        payload.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    *out = peer::MakeRecord(static_cast<std::uint16_t>(type), payload);
    return true;
}

} // namespace

// The whole command line is parsed before the port is opened, so a bad option ends the run before
// a client can connect.
int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "brisel_peer";
    unsigned long port = 0;
    std::vector<peer::Bytes> toSend;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // Arguments are handled left to right: help ends the run at once, but a bad option in
        // front of it is reported instead.
        if (arg == "-h" || arg == "--help") {
            PrintHelp(self);
            return 0;
        }
        if (arg == "--port" || arg == "--send") {
            if (k + 1 >= argc)
                return BadUsage(self, "option '" + arg + "' needs a value");
            // The ++k steps over the value, so the loop does not read it as an option of its own.
            const std::string value = argv[++k];
            if (arg == "--port") {
                if (!ParseNumber(value, 0xFFFF, &port))
                    return BadUsage(self, "bad port '" + value + "' (0 to 65535)");
                continue;
            }
            peer::Bytes rec;
            if (!ParseRecord(value, &rec))
                return BadUsage(self, "bad record '" + value + "' (TYPE:HEXPAYLOAD)");
            toSend.push_back(rec);
            continue;
        }
        return BadUsage(self, "unknown option '" + arg + "'");
    }

    peer::GamePeer server(static_cast<std::uint16_t>(port));
    if (!server.IsListening()) {
        std::fprintf(stderr, "%s\n", server.LastError().c_str());
        return 1;
    }
    // Prints the port the server reports, not the one asked for, because a request for 0 leaves
    // the choice to the system.
    std::printf("listening on %s:%u\n", peer::GamePeer::kAddress, unsigned(server.Port()));
    // Output to a pipe or file is normally held back in a buffer; without the flush a script
    // waiting for the port would see nothing while Accept waits.
    std::fflush(stdout);
    if (!server.Accept(kWaitMs)) {
        std::fprintf(stderr, "%s\n", server.LastError().c_str());
        return 1;
    }
    std::printf("client connected\n");
    // The first send that fails ends the run, and the records after it are not tried.
    for (const auto& rec : toSend) {
        if (!server.SendPlain(rec)) {
            std::fprintf(stderr, "%s\n", server.LastError().c_str());
            return 1;
        }
    }
    // Each call waits afresh, so the minute counts from the last record. An empty result ends the
    // loop, and LastError then holds the reason.
    while (auto rec = server.ReadRecord(kWaitMs)) {
        std::printf("record %d: size %u type %u:", rec->index, unsigned(rec->size),
                    unsigned(rec->type));
        // Starts behind the 4 header bytes, which the line already shows as size and type.
        for (std::size_t k = 4; k < rec->bytes.size(); ++k)
            std::printf(" %02x", rec->bytes[k]);
        std::printf("\n");
        std::fflush(stdout);
    }
    // The end of reading is the normal way out, so its reason goes to stdout with status 0, unlike
    // the failures above.
    std::printf("%s\n", server.LastError().c_str());
    return 0;
}
