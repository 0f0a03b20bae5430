/*
 * Fills a fixed set of 14 rows with the hero's non-zero power bonuses and opens an explaining tip
 * for a row. Fill reads the hero when the window is shown and stores a kind in each row it writes.
 * That stored kind is what OnTip and UpdateButtonFrames later turn into a tip kind, so row numbers
 * carry no meaning of their own. The control ids, the row table and the control arrays must agree
 * on the row order. Hiding the window takes the detail and tip windows along.
 */
#include "ui/main/DlgBattlePowerOther.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/main/DlgBattlePowerDetail.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <initializer_list>
#include <string>

namespace {

// Row 1 has ids of its own that do not run on, so it cannot use the formula of the later rows.
constexpr unsigned OTHER_IDC_ROW1_LABEL = 3478;
constexpr unsigned OTHER_IDC_ROW1_VALUE = 3479;
constexpr unsigned OTHER_IDC_ROW1_TIP = 3480;
constexpr unsigned OTHER_IDC_ROW1_DETAIL = 3507;
// Rows 2-14 take four ids each from here: label, value, tip, detail.
constexpr unsigned OTHER_IDC_ROW2_FIRST = 3508;
// A row's control in the column (0 label, 1 value, 2 tip, 3 detail).
unsigned OtherRowCtrlId(int nRow, unsigned nColumn) {
    constexpr unsigned kRow1[] = {OTHER_IDC_ROW1_LABEL, OTHER_IDC_ROW1_VALUE, OTHER_IDC_ROW1_TIP,
                                  OTHER_IDC_ROW1_DETAIL};
    // Row 2 gives 3508-3511 and row 3 starts at 3512; the detail button of row 14 is 3508 + 3 + 4
    // * 12 = 3559. Rows below 1 and columns above 3 are not checked.
    return nRow == 1 ? kRow1[nColumn]
                     : OTHER_IDC_ROW2_FIRST + nColumn + 4U * static_cast<unsigned>(nRow - 2);
}

// Format text that takes a sign string and then a number, in this order.
constexpr std::uint32_t OTHER_TEXT_SHARE = 201373;
// Rows whose tip frames follow the tips window.
constexpr int OTHER_FRAMED_ROWS = 12;

struct SOtherComponent {
    int nKind;
    std::uint32_t idLabel;
};

} // namespace

unsigned CDlgBattlePowerOther::LabelId(int nRow) {
    return OtherRowCtrlId(nRow, 0);
}

unsigned CDlgBattlePowerOther::ValueId(int nRow) {
    return OtherRowCtrlId(nRow, 1);
}

unsigned CDlgBattlePowerOther::TipId(int nRow) {
    return OtherRowCtrlId(nRow, 2);
}

unsigned CDlgBattlePowerOther::DetailId(int nRow) {
    return OtherRowCtrlId(nRow, 3);
}

// Row kinds and tip kinds are separate numberings: row kind 7 opens tip 14, while row kind 14
// opens tip 20. The heading and empty rows fall to 0, which OnTip takes as no tip.
int CDlgBattlePowerOther::TipKindOf(int nRowKind) {
    switch (nRowKind) {
    case KIND_LEGION:
        return 11;
    case KIND_ITEM_RANK:
        return 14;
    case KIND_NOBILITY:
        return 2;
    case KIND_APPOINT6:
        return 18;
    case KIND_APPOINT7:
        return 19;
    case KIND_APPOINT8:
        return 20;
    default:
        return 0;
    }
}

void CDlgBattlePowerOther::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_BACK, m_btnBack);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
    for (int r = 1; r <= ROWS; ++r) {
        // Rows count from 1 in the ids and from 0 in the arrays.
        const auto i = static_cast<std::size_t>(r - 1);
        DDX_Control(LabelId(r), m_staLabels[i]);
        DDX_Control(ValueId(r), m_staValues[i]);
        DDX_Control(TipId(r), m_btnTips[i]);
        DDX_Control(DetailId(r), m_btnDetails[i]);
    }
}

void CDlgBattlePowerOther::MessageMap() {
    MapCloseButton(IDC_CLOSE2);
    // Each handler keeps its own copy of r; a reference would outlive the loop variable.
    for (int r = 1; r <= ROWS; ++r)
        PushMsgMap(WM_COMMAND, TipId(r), [this, r] { OnTip(r); });
}

int CDlgBattlePowerOther::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_btnBack, m_btnClose2);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        AddShown(m_staLabels[i], m_staValues[i], m_btnDetails[i], m_btnTips[i]);
        // The row table only points into the member arrays, so it stays valid as long as the
        // window object. Kind 0 marks a row as empty until Fill runs.
        m_rows[i] = SRow{&m_staLabels[i], &m_staValues[i], &m_btnDetails[i], &m_btnTips[i], 0};
    }
    m_btnBack.ShowWindow(0);
    return 1;
}

void CDlgBattlePowerOther::OnShown() {
    Fill();
}

void CDlgBattlePowerOther::OnHidden() {
    battlepower::HideShown({m_pDetail, m_pTip});
}

void CDlgBattlePowerOther::Fill() {
    if (!IsWindowVisible())
        return;
    // Index of the next free row. Only put moves it on, which packs the rows without gaps
    // whichever bonuses are 0.
    std::size_t nNext = 0;
    auto put = [&](int nKind, const char* pszLabel, const std::string& value, bool bTip) {
        if (nNext >= m_rows.size())
            return;
        SRow& row = m_rows[nNext++];
        row.pLabel->SetWindowTextA(pszLabel);
        row.pValue->SetWindowTextA(value.c_str());
        row.pDetail->ShowWindow(0);
        // 5 shows the control and 0 hides it. It is set both ways because the row may have held a
        // different kind at the last fill.
        row.pTip->ShowWindow(bTip ? 5 : 0);
        row.nKind = nKind;
    };
    auto share = [](int n) {
        char sz[64] = "";
        SafeFormat(sz, CHero::DataSetText(OTHER_TEXT_SHARE), "+", n);
        return std::string(sz);
    };
    if (const int n = g_objHero.GetSynPowerBonus(); n != 0)
        put(KIND_LEGION, CHero::DataSetText(201397), share(n), true);
    // The heading depends on the same bonus as the line below it, so it cannot stand alone.
    if (const int n = g_objHero.GetEquipRankPower(); n != 0) {
        put(KIND_RANK_HEADING, CHero::DataSetText(201399), "", false);
        // A label text without values: a conversion in it leaves it as it
        // stands.
        char szLabel[256] = "";
        SafeFormat(szLabel, CHero::DataSetText(201401));
        put(KIND_ITEM_RANK, szLabel, share(n), true);
    }
    if (const int n = g_objHero.GetNobilityPower(); n != 0)
        put(KIND_NOBILITY, CHero::DataSetText(201405), share(n), true);
    const SOtherComponent appoint[] = {
        {KIND_APPOINT6, 170003}, {KIND_APPOINT7, 160450}, {KIND_APPOINT8, 160451}};
    // The kinds 12, 13 and 14 follow each other, so kind 13 asks for position 13 - 12 + 6 = 7. New
    // kinds here must keep that step.
    for (const SOtherComponent& c : appoint)
        if (const int n = g_objHero.GetAppointBonus(c.nKind - KIND_APPOINT6 + 6); n != 0)
            put(c.nKind, CHero::DataSetText(c.idLabel), share(n), true);
    // Empties what an earlier, longer fill left behind. With three rows written, rows 4-14 are
    // cleared, and their kind 0 keeps OnTip from opening an old tip.
    for (; nNext < m_rows.size(); ++nNext) {
        SRow& row = m_rows[nNext];
        row.pLabel->SetWindowTextA("");
        row.pValue->SetWindowTextA("");
        row.pDetail->ShowWindow(0);
        row.pTip->ShowWindow(0);
        row.nKind = 0;
    }
}

void CDlgBattlePowerOther::OnTip(int nRow) {
    if (nRow < 1 || nRow > ROWS)
        return;
    const int nTip = TipKindOf(GetRow(nRow).nKind);
    if (nTip > 0 && m_pTip != nullptr)
        m_pTip->Open(nTip);
}

void CDlgBattlePowerOther::UpdateButtonFrames() {
    const battlepower::SPointer pointer = battlepower::ReadPointer();
    // A hidden tips window counts as kind 0, so no button stays marked for it.
    const int nShown = m_pTip != nullptr && m_pTip->IsWindowVisible() ? m_pTip->GetKind() : 0;
    // Fill writes at most seven rows (legion, heading, rank, nobility and three appointments), so
    // twelve rows cover every tip button it can show.
    for (int r = 1; r <= OTHER_FRAMED_ROWS; ++r) {
        CYvCtrl* p = GetRow(r).pTip;
        if (p == nullptr || !p->IsWindowVisible())
            continue;
        battlepower::SetButtonFrame(*p, nShown != 0 && nShown == TipKindOf(GetRow(r).nKind),
                                    pointer);
    }
}

int CDlgBattlePowerOther::Show() {
    if (!IsWindowVisible())
        return 0;
    // Comes before the base class's Show so that the frames match the pointer and the open tip of
    // this pass.
    UpdateButtonFrames();
    return CMainWindow<IDD_CDlgBattlePowerOther, IDD_CDlgBattlePower>::Show();
}
