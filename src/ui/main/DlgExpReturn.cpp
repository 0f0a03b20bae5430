/*
 * Fills a page of rows with the hero and the Phantlings of the host's line-up, and turns clicks on
 * a row's two buttons into ball requests. OnShown collects the ids with BuildList; Refresh then
 * fills the current page from them, looking each Phantling up on the hero again. The day's counts
 * and the balls owned are read from the hero; a count still unknown is requested, and
 * UpdateHeroUses or UpdatePhantlingUses has to run again once it is there. Each row keeps its
 * result in nUsesLeft, which UpdateBallCount and OnMax read.
 */
#include "ui/main/DlgExpReturn.h"

#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgStatusHead.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The columns follow the member order of SExpReturnRowIds. The ids cannot be worked out from the
// row number: row 0 has stars, bar, plusOne and max as 1960 to 1963, while row 1 has plusOne and
// max as 1965 and 1966, ahead of its stars and bar. Row 0 also has its board at 3901, before its
// texts, where the other rows have it after them.
constexpr SExpReturnRowIds kExpReturnRowIds[EXPRETURN_ROWS] = {
    {1959, 1960, 1961, 1962, 1963, 3902, 3903, 3904, 3905, 3901},
    {1964, 1967, 1968, 1965, 1966, 3906, 3907, 3908, 3909, 3910},
    {1969, 1972, 1973, 1970, 1971, 3911, 3912, 3913, 3914, 3915},
    {1974, 1977, 1978, 1975, 1976, 3916, 3917, 3918, 3919, 3920},
    {1979, 1982, 1983, 1980, 1981, 3921, 3922, 3923, 3924, 3925},
    {1984, 1987, 1988, 1985, 1986, 3926, 3927, 3928, 3929, 3930},
    {1989, 1992, 1993, 1990, 1991, 3931, 3932, 3933, 3934, 3935},
    {1994, 1997, 1998, 1995, 1996, 3936, 3937, 3938, 3939, 3940},
};

constexpr std::uint32_t TEXT_EXPRETURN_HERO_LEVEL = 160409;
constexpr std::uint32_t TEXT_EXPRETURN_PET_LEVEL = 160410;
constexpr std::uint32_t TEXT_EXPRETURN_USES = 160411;
constexpr std::uint32_t TEXT_EXPRETURN_BALLS = 160412;
constexpr std::uint32_t TEXT_EXPRETURN_PERCENT = 160435;
constexpr int EXPRETURN_HERO_FACE_PICTURE = 2;
constexpr int EXPRETURN_PET_FACE_PICTURE = 14;
constexpr int EXPRETURN_BAR_EXPERIENCE = 4;
// The bar counts in thousandths, so one step is a tenth of a percent.
constexpr int EXPRETURN_BAR_STEPS = 1000;
constexpr std::uint32_t EXPRETURN_TOP_LEVEL = 255;
constexpr int EXPRETURN_ACTION_USE = 2;
constexpr int EXPRETURN_TARGET_HERO = 1;
constexpr int EXPRETURN_TARGET_PHANTLING = 2;

std::string ExpReturnFormat(std::uint32_t idText, int nValue) {
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(idText), nValue);
    return sz;
}

// No balls until the server told how many: the hero keeps the count unknown
// until then.
int ExpReturnBallsOwned() {
    const std::uint32_t dwTotal = g_objHero.GetExpReturnTotal();
    if (dwTotal == CHero::EXP_RETURN_UNKNOWN)
        return 0;
    // The total is unsigned, so it is capped at the largest int before the cast, which could
    // otherwise give a negative count.
    return static_cast<int>(std::min<std::uint32_t>(dwTotal, INT32_MAX));
}

} // namespace

// A row out of range takes the nearest one: -1 gives row 0 and 8 gives row 7.
const SExpReturnRowIds& CDlgExpReturn::RowIds(int nRow) {
    return kExpReturnRowIds[std::clamp(nRow, 0, EXPRETURN_ROWS - 1)];
}

void CDlgExpReturn::DoDataExchange() {
    // Row i of m_rows is bound to entry i of the table; WindowProc relies on the same pairing to
    // find the row a button belongs to.
    for (int i = 0; i < EXPRETURN_ROWS; ++i) {
        SExpReturnRow& row = m_rows[static_cast<std::size_t>(i)];
        const SExpReturnRowIds& ids = kExpReturnRowIds[i];
        DDX_Control(ids.face, row.imgFace);
        DDX_Control(ids.stars, row.picStars);
        DDX_Control(ids.bar, row.barExp);
        DDX_Control(ids.plusOne, row.btnPlusOne);
        DDX_Control(ids.max, row.btnMax);
        DDX_Control(ids.name, row.staName);
        DDX_Control(ids.level, row.staLevel);
        DDX_Control(ids.exp, row.staExp);
        DDX_Control(ids.uses, row.staUses);
        DDX_Control(ids.board, row.staBoard);
    }
    DDX_Control(EXPRETURN_IDC_BALLS, m_staBalls);
    DDX_Control(EXPRETURN_IDC_PAGE, m_staPage);
    DDX_Control(EXPRETURN_IDC_CAPTION, m_staCaption);
    DDX_Control(EXPRETURN_IDC_PREV, m_btnPrev);
    DDX_Control(EXPRETURN_IDC_NEXT, m_btnNext);
    BindFrame(m_frame, 0, 0, EXPRETURN_IDC_CLOSE);
    DDX_Control(EXPRETURN_IDC_HELP, m_btnHelp);
}

void CDlgExpReturn::MessageMap() {
    PushMsgMap(WM_COMMAND, EXPRETURN_IDC_PREV, [this] {
        if (m_nPage > 0)
            --m_nPage;
        Refresh();
    });
    PushMsgMap(WM_COMMAND, EXPRETURN_IDC_NEXT, [this] {
        // The hero takes the first slot of page 0, so the last page index is the id count divided
        // by 8: 7 Phantlings still fit on one page with the hero, and 8 need a second.
        if (m_nPage < static_cast<int>(m_vecIds.size()) / EXPRETURN_ROWS)
            ++m_nPage;
        Refresh();
    });
}

int CDlgExpReturn::OnInitDialog() {
    SetUpOnce();
    for (SExpReturnRow& row : m_rows) {
        AddShown(row.imgFace, row.picStars, row.barExp, row.btnPlusOne, row.btnMax, row.staName,
                 row.staLevel, row.staExp, row.staUses, row.staBoard);
        row.barExp.SetRange(EXPRETURN_BAR_STEPS);
        row.barExp.SetFontFormat(1);
        row.picStars.SetDirection(0, false);
    }
    AddShown(m_staBalls, m_staPage, m_staCaption, m_btnPrev, m_btnNext, m_frame, m_btnHelp);
    return 1;
}

// The leader goes in first, then the deputies, then the follower groups, and the rows keep this
// order. Zero ids are left out so that no row is spent on them. Without a host the list stays
// empty and only the hero's row is shown.
void CDlgExpReturn::BuildList() {
    m_vecIds.clear();
    if (m_pHost == nullptr)
        return;
    const auto add = [this](std::uint32_t id) {
        if (id != 0)
            m_vecIds.push_back(id);
    };
    add(m_pHost->GetLeader());
    for (std::uint32_t id : m_pHost->GetDeputies())
        add(id);
    for (int g = 0; g < CDlgPhantlingHost::GROUP_AMOUNT; ++g)
        for (std::uint32_t id : m_pHost->GetFollowerGroup(g))
            add(id);
}

void CDlgExpReturn::ShowRow(SExpReturnRow& row, bool bShow) {
    const int nShow = bShow ? 5 : 0;
    // The controls have different types, so each pointer is cast to the common base to fit one
    // list.
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&row.imgFace), static_cast<CYvCtrl*>(&row.picStars),
                       static_cast<CYvCtrl*>(&row.barExp), static_cast<CYvCtrl*>(&row.btnPlusOne),
                       static_cast<CYvCtrl*>(&row.btnMax), static_cast<CYvCtrl*>(&row.staName),
                       static_cast<CYvCtrl*>(&row.staLevel), static_cast<CYvCtrl*>(&row.staExp),
                       static_cast<CYvCtrl*>(&row.staUses), static_cast<CYvCtrl*>(&row.staBoard)})
        p->ShowWindow(nShow);
}

// Brings a row to a blank, visible state before it is filled, since the same controls serve other
// Phantlings, or none, on other pages. A nUsesLeft of -1 means the count is not known, and
// UpdateBallCount keeps the buttons off for it.
void CDlgExpReturn::ClearRow(SExpReturnRow& row) {
    ShowRow(row, true);
    row.nKind = 1;
    row.nUsesLeft = -1;
    row.idPhantling = 0;
    row.idType = 0;
    row.fRatio = 0;
    row.dwBarValue = 0;
    row.nBarMode = 0;
    row.barExp.SetPos(0);
    row.barExp.SetWindowTextA("");
    row.imgFace.ClearPicture();
    row.picStars.Clear();
    for (CMyYvStatic* p : {&row.staName, &row.staLevel, &row.staExp, &row.staUses})
        p->SetWindowTextA("");
    row.staBoard.SetBackGroundAni("");
}

void CDlgExpReturn::SetBar(SExpReturnRow& row, double dRatio, std::uint64_t u64Exp) {
    row.fRatio = static_cast<float>(dRatio);
    row.dwBarValue = static_cast<std::uint32_t>(u64Exp);
    row.nBarMode = EXPRETURN_BAR_EXPERIENCE;
    // Only the fill is limited; the text keeps the true ratio. A ratio of 1.25 fills all 1000
    // steps and is written as 125, and 0.4567 stops at step 456.
    const double dShown = std::clamp(dRatio, 0.0, 1.0);
    row.barExp.SetPos(static_cast<int>(dShown * EXPRETURN_BAR_STEPS));
    char sz[64];
    SafeFormat(sz, CHero::DataSetText(TEXT_EXPRETURN_PERCENT), dRatio * 100);
    row.barExp.SetWindowTextA(sz);
}

void CDlgExpReturn::FillHeroRow(SExpReturnRow& row) {
    ClearRow(row);
    // UpdateHeroUses finds its row by this kind, so it has to be set before the call at the end.
    row.nKind = 0;
    row.staBoard.SetBackGroundAni("EXPReturn_CharacterRim");
    const std::uint32_t dwFace =
        CDlgStatusHead::HeroFace(static_cast<std::uint32_t>(g_objHero.GetLookValue()),
                                 static_cast<std::uint32_t>(g_objHero.GetSex()),
                                 static_cast<std::uint32_t>(g_objHero.GetFace()));
    if (dwFace != 0) {
        // Frame 1 is for a hero with no life left, frame 0 for a living one.
        row.imgFace.SetFrame(g_objHero.GetHeroLife() == 0 ? 1 : 0);
        row.imgFace.SetPicture(std::to_string(dwFace).c_str(), 0, false,
                               EXPRETURN_HERO_FACE_PICTURE);
    }
    row.staName.SetWindowTextA(g_objHero.GetName());
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(TEXT_EXPRETURN_HERO_LEVEL), g_objHero.GetLevel(),
               g_objHero.CalcBattlePower());
    row.staLevel.SetWindowTextA(sz);
    // A need of 0 counts as 1, so that the ratio below never divides by zero.
    std::uint64_t u64Next = g_objHero.GetNextLevelExp();
    if (u64Next == 0)
        u64Next = 1;
    // From level 255 on the experience counts as 0, which leaves the bar empty. Below it a
    // negative value is raised to 0, as the unsigned cast would turn it into a huge one.
    const std::uint64_t u64Exp =
        g_objHero.GetLevel() < EXPRETURN_TOP_LEVEL
            ? static_cast<std::uint64_t>(std::max<std::int64_t>(g_objHero.GetExp(), 0))
            : 0;
    SetBar(row, static_cast<double>(u64Exp) / static_cast<double>(u64Next), u64Exp);
    UpdateHeroUses();
}

void CDlgExpReturn::FillPhantlingRow(SExpReturnRow& row, const CPhantling& phantling) {
    ClearRow(row);
    row.nKind = 1;
    row.staBoard.SetBackGroundAni("EXPReturn_PetRim");
    // UpdatePhantlingUses, called at the end, looks for the row by this id, so it has to be in
    // place by then.
    row.idPhantling = phantling.GetID();
    row.idType = phantling.m_idType;
    row.imgFace.SetFrame(phantling.GetLife() == 0 ? 1 : 0);
    row.imgFace.SetPicture(std::to_string(phantling.GetFace()).c_str(), 0, false,
                           EXPRETURN_PET_FACE_PICTURE);
    row.staLevel.SetWindowTextA(
        ExpReturnFormat(TEXT_EXPRETURN_PET_LEVEL, static_cast<int>(phantling.GetLevel())).c_str());
    // A level whose need is not known counts as a need of 1, as the hero's
    // row does, rather than dividing by nothing.
    std::uint64_t u64Need = phantling.GetLevelUpExp();
    if (u64Need == 0)
        u64Need = 1;
    SetBar(row, static_cast<double>(phantling.m_i64Exp) / static_cast<double>(u64Need),
           phantling.m_i64Exp);
    row.staName.SetWindowTextA(phantling.GetShownName());
    char szStars[16];
    // The score is shown in whole hundreds, one picture a digit: 1234 / 100 = 12 gives
    // EXPReturn_LevNum1 and EXPReturn_LevNum2, followed by the star.
    std::snprintf(szStars, sizeof szStars, "%u", phantling.GetScore() / 100);
    for (const char* p = szStars; *p != '\0'; ++p)
        row.picStars.AddPicture(kControlAni, (std::string("EXPReturn_LevNum") + *p).c_str(), false);
    row.picStars.AddPicture(kControlAni, "YellowStar", false);
    // Comes after the last picture, so that the layout takes in all of them.
    row.picStars.Relayout();
    UpdatePhantlingUses(phantling.GetID());
}

void CDlgExpReturn::Refresh() {
    CMyYvDialog::Refresh();
    const int n = static_cast<int>(m_vecIds.size());
    for (int r = 0; r < EXPRETURN_ROWS; ++r) {
        SExpReturnRow& row = m_rows[static_cast<std::size_t>(r)];
        if (m_nPage == 0 && r == 0) {
            FillHeroRow(row);
            continue;
        }
        // The hero's slot shifts the Phantlings by one, so a later page starts one id before page
        // * 8. Page 0 row 1 is index 0, page 1 row 0 is index 7, and page 2 row 3 is index 18.
        const int nIndex = m_nPage == 0 ? r - 1 : m_nPage * EXPRETURN_ROWS - 1 + r;
        const CPhantling* pPhantling =
            nIndex < n ? g_objHero.GetPhantling(m_vecIds[static_cast<std::size_t>(nIndex)])
                       : nullptr;
        // Either the list has ended or the hero no longer has this Phantling. Hiding alone is not
        // enough: with its old kind and id the row could still match a later update of the uses.
        if (pPhantling == nullptr) {
            ShowRow(row, false);
            row.nKind = 1;
            row.nUsesLeft = -1;
            row.idPhantling = 0;
            continue;
        }
        FillPhantlingRow(row, *pPhantling);
    }
    // 15 ids give 15 / 8 + 1 = 2 pages: the hero and 7 Phantlings on the first, 8 on the second.
    const int nPages = n / EXPRETURN_ROWS + 1;
    m_btnPrev.EnableWindow(m_nPage > 0);
    m_btnNext.EnableWindow(m_nPage < n / EXPRETURN_ROWS);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%d/%d", m_nPage + 1, nPages);
    m_staPage.SetWindowTextA(sz);
    // Comes last because it reads the nUsesLeft that filling the rows has set.
    UpdateBallCount();
}

void CDlgExpReturn::EnableRowButtons(SExpReturnRow& row, bool bEnable) {
    row.btnPlusOne.EnableWindow(bEnable);
    row.btnMax.EnableWindow(bEnable);
}

// Writes how many balls the hero may still take today, if the page shown has the hero's row. An
// unknown count is asked for, and the row stays as it is until this runs again.
void CDlgExpReturn::UpdateHeroUses() {
    const std::uint32_t dwUses = g_objHero.GetExpCrystal();
    if (dwUses == CHero::EXP_BALL_USES_UNKNOWN) {
        g_objHero.SendExpBall9();
        return;
    }
    // With 3 balls used, 10 - 3 = 7 are left. The cap of 1000 keeps the cast to int in range; a
    // count of 10 or more leaves nothing to spend.
    const int nLeft =
        EXPRETURN_HERO_PER_DAY - static_cast<int>(std::min<std::uint32_t>(dwUses, 1000));
    for (SExpReturnRow& row : m_rows) {
        if (row.nKind != 0)
            continue;
        row.staUses.SetWindowTextA(ExpReturnFormat(TEXT_EXPRETURN_USES, nLeft).c_str());
        row.nUsesLeft = nLeft;
        EnableRowButtons(row, nLeft > 0 && ExpReturnBallsOwned() > 0 &&
                                  static_cast<int>(g_objHero.GetLevel()) <
                                      g_objHero.GetHeroLevelLimit());
    }
}

void CDlgExpReturn::UpdatePhantlingUses(std::uint32_t idPhantling) {
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr)
        return;
    // A negative count has not been received yet, so it is asked for and the row keeps its blank
    // text.
    if (pPhantling->m_nCrystal < 0) {
        pPhantling->QueryCrystal();
        return;
    }
    const int nLeft = EXPRETURN_PHANTLING_PER_DAY - std::min(pPhantling->m_nCrystal, 1000);
    // The loop goes on after a match: BuildList does not drop repeated ids, so a Phantling named
    // twice in the line-up has two rows to update.
    for (SExpReturnRow& row : m_rows) {
        if (row.nKind != 1 || row.idPhantling != idPhantling)
            continue;
        row.staUses.SetWindowTextA(ExpReturnFormat(TEXT_EXPRETURN_USES, nLeft).c_str());
        row.nUsesLeft = nLeft;
        EnableRowButtons(row, nLeft > 0 && ExpReturnBallsOwned() > 0 &&
                                  static_cast<int>(pPhantling->GetLevel()) <
                                      g_objHero.GetPetLevelLimit());
    }
}

void CDlgExpReturn::UpdateBallCount() {
    const int nOwned = ExpReturnBallsOwned();
    uibase::SetFormatted<512>(m_staBalls, TEXT_EXPRETURN_BALLS, nOwned, nOwned);
    for (SExpReturnRow& row : m_rows)
        EnableRowButtons(row, row.nUsesLeft >= 1 && nOwned > 0);
}

// Only sends the request: nUsesLeft and the ball total are not lowered here. A Phantling row with
// id 0 is an empty one and sends nothing.
void CDlgExpReturn::UseBalls(const SExpReturnRow& row, int nCount) {
    if (row.nKind == 0)
        g_objHero.SendCard21(static_cast<std::uint32_t>(nCount));
    else if (row.idPhantling != 0)
        g_objHero.SendCard22(row.idPhantling, static_cast<std::uint32_t>(nCount));
}

void CDlgExpReturn::OnPlusOne(SExpReturnRow& row) {
    UseBalls(row, 1);
}

void CDlgExpReturn::OnMax(SExpReturnRow& row) {
    // The smaller of the two counts is sent: 5 uses left and 3 balls give 3. An unknown count of
    // -1, or no balls at all, falls below 1 and sends nothing.
    const int nCount = std::min(row.nUsesLeft, ExpReturnBallsOwned());
    if (nCount >= 1)
        UseBalls(row, nCount);
}

void CDlgExpReturn::OnShown() {
    // The list has to be built before Refresh reads it. The page goes back to 0 because the new
    // list may be too short for the page last shown.
    BuildList();
    m_nPage = 0;
    Refresh();
}

LRESULT CDlgExpReturn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The high word of a button's click notification is 0. The row buttons are caught here by
    // their ids, and whatever is not one of them goes on to the base class.
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        const unsigned nId = LOWORD(wParam);
        for (SExpReturnRow& row : m_rows) {
            const SExpReturnRowIds& ids = kExpReturnRowIds[&row - m_rows.data()];
            if (nId == ids.plusOne) {
                OnPlusOne(row);
                return 0;
            }
            if (nId == ids.max) {
                OnMax(row);
                return 0;
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
