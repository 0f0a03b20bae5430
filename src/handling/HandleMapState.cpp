// The map state and hero activity records: skill learning answers (type
// 1031), skill levels (2084), the map state (1110), map notices (2043), the
// special region (2067) and the reward stage (2073).
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/GameClock.h"
#include "feature/Safeguard.h"
#include "feature/TeamData.h"
#include "feature/TrainSkillList.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/MagicSet.h"

namespace {

// Applies state records to the hero and what hangs on it (training list, magic set, map, clock,
// safeguard, cards) and tells the interface through posted commands. The handlers are independent
// of each other and share only g_objHero. Parts reached by pointer, such as the map and the
// safeguard, may be absent; their steps are then skipped while the rest of the record still takes
// effect. The reward stage addresses team members by a slot number worked out from the team list.
constexpr std::uint32_t TEXT_NO_GUARD_FITS = 251222;
constexpr int CARD_SPECIAL_REGION = 20000;
// The stage marks' moves index an eight-entry step table.
constexpr int STAGE_DIR_COUNT = 8;
// The stage shows the marks of four other members.
constexpr int STAGE_MARK_SLOTS = 4;

} // namespace

void HandleSkillLearn(const CMsgSkillLearn& msg) {
    // Answers with another result end here without telling the interface.
    if (msg.GetResult() != SKILLLEARN_DONE)
        return;
    const int nSkill = static_cast<int>(msg.GetSkill());
    if (msg.GetAction() == SKILLLEARN_LEARN)
        PostCmdToMainWnd(UICMD_SKILL_LEARN_RESULT_A, nSkill);
    else if (msg.GetAction() == SKILLLEARN_RAISE)
        PostCmdToMainWnd(UICMD_SKILL_LEARN_RESULT_B, nSkill);
}

void HandleSkillList(const CMsgSkillList& msg) {
    // Stands before the hero test, so a level-up of another role is announced as well.
    if (msg.GetLevelUp() == 1)
        PostCmdToMainWnd(UICMD_TRAIN_LEVEL_UP, static_cast<int>(msg.GetRole()));
    if (msg.GetRole() != g_objHero.GetID())
        return;
    // A training skill makes this a training list record. It returns even when the list refuses
    // the values, so the magic set is never touched by it.
    if (msg.GetTrainSkill() != 0) {
        if (!g_objHero.GetTrainSkillList().SetSkill(msg.GetTrainKind(), msg.GetLevel(),
                                                    msg.GetExp(), msg.GetTrainSkill()))
            LogMsg("skill level for training list %d refused", msg.GetTrainKind());
        return;
    }
    g_objHero.GetMagicSet().AddMagic(static_cast<int>(msg.GetSkill()), msg.GetLevel(),
                                     static_cast<int>(msg.GetExp()));
}

void HandleMapState(const CMsgMapState& msg) {
    if (IGamemap* pMap = g_objHero.GetGameMap()) {
        pMap->SetMapDocId(static_cast<int>(msg.GetDocId()));
        POINT cell{0, 0};
        // The cell comes from the hero, not from the record, and is handed to the map along with
        // the new ids.
        g_objHero.GetCellPos(&cell);
        pMap->SetHeroCell(cell.x, cell.y);
        pMap->SetMapId(static_cast<int>(msg.GetMapId()));
        pMap->SetMapValue(static_cast<int>(msg.GetValue()));
    }
    // Set even when the hero has no map.
    g_objHero.GetGameClock().SetReblend(true);
}

void HandleMapNotify(const CMsgMapNotify& msg) {
    if (msg.GetKind() == MAPNOTIFY_SEEK_DESTINATION)
        PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
}

void HandleSpecialRegion(const CMsgSpecialRegion& msg) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    switch (msg.GetAction()) {
    case SPECIALREGION_ENTER:
        if (pGuard) {
            pGuard->EnterRegion(msg.GetRegion());
            // Asked after EnterRegion, so the answer reflects the region just entered.
            if (pGuard->IsWarning())
                g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_NO_GUARD_FITS),
                                        CHAT_CHANNEL_SYSTEM);
        }
        // Leaving deletes the effect by this same name, so the two strings must stay equal.
        g_objHero.AddEffect("SpecialRegion");
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(CARD_SPECIAL_REGION);
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
        PostCmdToMainWnd(UICMD_DANGER_ENTER, 0);
        break;
    case SPECIALREGION_RETRY_OFF:
        if (pGuard)
            pGuard->SetWarning(false);
        break;
    case SPECIALREGION_RETRY_ON:
        if (pGuard) {
            pGuard->SetWarning(true);
        }
        break;
    case SPECIALREGION_LEAVE:
        // Leaving is expressed as entering region 0.
        if (pGuard)
            pGuard->EnterRegion(0);
        g_objHero.DelEffect("SpecialRegion");
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
        PostCmdToMainWnd(UICMD_DANGER_EFFECT, 0);
        break;
    default:
        break;
    }
}

// Entering and leaving are passed on at once. The other three actions concern one team member and
// need his slot, which is found by walking the team.
void HandleAwardStage(const CMsgAwardStage& msg) {
    const int nAction = msg.GetAction();
    if (nAction == AWARDSTAGE_ENTER) {
        PostCmdToMainWnd(UICMD_AWARD_STAGE_START, 0);
        return;
    }
    if (nAction == AWARDSTAGE_LEAVE) {
        PostCmdToMainWnd(UICMD_AWARD_STAGE_END, 0);
        return;
    }
    if (nAction != AWARDSTAGE_MOVE && nAction != AWARDSTAGE_POS && nAction != AWARDSTAGE_PICKUP)
        return;
    // Directions 0 to 7 fit the step table. Only a move uses the direction, so the other actions
    // are not held to this limit.
    if (nAction == AWARDSTAGE_MOVE && msg.GetDir() >= STAGE_DIR_COUNT) {
        LogMsg("reward stage move with direction %d refused", msg.GetDir());
        return;
    }
    const std::uint32_t idRole = msg.GetRole();
    const std::uint32_t idHero = g_objHero.GetID();
    // Counts the other members standing before the one sought. In a team of A, hero, B, C a record
    // for C counts A and B, skips the hero, and gives slot 2.
    int nSlot = 0;
    for (int i = 0; i < g_objHero.GetTeamMemberAmount(); ++i) {
        const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(i);
        // The hero has no mark of his own, so he must not use up a slot; neither does an empty
        // entry.
        if (!pMember || pMember->id == idHero)
            continue;
        if (pMember->id != idRole) {
            ++nSlot;
            continue;
        }
        // Slots run from 0 to 3. A higher one would run past the four command ids of its group.
        if (nSlot >= STAGE_MARK_SLOTS)
            return;
        // The cell packs into one word, y in the high half (a row from 32768
        // on sets the sign bit, which the command reads back as a half).
        const auto nPos = static_cast<int>(static_cast<std::uint32_t>(msg.GetPosY()) << 16 |
                                           static_cast<std::uint32_t>(msg.GetPosX()));
        // The slot is added to the first command id, so each group's four ids must be consecutive.
        // Cell x 100, y 3 travels as 3 * 65536 + 100 = 196708.
        if (nAction == AWARDSTAGE_MOVE)
            PostCmdToMainWnd(UICMD_STAGE_MEMBER_STEP_0 + nSlot, msg.GetDir());
        else if (nAction == AWARDSTAGE_POS)
            PostCmdToMainWnd(UICMD_STAGE_MEMBER_POS_0 + nSlot, nPos);
        else
            PostCmdToMainWnd(UICMD_STAGE_GOLD_TAKEN_0 + nSlot, nPos);
        // The search stops at the first match. A role outside the team falls out of the loop and
        // nothing is posted.
        return;
    }
}
