// What one battle step and one frame's overlays do beside the playback: the
// torches of a dark battle map, the status groups of the round, the fighter
// under the mouse, its info box and the detail request of the focused fighter.
#include "battle/Battle.h"

#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgFighterDetail.h"
#include "role/MiniMap.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// A map this bright in each of its colour bytes shows no torches.
constexpr DWORD kTorchBrightness = 0xCC;
// Torch slots: camp 2's first, camp 1's second.
constexpr int kTorchCamps[2] = {2, 1};
// The game view the screen block covers (the bar below stays clear).
constexpr int kScreenBlockRight = 1024;
constexpr int kScreenBlockBottom = 654;

constexpr int kEffectLife = 22;
constexpr int kEffectShowLife = 24;
// "死亡后，不该出现的指令" (a command after the fighter's death) in GBK.
constexpr char kAfterDeath[] =
    "\xCB\xC0\xCD\xF6\xBA\xF3\xA3\xAC\xB2\xBB\xB8\xC3\xB3\xF6\xCF\xD6\xB5\xC4\xD6\xB8\xC1\xEE";
constexpr int kEffectSilentA = 50;
constexpr int kEffectSilentB = 51;
constexpr int kHurtDelay = 200;

constexpr DWORD kDetailDelayMs = 1500;
// The dataset string under this id is used as a format that receives the fighter's life and then
// its maximum life, so its placeholders must match two such arguments in that order.
constexpr int kTextLifeLine = 251157;
constexpr std::size_t kInfoLineSize = 64;

bool IsBright(DWORD dwColor) {
    // Shifts 0, 8 and 16 test the three low bytes, and the top byte is ignored. 0xFFCCCCCC counts
    // as bright, while 0xFFCCCBCC does not, because 0xCB is below the limit.
    for (int shift = 0; shift < 24; shift += 8)
        if (((dwColor >> shift) & 0xFF) < kTorchBrightness)
            return false;
    return true;
}

} // namespace

// ---- Torches. ----

void CBattle::ReleaseTorches() {
    // The loop variable is a reference to the slot itself, so nulling it empties the member.
    // StepTorches relies on that null to know a torch must be created again.
    for (ITessaryEffect*& p : m_pTorch) {
        if (!p)
            continue;
        // An exception from one release is swallowed so that its slot is still cleared and the
        // other torch still gets its turn.
        try {
            p->Release();
        } catch (...) {
        }
        p = nullptr;
    }
}

// Can run every step, because a filled slot is left alone and only empty ones are tried. A map
// that turns bright loses its torches, and one that darkens again gets them back. The formation is
// read only while a slot is empty, so a later formation change does not move a standing torch.
void CBattle::StepTorches() {
    if (!m_pGamemap)
        return;
    if (IsBright(m_pGamemap->GetColor())) {
        ReleaseTorches();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (m_pTorch[i])
            continue;
        const int nCamp = kTorchCamps[i];
        const int nFormation = m_objCampFormation.GetFormation(nCamp);
        const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
            ROLETABLE_BATTLE_TORCH, RoleKey(static_cast<std::uint32_t>(m_pGamemap->GetMapId()),
                                            static_cast<std::uint32_t>(nFormation)));
        if (!pRec)
            continue;
        // The record holds one x, y pair per camp, with y four bytes after x.
        const std::size_t nAt =
            nCamp == 2 ? BattleRoleLayout::TORCH_CAMP2_X : BattleRoleLayout::TORCH_CAMP1_X;
        const int cx = pRec->I32(nAt);
        const int cy = pRec->I32(nAt + 4);
        // A cell with a zero or negative coordinate means no torch for this camp. The slot stays
        // null, so the lookup is repeated on the next step.
        if (cx <= 0 || cy <= 0)
            continue;
        POINT world{0, 0};
        m_pGamemap->CellToWorld(cx, cy, &world.x, &world.y);
        m_pTorch[i] = m_pGamemap->AddEffect(&world, "flambeau", 0, -1);
    }
}

// ---- The screen pass. ----

void CBattle::ShowScreenPass() {
    CRASH_GUARD("CBattle::ShowScreenPass", [this] {
        if (m_hScreenBlock != nullptr)
            CMyBitmap::ShowBlock(
                0, 0, kScreenBlockRight, kScreenBlockBottom,
                static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(m_hScreenBlock)));
        CMyBitmap::SetFlatCamera(0, 0, 100);
        RefreshFighters();
    });
}

// ---- The game master's cell effects. ----

void CBattle::PlayCellEffects() {
    if (!m_bActive || !m_pGamemap)
        return;
    using namespace BattleTableLayout;
    IRoleData* pData = RoleDataExQuery();
    const int nAmount = pData->GetRecordAmount(BattleTableLayout::TABLE_CELL_EFFECT);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRecord =
            pData->GetRecordByIndex(BattleTableLayout::TABLE_CELL_EFFECT, i);
        if (pRecord == nullptr)
            continue;
        const int cx = pRecord->I32(CELL_EFFECT_X);
        const int cy = pRecord->I32(CELL_EFFECT_Y);
        const int nHeight = pRecord->I32(CELL_EFFECT_HEIGHT);
        POINT world{0, 0};
        m_pGamemap->CellToWorld(cx, cy, &world.x, &world.y);
        const std::string strName = pRecord->Text(CELL_EFFECT_NAME, TABLE_NAME_SIZE);
        // The effect pointer is not kept, so unlike the torches these effects cannot be released
        // through a member here, and each further call adds them again.
        if (ITessaryEffect* pEffect = m_pGamemap->AddEffect(&world, strName.c_str(), 1, -1))
            pEffect->SetHeight(nHeight);
        // The cell takes the record's height even when no effect was created for it.
        m_pGamemap->SetCellHeight(cx, cy, static_cast<float>(nHeight), 0, FALSE);
    }
}

// ---- Status groups. ----

BOOL CBattle::ProcessSkillStatusEfecet() {
    if (m_queStatusGroup.empty())
        return 0;
    // All waiting groups add to this one sequence, which is queued once at the end.
    std::unique_ptr<CBattleCommandSequence> pSequence(NewCommandSequence());
    for (const std::unique_ptr<SkillStatusEffectInfo>& pGroup : m_queStatusGroup)
        if (pSequence && pGroup)
            PlayStatusGroup(*pGroup, pSequence.get());
    m_queStatusGroup.clear();
    // Ownership leaves the unique_ptr before the hand-over, otherwise its destructor would delete
    // the sequence on return.
    CBattleCommandSequence* p = pSequence.release();
    AddCommandSequence(&p, nullptr, FALSE);
    return 1;
}

void CBattle::PlayStatusGroup(const SkillStatusEffectInfo& group,
                              CBattleCommandSequence* pSequence) {
    CFighter* pFighter = GetFighter(group.nFighterType, static_cast<OBJID>(group.idFighter));
    if (!pFighter)
        return;
    const CRoleRecord* pStatus = nullptr;
    std::string strName;
    // A group without a status skips the record lookup and leaves pStatus null, which selects the
    // direct life handling below. A group that names a status without a record is dropped whole.
    if (group.idStatus != SkillStatusEffectInfo::kNoStatus) {
        pStatus = RoleDataQuery()->NeedRecord(ROLETABLE_BATTLE_STATUS, group.idStatus, "status",
                                              "battle status effect");
        if (!pStatus)
            return;
        strName =
            pStatus->Text(BattleRoleLayout::STATUS_EFFECT, BattleRoleLayout::EFFECT_NAME_SIZE);
    }
    for (int i = 0; i < group.GetEntryAmount(); ++i) {
        const SkillStatusEntry* pEntry = group.GetEntry(i);
        if (pEntry == nullptr)
            continue;
        const auto nKey = static_cast<std::int32_t>(pEntry->nParam);
        const std::int32_t nEffect = pEntry->nEffectType;
        int nValue = pEntry->nValue;
        switch (nEffect) {
        case kEffectLife:
            // A dead fighter's life entry is only logged. The break leaves the switch and not the
            // loop, so the group's later entries still run.
            if (pFighter->IsDead()) {
                if (pStatus)
                    LogMsg("%s, ProcessSkillStatusEfecet, EffectType=%d", kAfterDeath, nEffect);
                else
                    LogMsg("%s, ProcessSkillStatusEfecet, EffectType=%d, ", kAfterDeath, nEffect);
                break;
            }
            // With a status, the value goes only into the sequence and AddLife is not called here.
            // Casting is tested before busy, so a fighter that is both gets the casting command.
            if (pStatus) {
                if (pFighter->IsCasting())
                    pSequence->AddDieCasting(pFighter, nValue, kHurtDelay, 1);
                else if (pFighter->IsBusy())
                    pSequence->AddDie(pFighter, nValue, kHurtDelay, 0, strName.c_str());
                else
                    pSequence->AddHurt(pFighter, nValue, kHurtDelay, strName.c_str(), 1, TRUE, 1,
                                       TRUE);
                break;
            }
            // Without a status the life changes at once, before a command is chosen, so the
            // casting and busy tests below see the fighter after the change. A value of 50 adds a
            // life command, -30 on an idle fighter adds a hurt, and 0 adds nothing.
            pFighter->AddLife(nValue, false, 1);
            if (nValue > 0)
                pSequence->AddLifeCommand(pFighter, nValue, 0, 0);
            else if (nValue < 0 && pFighter->IsCasting())
                pSequence->AddDieCasting(pFighter, nValue, kHurtDelay, 1);
            else if (nValue < 0 && pFighter->IsBusy())
                pSequence->AddDie(pFighter, nValue, kHurtDelay, 1, "");
            else if (nValue < 0)
                pSequence->AddHurt(pFighter, nValue, kHurtDelay, "", 1, TRUE, 1, TRUE);
            break;
        case kEffectShowLife:
            pFighter->ShowLifeChange(nValue, true);
            break;
        // These codes are listed so that they do not reach the default case, which would set their
        // parameter as the fighter's state.
        case kEffectSilentA:
        case kEffectSilentB:
            break;
        default:
            pFighter->SetState(nKey);
            break;
        }
    }
}

// ---- The fighter under the mouse. ----

CFighter* CBattle::PickMouseFighter(int nFlags) {
    CFighter* pBest = nullptr;
    POINT best{0, 0};
    ForEachFighter([&](CFighter* p) {
        if (!p->IsShown() || (p->IsBusy() && (nFlags & 2) == 0) || !p->IsActive() ||
            p->GetFlagA() || !p->IsMouseOver())
            return;
        POINT cell{0, 0};
        p->GetCellPos(&cell);
        // The smallest y wins, then the smallest x. Of the cells (5,3), (4,3) and (9,2) the last
        // is chosen, and without it (4,3). On an equal cell the fighter found first stays.
        if (!pBest || cell.y < best.y || (cell.y == best.y && cell.x < best.x)) {
            pBest = p;
            best = cell;
        }
    });
    return pBest;
}

// ---- Overlays. ----

void CBattle::ShowMouseFighterInfo() {
    if (m_nState != BATTLESTATE_COMMAND_INPUT || !m_pGamemap)
        return;
    // Without flag bit 2, busy fighters are passed over.
    CFighter* p = PickMouseFighter(0);
    if (!p || !p->IsNormalMonster())
        return;
    const BattlePoint pos = p->GetPos();
    int x = 0, y = 0;
    m_pGamemap->WorldToScreen(pos.x, pos.y, &x, &y);
    char szName[kInfoLineSize] = {};
    VornStrCopy(szName, p->GetName(), sizeof szName);
    char szLife[kInfoLineSize] = {};
    // If the format string is missing, szLife stays empty and the box is still drawn with the name
    // alone.
    if (const char* pszFormat = GameDataSetQuery()->GetStr(kTextLifeLine))
        SafeFormat(szLife, pszFormat, p->GetLife(), p->GetMaxLife());
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    // The longer line sets the width, counted in bytes. With 12 bytes and a font of 8 by 16, the
    // box is 106 wide and 67 high, and the second line starts 26 below its top.
    const int nChars = static_cast<int>(std::max(std::strlen(szName), std::strlen(szLife)));
    // The background must come first, since the two strings are drawn over it.
    CMiniMap::ShowTipsBg(CMyRect{x, y, x + nChars * font.cx + 10, y + 2 * font.cy + 35});
    CMyBitmap::ShowString(x + 5, y + 5, 0xFFFFFF, szName, nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                          0xFF000000);
    CMyBitmap::ShowString(x + 5, y + font.cy + 10, 0xFFFFFF, szLife, nullptr, 0, 0,
                          RENDER_TEXT_SIMPLE, 0xFF000000);
}

void CBattle::RequestFocusDetail() {
    // The focus must have lasted longer than the delay: a difference of 1500 still returns, 1501
    // goes on.
    if (m_idFocus == 0 || timeGetTime() - m_tFocus <= kDetailDelayMs)
        return;
    if ((m_nFocusType & (FIGHTER_PLAYER | FIGHTER_PHANTLING | FIGHTER_WILD)) == 0)
        return;
    if (m_nFocusType == FIGHTER_PLAYER && m_idFocus == m_idHero)
        return;
    if (m_nFocusType == FIGHTER_PHANTLING) {
        IFighterInfo* pPhantling = GetHeroPhantlingInfo();
        if (pPhantling && pPhantling->GetID() == m_idFocus)
            return;
    }
    // A fighter whose detail entry exists is not asked about again.
    if (GetFighterDetail(m_nFocusType, m_idFocus))
        return;
    CMsgFighterDetail msg;
    if (msg.Create(0, m_idFocus, static_cast<std::uint32_t>(m_nFocusType)))
        msg.Send();
    // An entry with just the id and type is registered even if the message could not be created,
    // so that the check above can stop a new request on every later call.
    auto* pDetail = new FighterDetail;
    pDetail->id = m_idFocus;
    pDetail->nType = m_nFocusType;
    SetFighterDetail(pDetail);
}
