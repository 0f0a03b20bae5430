#pragma once
// The running main dialog in a battle of the hero, its Phantling and a
// monster, with the bars' commands begun: the fixture of the battle command
// tests and of the battle's begin, end and result tests.
#include "InBattleDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testshell {

class BattleCommands : public InBattleDlg {
public:
    static constexpr OBJID kBattleHero = 1000444;
    static constexpr OBJID kPhantling = 3000444;
    static constexpr OBJID kMonster = 4000444;

protected:
    BattleCommands() : InBattleDlg(kBattleHero, kPhantling, kMonster, 600000) {
        auto pPhantling = std::make_unique<CPhantling>();
        pPhantling->m_id = kPhantling;
        g_objHero.AddPhantling(std::move(pPhantling));
        CBattleUI::Instance().OnBattleBegin();
    }
    ~BattleCommands() override {
        SetMousePick(0, 0, -1);
        g_objHero.GetMagicSet().Clear();
        g_objHero.SetEquipment(4, nullptr);
        g_objHero.SetActiveWeaponPos(0);
        g_objHero.SetProfession(0);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
    }

    // A skill of the hero that the skill list offers (allowed for the
    // profession group 1), aimed at nobody, used at most nLimit times a
    // battle (0: no limit).
    static void GiveListedSkill(int idSkill, int nLevel, int nLimit) {
        const auto id = static_cast<std::uint32_t>(idSkill);
        const auto level = static_cast<std::uint32_t>(nLevel);
        CRoleRecord skill;
        skill.PutU32(MAGICTYPE_ID, id);
        skill.PutU32(MAGICTYPE_LEVEL, level);
        skill.PutU32(MAGICTYPE_TYPE, 1002);
        skill.PutU32(MAGICTYPE_USE_LIMIT, static_cast<std::uint32_t>(nLimit));
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(id, level), skill);
        CRoleRecord allow;
        allow.PutU32(PROFESSIONSKILL_ALLOWED, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, RoleKey(id, 1), allow);
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(idSkill, nLevel, 0), nullptr);
    }
    static bool LineShown(const std::string& text) { return testshell::ChatShows(text); }

    static IFighterInfo* Fighter(int nType, OBJID id) {
        return QueryDefaultBattle()->GetFighterInfo(nType, id);
    }
    // The pointer moved over the battle field, through the main dialog's own
    // mouse dispatch, and the battle's frame step that looks for the fighter
    // under it; the point as the mouse messages carry it.
    LPARAM PointAtField(POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        m_pDlg->WindowProc(WM_MOUSEMOVE, 0, at);
        QueryDefaultBattle()->Process();
        return at;
    }
    // A press and release there.
    void ClickField(POINT pt) {
        const LPARAM at = PointAtField(pt);
        m_pDlg->WindowProc(WM_LBUTTONDOWN, 0, at);
        m_pDlg->WindowProc(WM_LBUTTONUP, 0, at);
    }
    // Only moves: the next move shows what a press there would do.
    void MoveOverField(POINT pt) { m_pDlg->WindowProc(WM_MOUSEMOVE, 0, PointAtField(pt)); }
    // The round's command input of nSeconds, past the begin's block.
    void StartRound(int nSeconds) {
        m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
        m_pDlg->DispatchCommand(1098, nSeconds);
    }
};

} // namespace testshell
