// The demo server for manual runs and the run command: the account server and
// the game server of one login on 127.0.0.1. `brisel_demo_server --help`
// tells how.
#include "peer/DemoServer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PrintHelp(const char* self) {
    std::printf("Usage: %s --world FILE [--port N] [--port-file FILE] [--stay]\n"
                "       [--security-wait S] [--leave-wait S]\n"
                "\n"
                "A demo server for one login of the client, on 127.0.0.1 only. As the\n"
                "account server it sends the key seed, checks the account and password of\n"
                "the world file and names its game server; as the game server it takes\n"
                "the client into the world file's map, answers the request chain, puts\n"
                "the file's NPCs and players in view, sends a server tick and, once it is\n"
                "answered, waits for the hero to use an item of its bag, plays a battle\n"
                "and closes the link. Each step is printed as one line.\n"
                "\n"
                "Options:\n"
                "  --world FILE      the world file (account, hero, map, roles in view)\n"
                "  --port N          the account server's port (0, the default, lets the\n"
                "                    system pick one); the port is printed\n"
                "  --port-file FILE  also writes the account server's port to FILE\n"
                "  --stay            a person at the window: after the entry every window\n"
                "                    opens when the person asks (a click on the NPC that\n"
                "                    offers it), the link stays open until the client\n"
                "                    leaves, talk is echoed, and the server takes one\n"
                "                    login after another until it is ended\n"
                "  --security-wait S before closing, waits up to S seconds for the answer\n"
                "                    to the world's security prompt (0, the default: none)\n"
                "  --leave-wait S    at the end, waits up to S seconds for the client to\n"
                "                    leave by itself (log out or quit) before it closes\n"
                "                    the link (0, the default: it closes at once)\n"
                "  -h, --help        show this text and exit\n"
                "\n"
                "Exit status: 0 when the client entered the map, 1 when its login was\n"
                "refused, 2 on a usage error or when the client did not go through.\n",
                self);
}

int Refuse(const char* self, const std::string& why) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", self, why.c_str(),
                 self);
    return 2;
}

// A whole decimal number from `min` to `max`; false for anything else.
bool ParseNumber(const char* text, long min, long max, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= min && value <= max;
}

} // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "brisel_demo_server";
    std::string world;
    std::string portFile;
    long port = 0;
    bool stay = false;
    long securityWait = 0;
    long leaveWait = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintHelp(self);
            return 0;
        }
        if ((arg == "--world" || arg == "--port" || arg == "--port-file" ||
             arg == "--security-wait" || arg == "--leave-wait") &&
            i + 1 >= argc)
            return Refuse(self, arg + " needs a value");
        if (arg == "--stay") {
            stay = true;
        } else if (arg == "--world") {
            world = argv[++i];
        } else if (arg == "--port-file") {
            portFile = argv[++i];
        } else if (arg == "--port") {
            if (!ParseNumber(argv[++i], 0, 65535, port))
                return Refuse(self, "--port takes 0 to 65535");
        } else if (arg == "--security-wait") {
            if (!ParseNumber(argv[++i], 0, 3600, securityWait))
                return Refuse(self, "--security-wait takes 0 to 3600");
        } else if (arg == "--leave-wait") {
            if (!ParseNumber(argv[++i], 0, 3600, leaveWait))
                return Refuse(self, "--leave-wait takes 0 to 3600");
        } else {
            return Refuse(self, "unknown option " + arg);
        }
    }
    if (world.empty())
        return Refuse(self, "--world is needed");
    peer::DemoWorld demo;
    std::string error;
    if (!peer::LoadDemoWorld(world, demo, error))
        return Refuse(self, error);
    // With --stay the server takes one login after another on the same
    // port, as long as it runs: a person who logs out, or whose link was
    // lost, logs in again; nobody need come within a time.
    for (bool bFirst = true;; bFirst = false) {
        peer::DemoServer server(demo, static_cast<std::uint16_t>(port));
        if (!server.IsListening())
            return Refuse(self, "cannot listen on 127.0.0.1:" + std::to_string(port));
        // The client ends a left battle two seconds later; the link stays
        // open a little longer so the run shows the world again before the
        // visit goes on, the client's pings answered meanwhile.
        peer::ConfigureDemoVisit(server, stay, [&server] {
            server.ServeFor(3000);
            return true;
        });
        server.WaitForSecurityAnswer(static_cast<int>(securityWait * 1000));
        server.WaitForClientLeave(static_cast<int>(leaveWait * 1000));
        if (stay)
            server.Enable(peer::DemoPlay::WaitForLoginUnbounded);
        if (bFirst) {
            // The port file is whole before the line that announces it: a
            // reader that waits for the line then reads the file.
            if (!portFile.empty()) {
                const std::string tmp = portFile + ".tmp";
                std::FILE* f = std::fopen(tmp.c_str(), "w");
                if (!f || std::fprintf(f, "%u\n", unsigned(server.AccountPort())) < 0 ||
                    std::fclose(f) != 0 || std::rename(tmp.c_str(), portFile.c_str()) != 0)
                    return Refuse(self, "cannot write " + portFile);
            }
            std::printf("account server on 127.0.0.1 port %u\n", unsigned(server.AccountPort()));
            std::fflush(stdout);
            // The next logins come to the same port.
            port = server.AccountPort();
        }
        const peer::DemoResult result = server.Run(stdout);
        if (stay)
            continue;
        switch (result) {
        case peer::DemoResult::EnteredMap:
            return 0;
        case peer::DemoResult::Refused:
            return 1;
        default:
            return 2;
        }
    }
}
