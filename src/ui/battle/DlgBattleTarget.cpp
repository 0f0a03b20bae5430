/*
 * Draws a panel with a fighter's face, name and values while the battle has a detail record for
 * the fighter under the mouse. UpdateTarget picks the fighter and keeps just its id and type;
 * ShownDetail looks the record up again from these two on each call, so no record pointer is held
 * between frames. Show sets the face, lets the base dialog draw, then writes the text lines on
 * top. The lines are cached and rebuilt when AreLinesCurrent finds a difference from what
 * BuildLines stored.
 */
#include "ui/battle/DlgBattleTarget.h"

#include "battle/Battle.h"
#include "battle/BattleTypes.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr DWORD kLineColour = 0xff000000;
constexpr int LINE_GAP = 2;
constexpr int NAME_OFFSET = 10;
constexpr int VALUE_OFFSET = 80;
constexpr int PANEL_LEFT = 10;
constexpr int FIGHTER_PLAYER_TYPE = 1;
constexpr int FACE_PICTURE = 2;
constexpr int FACE_STATE = 1;

constexpr std::uint32_t TEXT_FIRST_VALUE = 251270;
constexpr std::uint32_t TEXT_PLAYER_SECOND = 251279;
constexpr std::uint32_t TEXT_OTHER_SECOND = 251271;

// The record's values by their byte offset: 12 is the first.
std::uint16_t Value(const FighterDetail& detail, int nOffset) {
    // The values are 16 bits wide, so offset 18 reads index 3 and 26 reads index 7. Offsets must
    // be even and at least 12.
    return detail.ausValue[(nOffset - 12) / 2];
}

// The value goes to the formatter with its own type, so the text's format has to fit it. A missing
// text or failed formatting gives an empty string, which BuildLines leaves out.
template <typename T> std::string Text(std::uint32_t idText, T value) {
    const char* pszFormat = GameDataSetQuery()->GetStr(idText);
    if (pszFormat == nullptr)
        return {};
    char sz[256];
    if (SafeFormat(sz, pszFormat, value) < 0)
        return {};
    return sz;
}

} // namespace

void CDlgBattleTarget::DoDataExchange() {
    DDX_Control(IDC_HEAD, m_imgHead);
    DDX_Control(IDC_TEXT, m_stcText);
}

int CDlgBattleTarget::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_imgHead, m_stcText);
    m_imgHead.InitPicture(nullptr, FACE_PICTURE, 0, -1);
    m_nHeadLook = 0;
    return 1;
}

const FighterDetail* CDlgBattleTarget::ShownDetail() const {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && m_idFighter != 0 ? pBattle->GetFighterDetail(m_nType, m_idFighter)
                                                  : nullptr;
}

void CDlgBattleTarget::UpdateTarget() {
    if (GetSafeHwnd() == nullptr)
        return;
    CBattle* pBattle = QueryDefaultBattle();
    IFighterInfo* pFighter =
        pBattle != nullptr && pBattle->IsActive() ? pBattle->GetMouseFighterInfo() : nullptr;
    if (pFighter == nullptr) {
        // Id 0 alone marks that there is no target; m_nType keeps its last value, which
        // ShownDetail does not use then.
        m_idFighter = 0;
        if (IsWindowVisible())
            ShowDialog(0);
        return;
    }
    m_idFighter = pFighter->GetID();
    m_nType = pFighter->GetType();
    // Must follow the two assignments above, since ShownDetail looks the record up by them.
    const bool bKnown = ShownDetail() != nullptr;
    if (bKnown && !IsWindowVisible()) {
        Place();
        ShowDialog(5);
    } else if (!bKnown && IsWindowVisible()) {
        ShowDialog(0);
    }
}

void CDlgBattleTarget::Place() {
    RECT rc{};
    GetWindowRect(rc);
    // Only a panel still at the left edge is moved; one standing elsewhere keeps its place.
    if (rc.left == 0)
        MoveWindow(PANEL_LEFT, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void CDlgBattleTarget::ShowHead(int nLook) {
    if (nLook == m_nHeadLook)
        return;
    m_nHeadLook = nLook;
    if (nLook != 0) {
        const std::string look = std::to_string(nLook);
        m_imgHead.SetPicture(look.c_str(), FACE_STATE, false, FACE_PICTURE);
    } else {
        m_imgHead.ClearPicture();
    }
}

bool CDlgBattleTarget::AreLinesCurrent(const FighterDetail& detail, const RECT& rcText,
                                       const RECT& rcHead, int nFont) const {
    const FighterDetail& was = m_detailLines;
    const auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    // Compares what BuildLines reads. nLook is left out because no line shows it; ShowHead tracks
    // it separately.
    return m_bLinesBuilt && was.id == detail.id && was.nType == detail.nType &&
           std::equal(std::begin(was.ausValue), std::end(was.ausValue),
                      std::begin(detail.ausValue)) &&
           was.strName == detail.strName && same(m_rcTextLines, rcText) &&
           same(m_rcHeadLines, rcHead) && m_nFontLines == nFont;
}

void CDlgBattleTarget::BuildLines(const FighterDetail& detail, const RECT& rcText,
                                  const RECT& rcHead, int nFont) {
    m_bLinesBuilt = true;
    // Kept as a copy, so a record that changes in place is still noticed.
    m_detailLines = detail;
    m_rcTextLines = rcText;
    m_rcHeadLines = rcHead;
    m_nFontLines = nFont;
    m_vecLines.clear();
    // With the text control at 20 and a head 50 wide, the name starts at 80, the first two values
    // at 150 and the column below at 20.
    const int nLineStart = rcText.left + (rcHead.right - rcHead.left);
    const int nHeight = nFont + LINE_GAP;
    int y = rcText.top;
    auto line = [this](int x, int yLine, std::string text) {
        // An empty text adds no line, but the caller still advances y, so its row stays blank.
        if (!text.empty())
            m_vecLines.push_back({x, yLine, std::move(text)});
    };
    line(nLineStart + NAME_OFFSET, y, detail.strName);
    line(nLineStart + VALUE_OFFSET, y, Text(TEXT_FIRST_VALUE, Value(detail, 12)));
    y += nHeight;
    line(nLineStart + VALUE_OFFSET, y,
         Text(detail.nType == FIGHTER_PLAYER_TYPE ? TEXT_PLAYER_SECOND : TEXT_OTHER_SECOND,
              Value(detail, 14)));
    // Listed in the order drawn, not by offset: 16 comes fifth, after 24.
    const struct {
        std::uint32_t idText;
        int nOffset;
    } column[] = {{251272, 18}, {251274, 20}, {251275, 22},
                  {251277, 24}, {251278, 16}, {160613, 26}};
    constexpr int PERCENT_OFFSET = 24;
    for (const auto& c : column) {
        y += nHeight;
        const std::uint16_t v = Value(detail, c.nOffset);
        // The value at offset 24 is held in hundredths: 1250 is passed on as 12.5.
        line(rcText.left, y,
             c.nOffset == PERCENT_OFFSET ? Text(c.idText, v * 0.01) : Text(c.idText, v));
    }
}

int CDlgBattleTarget::Show() {
    const FighterDetail* pDetail = IsWindowVisible() ? ShownDetail() : nullptr;
    ShowHead(pDetail != nullptr ? pDetail->nLook : 0);
    const int nShown = CMyYvDialog::Show();
    if (pDetail == nullptr) {
        // Dropping the lines keeps GetLines empty without a target and forces a rebuild for the
        // next one.
        m_vecLines.clear();
        m_bLinesBuilt = false;
        return nShown;
    }
    RECT rcText{}, rcHead{};
    m_stcText.GetWindowRect(rcText);
    m_imgHead.GetWindowRect(rcHead);
    const int nFont = CMyBitmap::GetFontSize();
    if (!AreLinesCurrent(*pDetail, rcText, rcHead, nFont))
        BuildLines(*pDetail, rcText, rcHead, nFont);
    for (const SLine& l : m_vecLines)
        CMyBitmap::ShowString(l.x, l.y, kLineColour, l.text.c_str());
    return nShown;
}
