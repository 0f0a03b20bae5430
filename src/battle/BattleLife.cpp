// A battle's life: the scene on and off, the entry show when the fighters
// are complete, the rounds' command input and the small queries the battle
// windows run it with.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackLog.h"
#include "battle/parse/ParseDispatch.h"
#include "battle/parse/ParseSkill.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgBattle.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <memory>

namespace {

const POINT kLifeScreenCentre{512, 327};
constexpr int TEXT_ESCAPE_TOO_EARLY = 201687;
constexpr int TEXT_ESCAPE_USED = 201688;
constexpr int ENTRY_SPEED = 20;
constexpr int ROUND_SPEED = 128;
constexpr int ENTRY_WALK_SPEED = 128;
// The data set's setting of how long an unused picture stays loaded.
constexpr int DATASET_PICTURE_LIFE = 28;
constexpr std::uint32_t PICTURE_LIFE_IN_BATTLE = 3600000;
constexpr std::uint32_t PICTURE_LIFE_OUTSIDE = 100;
constexpr std::uint32_t MAGIC_AUTO_SHOOT = 500011;

// The grade must equal 1, 2, 4 or 8 exactly. Another value, a sum such as 3 included, gives null,
// and PlayEntrySequence then lets the fighter walk in without an effect.
const char* GradeEntryEffect(int nGrade) {
    switch (nGrade) {
    case 1:
        return "appear_single_baby";
    case 2:
        return "appear_single_red";
    case 4:
        return "appear_single_green";
    case 8:
        return "appear_single_blue";
    default:
        return nullptr;
    }
}

} // namespace

// Puts the scene on: notices and timed effects left from before go first, then the state, the
// picture setting and the camera are set up. End puts the picture setting back, so a Begin without
// its End keeps unused pictures loaded for the long time.
void CBattle::Begin() {
    m_vecNotice.clear();
    ClearTimedEffects();
    m_posCameraHold[0] = kLifeScreenCentre.x;
    m_posCameraHold[1] = kLifeScreenCentre.y;
    m_posCameraHold[2] = 0;
    m_bActive = 1;
    // The fighters may have been complete before the scene came on. That state is kept, since
    // overwriting it would lose the fact that they are complete.
    if (m_nState != BATTLESTATE_FIGHTERS_COMPLETE)
        m_nState = BATTLESTATE_SCENE_ENTERED;
    if (m_nWatchMode == 1) {
        const POINT null = GetNullWorldPos();
        m_listWorldEffect.Add(&null, "waiting", 1);
    }
    // Pictures stay loaded for an hour while the battle is shown.
    GameDataSetQuery()->SetSetting(DATASET_PICTURE_LIFE, PICTURE_LIFE_IN_BATTLE);
    CFighter::LoadOverlayPictures();
    CMyBitmap::GameCameraSetType(1);
    CMyBitmap::GameCameraSet(0.0f, -10.0f, 0.0f, 2);
    CMyBitmap::GameCameraSet(0.0f, -10.0f, -1000.0f, 1);
    m_bRoundNotice = 1;
    m_bInputMark = false;
    m_mapHeldMonster.clear();
    m_bEntered = true;
    if (m_pGamemap)
        m_pGamemap->StopMapEffect();
    DestroyMotionClock();
}

void CBattle::End() {
    m_bActive = 0;
    m_nState = BATTLESTATE_IDLE;
    GameDataSetQuery()->SetSetting(DATASET_PICTURE_LIFE, PICTURE_LIFE_OUTSIDE);
    Reset();
}

void CBattle::FinishBattle(BOOL bEnd) {
    if (bEnd)
        m_nState = BATTLESTATE_FIGHTERS_COMPLETE;
    ForEachFighter([](CFighter* p) { p->RefreshPlacement(); });
    // The special monsters of the hero's camp wait for their confirmation.
    if (std::deque<CFighter*>* pList = GetCampList(GetEffectiveHeroCamp())) {
        for (CFighter* p : *pList) {
            if (p->IsBusy() || p->GetType() != FIGHTER_MONSTER)
                continue;
            const char* pszMark = p->IsMonster501225()   ? "moconfirm066"
                                  : p->IsMonster501224() ? "noconfirm068"
                                                         : nullptr;
            if (pszMark != nullptr)
                AddTimedEffect(POINT{p->GetPos().x, p->GetPos().y}, pszMark, 0.0f);
        }
    }
}

// Builds two sequences: the camera path, which is optional, and the show proper. When the second
// cannot be made the method returns early, so the state does not become BATTLESTATE_PLAYING and
// the set-aside skills stay in their queue.
void CBattle::PlayEntrySequence() {
    CBattleCommandSequence* pCamera = NewCommandSequence();
    if (pCamera) {
        pCamera->SetStrictIdle();
        pCamera->AddCameraPath("EnterBattle", 0);
        AddCommandSequence(&pCamera, nullptr, 0);
    }
    CBattleCommandSequence* pSequence = NewCommandSequence();
    if (!pSequence)
        return;
    ForEachFighter([](CFighter* p) {
        p->SetSpeed(ENTRY_SPEED);
        p->UpdateHomePos(1);
    });
    if (m_bBlueEntry)
        pSequence->AddOriginEffect("appear_screen", 0);
    for (int nList = 0; nList < 2; ++nList) {
        for (CFighter* p : m_queFighter[nList]) {
            if (const char* pszEffect = GradeEntryEffect(p->GetValueC()))
                pSequence->AddTimedEffect(p->GetHomePos(), pszEffect, 0.0f, 0);
            pSequence->AddWalk(p, p->GetHomePos(), p->GetHomeDir(), 0, 0, ENTRY_WALK_SPEED);
        }
    }
    // This must come before the sequence is handed over: the auto-shoot skill adds its shots to
    // pSequence, and AddCommandSequence takes the pointer by address, after which it is not used
    // here again.
    PlaySetAsideSkills(pSequence);
    AddCommandSequence(&pSequence, nullptr, 0);
    m_nState = BATTLESTATE_PLAYING;
}

void CBattle::PlaySetAsideSkills(CBattleCommandSequence* pSequence) {
    // The skills that came while the fighters entered play now that every
    // fighter stands; the other actions of that time wait for the reset.
    std::deque<BattleActionInfo*> skills;
    for (auto it = m_deqActionSetAside.begin(); it != m_deqActionSetAside.end();) {
        if ((*it)->nAction == 99) {
            skills.push_back(*it);
            it = m_deqActionSetAside.erase(it);
        } else {
            ++it;
        }
    }
    for (BattleActionInfo* pAction : skills) {
        // The catch sits inside the loop: an action that throws is logged, the ones after it still
        // play, and the delete below runs for it too. The unique_ptr frees the parse object on
        // both ways out.
        try {
            std::unique_ptr<CParseSkill> pParse(CreateSkillParse(pAction));
            if (pParse != nullptr) {
                TraceParseClass(pParse->GetClassName());
                // The cast is unchecked and rests on CreateSkillParse giving a
                // CParseSkillAutoShoot for this magic id. Its shots go into the entry sequence,
                // while other skills run through the default stream.
                if (pAction->idMagic == MAGIC_AUTO_SHOOT) {
                    // The shooter's shots belong to the entry show itself.
                    auto* pShoot = static_cast<CParseSkillAutoShoot*>(pParse.get());
                    pShoot->m_pSequence = pSequence;
                    pShoot->ParseAction(*pAction);
                } else {
                    pParse->m_pStream = m_objStreamMgr.GetDefaultStream();
                    pParse->Run(*pAction, pParse->m_pStream);
                }
            }
        } catch (...) {
            LogMsg("battle: a skill set aside during the entry failed to play (magic %u)",
                   static_cast<unsigned>(pAction->idMagic));
        }
        delete pAction;
    }
}

// Opens a round's input. Selection, camera and notice flags return to their start values, the
// hero's camp gets its cues, and what was collected before, such as fighter attributes, notices,
// details and the records of summoned Phantlings, is dropped.
void CBattle::BeginCommandInput() {
    m_pSelected = nullptr;
    m_bInputMark = false;
    m_bRoundNotice = 1;
    m_bFocusDim = false;
    m_bShake = false;
    m_bCameraHold = false;
    const DWORD now = timeGetTime();
    // The stamps are set back in time, so they look 500 and 200 ms old from the start: with now at
    // 10000 they read 9500 and 9800. DWORD arithmetic wraps, so a difference taken from them stays
    // right when now is near 0.
    m_tFocusDim = now - 500;
    m_tCameraHold = now - 200;
    m_posCameraHold[0] = kLifeScreenCentre.x;
    m_posCameraHold[1] = kLifeScreenCentre.y;
    m_posCameraHold[2] = 0;
    m_idCommandedPhantling = 0;
    if (std::deque<CFighter*>* pList = GetCampList(GetEffectiveHeroCamp())) {
        for (CFighter* p : *pList) {
            p->SetCommandReady(0);
            if (p->InfoCanCommand())
                p->SetAltStand(0);
            p->SetLeaveMark(0);
            p->SetMotionKind(0);
            // The waiting cue goes to a fighter of the line-up in state 0 that is no monster. The
            // TestEffect2 check keeps a cue that is still there from being added twice.
            if (!p->TestEffect2("wait_cue") && p->GetType() != FIGHTER_MONSTER && p->IsInLineUp() &&
                p->GetStateByte() == 0)
                p->AddEffect2("wait_cue", false);
        }
    }
    m_nState = BATTLESTATE_COMMAND_INPUT;
    if (m_nWatchMode == 0)
        m_listWorldEffect.Remove("waiting", nullptr);
    ForEachFighter([](CFighter* p) { p->SetSpeed(ROUND_SPEED); });
    m_mapFighterAttr.clear();
    m_vecNotice.clear();
    ShowFormationMarks();
    for (FighterDetail*& p : m_vecFighterDetail) {
        delete p;
        p = nullptr;
    }
    m_vecFighterDetail.clear();
    // The records go, not the fighters: from here IsSummoned answers false, so ReturnSupport would
    // treat a Phantling still present as an ordinary one.
    m_vecSummoned.clear();
}

void CBattle::ShowFormationMarks() {
    // Each camp's formation shows its mark at the camp's formation point,
    // looping; a mark still playing there is kept.
    for (int nCamp = 1; nCamp <= 2; ++nCamp) {
        const CRoleRecord* pRecord = RoleDataExQuery()->GetRecord(
            BattleTableLayout::TABLE_FORMATION,
            static_cast<std::uint32_t>(m_objCampFormation.GetFormation(nCamp)));
        if (pRecord == nullptr)
            continue;
        const std::string strName =
            pRecord->Text(BattleTableLayout::FORMATION_MARK, BattleTableLayout::TABLE_NAME_SIZE);
        POINT pos{0, 0};
        if (strName.empty() || !GetMarkWorldPos(GetCampSide(nCamp), &pos))
            continue;
        // The method runs with each BeginCommandInput and the marks loop, so without this test
        // another copy would pile up at the same point round after round.
        if (NamedEffectPlays(strName.c_str(), pos))
            continue;
        AddTimedEffect(pos, strName.c_str(), 0.0f);
        TracePlayedEffect(strName.c_str());
    }
}

// The change from wait_cue to handle_cue comes first and the state test after it, so a fighter
// with a non-zero state loses the handle_cue it may have just been given.
void CBattle::UpdateCues() {
    ForEachFighter([](CFighter* p) {
        p->SetCommandReady(0);
        p->SetAltStand(p->GetStateByte() == 0 ? 1 : 0);
        if (p->TestEffect2("wait_cue")) {
            p->DelEffect2("wait_cue");
            p->AddEffect2("handle_cue", false);
        }
        p->DelEffect("cue_finger");
        if (p->GetStateByte() != 0) {
            p->DelEffect2("wait_cue");
            p->DelEffect2("handle_cue");
        }
    });
}

void CBattle::ShowWaiting() {
    if (m_nRound == 0 || m_nState == BATTLESTATE_PLAYING ||
        m_listWorldEffect.IsPlaying("waiting", nullptr))
        return;
    const POINT null = GetNullWorldPos();
    m_listWorldEffect.Add(&null, "waiting", 1);
}

void CBattle::ShowCommandCues() {
    const int nCamp = GetEffectiveHeroCamp();
    if (nCamp != 1 && nCamp != 2)
        return;
    for (CFighter* p : m_queFighter[nCamp - 1])
        if (IFighterInfo* pInfo = p->GetInfo())
            pInfo->DelEffect("cue_finger");
}

// A refusal has a side effect, the red chat line, so this is no silent query. Round 4 gives the
// too-early text whatever the count; round 5 with no escape counted is allowed; round 5 with a
// count of 1 gives the used text.
BOOL CBattle::CanEscape() const {
    if (GetRound() > 4 && m_nEscapeCount == 0)
        return 1;
    const int idText = GetRound() <= 4 ? TEXT_ESCAPE_TOO_EARLY : TEXT_ESCAPE_USED;
    if (const char* pszText = GameDataSetQuery()->GetStr(idText))
        g_objChatMsgList.AddMsg(pszText, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    return 0;
}

void CBattle::SendDefaultCommand(IFighterInfo* pFighter, BOOL bPhantling) {
    if (!pFighter)
        return;
    CMsgBattleCommand msg;
    if (!msg.Create(bPhantling ? BATTLECMD_DEFAULT_PHANTLING : BATTLECMD_DEFAULT_HERO))
        return;
    msg.Send();
    // The command-ready mark is cleared after the message is built and sent. When Create fails it
    // stays set, so the fighter still counts as waiting for a command.
    pFighter->SetCommandReady(0);
}

namespace {

// The hero's own Phantling in the hero's camp that passes the test.
template <class Test>
IFighterInfo* FindHeroPhantling(const std::deque<CFighter*>* pList, OBJID idHero, Test test) {
    if (!pList)
        return nullptr;
    for (CFighter* p : *pList) {
        if (p->GetType() != FIGHTER_PHANTLING || p->GetOwnerId() != idHero || !p->IsShown())
            continue;
        if (IFighterInfo* pInfo = p->GetInfo(); pInfo && test(*pInfo))
            return pInfo;
    }
    return nullptr;
}

} // namespace

IFighterInfo* CBattle::GetHeroCampFirst() {
    return FindHeroPhantling(GetCampList(GetEffectiveHeroCamp()), m_idHero,
                             [](IFighterInfo& f) { return f.GetCommandReady() != 0; });
}

IFighterInfo* CBattle::GetHeroCampNext() {
    return FindHeroPhantling(GetCampList(GetEffectiveHeroCamp()), m_idHero,
                             [](IFighterInfo& f) { return f.CanCommand() != 0; });
}

// Each out pointer may be null. The Phantling search already demands the ready mark, so a found
// Phantling means ready and none means not ready. The hero is returned even when not ready, which
// is why he needs a test of his own.
void CBattle::GetHeroCommandState(IFighterInfo** ppHero, IFighterInfo** ppPhantling,
                                  std::uint8_t* pHeroReady, std::uint8_t* pPhantlingReady) {
    IFighterInfo* pHero = GetFighterInfo(FIGHTER_PLAYER, m_idHero);
    IFighterInfo* pPhantling = GetHeroCampFirst();
    if (ppHero)
        *ppHero = pHero;
    if (ppPhantling)
        *ppPhantling = pPhantling;
    if (pHeroReady)
        *pHeroReady = pHero && pHero->GetCommandReady() ? 1 : 0;
    if (pPhantlingReady)
        *pPhantlingReady = pPhantling ? 1 : 0;
}
