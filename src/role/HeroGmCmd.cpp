// Game-master slash commands: a line typed into the chat input that starts
// with "/" changes this client's own objects at once (the hero's look and
// place, effects, the map's screen effects, test roles, counters, sounds).
// The line still goes to the server as an ordinary talk line afterwards.
//
// The game-master tag in the hero's name gates these locally and only as a
// convenience: they touch nothing but this client, and the few that send a
// request leave it to the server to decide.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/HeroFeatures.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafePath.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "model3d/ISimple3DObj.h"
#include "network/Network.h"
#include "network/msg/MsgMapMembers.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Characters of a command line that are kept; the buffer adds one more for the terminator.
constexpr std::size_t GM_TEXT_MAX = 1023;
// Folders of the files a command names; only a bare file name is taken.
constexpr const char* SCREENSHOT_FOLDER = "screenshot";
constexpr const char* SOUND_FOLDER = "sound";
constexpr DWORD HERO_STATUS_FLYING = 0x88000000;
constexpr int VIEW_KIND_TEST_ROLE = 4;
// Cells beyond this are on no map (maps have at most 1024 cells a side).
constexpr long long GM_CELL_MAX = 65536;

// Next passes the line on to a later row with the same keyword, which is how the two setpos rows
// share one word. Done ends the search, even when the row refused its arguments.
enum class Row { Done, Next };

// pszArgs is the whole line without its slash, keyword included. That is why the rows' scans begin
// with "%255s" and why a count of 2 means one argument was read.
struct SGmRow {
    const char* pszKeyword;
    std::function<Row(const char* pszArgs)> fn;
};

// The file a command names, inside its folder; empty (and a log line) when
// the name is not one plain file name.
std::string FileInFolder(const char* pszFolder, const char* pszName, const char* pszCommand) {
    // The name must come back unchanged from SafePathComponent, and "." is refused on its own
    // because it names the folder itself. "a.wav" for the sound folder gives "sound/a.wav".
    // Callers must test for the empty result before they use the path.
    if (!pszName || !*pszName || SafePathComponent(pszName) != pszName ||
        std::strcmp(pszName, ".") == 0) {
        LogMsg("game-master command %s refused: \"%s\" is not a plain file name", pszCommand,
               pszName ? pszName : "");
        return {};
    }
    return std::string(pszFolder) + "/" + pszName;
}

// An action's direction: the remainder by 8 keeps the sign, so -1 stays -1
// (the current direction).
int ActionDir(int n) {
    // Division truncates toward zero, so 10 gives 2, 8 gives 0 and -9 gives -1.
    return n % 8;
}

// A typed cell that lies on no map is refused: the map's conversions would
// overflow on it.
bool IsCellOnSomeMap(long long x, long long y) {
    // The parameters are long long so that both int and unsigned arguments keep their value: a
    // typed 4294967295 arrives as that and is refused instead of turning into -1. Both limits are
    // included, and negative cells down to -65536 pass.
    if (x >= -GM_CELL_MAX && x <= GM_CELL_MAX && y >= -GM_CELL_MAX && y <= GM_CELL_MAX)
        return true;
    LogMsg("game-master command setpos refused: cell (%lld, %lld) is off every map", x, y);
    return false;
}

} // namespace

// True means a row handled the line or refused it; false means it was no command, the keyword is
// unknown, or each matching row passed it on. The rows are built afresh, then tried from the top,
// so their order in the table decides which of two equal keywords goes first.
bool CHero::ProcessGmCommand(const char* pszText) {
    if (!pszText || pszText[0] != '/' || !IsGameMaster())
        return false;
    char szLine[GM_TEXT_MAX + 1] = {};
    VornStrCopy(szLine, pszText + 1, sizeof szLine);
    const char* p = szLine;
    char szKeyword[256] = {};
    // A slash followed by nothing or by blanks has no keyword and is treated as ordinary talk.
    if (std::sscanf(p, "%255s", szKeyword) != 1)
        return false;

    // There may be no map yet, so a row that calls into it tests the pointer first.
    IGamemap* pMap = GetGameMap();
    // These scan targets are shared by the rows, which capture them by reference. A scan that
    // fails halfway leaves some of them changed, so a row must check the number of matches, or
    // reset a value itself, before it reads one.
    char szWord[256] = {};
    char szKw[256] = {};
    int a = 0, b = 0;
    unsigned ua = 0, ub = 0;

    auto OnHeroCell = [this](int nType) {
        SetCellCommand(nType, POINT{m_Info.GetCellX(), m_Info.GetCellY()});
    };

    // The rows that take one number, signed or not: a line without it does
    // nothing.
    auto WithInt = [&](auto take) {
        // take is copied because it is a parameter that ends when WithInt returns. The references
        // reach variables of ProcessGmCommand, which live until the chosen row has run.
        return [&, take](const char* s) {
            if (std::sscanf(s, "%255s %d", szKw, &a) == 2)
                take(a);
            return Row::Done;
        };
    };
    auto WithUnsigned = [&](auto take) {
        return [&, take](const char* s) {
            // "%u" also accepts a sign: "-1" is read as 4294967295, and the rows that cast to int
            // turn it back into -1.
            if (std::sscanf(s, "%255s %u", szKw, &ua) == 2)
                take(ua);
            return Row::Done;
        };
    };

    // The rows hold references to locals of this call, so the table must not be made static or
    // kept after the return.
    std::vector<SGmRow> rows;
    // These rows have to come before the general ones: in local mode this setpos gets the line
    // first and the later one sees just what it passes on.
    if (RoleDataQuery()->IsLocalMode()) {
        rows.push_back({"setpos", [&](const char* s) {
                            if (std::sscanf(s, "%255s %d %d", szKw, &a, &b) != 3)
                                return Row::Next;
                            // Answering Done here keeps the general setpos row from checking the
                            // same cell again and logging a second refusal.
                            if (!IsCellOnSomeMap(a, b))
                                return Row::Done;
                            SetPos(a, b);
                            SetHair(310);
                            return Row::Done;
                        }});
        rows.push_back({"setoblique", [&](const char* s) {
                            if (std::sscanf(s, "%255s %d", szKw, &a) != 2)
                                return Row::Next;
                            LoadAdjustConfig();
                            return Row::Done;
                        }});
        rows.push_back({"setlight", [&](const char* s) {
                            unsigned n = 0, amb = 0, dif = 0;
                            float x = 0, y = 0, z = 0;
                            // Seven matches are the keyword, one whole number, three decimals and
                            // two values in hexadecimal without a prefix being needed, so "ff"
                            // means 255.
                            if (std::sscanf(s, "%255s %u %f %f %f %x %x", szKw, &n, &x, &y, &z,
                                            &amb, &dif) != 7)
                                return Row::Next;
                            CMyBitmap::SetLight(static_cast<int>(n), x, y, z, amb, dif, 0.0f);
                            return Row::Done;
                        }});
    }
    rows.push_back({"hair", [&](const char* s) {
                        // Without a number the line is passed on. No later row has this keyword,
                        // so the function returns false, whereas "/look" without a number returns
                        // true.
                        if (std::sscanf(s, "%255s %d", szKw, &a) != 2)
                            return Row::Next;
                        SetHair(a);
                        return Row::Done;
                    }});
    rows.push_back({"scrshot", [&](const char* s) {
                        if (std::sscanf(s, "%255s %255s", szKw, szWord) != 2)
                            return Row::Next;
                        const std::string file = FileInFolder(SCREENSHOT_FOLDER, szWord, "scrshot");
                        // The picture is taken only when the name was accepted and MakeDirs
                        // succeeded for its path.
                        if (!file.empty() && MakeDirs((file).c_str()))
                            CMyBitmap::ScreenShot(file.c_str());
                        return Row::Done;
                    }});
    rows.push_back({"break", [&](const char*) {
                        g_objNetwork.Destroy();
                        return Row::Done;
                    }});
    // Serves both "color" and "mapcolor". The value is read as hexadecimal, so "ff0000" is
    // 16711680; without a map nothing changes.
    auto MapColor = [&](const char* s) {
        if (std::sscanf(s, "%255s %x", szKw, &ua) == 2 && pMap)
            pMap->SetMapColor(ua);
        return Row::Done;
    };
    rows.push_back({"color", MapColor});
    rows.push_back({"look", WithInt([&](int n) { SetLook(n); })});
    rows.push_back({"mount", WithInt([&](int n) { SetMount(n); })});
    // The number is a percentage: 150 sets a scale of 1.5. It goes into a global, not into a
    // member of the hero.
    rows.push_back(
        {"rolescale", WithInt([&](int n) { g_fRoleScale = static_cast<float>(n) * 0.01f; })});
    rows.push_back({"ver", [&](const char*) {
                        char szVer[128];
                        // Both stamps are set when this source file is compiled, so a build that
                        // does not recompile it shows the earlier time and date.
                        std::snprintf(szVer, sizeof szVer, "version %s-%s", __TIME__, __DATE__);
                        g_objChatMsgList.AddMsg(szVer, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
                        return Row::Done;
                    }});
    rows.push_back({"scale", WithUnsigned([&](unsigned n) {
                        if (pMap)
                            pMap->SetViewScale(static_cast<int>(n));
                    })});
    rows.push_back({"data", [&](const char*) { return Row::Done; }});
    auto AddAction = [&](const char* s, CRole* pRole) {
        // Set before the scan so that a missing direction means the current one and not a leftover
        // of the shared variable. "/addaction 5" plays action 5 with -1, and "/addaction 5 10"
        // plays it in direction 2. The role is tested too, since addaction2 passes the companion.
        b = -1;
        if (std::sscanf(s, "%255s %d %d", szKw, &a, &b) >= 2 && pRole)
            pRole->PlayAction(a, ActionDir(b), 0, 0);
        return Row::Done;
    };
    rows.push_back({"addaction", [&](const char* s) { return AddAction(s, this); }});
    rows.push_back({"addaction2", [&](const char* s) { return AddAction(s, GetCompanion()); }});
    // Asks the server instead of changing anything here; the two rows differ in the action alone.
    auto MapMembers = [&](std::uint8_t ucAction) {
        CMsgMapMembers msg;
        if (msg.Create(ucAction, std::uint32_t{0}))
            msg.Send();
        return Row::Done;
    };
    rows.push_back({"addcopy", [&](const char*) { return MapMembers(MAPMEMBERS_ACTION_CLICK); }});
    rows.push_back({"delcopy", [&](const char*) { return MapMembers(MAPMEMBERS_ACTION_OPEN); }});
    rows.push_back({"addeffect", [&](const char* s) {
                        if (std::sscanf(s, "%255s %255s", szKw, szWord) == 2) {
                            // A name with "scr" anywhere in it, in lower case, counts as an info
                            // effect. deleffect makes the same test, and the two must stay alike,
                            // or an effect would be looked for where it was not added.
                            if (std::strstr(szWord, "scr"))
                                AddInfoEffect(szWord);
                            else
                                AddEffect(szWord);
                        }
                        return Row::Done;
                    }});
    rows.push_back({"cleareffect", [&](const char*) {
                        ClearEffects();
                        return Row::Done;
                    }});
    // The scan stops at the first blank, so "/addmsg hello there" shows just "hello".
    rows.push_back({"addmsg", [&](const char* s) {
                        if (std::sscanf(s, "%255s %255s", szKw, szWord) == 2)
                            g_objChatMsgList.AddMsg(szWord, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0,
                                                    0);
                        return Row::Done;
                    }});
    rows.push_back({"mapcolor", MapColor});
    rows.push_back({"transform", WithInt([&](int n) { SetTransform(n); })});
    rows.push_back({"deleffect", [&](const char* s) {
                        if (std::sscanf(s, "%255s %255s", szKw, szWord) == 2) {
                            if (std::strstr(szWord, "scr"))
                                DelInfoEffect(szWord);
                            else
                                DelEffect(szWord);
                        }
                        return Row::Done;
                    }});
    rows.push_back({"znum", [&](const char* s) {
                        if (std::sscanf(s, "%255s %d %d", szKw, &a, &b) == 3)
                            AddFloatingNum(a, b, 0xffff00, 300, 30);
                        return Row::Done;
                    }});
    rows.push_back({"die_num", WithInt([&](int n) {
                        // The counter sits 80 pixels from the right edge and 200 from the bottom:
                        // on a 1024 by 768 screen that is (944, 568).
                        g_objImgNumCounter.SetPos(POINT{CMyBitmap::GetScreenWidth() - 80,
                                                        CMyBitmap::GetScreenHeight() - 200});
                        g_objImgNumCounter.Start(pMap, n, -1, 1000, 0);
                    })});
    rows.push_back({"taskkill", [&](const char* s) {
                        if (std::sscanf(s, "%255s %d", szKw, &a) != 2)
                            return Row::Done;
                        // 1 and 0 switch the count on and off; any other number, negative ones
                        // included, is queued as a value.
                        if (a == 1)
                            StartKoCount();
                        else if (a == 0)
                            StopKoCount();
                        else
                            SetKoQueued(a);
                        return Row::Done;
                    }});
    // A counter's two rows: one sets the count a line names, the test one
    // steps it from `nFirst` up to 100.
    auto CounterRows = [&](const char* pszSet, const char* pszTest, auto& counter, int nFirst) {
        // The member pointer itself is captured by reference, so the test for null sees its state
        // when the row runs. The keywords need no capture, as the row already stores them.
        rows.push_back({pszSet, [&szKw, &szWord, &counter](const char* s) {
                            if (std::sscanf(s, "%255s %255s", szKw, szWord) == 2 && counter)
                                counter->SetCount(std::atoi(szWord));
                            return Row::Done;
                        }});
        rows.push_back({pszTest, [&counter, nFirst](const char*) {
                            // All steps run within this one call, with no frame drawn between
                            // them: numtest makes 89 calls, from 12 to 100, and kotest 69, from 32
                            // to 100.
                            for (int n = nFirst; n <= 100 && counter; ++n)
                                counter->SetCount(n);
                            return Row::Done;
                        }});
    };
    // "num" and "numtest" drive the KO counter, while "ko" and "kotest" drive the hit counter,
    // whatever the keywords suggest.
    CounterRows("num", "numtest", m_pKoCounter, 12);
    CounterRows("ko", "kotest", m_pHitCounter, 32);
    // The sound rows: a file name under the sound folder and an optional
    // volume; a line without the name, or a name that leaves the folder,
    // plays nothing.
    auto WithSoundFile = [&](const char* pszCommand, auto play) {
        // pszCommand and play are parameters and end with this call, so the row keeps its own
        // copies.
        return [&, pszCommand, play](const char* s) {
            // Volume 0 stands for an omitted one; without the reset the shared variable could
            // carry an older number into play.
            a = 0;
            if (std::sscanf(s, "%255s %255s %d", szKw, szWord, &a) < 2)
                return Row::Done;
            const std::string file = FileInFolder(SOUND_FOLDER, szWord, pszCommand);
            if (!file.empty())
                play(file, a);
            return Row::Done;
        };
    };
    rows.push_back({"wave", WithSoundFile("wave", [&](const std::string& file, int nVolume) {
                        // The sound is placed at the centre of the hero's cell in world
                        // coordinates, or at (0, 0) when there is no map to convert it.
                        POINT world{0, 0};
                        const POINT cell = POINT{m_Info.GetCellX(), m_Info.GetCellY()};
                        if (pMap)
                            pMap->CellToWorld(cell.x, cell.y, &world.x, &world.y);
                        PlaySound3D(file.c_str(), world.x, world.y, 2000, nVolume, 1);
                    })});
    rows.push_back({"media", WithSoundFile("media", [](const std::string& file, int nVolume) {
                        // Silence comes first; in the reverse order StopAll would cut off the
                        // sound just started.
                        QuerySoundManagerInstance()->StopAll();
                        PlaySound(file.c_str(), nVolume, 100, 1);
                    })});
    rows.push_back({"firework", [&](const char*) { return Row::Done; }});
    rows.push_back({"setpos", [&](const char* s) {
                        // The cell is read unsigned, so a typed -5 becomes 4294967291 and fails
                        // the cell check. In local mode this row is reached when the first setpos
                        // row could not read two numbers.
                        if (std::sscanf(s, "%255s %u %u", szKw, &ua, &ub) != 3 ||
                            !IsCellOnSomeMap(ua, ub))
                            return Row::Done;
                        SetPos(static_cast<int>(ua), static_cast<int>(ub));
                        // The synchronised position is set along with the visible one, which the
                        // local-mode row does not do.
                        SetSyncPos(static_cast<int>(ua), static_cast<int>(ub));
                        if (pMap) {
                            // Puts the view's origin 512 left of and 327 above the hero: at world
                            // position (2000, 1500) it is (1488, 1173). It is worked out after
                            // SetPos because it has to follow the new place.
                            const POINT view{m_Info.posWorld.x - 512, m_Info.posWorld.y - 327};
                            pMap->SetViewOrigin(&view, 0, 1);
                            pMap->AddMapObj(this);
                        }
                        return Row::Done;
                    }});
    rows.push_back({"killpet", [&](const char*) { return Row::Done; }});
    // Sets the hero's timed value and kills nobody, despite the keyword.
    rows.push_back({"kill", WithUnsigned([&](unsigned n) { SetTimedValue(static_cast<int>(n)); })});
    rows.push_back({"die", [&](const char*) {
                        OnHeroCell(_COMMAND_CAST);
                        return Row::Done;
                    }});
    rows.push_back({"takeoff", [&](const char*) {
                        OnHeroCell(_COMMAND_TAKEOFF);
                        SetStatus(HERO_STATUS_FLYING);
                        return Row::Done;
                    }});
    rows.push_back({"landing", [&](const char*) {
                        OnHeroCell(_COMMAND_LAND);
                        // Landing passes a plain 0 as the status, the counterpart of the flying
                        // value that takeoff passes.
                        SetStatus(DWORD{0});
                        return Row::Done;
                    }});
    rows.push_back(
        {"setrweapon", WithUnsigned([&](unsigned n) { SetRWeapon(static_cast<int>(n)); })});
    rows.push_back(
        {"setlweapon", WithUnsigned([&](unsigned n) { SetLWeapon(static_cast<int>(n)); })});
    rows.push_back({"setarmet", WithUnsigned([&](unsigned n) { SetArmet(static_cast<int>(n)); })});
    rows.push_back({"dir", WithInt([&](int n) { SetDir(n); })});
    rows.push_back({"addnpc", [&](const char* s) {
                        if (std::sscanf(s, "%255s %d", szKw, &a) != 2)
                            return Row::Done;
                        // The last digit of the look carries the hero's direction: 123 typed while
                        // facing 3 gives 1233. The product is formed in 64 bits because an int
                        // would overflow for numbers above 214748364.
                        const long long llLook = static_cast<long long>(a) * 10 + GetDir();
                        if (llLook < INT_MIN || llLook > INT_MAX) {
                            LogMsg("game-master command addnpc refused: look %lld too large",
                                   llLook);
                            return Row::Done;
                        }
                        const int nLook = static_cast<int>(llLook);
                        CPlayer* pPlayer = new CPlayer;
                        ASSERT(pPlayer);
                        if (!pPlayer)
                            return Row::Done;
                        pPlayer->SetDir(GetDir());
                        // With a draw from 0 to 9999 the id lies between 99999 and 109998.
                        const OBJID id = RandomBelow(10000, false) + 99999;
                        pPlayer->SetName("LocalTest");
                        pPlayer->CreateAt(nLook, VIEW_KIND_TEST_ROLE, id, nullptr);
                        pPlayer->SetRoleKind(2);
                        POINT mouse{0, 0};
                        GetMousePick(&mouse.x, &mouse.y);
                        // The new role appears on the cell under the mouse; without a map it stays
                        // at cell (0, 0).
                        POINT cell{0, 0};
                        if (pMap)
                            pMap->ScreenToCell(mouse.x, mouse.y, &cell.x, &cell.y);
                        pPlayer->SetCellPos(cell.x, cell.y);
                        pPlayer->SetRoleKind(14);
                        // On success the world holds the role and it must not be deleted here. If
                        // the world refuses it, this function is still the owner and frees it.
                        if (!PlayerWorld().AddPlayer(pPlayer))
                            delete pPlayer;
                        return Row::Done;
                    }});
    rows.push_back({"delnpc", WithUnsigned([&](unsigned n) { PlayerWorld().DelPlayer(n); })});
    rows.push_back({"destroybooth", [&](const char*) {
                        m_pFeatures->objBooth.Close();
                        return Row::Done;
                    }});
    rows.push_back({"addboothitem", [&](const char* s) {
                        if (std::sscanf(s, "%255s %u %u", szKw, &ua, &ub) == 3)
                            m_pFeatures->objBooth.AddItem(ua, ub, 0, 1, 0);
                        return Row::Done;
                    }});
    rows.push_back(
        {"delboothItem", WithUnsigned([&](unsigned n) { m_pFeatures->objBooth.DelItem(n, 1); })});
    rows.push_back(
        {"openbooth", WithUnsigned([&](unsigned n) { m_pFeatures->objBoothView.Open(n, 0); })});
    rows.push_back(
        {"closebooth", WithUnsigned([&](unsigned) { m_pFeatures->objBoothView.Clear(); })});
    rows.push_back({"SendBulletin", [&](const char* s) {
                        char szText[512] = {};
                        // Both a text and a number are needed, and the text is a single word of at
                        // most 511 characters, which leaves room for the terminator.
                        if (std::sscanf(s, "%255s %511s %d", szKw, szText, &a) == 3)
                            m_objBulletin.SendBulletin(szText, a);
                        return Row::Done;
                    }});
    rows.push_back({"QueryList", [&](const char* s) {
                        if (std::sscanf(s, "%255s %d %d", szKw, &a, &b) == 3)
                            m_objBulletin.QueryList(a, b);
                        return Row::Done;
                    }});
    rows.push_back({"QueryNote", [&](const char* s) {
                        char szNote[64] = {};
                        if (std::sscanf(s, "%255s %63s %d", szKw, szNote, &a) == 3)
                            m_objBulletin.QueryNote(szNote, a);
                        return Row::Done;
                    }});
    rows.push_back({"setlife", [&](const char* s) {
                        if (std::sscanf(s, "%255s %u %d", szKw, &ua, &a) != 3)
                            return Row::Done;
                        // Changes the life of a player this client already knows; an id that is
                        // not found does nothing.
                        if (CPlayer* pPlayer = PlayerWorld().FindPlayer(ua, false))
                            pPlayer->SetLife(a);
                        return Row::Done;
                    }});
    rows.push_back({"setpk", WithInt([&](int n) {
                        // The value is stored before the command is posted, so a window that
                        // reacts to it reads the new number.
                        m_nAttr11 = n;
                        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED, 0);
                    })});
    rows.push_back({"screenshake", [&](const char*) {
                        if (pMap)
                            pMap->ShakeView();
                        return Row::Done;
                    }});
    rows.push_back({"screenscale", [&](const char*) {
                        if (pMap)
                            pMap->PulseView();
                        return Row::Done;
                    }});
    rows.push_back({"screencolor", [&](const char*) {
                        if (pMap)
                            pMap->TintView();
                        return Row::Done;
                    }});
    rows.push_back({"screeneffect", [&](const char*) {
                        // Runs the three effects of the single screen rows together, under one
                        // test for the map.
                        if (pMap) {
                            pMap->ShakeView();
                            pMap->PulseView();
                            pMap->TintView();
                        }
                        return Row::Done;
                    }});

    for (const SGmRow& row : rows) {
        // Keywords match as whole words and regardless of case, so "/OPENBOOTH" works and "/ko"
        // does not reach "kotest".
        if (strcasecmp(szKeyword, row.pszKeyword) != 0)
            continue;
        // Next lets the loop go on to another row with the same keyword; when none is left, the
        // function returns false.
        if (row.fn(p) == Row::Done)
            return true;
    }
    return false;
}
