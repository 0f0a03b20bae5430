#pragma once
// The experience-ball window (dialog 514): the player spends experience
// balls on the hero or on the carried Phantlings, one row each, eight rows a
// page. The hero takes at most 10 balls a day, a Phantling 5; the server
// counts them and its answers refresh the rows.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgPhantlingHost;
class CPhantling;

constexpr unsigned EXPRETURN_IDC_BALLS = 3900;
constexpr unsigned EXPRETURN_IDC_PAGE = 3941;
constexpr unsigned EXPRETURN_IDC_CAPTION = 2003;
constexpr unsigned EXPRETURN_IDC_PREV = 2001;
constexpr unsigned EXPRETURN_IDC_NEXT = 2002;
constexpr unsigned EXPRETURN_IDC_CLOSE = 2000;
constexpr unsigned EXPRETURN_IDC_HELP = 1999;
constexpr int EXPRETURN_ROWS = 8;
constexpr int EXPRETURN_HERO_PER_DAY = 10;
constexpr int EXPRETURN_PHANTLING_PER_DAY = 5;

// The control ids of one row.
struct SExpReturnRowIds {
    unsigned face;
    unsigned stars;
    unsigned bar;
    unsigned plusOne;
    unsigned max;
    unsigned name;
    unsigned level;
    unsigned exp;
    unsigned uses;
    unsigned board;
};

// One row: the hero (kind 0) or a Phantling (kind 1) with its controls.
struct SExpReturnRow {
    int nKind = 1;
    int nUsesLeft = -1;
    std::uint32_t idPhantling = 0;
    std::uint32_t idType = 0;
    CMyYvImage imgFace;
    CMyYvPicTextCtrl picStars;
    CMyYvProgress barExp;
    CMyYvButton btnPlusOne;
    CMyYvButton btnMax;
    CMyYvStatic staName;
    CMyYvStatic staLevel;
    CMyYvStatic staExp;
    CMyYvStatic staUses;
    CMyYvStatic staBoard;
    // What the bar shows: its fill and value.
    float fRatio = 0;
    std::uint32_t dwBarValue = 0;
    int nBarMode = 0;
};

class CDlgExpReturn : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgExpReturn;
    static constexpr unsigned OWNER = 130;

    CDlgExpReturn() : CMyYvDialog(IDD) {}

    // The Phantling host whose line-up gives the carried Phantlings.
    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }

    static const SExpReturnRowIds& RowIds(int nRow);

    void BuildList();
    void Refresh() override;
    void UpdateHeroUses();
    void UpdatePhantlingUses(std::uint32_t idPhantling);
    void UpdateBallCount();

    const SExpReturnRow& GetRow(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)]; }
    const std::vector<std::uint32_t>& GetIdList() const { return m_vecIds; }
    int GetPage() const { return m_nPage; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    void ClearRow(SExpReturnRow& row);
    void ShowRow(SExpReturnRow& row, bool bShow);
    void FillHeroRow(SExpReturnRow& row);
    void FillPhantlingRow(SExpReturnRow& row, const CPhantling& phantling);
    void SetBar(SExpReturnRow& row, double dRatio, std::uint64_t u64Exp);
    void EnableRowButtons(SExpReturnRow& row, bool bEnable);
    void OnPlusOne(SExpReturnRow& row);
    void OnMax(SExpReturnRow& row);
    // The ball requests of a row; the window waits for the answers.
    void UseBalls(const SExpReturnRow& row, int nCount);

    CDlgPhantlingHost* m_pHost = nullptr;
    std::array<SExpReturnRow, EXPRETURN_ROWS> m_rows;
    int m_nPage = 0;
    std::vector<std::uint32_t> m_vecIds;
    CMyYvStatic m_staBalls;
    CMyYvStatic m_staPage;
    CMyYvStatic m_staCaption;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
