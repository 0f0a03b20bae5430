/*
 * Offers the hero higher crystals in exchange for a lower kind that is lacking. ShowExchange
 * writes the lack, works out which higher kinds could cover it, and has FillRow write each offer
 * and keep it in m_pending, while ShowRow shows or hides a row's controls. A click on a row's
 * button sends what m_pending holds for that row, not what the texts say, so FillRow sets both
 * together. The window must already be visible when ShowExchange is called, or the call does
 * nothing.
 */
#include "ui/phantling/DlgAnagenesisExchange.h"

#include "dataset/GameDataSet.h"
#include "feature/Anagenesis.h"
#include "role/Hero.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// The crystal names: this text plus the kind.
constexpr std::uint32_t TEXT_CRYSTAL_NAME = 200236;

const char* CrystalName(int nKind) {
    const char* p =
        GameDataSetQuery()->GetStr(TEXT_CRYSTAL_NAME + static_cast<std::uint32_t>(nKind));
    // A null text becomes an empty string, so callers can hand the result straight to
    // SetWindowTextA.
    return p != nullptr ? p : "";
}

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

} // namespace

CDlgAnagenesisExchange::CDlgAnagenesisExchange() = default;
CDlgAnagenesisExchange::~CDlgAnagenesisExchange() = default;

void CDlgAnagenesisExchange::DoDataExchange() {
    DDX_Control(ANAEXCHANGE_IDC_NEEDED_NAME, m_staNeededName);
    DDX_Control(ANAEXCHANGE_IDC_NEEDED, m_staNeeded);
    DDX_Control(ANAEXCHANGE_IDC_NEEDED_NAME2, m_staNeededName2);
    BindFrame(m_frame, 0, 0, ANAEXCHANGE_IDC_CLOSE);
    const unsigned kIds[2][5] = {
        {ANAEXCHANGE_IDC_ROW1_NAME, ANAEXCHANGE_IDC_ROW1_STOCK, ANAEXCHANGE_IDC_ROW1_SPEND,
         ANAEXCHANGE_IDC_ROW1_GET, ANAEXCHANGE_IDC_ROW1_OK},
        {ANAEXCHANGE_IDC_ROW2_NAME, ANAEXCHANGE_IDC_ROW2_STOCK, ANAEXCHANGE_IDC_ROW2_SPEND,
         ANAEXCHANGE_IDC_ROW2_GET, ANAEXCHANGE_IDC_ROW2_OK}};
    for (std::size_t r = 0; r < 2; ++r) {
        DDX_Control(kIds[r][0], m_rows[r].name);
        DDX_Control(kIds[r][1], m_rows[r].stock);
        DDX_Control(kIds[r][2], m_rows[r].spend);
        DDX_Control(kIds[r][3], m_rows[r].get);
        DDX_Control(kIds[r][4], m_rows[r].ok);
    }
}

void CDlgAnagenesisExchange::MessageMap() {
    PushMsgMap(WM_COMMAND, ANAEXCHANGE_IDC_ROW1_OK, [this] { Exchange(0); });
    PushMsgMap(WM_COMMAND, ANAEXCHANGE_IDC_ROW2_OK, [this] { Exchange(1); });
}

int CDlgAnagenesisExchange::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staNeededName, m_staNeeded, m_staNeededName2, m_frame);
    for (SRow& row : m_rows)
        AddShown(row.name, row.stock, row.spend, row.get, row.ok);
    return 1;
}

// dwCount is what the hero spends and dwRate how many target crystals each spent one gives: 3
// green at a rate of 100 show 300 pink.
void CDlgAnagenesisExchange::FillRow(int nRow, std::uint8_t ucSource, std::uint8_t ucTarget,
                                     std::uint32_t dwCount, std::uint32_t dwRate) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    row.name.SetWindowTextA(CrystalName(ucSource));
    row.stock.SetWindowTextA(Number(g_objHero.GetCrystalCount(ucSource)).c_str());
    row.spend.SetWindowTextA(Number(dwCount).c_str());
    // Widened before the multiplication, so the product of the two 32-bit values cannot wrap.
    row.get.SetWindowTextA(Number(static_cast<std::uint64_t>(dwCount) * dwRate).c_str());
    // The wire carries the count in 16 bits; a larger need cannot be asked.
    m_pending[static_cast<std::size_t>(nRow)] =
        SExchange{ucSource, ucTarget, static_cast<std::uint16_t>(dwCount > 0xFFFF ? 0 : dwCount)};
}

// A row is shown or hidden as a whole; 5 and 0 are SW_SHOW and SW_HIDE.
void CDlgAnagenesisExchange::ShowRow(int nRow, bool bShow) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    for (CYvCtrl* p :
         std::initializer_list<CYvCtrl*>{&row.name, &row.stock, &row.spend, &row.get, &row.ok})
        p->ShowWindow(bShow ? 5 : 0);
}

void CDlgAnagenesisExchange::ShowExchange(int nKind, std::uint32_t dwAmount) {
    if (!IsWindowVisible())
        return;
    m_staNeededName.SetWindowTextA(CrystalName(nKind));
    m_staNeededName2.SetWindowTextA(CrystalName(nKind));
    m_staNeeded.SetWindowTextA(Number(dwAmount).c_str());
    // Held in 64 bits because the stocks are multiplied below: 500000 purple times 10000 is
    // 5000000000, which would wrap in 32 bits.
    const std::uint64_t green = g_objHero.GetCrystalCount(CRYSTAL_GREEN);
    const std::uint64_t purple = g_objHero.GetCrystalCount(CRYSTAL_PURPLE);
    bool bFirst = false;
    bool bSecond = false;
    if (nKind == CRYSTAL_PINK) {
        if (green * 100 >= dwAmount) {
            // Rounds up to whole green crystals: a lack of 250 pink gives (250 + 99) / 100 = 3,
            // which bring 300.
            FillRow(0, CRYSTAL_GREEN, CRYSTAL_PINK, (dwAmount + 99) / 100, 100);
            bFirst = true;
        }
        if (purple * 10000 >= dwAmount) {
            // The purple offer moves up to the first row when green cannot cover the lack, so a
            // single offer never leaves a gap above it. For 250 pink it is (250 + 9999) / 10000 =
            // 1 purple.
            FillRow(bFirst ? 1 : 0, CRYSTAL_PURPLE, CRYSTAL_PINK, (dwAmount + 9999) / 10000, 10000);
            bSecond = true;
        }
    } else if (nKind == CRYSTAL_GREEN) {
        if (purple * 100 >= dwAmount) {
            FillRow(0, CRYSTAL_PURPLE, CRYSTAL_GREEN, (dwAmount + 99) / 100, 100);
            bFirst = true;
        }
    } else if (nKind != CRYSTAL_PURPLE) {
        return;
    }
    // No kind is offered for purple, so both rows are hidden.
    if (nKind == CRYSTAL_PURPLE) {
        ShowRow(0, false);
        ShowRow(1, false);
    } else if (bFirst) {
        ShowRow(0, true);
        ShowRow(1, bSecond);
    } else {
        // Without a first offer, row 0 holds the purple one if there is any; otherwise both rows
        // end up hidden.
        ShowRow(0, bSecond);
        ShowRow(1, false);
    }
}

void CDlgAnagenesisExchange::Exchange(int nRow) {
    const SExchange& e = m_pending[static_cast<std::size_t>(nRow)];
    // A target of 0 means the row was never filled. A count of 0 comes from a need of 0 or one
    // above 65535, as FillRow stores 70000 as 0; neither is sent.
    if (e.ucTarget != 0 && e.usCount != 0)
        g_objHero.GetAnagenesis().RequestExchange(e.ucSource, e.ucTarget, e.usCount);
}
