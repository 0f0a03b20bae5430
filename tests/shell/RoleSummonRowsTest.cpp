// The role summon rows (UI 1365, 1366): a role that calls its companion shows
// the summon record's map effect and sound on the first free cell behind it,
// keeps the record's two values, and its companion plays the record's effect.
#include "InGameDlgFixture.h"

#include "foundation/uicmd/UiCommandIds.h"

#include "effect3d/IMy3DEffect.h"
#include "feature/SummonEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "trace/Journal.h"

#include <string>
#include <vector>

namespace {

constexpr OBJID kSummonHero = 1000512;
constexpr OBJID kCaller = 1000513;
constexpr std::uint32_t kCompanionType = 1101;

class RoleSummonRows : public testshell::InGameDlg {
protected:
    RoleSummonRows() : InGameDlg(kSummonHero, 300000) {
        namespace L = SummonEffectLayout;
        CRoleRecord rec(L::SIZE);
        rec.PutText(L::MAP_EFFECT, "Fx_Summon_Ring", L::NAME_SIZE);
        rec.PutText(L::SOUND, "sound/summon.wav", L::NAME_SIZE);
        rec.PutU32(L::VALUE_A, 7).PutU32(L::VALUE_B, 9);
        rec.PutText(L::COMPANION_EFFECT, "Fx_Summon_Glow", L::NAME_SIZE);
        rec.PutU32(L::COMPANION_VALUE, 3);
        RoleDataExQuery()->SetRecord(L::TABLE, kCompanionType, rec);
        plat::sound::Reset();
        plat::effect3d::Reset();
    }
    ~RoleSummonRows() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        RoleDataExQuery()->Clear();
        RoleDataQuery()->Clear();
        plat::sound::Reset();
        plat::effect3d::Reset();
    }
    // A player on the cell, facing the direction, who called a companion of
    // the type.
    static testshell::CTestRole* Caller(POINT cell, int nDir, std::uint32_t idType) {
        auto* pRole = new testshell::CTestRole;
        EXPECT_TRUE(pRole->CreateAt(1001, 1, kCaller, nullptr));
        pRole->SetPos(cell.x, cell.y);
        pRole->SetDir(nDir);
        pRole->SetCompanionChange(1, 0, idType);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        return pRole;
    }
    // The map effects the next map frame draws, as "name@x,y" of the world
    // points they stand on.
    static std::vector<std::string> MapEffects() {
        plat::gfx::Reset();
        QueryDefaultGamemap()->Show();
        std::vector<std::string> out;
        for (const auto& d : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
            out.push_back(d.text + "@" + std::to_string(d.x1) + "," + std::to_string(d.y1));
        return out;
    }
    static std::string At(const char* pszName, POINT cell) {
        POINT w{};
        QueryDefaultGamemap()->CellToWorld(cell.x, cell.y, &w.x, &w.y);
        return std::string(pszName) + "@" + std::to_string(w.x) + "," + std::to_string(w.y);
    }

    plat::ScopedRecording m_recording{true};
};

// The small field has a wall down column 6: a caller facing it from the
// right finds the free cell behind it, or three steps back at most.
TEST_F(RoleSummonRows, TheMapEffectStandsOnTheFirstFreeCellBehindTheCaller) {
    struct Case {
        const char* what;
        POINT cell;
        int nDir; // role direction: 2 faces -x, 6 faces +x
        POINT effect;
    };
    const Case cases[] = {
        {"free right behind", {3, 3}, 6, {2, 3}},
        {"a wall behind: one step further", {5, 4}, 2, {7, 4}},
        {"walls three deep: the third step", {7, 1}, 2, {10, 1}},
    };
    // The effects of the cases before still play: each call adds one.
    std::size_t nEffects = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        testshell::CTestRole* pRole = Caller(c.cell, c.nDir, kCompanionType);
        plat::sound::Reset();
        m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_PLACE, static_cast<int>(kCaller));
        const std::vector<std::string> drawn = MapEffects();
        ASSERT_EQ(drawn.size(), ++nEffects);
        EXPECT_EQ(drawn.back(), At("Fx_Summon_Ring", c.effect));
        ASSERT_FALSE(plat::sound::Calls().empty());
        EXPECT_EQ(plat::sound::Calls().back().file, "sound/summon.wav");
        EXPECT_EQ(pRole->GetSummonValue(0), 7);
        EXPECT_EQ(pRole->GetSummonValue(1), 9);
    }
}

TEST_F(RoleSummonRows, NothingShowsForARoleOutOfViewOrWithoutARecord) {
    for (const std::uint32_t idType : {1102u, 0u}) {
        SCOPED_TRACE(idType);
        g_objPlayerSet.DelAllPlayer(FALSE);
        testshell::CTestRole* pRole = Caller(POINT{3, 3}, 6, idType);
        m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_PLACE, static_cast<int>(kCaller));
        m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_COMPANION, static_cast<int>(kCaller));
        EXPECT_TRUE(MapEffects().empty());
        EXPECT_EQ(pRole->GetSummonValue(0), 0);
    }
    g_objPlayerSet.DelAllPlayer(FALSE);
    m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_PLACE, static_cast<int>(kCaller));
    EXPECT_TRUE(MapEffects().empty());
    EXPECT_TRUE(plat::sound::Calls().empty());
}

TEST_F(RoleSummonRows, TheCompanionPlaysTheRecordsEffect) {
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, kCompanionType,
                               CRoleRecord().PutU32(4, 1003)); // its look, the second word
    testshell::CTestRole* pRole = Caller(POINT{3, 3}, 6, kCompanionType);
    // Without a companion on the map nothing happens.
    m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_COMPANION, static_cast<int>(kCaller));
    pRole->SetCompanion(kCompanionType);
    CPlayer* pCompanion = pRole->GetCompanion();
    ASSERT_NE(pCompanion, nullptr);
    m_clock.Advance(25);
    m_pDlg->DispatchCommand(UICMD_ROLE_SUMMON_EFFECT_COMPANION, static_cast<int>(kCaller));
    EXPECT_TRUE(pCompanion->TestEffect("Fx_Summon_Glow"));
    EXPECT_EQ(pCompanion->GetSummonEffectState(), 2);
    EXPECT_EQ(pCompanion->GetSummonEffectStart(), GetTickCount());
    EXPECT_EQ(pCompanion->GetSummonEffect(), "Fx_Summon_Glow");
    EXPECT_EQ(pCompanion->GetSummonCompanionValue(), 3);
}

} // namespace
