// The command executor: what each command code does when it falls due.
#include "battle/Battle.h"
#include "battle/BattleClockWarp.h"
#include "battle/CameraFollow.h"
#include "battle/Fighter.h"
#include "battle/MagicEffect.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/PhantlingBag.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafePath.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"

#include <cmath>
#include <cstring>

using namespace playback;

namespace {

// An action command for the fighter: kind, target, motion, direction, speed,
// flag and name as the fighter's command record takes them.
void GiveAction(CFighter* p, int nKind, const POINT& pos, int nMotion, int nDir, int nSpeed,
                int nFlag = 0, const std::string& strName = std::string()) {
    // Callers cross the numbered fields here: many pass the command's nParam2 as the motion and
    // its nParam1 as the speed, while the record takes the motion in nParam1 and the speed in
    // nParam2. A move with info.nParam1 5 and info.nParam2 300 thus becomes a record with nParam1
    // 300 and nParam2 5.
    SBattleCommand cmd;
    cmd.nType = nKind;
    cmd.posTarget.x = pos.x;
    cmd.posTarget.y = pos.y;
    cmd.nParam1 = nMotion;
    cmd.nDir = nDir;
    cmd.nParam2 = nSpeed;
    cmd.nValue = nFlag;
    // An empty name leaves strEffect as the record was constructed, so callers without a name can
    // rely on the default argument.
    if (!strName.empty())
        cmd.strEffect = strName.c_str();
    p->AddCommand(cmd);
}

// A fighter without a position yields (0, 0), which callers cannot tell from a real place at the
// origin.
POINT PosNow(const CFighter* p) {
    const BattlePoint* pPos = p->GetPosPtr();
    return pPos != nullptr ? POINT{pPos->x, pPos->y} : POINT{0, 0};
}

// The life change shown: the fighter's life moves by it, and its size rises
// as a red number when asked.
void ShowLifeChange(CFighter* p, const BattleCommandInfo& info) {
    // AddLife works on a local copy, and the number is drawn from the command's own value. The
    // sign is dropped there, so a change of -250 shows 250. This helper moves the fighter's life
    // as well as showing it, so calling it twice for one hit counts the hit twice.
    int nDelta = info.nLifeChange;
    p->AddLife(nDelta, false, 1);
    if (info.bShowNumber != 0)
        p->ShowNumber(std::abs(info.nLifeChange), 1, 0xff0000, 300, 30, info.bShowNumber);
}

// The alternate form of a player has its own strike and defence motions.
bool IsAltFormPlayer(const CFighter* p) {
    return p->IsPlayerAltForm();
}

// The nine words of a camera set by command 107, as the camera record's reals.
CameraRecord CameraOf(const BattleCommandInfo& info) {
    // The words come from fields that have other uses in other commands. The first two are the raw
    // bits of dValue, low half first: a dValue of 1.0 has the bits 0x3FF0000000000000, giving word
    // 0 the value 0 and word 1 the value 0x3FF00000. Whoever fills command 107 must pack the
    // fields in exactly this order.
    std::uint32_t aWord[9] = {};
    std::uint64_t real = 0;
    std::memcpy(&real, &info.dValue, sizeof real);
    aWord[0] = static_cast<std::uint32_t>(real);
    aWord[1] = static_cast<std::uint32_t>(real >> 32);
    aWord[2] = static_cast<std::uint32_t>(info.nExtraA);
    aWord[3] = static_cast<std::uint32_t>(info.nLifeChange);
    aWord[4] = static_cast<std::uint32_t>(info.posTarget.x);
    aWord[5] = static_cast<std::uint32_t>(info.posTarget.y);
    aWord[6] = static_cast<std::uint32_t>(info.nDir);
    aWord[7] = info.bFlag;
    aWord[8] = static_cast<std::uint32_t>(info.nParam1);
    CameraRecord camera{};
    // The words are copied bit for bit, without converting integers to reals. If CameraRecord
    // gains or loses a member the build stops here, and the word list must then be changed with
    // it.
    static_assert(sizeof camera == sizeof aWord);
    std::memcpy(&camera, aWord, sizeof camera);
    return camera;
}

} // namespace

// A sound the data names plays only from inside the sound folder.
void CBattle::PlayNamedSound(const std::string& strName) {
    // A name is accepted only if SafePathComponent gives it back unchanged. One that it would
    // alter is refused and logged rather than played under the altered name; the empty name and
    // "." are ruled out separately.
    if (strName.empty() || SafePathComponent(strName.c_str()) != strName || strName == ".") {
        LogMsg("battle sound refused: \"%s\" is not a plain file name", strName.c_str());
        return;
    }
    RoleDataQuery()->PlaySound(("sound/" + strName).c_str(), 0, 100, 1);
}

namespace {

// One hook for the whole program rather than one per battle; null means that nothing is traced.
CBattle::PlayTraceFn g_pPlayTrace = nullptr;

// What the command shows or plays, for the trace.
void TracePlay(const BattleCommandInfo& info) {
    if (g_pPlayTrace == nullptr || info.strName.empty())
        return;
    // Codes that show or play nothing by name fall to the default and stay untraced. The trace
    // tells what was asked for, not what was heard or seen: it runs before the fighter lookup,
    // before the refusal of a bad sound name and before the test for an effect that is already
    // playing.
    switch (info.nCommand) {
    case 35:
        g_pPlayTrace("sound", info.strName.c_str());
        break;
    case 40:
    case 42:
    case 44:
    case 46:
    case 101:
    case 114:
        g_pPlayTrace("effect", info.strName.c_str());
        break;
    case 50:
        g_pPlayTrace("magic", info.strName.c_str());
        break;
    default:
        break;
    }
}

// Whether the executor knows the code: every other is logged once a battle.
bool IsNamedCode(int nCode) {
    // The answer decides only whether the code is logged, not whether it is carried out. Codes 55,
    // 56, 58 to 61, 63 and 66 count as unknown, as do negative ones and those above 119. A new
    // code outside these ranges has to be added here as well as to a switch below, or it will be
    // reported as skipped although it works.
    if (nCode >= 0 && nCode <= 54)
        return true;
    switch (nCode) {
    case 57:
    case 62:
    case 64:
    case 65:
        return true;
    default:
        return nCode >= 67 && nCode <= 119;
    }
}

} // namespace

// The pointer is kept until the next call, so the function must stay callable until it is replaced
// or cleared with null.
void CBattle::SetPlayTrace(PlayTraceFn pFn) {
    g_pPlayTrace = pFn;
}

// Uses the same "effect" label as the commands do, so a listener cannot tell the two sources
// apart. Null and empty names are dropped.
void TracePlayedEffect(const char* pszName) {
    if (g_pPlayTrace != nullptr && pszName != nullptr && pszName[0] != '\0')
        g_pPlayTrace("effect", pszName);
}

// Returns TRUE once the command is finished with and FALSE while it has to be offered again. The
// work is split over two switches: the first handles what concerns the battle as a whole, the
// second what needs a fighter. A case that breaks out of the first still goes on to the fighter
// lookup, and a fighter found there gets its motion kind set from nViewMode; a case that returns
// TRUE skips all that.
BOOL CBattle::ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence) {
    if (!info.CheckDue(timeGetTime()))
        return FALSE;
    // Placed after the due test, so a command that is polled while it waits is not traced on each
    // look.
    TracePlay(info);
    // A code no builder makes: told once a battle; it does nothing more and
    // the sequence goes on.
    if (!IsNamedCode(info.nCommand) && m_setLoggedCode.insert(info.nCommand).second)
        LogMsg("battle command %d unknown: skipped", info.nCommand);

    // ---- Battle-level part. ----
    switch (info.nCommand) {
    case 0:
        SendCmdToMainWnd(UICMD_BATTLE_ACTIONS_DONE, 0);
        SendCmdToMainWnd(UICMD_BATTLE_WATCH_MODE3, 0);
        break;
    // An effect of the same name already playing at the same point is not added a second time. A
    // dValue smaller than 0.0001 in size is passed as exactly 0.0: 0.00005 becomes 0.0, while 0.5
    // goes through unchanged.
    case 40:
        if (!m_listWorldEffect.IsPlaying(info.strName.c_str(), &info.posTarget))
            AddMapEffect(&info.posTarget, info.strName.c_str(), 0, -1,
                         std::fabs(info.dValue) >= 0.0001 ? info.dValue : 0.0);
        return TRUE;
    case 41:
        DelGroundMark(info.strName.c_str());
        break;
    case 9:
        SetShake(TRUE, info.nParam1);
        break;
    case 10:
        SetShake(FALSE, 0);
        break;
    case 42:
        AddTimedEffect(info.posTarget, info.strName.c_str(), static_cast<float>(info.dValue));
        return TRUE;
    // Without bFlag the point is withheld and a null goes in its place, so posTarget counts only
    // when the flag is set.
    case 43:
        DelTimedEffect(info.strName.c_str(), info.bFlag ? &info.posTarget : nullptr);
        return TRUE;
    case 48:
        RemoveFighterEffects(info.strName.c_str());
        break;
    case 49:
        g_objChatMsgList.AddMsg(info.strName.c_str(), 2017, 0xff0000, 0, 0);
        break;
    case 51:
        SetCampFormation(info.nParam1, info.nParam2);
        ReturnFightersHome();
        break;
    case 67:
        g_objChatMsgList.AddMsg(info.strName.c_str(), 2005, 0xff0000, 0, 0);
        break;
    case 71:
        SendCmdToMainWnd(info.nParam1, info.nParam2);
        break;
    // The camp is in nParam2 and the formation in nParam1, the reverse of the argument order used
    // for command 51. A camp outside 1 to 3 is ignored, and the command still counts as done.
    case 72:
        if (info.nParam2 >= 1 && info.nParam2 <= 3)
            ReformCamp(info.nParam2, info.nParam1);
        break;
    // The value goes through an unsigned 32-bit type first, so that a negative nParam1 is not
    // sign-extended where pointers are wider: -1 becomes 0xFFFFFFFF with zeros above it.
    case 79:
        SetScreenBlock(reinterpret_cast<void*>(
            static_cast<std::uintptr_t>(static_cast<std::uint32_t>(info.nParam1))));
        break;
    // Writes the hold of the other sequence, not of the one being played. The value replaces the
    // old hold instead of counting up or down. A linked sequence that has been deleted has emptied
    // the link, so the null test covers that case too.
    case 113:
        if (pSequence != nullptr && pSequence->GetLinked() != nullptr)
            pSequence->GetLinked()->m_nHold = info.nParam2;
        break;
    // Placed at the map origin without the test that command 40 makes, so a repeat is handed to
    // the effect list again.
    case 114: {
        const POINT origin{0, 0};
        m_listWorldEffect.Add(&origin, info.strName.c_str(), 0);
        break;
    }
    case 102:
        // The gatherer of the entry shows up beside the monster.
        if (const GatherEntry* e = GetGatherEntry(info.nParam1)) {
            if (CFighter* q = GetFighter(FIGHTER_PHANTLING, e->idThird)) {
                q->SetActive(TRUE);
                // Starting from the current position keeps whatever else it holds besides x and y.
                // With an entry at (400, 300) and a cell step of 32, the fighter is put at (400,
                // 268).
                BattlePoint at = q->GetPos();
                at.x = e->pos.x;
                at.y = e->pos.y - GetCellStepX();
                q->SetPos(at);
                q->AddEffect("Pet_GatherAppear", false, true);
            }
        }
        break;
    case 104:
        if (info.nParam1 != 0)
            g_objHero.GetPhantlingBag().Query(static_cast<std::uint32_t>(info.nParam1));
        break;
    // The mark is looked up by the place stored in the entry. Command 101 moves that place to
    // where it puts its effect, so changing one of the two without the other would leave this
    // deletion aiming at the wrong point.
    case 105:
        if (const GatherEntry* e = GetGatherEntry(info.nParam1))
            DelGroundMarkAt(&e->pos, e->strText.c_str());
        break;
    case 107:
        if (ITessary* pMap = GetBattleMap()) {
            const CameraRecord camera = CameraOf(info);
            pMap->SetCamera(&camera, info.nViewMode);
        }
        break;
    case 116:
        // The links made for this action are done with.
        ClearFighterLinks();
        ClearLinks();
        break;
    case 103:
        ClearGatherEntries();
        break;
    // The second argument selects one of four ways to start a camera path. Kind 0 here takes
    // neither fighter nor point, and kind 2 (command 110) takes a point. Kinds 1 and 3 (109 and
    // 111) take a fighter and are therefore started in the second switch, where a missing fighter
    // means no path at all.
    case 108:
        StartCameraPath(info.strName.c_str(), 0, nullptr, nullptr);
        break;
    default:
        break;
    }
    // Carried out with or without a fighter.
    if (info.nCommand == 110) {
        StartCameraPath(info.strName.c_str(), 2, nullptr, &info.posTarget);
        return TRUE;
    }
    if (info.nCommand == 96) {
        // A card is the hero's, whoever the command names; a capture card
        // shows the rate the battle keeps for its target.
        CCardManager* pCards = g_objHero.GetCardManager();
        if (pCards == nullptr)
            return TRUE;
        // bFlag selects the capture card, for which nParam2 is the target's id and nParam1 the
        // card type. If either is 0 no card is added, yet the command is finished.
        if (!info.bFlag)
            pCards->AddCard(info.nParam1);
        else if (info.nParam2 != 0 && info.nParam1 != 0)
            pCards->AddCaptureCard(GetFighterAttr(static_cast<OBJID>(info.nParam2)), info.nParam1,
                                   info.strName.c_str());
        return TRUE;
    }

    // A command holds a type and an id, not a pointer, so the fighter is looked up at the moment
    // the command falls due. One that has left the battle in the meantime makes the command end as
    // done, and the sequence is not held up.
    CFighter* p = GetFighter(info.nFighterType, info.idFighter);
    if (p == nullptr)
        return TRUE;
    // A sound or an added effect plays over whatever motion kind the
    // fighter is in.
    if (info.nCommand != 35 && info.nCommand != 44)
        p->SetMotionKind(info.nViewMode);

    const POINT home = *p->GetHomePos();
    switch (info.nCommand) {
    // The one action here that hands bFlag on in the record's nValue; the others leave it 0.
    case 1:
        GiveAction(p, 23, info.posTarget, info.nParam2, info.nDir, info.nParam1, info.bFlag);
        break;
    case 2:
        GiveAction(p, 24, info.posTarget, IsAltFormPlayer(p) ? 780 : 315, -1, 0);
        break;
    case 3:
        GiveAction(p, 27, info.posTarget, 0, -1, 0);
        break;
    case 4:
        GiveAction(p, 12, info.posTarget, 380, -1, 0);
        break;
    case 5:
        GiveAction(p, 13, info.posTarget, 381, info.nDir, 0);
        break;
    case 6:
        GiveAction(p, 2, info.posTarget, info.nParam2, info.nDir, info.nParam1);
        break;
    case 7:
        GiveAction(p, 4, info.posTarget, 0, -1, 0);
        break;
    case 8:
        GiveAction(p, 5, info.posTarget, 0, -1, 0);
        break;
    case 11:
        GiveAction(p, 8, info.posTarget, 0, -1, 0);
        break;
    case 12:
        GiveAction(p, 9, info.posTarget, 0, -1, 0);
        break;
    case 13:
        GiveAction(p, 10, info.posTarget, 0, -1, 0);
        break;
    case 14:
        GiveAction(p, 11, info.posTarget, 0, -1, 0);
        break;
    case 15:
        GiveAction(p, 14, info.posTarget, info.nParam2, -1, 0);
        break;
    // The player's alternate form is tested first, then the alternate form of a type 2 fighter;
    // everyone else gets 401.
    case 16:
        GiveAction(p, 15, info.posTarget,
                   IsAltFormPlayer(p)                     ? 795
                   : p->GetType() == 2 && p->GetAltForm() ? 560
                                                          : 401,
                   info.nDir, 0);
        break;
    case 17:
        GiveAction(p, 18, info.posTarget, info.nParam2, info.nDir, info.nParam1, 0, info.strName);
        ShowLifeChange(p, info);
        break;
    // Unlike command 17, this one moves the life only if bFlag is set. Without the flag the pose
    // plays and the fighter's life stays untouched.
    case 18:
        GiveAction(p, 19, info.posTarget, -1, info.nDir, 0, 0, info.strName);
        if (info.bFlag)
            ShowLifeChange(p, info);
        break;
    case 19:
        // A dodge in place, with its miss text.
        GiveAction(p, 15, PosNow(p), IsAltFormPlayer(p) ? 780 : 310, info.nDir, 0);
        p->AddEffect(p->GetType() == 1 ? "MISS5" : "MISS1", false, true);
        break;
    case 20:
        GiveAction(p, 25, info.posTarget, IsAltFormPlayer(p) ? 780 : 310, -1, 0);
        break;
    case 21:
        GiveAction(p, 26, info.posTarget, 0, info.nDir, info.nParam1);
        break;
    // Three codes that differ only in the action kind they queue: 17, 42 or 43. All of them move
    // the fighter's life.
    case 22:
    case 83:
    case 87:
        GiveAction(p,
                   info.nCommand == 22   ? 17
                   : info.nCommand == 83 ? 42
                                         : 43,
                   info.posTarget, -1, info.nDir, info.nParam1, 0, info.strName);
        ShowLifeChange(p, info);
        break;
    // The goal is reckoned from where the fighter stands now, and posTarget is not used. From y =
    // 500, side 2 heads for 200 and any other side for 800.
    case 23: {
        POINT pos = PosNow(p);
        pos.y += p->GetSide() == 2 ? -300 : 300;
        GiveAction(p, 21, pos, info.nParam2, -1, 0);
        p->Talk("");
        break;
    }
    case 24: {
        if (info.nParam2 == 1) {
            p->SetActive(FALSE);
        } else if (info.nParam2 == 2) {
            p->SetActive(TRUE);
        } else if (info.nParam2 == 3) {
            // The unsigned difference stays right when the tick counter wraps: due at 0xFFFFFF00
            // and now at 0xF4 gives 500. That is step 1, so the fighter is shown; at 100 (step 0)
            // and 900 (step 2) it is hidden. Each look up to 1200 ms returns FALSE to be called
            // again, and the first one after that hides the fighter and ends the command.
            const std::uint32_t dwPassed = timeGetTime() - info.dwDueTime;
            if (dwPassed > 1200) {
                p->SetActive(FALSE);
                break;
            }
            // Hidden, shown, hidden in 400 ms steps, shown at 1200 ms.
            p->SetActive((dwPassed / 400) % 2 == 1 || dwPassed == 1200 ? TRUE : FALSE);
            return FALSE;
        }
        break;
    }
    case 25:
        p->SetActive(TRUE);
        break;
    // A direction of -1 means that none was given. It is replaced by the way the fighter faces
    // when the command falls due, not when it was built; commands 37, 38 and 70 do the same.
    case 26:
        GiveAction(p, 15, PosNow(p), info.nParam2, info.nDir == -1 ? p->GetDir() : info.nDir,
                   info.nParam1);
        break;
    case 27:
    case 90:
        p->UpdateStatus();
        break;
    // nParam2 0 takes the status off and any other value puts it on. Both ways end in
    // UpdateStatus, which commands 27 and 90 call alone.
    case 28:
        if (info.nParam2 == 0)
            p->DelStatus(static_cast<std::uint32_t>(info.nParam1), 0);
        else
            p->AddStatus(static_cast<std::uint32_t>(info.nParam1), 255, 0);
        p->UpdateStatus();
        break;
    // A type 1 fighter is made active and queued the same action as command 6. Any other type is
    // removed from the battle unless bFlag is set, after which p must not be touched; nothing
    // further down this path does so.
    case 29:
        p->SetDead(FALSE);
        if (p->GetType() == 1) {
            p->SetActive(TRUE);
            GiveAction(p, 2, info.posTarget, info.nParam2, info.nDir, info.nParam1);
        } else if (!info.bFlag) {
            DelFighter(p->GetType(), p->GetID());
        }
        break;
    case 30:
        if (info.nParam1 == 0) {
            // The down state has to be read before SetState overwrites it. Only a change from down
            // to not down queues the action back to the home place and direction; a fighter that
            // was already up is left where it is.
            const bool bWasDown = IsDownState(FighterStateWord(p));
            p->SetState(info.nState);
            if (bWasDown && !IsDownState(FighterStateWord(p)))
                GiveAction(p, 1, home, 0, p->GetHomeDir(), 0);
            int nDelta = info.nParam2;
            p->AddLife(nDelta, true, info.bShowNumber);
        } else if (info.nParam1 == 1) {
            // This is the fighter's own ShowLifeChange, not the helper of the same name in this
            // file, which would also call AddLife.
            int nDelta = info.nParam2;
            p->ShowLifeChange(nDelta, true);
        }
        break;
    // nParam1 packs two values: the last three decimal digits are the look, and what remains after
    // dividing by ten million is the transform. 20010123 gives look 123 and transform 2; the
    // digits between are not used.
    case 31:
        p->SetLook(info.nParam1 % 1000);
        p->SetTransform(static_cast<int>(static_cast<std::uint32_t>(info.nParam1) / 10000000u));
        break;
    case 33: {
        BattlePoint pos = p->GetPos();
        pos.x = info.posTarget.x;
        pos.y = info.posTarget.y;
        p->SetPos(pos);
        // A direction of -1 selects the angle in dValue instead, for a facing that the numbered
        // directions cannot express.
        if (info.nDir == -1)
            p->SetDirAngle(static_cast<float>(info.dValue));
        else
            p->SetDir(info.nDir);
        break;
    }
    // The sound does not use p, but this point is reached only with a fighter found: a sound tied
    // to one that has left is not played.
    case 35:
        PlayNamedSound(info.strName);
        break;
    case 36:
        // A struck fighter that is linked to its attacker is thrown in an
        // arc; any other falls where it stands.
        if (IsLinked(p)) {
            p->ClearCollideStage();
            // Filled by hand because GiveAction has no argument for bBlocking. Note that the
            // record's nParam2 takes the fighter type here and not a speed; info.nParam1 is used
            // only on the other branch.
            SBattleCommand cmd;
            cmd.nType = BCMD_HIT_FLIGHT;
            cmd.posTarget.x = info.posTarget.x;
            cmd.posTarget.y = info.posTarget.y;
            cmd.nParam1 = info.nParam2;
            cmd.nDir = info.nDir;
            cmd.nParam2 = info.nFighterType;
            // Whether the stream waits for the flight.
            cmd.bBlocking = info.bFlagEx;
            if (!info.strName.empty())
                cmd.strEffect = info.strName.c_str();
            p->AddCommand(cmd);
        } else {
            GiveAction(p, BCMD_DIE, info.posTarget, -1, info.nDir, info.nParam1, 0, info.strName);
        }
        ShowLifeChange(p, info);
        break;
    case 37:
        GiveAction(p, 39, info.posTarget, info.nParam2, info.nDir == -1 ? p->GetDir() : info.nDir,
                   info.nParam1);
        break;
    // Same shape as command 37, except that a speed of 0 is replaced by 196, where 37 passes the 0
    // on.
    case 38:
        GiveAction(p, 40, info.posTarget, info.nParam2, info.nDir == -1 ? p->GetDir() : info.nDir,
                   info.nParam1 != 0 ? info.nParam1 : 196);
        break;
    case 39:
        if (info.nParam1 == 0) {
            BattlePoint at;
            at.x = info.posTarget.x;
            at.y = info.posTarget.y;
            p->CreateCloneRole(at, info.nDir);
            p->StartCloneBlink();
        } else if (info.nParam1 == 1) {
            p->DeleteCloneRole();
        }
        break;
    case 44:
        p->AddEffect(info.strName.c_str(), info.nParam2 != 0, true, 0, 0,
                     static_cast<float>(info.dValue));
        break;
    case 45:
        p->DelEffect(info.strName.c_str());
        break;
    case 46:
        p->AddViewEffect(info.strName.c_str(), 4);
        break;
    case 47:
        p->DelViewEffect(info.strName.c_str(), 4);
        break;
    case 50:
        StartMagicEffect(info, p);
        break;
    case 52:
        p->Stand();
        break;
    // The target travels in fields that otherwise hold motion and speed: its type ends up in the
    // record's nParam1 and its id in nParam2. Command 112 packs its target the same way.
    case 53:
        GiveAction(p, 32, info.posTarget, info.nTargetType, -1, static_cast<int>(info.idTarget));
        break;
    case 54:
        p->SetSpeed(info.nParam2);
        break;
    case 57:
    case 77:
        p->SetTint(static_cast<DWORD>(info.nParam1));
        break;
    case 62:
        GiveAction(p, 29, info.posTarget, 0, -1, info.nParam1);
        break;
    case 64:
        p->SetPosIndex(info.nParam2, TRUE);
        break;
    case 65:
        p->RefreshPlacement();
        break;
    case 68: {
        int nDelta = info.nParam2;
        if (info.nParam1 == 0)
            p->AddLife(nDelta, true, 1);
        else if (info.nParam1 == 1)
            p->AddMaxLife(nDelta);
        else if (info.nParam1 == 2)
            p->ShowLifeChange(nDelta, true);
        else if (info.nParam1 == 3)
            p->ShowManaChange(nDelta);
        break;
    }
    case 69:
        p->AddHitRecord(50, info.nParam2, info.nParam1);
        p->UpdateStatus();
        break;
    // The direction comes from nParam1 here; nDir is not looked at.
    case 70:
        GiveAction(p, 41, info.posTarget, 0, info.nParam1 == -1 ? p->GetDir() : info.nParam1, 0);
        break;
    case 73:
        GiveAction(p, 34, info.posTarget, 450, -1, 0);
        break;
    // Only the kind and fValue are set, since GiveAction cannot carry a real value.
    case 74: {
        SBattleCommand cmd;
        cmd.nType = BCMD_TURN;
        cmd.fValue = static_cast<float>(info.dValue);
        p->AddCommand(cmd);
        break;
    }
    // Here nParam1 is the motion and nParam2 the speed, the reverse of commands 1 and 6. A motion
    // of 0 falls back to 750, and to 752 for command 76.
    case 75:
        GiveAction(p, 36, info.posTarget, info.nParam1 != 0 ? info.nParam1 : 750, -1, info.nParam2);
        break;
    case 76:
        GiveAction(p, 37, info.posTarget, info.nParam1 != 0 ? info.nParam1 : 752, -1, info.nParam2);
        break;
    case 78:
        GiveAction(p, 38, info.posTarget, 0, -1, 0);
        break;
    case 80:
        if (IRoleView* pView = p->GetView()) {
            pView->SetVariable(38, info.nParam1);
            pView->SetVariable(39, info.nParam2);
            // The third value is a material by name when the command names one.
            if (!info.strName.empty())
                pView->SetVariableText(40, info.strName.c_str());
            else
                pView->SetVariable(40, info.nDir);
        }
        break;
    case 81:
        if (p->GetView() != nullptr) {
            p->SetRWeapon(info.nParam1);
            // The alternate form's stand motion needs a weapon: the running
            // motion ends so that the next one is chosen with the new one.
            if (IsAltFormPlayer(p))
                p->FinishCommand();
        }
        break;
    case 82:
        if (p->GetView() != nullptr)
            p->SetMount(info.nParam1);
        break;
    case 84:
        GiveAction(p, 44, info.posTarget, 0, -1, info.nParam1);
        break;
    case 85:
        p->SetPetrified(info.nParam1);
        break;
    case 86:
        p->ResetFighter();
        break;
    case 88:
        GiveAction(p, 45, info.posTarget, -1, info.nDir, info.nParam1, 0, info.strName);
        break;
    // The map lets go of the fighter first, while p is still valid; after DelFighter the pointer
    // must not be used.
    case 89:
        if (ITessary* pMap = GetBattleMap())
            pMap->DelMapObj(p);
        DelFighter(p->GetType(), p->GetID());
        break;
    case 91:
        p->SetState(32);
        break;
    // Built by hand to carry the second motion, taken from nExtraC, which GiveAction does not set.
    case 92: {
        SBattleCommand cmd;
        cmd.nType = 46;
        cmd.posTarget.x = info.posTarget.x;
        cmd.posTarget.y = info.posTarget.y;
        cmd.nParam1 = info.nParam2;
        cmd.nDir = info.nDir;
        cmd.nParam2 = info.nParam1;
        cmd.nMotion2 = info.nExtraC;
        p->AddCommand(cmd);
        break;
    }
    // A weapon set here neither requires a view nor ends the running motion, as command 81 does
    // for the alternate form. Other values of nParam2 change nothing.
    case 93:
        if (info.nParam2 == 3)
            p->SetArmor(info.nParam1);
        else if (info.nParam2 == 4)
            p->SetRWeapon(info.nParam1);
        break;
    // x is in nParam2 and y in nParam1.
    case 94: {
        BattlePoint pos = p->GetPos();
        pos.x = info.nParam2;
        pos.y = info.nParam1;
        p->SetPos(pos);
        break;
    }
    case 95: {
        const CFighter* pSecond = GetFighter(info.nTargetType, info.idTarget);
        if (info.nParam2 != 1 || pSecond == nullptr)
            break;
        POINT pos{pSecond->GetPos().x, pSecond->GetPos().y};
        // pos starts as the second fighter's place and is shifted in place to the spot beside it
        // for p. The sink is copied as well, so that both end up at the same depth.
        GetSideOffset(p, &pos);
        BattlePoint at = p->GetPos();
        at.x = pos.x;
        at.y = pos.y;
        p->SetPos(at);
        p->SetSinkOffset(pSecond->GetSink());
        break;
    }
    case 97:
        p->SetSinkOffset(info.nParam2);
        break;
    case 98:
        p->SetActive(info.nParam2 == 1 ? TRUE : FALSE);
        break;
    case 99:
        if (CFighter* q = GetFighter(info.nTargetType, info.idTarget)) {
            const POINT from = PosNow(p);
            const POINT to = PosNow(q);
            // nParam1 decides what the link tells about the second fighter: its id to remove, its
            // id and home place, or its id to hide. The link is a local, so its address is good
            // only during the call. MOVING_LINK_NONE passes null, whereas a value matching no case
            // passes an empty link.
            MovingLink link;
            switch (info.nParam1) {
            case MOVING_LINK_REMOVE:
                link.idRemove = q->GetID();
                break;
            case MOVING_LINK_HOME:
                link.idMove = q->GetID();
                link.pos = *q->GetHomePos();
                break;
            case MOVING_LINK_HIDE:
                link.idHide = q->GetID();
                break;
            default:
                break;
            }
            AddMovingEffect(&from, &to, info.strName, info.nParam2,
                            info.nParam1 != MOVING_LINK_NONE ? &link : nullptr);
        }
        break;
    case 100:
        p->SetAltStandAllowed(info.bFlag);
        break;
    case 101: {
        const POINT pos = PosNow(p);
        // The entry follows the fighter to the effect's point, and commands 102 and 105 later read
        // the place from there. A fighter without an entry still gets the effect.
        if (GatherEntry* e = FindGatherEntryOfFighter(p))
            e->pos = pos;
        AddMapEffect(&pos, info.strName.c_str(), 0, -1,
                     std::fabs(info.dValue) >= 0.0001 ? info.dValue : 0.0);
        break;
    }
    case 106:
        GiveAction(p, BCMD_WALK_IN, info.posTarget, 0, info.nDir, 0);
        break;
    case 109:
    case 111:
        StartCameraPath(info.strName.c_str(), info.nCommand == 109 ? 1 : 3, p, nullptr);
        break;
    case 112:
        GiveAction(p, 48, info.posTarget, static_cast<int>(info.nTargetType), -1,
                   static_cast<int>(info.idTarget));
        break;
    case 115:
        // One motion clock at a time: a second one asked for meanwhile is
        // dropped.
        if (GetFighter(info.nTargetType, info.idTarget) != nullptr && GetMotionClock() == nullptr) {
            // Creation may yield null, in which case the command ends without a clock. SetFighter
            // takes the id before the type, the opposite of GetFighter. The second fighter only
            // has to exist; nothing of it is passed on.
            if (CBattleClockWarp* pWarp = CreateMotionClock()) {
                pWarp->SetFighter(p->GetID(), p->GetType());
                pWarp->SetAction(info.nParam1);
                pWarp->SetTableKey(info.nParam2);
            }
        }
        break;
    case 117:
        p->ClearStatuses();
        break;
    case 118:
        p->StartFadeIn(info.nParam2);
        break;
    case 119:
        p->StartFadeOut(info.nParam2);
        break;
    default:
        // Battle-level codes and pauses (32, 34) have no fighter part.
        break;
    }
    // Codes without a case in either switch also end here as done, so a sequence does not stall on
    // them. FALSE comes from just two places: the due test and the blink of command 24.
    return TRUE;
}
