// The demo server for manual runs and the run command: the account server and
// the game server of one login on 127.0.0.1. `brisel_demo_server --help`
// tells how.
#include "peer/DemoServer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void PrintHelp(const char* self) {
    std::printf("Usage: %s --world FILE [--port N] [--port-file FILE] [--stay]\n"
                "       [--security-wait S]\n"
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
                "  --stay            after the visit keep the link open until the client\n"
                "                    leaves (a person at the window); its talk is echoed\n"
                "  --security-wait S before closing, waits up to S seconds for the answer\n"
                "                    to the world's security prompt (0, the default: none)\n"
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

} // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "brisel_demo_server";
    std::string world;
    std::string portFile;
    long port = 0;
    bool stay = false;
    long securityWait = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintHelp(self);
            return 0;
        }
        if ((arg == "--world" || arg == "--port" || arg == "--port-file" ||
             arg == "--security-wait") &&
            i + 1 >= argc)
            return Refuse(self, arg + " needs a value");
        if (arg == "--stay") {
            stay = true;
        } else if (arg == "--world") {
            world = argv[++i];
        } else if (arg == "--port-file") {
            portFile = argv[++i];
        } else if (arg == "--port") {
            char* end = nullptr;
            errno = 0;
            port = std::strtol(argv[++i], &end, 10);
            if (errno != 0 || *end != '\0' || port < 0 || port > 65535)
                return Refuse(self, "--port takes 0 to 65535");
        } else if (arg == "--security-wait") {
            char* end = nullptr;
            errno = 0;
            securityWait = std::strtol(argv[++i], &end, 10);
            if (errno != 0 || *end != '\0' || securityWait < 0 || securityWait > 3600)
                return Refuse(self, "--security-wait takes 0 to 3600");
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
    peer::DemoServer server(demo, static_cast<std::uint16_t>(port));
    if (!server.IsListening())
        return Refuse(self, "cannot listen on 127.0.0.1:" + std::to_string(port));
    // The client ends a left battle two seconds later; the link stays open a
    // little longer so the run shows the world again before it closes.
    server.EnableBattle([] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return true;
    });
    if (stay)
        server.StayUntilClientLeaves();
    server.WaitForSecurityAnswer(static_cast<int>(securityWait * 1000));
    // The hero uses the potion of its bag before the battle.
    server.AwaitItemUse();
    // The hero sheet opens at entry, as the server may ask: in a window run
    // only, since headless it would lie over the tailor whom the scripted
    // player clicks first, and the script would wait for ever.
    if (stay)
        server.ShowHeroSheet();
    // After the potion the server asks for the exam grade grid.
    server.RequestGradeGrid();
    // The grade a person picks there starts the practice, which the server
    // plays.
    if (stay)
        server.PlayExam();
    // The first player's trade, once the person at the window accepts it.
    if (stay)
        server.PlayTrade();
    // The forger opens the upgrade window; the player drags the blade and
    // the stone into it.
    if (stay)
        server.PlayUpgrade();
    // The hero's blade proficiency comes; the player raises it in the
    // equipment's proficiency window (headless, the scripted input does).
    server.PlayProficiency();
    // The item services: the herbal furnace opens beside the hero, the
    // hero is of VIP level 5 (the hero sheet's VIP tab), and the weapon
    // composition opens with its goods offer.
    if (stay) {
        server.OfferItemServices(5);
        server.OfferComposition();
    }
    // The emoney shop opens for the person at the window.
    if (stay)
        server.OpenEmoneyShop();
    // A page of a Phantling ranking opens the ranking list.
    if (stay)
        server.SendPhantlingRanking();
    // The next new-auction item is announced; the person views and bids.
    if (stay)
        server.PlayNewAuction();
    // The reward stage at the end of the visit: headless it starts and ends
    // by itself; in a window the player walks it until three pieces of gold
    // are taken.
    server.PlayRewardStage();
    // Two Phantlings fit for a fusion by score, and the fusion window.
    if (stay)
        server.PlayFusion();
    // A drillmaster beside the hero leads to the training ground, where the
    // trainer offers the training selection and the ground lists its players.
    if (stay)
        server.PlayTrainingGround();
    std::printf("account server on 127.0.0.1 port %u\n", unsigned(server.AccountPort()));
    std::fflush(stdout);
    if (!portFile.empty()) {
        const std::string tmp = portFile + ".tmp";
        std::FILE* f = std::fopen(tmp.c_str(), "w");
        if (!f || std::fprintf(f, "%u\n", unsigned(server.AccountPort())) < 0 ||
            std::fclose(f) != 0 || std::rename(tmp.c_str(), portFile.c_str()) != 0)
            return Refuse(self, "cannot write " + portFile);
    }
    switch (server.Run(stdout)) {
    case peer::DemoResult::EnteredMap:
        return 0;
    case peer::DemoResult::Refused:
        return 1;
    default:
        return 2;
    }
}
