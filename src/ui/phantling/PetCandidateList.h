#pragma once
// The candidate list of one official position, beside the officials board:
// the hero's Phantlings that may take the position, best first, five a
// page, each with its stars, the bonus it would give there, the position it
// holds now and an appoint button. The civil (497) and warrior (498) lists
// share this design; each says which candidates it lists and on which side
// of the board it stands.
#include "feature/PhantlingAppoint.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/PagedRows.h"
#include "ui/base/WindowFrame.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgPetOfficialBoard;
class CDlgPositionCondition;
class CDlgPetAppointAsk;

class CPetCandidateList : public CMyYvDialog {
public:
    static constexpr int ROWS = 5;

    // The control ids of one list's dialog.
    struct SIds {
        unsigned title, need, none, close, conditions, prev, next, page;
        unsigned panel[ROWS], head[ROWS], stars[ROWS], effect[ROWS], preview[ROWS], name[ROWS],
            current[ROWS], state[ROWS], appoint[ROWS];
    };
    struct SRow {
        SAppointRecord candidate;
        CMyYvImage panel;
        CMyYvImage head;
        CMyYvPicTextCtrl stars;
        CMyYvPicTextCtrl effect;
        CMyYvStatic preview;
        CMyYvStatic name;
        CMyYvStatic current;
        CMyYvStatic state;
        CMyYvButton appoint;
    };

    CPetCandidateList(unsigned nDialogId, int nType, const SIds& ids);
    ~CPetCandidateList() override;

    void SetWindows(CDlgPetOfficialBoard* pBoard, CDlgPositionCondition* pConditions,
                    CDlgPetAppointAsk* pAsk);

    // Page 0 and the position; rebuilds the candidates and refreshes the
    // board.
    void SetPosition(int nPosition);
    int GetPosition() const { return m_nPosition; }
    // Rebuilds the candidate list; refills the rows while shown.
    void Refresh() override;
    // Keeps both windows on the screen beside each other.
    void PlaceBesideBoard();

    void OnAppoint(std::uint32_t idPhantling, int nPosition);
    void OnConditions();
    void OnPage(int nStep);

    int GetPage() const { return m_pages.GetPage(); }
    const std::vector<SAppointRecord>& GetCandidates() const { return m_vecCandidates; }
    const SRow& GetRow(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    const SIds& GetIds() const { return m_ids; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

protected:
    bool IsWarrior() const { return m_nType == POSITION_TYPE_WARRIOR; }

private:
    void OnShown() override;
    void OnHidden() override;

    void Fill();
    void FillRow(SRow& row, int nIndex);
    static void ResetRow(SRow& row);
    // The hover tips of the rows, drawn every frame.
    void ShowFlyTip();

    const int m_nType;
    const SIds m_ids;
    int m_nPosition = 0;
    CPagedRows m_pages;
    std::vector<SAppointRecord> m_vecCandidates;
    std::array<SRow, ROWS> m_rows;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staNeed, m_staNone;
    CMyYvButton m_btnConditions;
    CDlgPetOfficialBoard* m_pBoard = nullptr;
    CDlgPositionCondition* m_pConditions = nullptr;
    CDlgPetAppointAsk* m_pAsk = nullptr;
};
