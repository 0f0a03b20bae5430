#pragma once
// The ranking query (dialog 523): for one of the hero's Phantlings, every
// ranking of its kind with the Phantling's place in it, and a button per
// place that asks, after a confirmation, for the list around that place.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgRankQuery : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgRankQuery;
    static constexpr int ROWS = 16;
    static constexpr int MSGBOX_QUERY = 3100;
    static constexpr std::array<unsigned, ROWS> kItemIds = {4004, 4021, 4027, 4028, 4029, 4030,
                                                            4031, 4032, 4033, 4034, 4035, 4036,
                                                            4037, 4038, 4042, 4057};
    static constexpr std::array<unsigned, ROWS> kPlaceIds = {4020, 4058, 4059, 4060, 4061, 4062,
                                                             4063, 4064, 4065, 4066, 4067, 4068,
                                                             4069, 4070, 4071, 4072};
    static constexpr std::array<unsigned, ROWS> kQueryIds = {4007, 4073, 4074, 4075, 4076, 4077,
                                                             4078, 4079, 4080, 4081, 4082, 4083,
                                                             4084, 4085, 4086, 4087};
    enum : unsigned {
        IDC_TITLE = 4017,
        IDC_NAME = 4018,
        IDC_TYPE = 4019,
        IDC_LABEL_PLACE = 4022,
        IDC_LABEL_ITEM = 4023,
        IDC_OK = 4039,
        IDC_CLOSE = 4040,
        IDC_HELP = 4041,
    };

    CDlgRankQuery() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // Fills the rows for one of the hero's Phantlings and shows the window
    // (UI 7002); a Phantling not the hero's, or without a place, leaves it
    // cleared and as it was.
    void Refresh(std::uint32_t idPhantling);
    using CMyYvDialog::Refresh;
    // Asks for the list page around the queried place and the Phantling's
    // own line in the ranking.
    void OnConfirmQuery(std::uint32_t idRanking);
    // A row's query button: the place read back from its row, then the
    // confirmation.
    void OnQuery(int nRow);

    int GetKind() const { return m_nKind; }
    int GetQueriedPlace() const { return m_nPlace; }

    // The page of ten that holds a 1-based place, at most page 9.
    static int PageOfPlace(int nPlace);

private:
    void Clear();

    std::array<CMyYvStatic, ROWS> m_staItems;
    std::array<CMyYvStatic, ROWS> m_staPlaces;
    std::array<CMyYvButton, ROWS> m_btnQueries;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staName;
    CMyYvStatic m_staType;
    CMyYvStatic m_staLabelPlace;
    CMyYvStatic m_staLabelItem;
    CMyYvButton m_btnOk;
    int m_nKind = 0;
    int m_nPlace = 0;
};
