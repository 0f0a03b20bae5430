// The whole client as a hostile game server meets it: the main dialog made
// once as the program makes it, over the shipped data and the demo's run
// folder; per input the game is entered as the demo server leads a client in
// (data/demo/world.ini): the account answer, the hero's data (1006), the map
// entry (1010 action 74) and the answers to the start-up request chain, the
// world's NPCs (2030, 1109) and players (1014), the bag and the money, the
// hero's Phantling (1126), a team of the hero and the first player (1026)
// and that player's companion (1129 action 7). Then the input's records, and
// after each record the UI commands the handlers posted run through the main
// dialog's own command table, as the program's message loop runs them; then
// the program's frames on the manual clock (the world, and the battle when
// the records opened one).
//
// Input: records of the wire's shape (16-bit size with its 4-byte head,
// 16-bit type, payload), one after another; a size that does not fit ends
// the input. The records go where the receive path hands them (the
// factory, then the handlers); no socket is opened. The corpus
// (corpus/client_session/) holds a record of every type the factory
// builds (written from the type list by the network tests), the battle's
// entry and the regressions.
//
// What an input can leave behind is put back before the next: the battle
// ended, the roles in view gone, the hero reset, the game entered afresh.
#include "FuzzInput.h"
#include "GameHandlers.h"
#include "SessionRecords.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "dataset/GameDataSet.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "gui/YvGui.h"
#include "peer/DemoRecords.h"
#include "peer/DemoServer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ProgramPath.h"
#include "time/TimeSource.h"
#include "trace/DebugOutput.h"
#include "ui/battle/BattleUI.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include "3DTessary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using peer::Bytes;

// The program's frames after the input's records: a quarter second of the
// world, or up to 1.6 seconds while a battle the records opened plays (a
// battle frame costs ten world frames' time, and the records, not the
// frames, are what the input varies).
constexpr int kWorldFrames = 6;
constexpr int kBattleFrames = 40;
constexpr DWORD kFrameMs = 40;
// Rounds of posted commands run after a record: a command that posts itself
// again each time it runs ends the drain rather than the input.
constexpr int kMaxDrainRounds = 32;

std::unique_ptr<COrlentDlg> g_pDlg;
std::vector<Bytes> g_entry;
std::string g_runFolder;

void RemoveRunFolder() {
    // The dialog writes its settings as it goes: it ends before its folder.
    g_pDlg.reset();
    std::error_code ec;
    if (!g_runFolder.empty())
        fs::remove_all(g_runFolder, ec);
}

// The UI commands posted so far, run by the main dialog as the message loop
// runs them (with whatever else waits in the queue), until none waits.
void DrainCommands() {
    static unsigned s_nSeen = 0;
    for (int i = 0; i < kMaxDrainRounds && UiCommandsPosted() != s_nSeen; ++i) {
        s_nSeen = UiCommandsPosted();
        plat::window::PumpMessages();
    }
}

void Feed(const char* pRecord, int nSize) {
    ProcessNetRecord(pRecord, nSize);
    DrainCommands();
}

void Feed(const Bytes& record) {
    Feed(reinterpret_cast<const char*>(record.data()), static_cast<int>(record.size()));
}

// The records the demo server sends a client from its account answer to the
// world around it, in its order.
std::vector<Bytes> EntryRecords(const peer::DemoWorld& w) {
    using namespace peer::demo;
    std::vector<Bytes> out;
    auto send = [&](std::uint16_t type, const Bytes& payload) {
        out.push_back(peer::MakeRecord(type, payload));
    };
    Bytes hero(137, 0);
    peer::Put<std::uint32_t>(hero, 0, w.heroId);
    peer::Put<std::uint32_t>(hero, 4, w.heroLook);
    peer::Put<std::uint8_t>(hero, 44, static_cast<std::uint8_t>(w.heroLevel));
    peer::Put<std::uint16_t>(hero, 68, static_cast<std::uint16_t>(w.heroMaxLife));
    peer::Put<std::uint16_t>(hero, 70, static_cast<std::uint16_t>(w.heroMana));
    peer::Put<std::uint16_t>(hero, 72, static_cast<std::uint16_t>(w.heroLife));
    peer::Put<std::uint16_t>(hero, 74, static_cast<std::uint16_t>(w.heroMana));
    send(_MSG_USERINFO, peer::WithList(hero, {w.heroName}));
    send(_MSG_ACTION, peer::ActionPayload(w.heroId, 74, w.mapId, w.x, w.y, w.dir));
    for (int action : {75, 76, 77, 78, 97})
        send(_MSG_ACTION, peer::ActionPayload(w.heroId, action));
    for (const peer::DemoRole& npc : w.npcs)
        send(_MSG_NPCINFO, peer::WithList(NpcPayload(npc.id, npc.x, npc.y, npc.look,
                                                     static_cast<std::uint16_t>(npc.kind)),
                                          {npc.name}));
    for (const peer::DemoRole& npc : w.npcsEx)
        send(_MSG_NPCINFOEX,
             peer::WithList(NpcExPayload(npc.id, npc.x, npc.y, static_cast<std::uint16_t>(npc.look),
                                         static_cast<std::uint16_t>(npc.kind)),
                            {npc.name}));
    for (const peer::DemoRole& pl : w.players) {
        Bytes p(154, 0);
        peer::Put<std::uint32_t>(p, 0, pl.id);
        peer::Put<std::uint32_t>(p, 4, pl.look);
        peer::Put<std::uint16_t>(p, 86, 10);
        peer::Put<std::uint16_t>(p, 92, static_cast<std::uint16_t>(pl.x));
        peer::Put<std::uint16_t>(p, 94, static_cast<std::uint16_t>(pl.y));
        send(_MSG_PLAYER, peer::WithList(p, {pl.name}));
    }
    for (const peer::DemoItem& item : w.bag) {
        const auto dur = static_cast<std::uint16_t>(item.durability);
        Bytes p = ItemInfoPayload(item.id, item.type, 1, dur, dur);
        peer::Put<std::uint8_t>(p, 24, 1);
        send(_MSG_ITEMINFO, peer::WithList(p, {}));
    }
    send(_MSG_ATTRIBUPDATE, AttribPayload(w.heroId, ATTRIBUPDATE_ROLE, kAttribMoney, w.heroMoney));
    if (w.phantlingId != 0)
        send(_MSG_PHANTLINGINFO,
             peer::WithList(PhantlingPayload(w.phantlingId, w.heroId, w.phantlingLook,
                                             static_cast<std::uint8_t>(w.heroLevel), 0,
                                             kLineupLeader),
                            {"Pip", ""}));
    if (!w.players.empty()) {
        // A team of the hero and the first player, the hero leading.
        const peer::DemoRole& mate = w.players.front();
        Bytes team(4, 0);
        team[0] = 1;
        team[1] = 2;
        auto member = [&](const std::string& name, std::uint32_t id, std::uint32_t look,
                          int level) {
            Bytes e(52, 0);
            PutText(e, 0, name, 31);
            peer::Put<std::uint32_t>(e, 32, id);
            peer::Put<std::uint32_t>(e, 36, look);
            peer::Put<std::uint16_t>(e, 40, static_cast<std::uint16_t>(w.heroLife));
            peer::Put<std::uint16_t>(e, 42, static_cast<std::uint16_t>(w.heroLife));
            peer::Put<std::uint16_t>(e, 46, static_cast<std::uint16_t>(level));
            team.insert(team.end(), e.begin(), e.end());
        };
        member(w.heroName, w.heroId, w.heroLook, w.heroLevel);
        member(mate.name, mate.id, mate.look, 10);
        send(_MSG_TEAMMEMBER, team);
        // The player's companion, called out beside it.
        Bytes call(16, 0);
        peer::Put<std::uint32_t>(call, 0, kDemoCompanionType);
        peer::Put<std::uint32_t>(call, 4, mate.id);
        peer::Put<std::uint16_t>(call, 8, kPhantlingShowCompanion);
        send(_MSG_PHANTLINGACTION, call);
    }
    return out;
}

// The program's start: its data, its run folder and its main dialog.
void StartUp() {
    static const bool started = [] {
        const std::string source = BRISEL_SOURCE_DIR "/";
        peer::DemoWorld world;
        std::string error;
        if (!peer::LoadDemoWorld(source + "data/demo/world.ini", world, error)) {
            std::fprintf(stderr, "client_session: %s\n", error.c_str());
            std::abort();
        }
        g_entry = EntryRecords(world);
        // The run folder the run command makes (the demo's settings and
        // maps), of this process alone, in the working folder, which then
        // moves there: what the client writes stays in it.
        std::string pattern = (fs::current_path() / "client-session-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        g_runFolder = pattern;
        std::error_code ec;
        fs::copy(source + "data/demo/run", g_runFolder, fs::copy_options::recursive, ec);
        fs::current_path(g_runFolder, ec);
        if (ec)
            std::abort();
        std::atexit(RemoveRunFolder);
        // The debug trace goes nowhere, so the fuzzer's output stays clean.
        plat::trace::SetSink([](const char*) {});

        GameDataSetQuery()->LoadStrFile(source + PROGRAM_TEXT_FILE);
        LoadProgramRoleData(source);
        YvGuiMgrQuery()->LoadLayoutFile(source + PROGRAM_LAYOUT_FILE);
        fuzzsupport::InstallGameHandlers();
        SetBattleMapFactory(&C3DTessary::CreateInstance);
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_pDlg = std::make_unique<COrlentDlg>();
        if (!g_pDlg->Create(nullptr))
            std::abort();
        g_pDlg->m_wndLogin.ShowDialog(false);
        DrainCommands();
        return true;
    }();
    (void)started;
}

// The test mode's frames, for as long as this lives.
struct SNoLinkFrames {
    SNoLinkFrames() { RoleDataQuery()->SetLocalMode(true); }
    ~SNoLinkFrames() { RoleDataQuery()->SetLocalMode(false); }
};

// What one input did to the game goes before the next input.
struct SGameReset {
    ~SGameReset() {
        DrainCommands();
        if (CBattle* pBattle = PeekDefaultBattle()) {
            pBattle->End();
            pBattle->SetActive(false);
        }
        CBattleUI::Instance().Reset();
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objWorldScene.DelWeather(-1);
        g_objHero.GetBooth().Close();
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
        g_objHero.ClearPhantlings();
        g_objHero.Reset();
        g_objHero.OnPingAnswer();
        g_objChatMsgList.Clear();
        DrainCommands();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    StartUp();
    const SGameReset reset;
    plat::clock::Set(100000);
    // The account server's answer let the client in: the dialog enters the
    // game as its account step does, and the game server's records follow.
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    g_pDlg->EnterGame();
    for (const Bytes& r : g_entry)
        Feed(r);

    fuzzsupport::ForEachInputRecord(data, size, [](const char* p, int n) { Feed(p, n); });

    // The frames read no link: the input was the link. They run as the test
    // mode runs them, which leaves the network and the server's waits out.
    const SNoLinkFrames noLink;
    const int nFrames = QueryDefaultBattle()->IsActive() ? kBattleFrames : kWorldFrames;
    for (int i = 0; i < nFrames; ++i) {
        plat::clock::Advance(kFrameMs);
        g_pDlg->OnTimer(1);
        // The message loop's turn: the windows' own messages and timers,
        // then the commands the frame posted.
        plat::window::PumpMessages();
        DrainCommands();
        if (i >= kWorldFrames && !QueryDefaultBattle()->IsActive())
            break;
    }
    return 0;
}
