// What the main dialog draws straight onto the screen over the battle: the
// souls of fallen fighters flying to the battle grave button.
#include "shell/MainDlg.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/ImgNumCounter.h"
#include "ui/base/WindowUtils.h"

namespace {

// The training ground's map, and whether its hint has shown in this run.
constexpr int TRAINING_MAP_DOC = 9999;
bool g_bTrainHintShown = false;

// The grave button rises from this line of the screen over 2.5 s.
constexpr int kGraveBaseY = 654;
constexpr DWORD kGraveRiseMs = 2500;
// The soul rises this far before it flies, so it aims that much lower.
constexpr int kSoulRise = 100;

} // namespace

void COrlentDlg::AddSoulFly(int x, int y) {
    m_listSoulFly.push_back(std::make_unique<CSoulFlyEffect>(x, y));
}

void COrlentDlg::StepSoulFlyEffects() {
    for (const auto& pSoul : m_listSoulFly)
        pSoul->Process();
}

void COrlentDlg::ShowGraveButton(const RECT& rc, int nCount) {
    m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, rc.left, rc.top, rc.right - rc.left,
                                rc.bottom - rc.top);
    m_dlgMainButtons.ShowButton(MAINBTN_GRAVE, true);
    m_nGraveCount = nCount;
    m_bGraveBusy = false;
}

void COrlentDlg::DrawSoulEffects() {
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_GRAVE))
        return;
    RECT rcGrave = GetGraveRect();
    const int h = rcGrave.bottom - rcGrave.top;
    if (m_bGraveBusy) {
        const DWORD elapsed = timeGetTime() - m_tGrave;
        int top = kGraveBaseY - h;
        if (elapsed >= kGraveRiseMs)
            m_bGraveBusy = false;
        else
            top = kGraveBaseY - static_cast<int>(elapsed * static_cast<DWORD>(h) / kGraveRiseMs);
        m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, rcGrave.left, top, rcGrave.right - rcGrave.left,
                                    h);
        rcGrave = GetGraveRect();
    }
    const int tx = rcGrave.left + (rcGrave.right - rcGrave.left) / 2;
    const int ty = kGraveBaseY - h / 2 + kSoulRise;
    // An arrival frees its place; the next soul is examined at the same
    // index, so two that arrive in one frame both count.
    for (std::size_t i = 0; i < m_listSoulFly.size();) {
        CSoulFlyEffect& soul = *m_listSoulFly[i];
        soul.SetTargetPos(tx, ty);
        soul.Show();
        if (!soul.SetTarget(tx, ty)) {
            ++i;
            continue;
        }
        const int at[2] = {tx, kGraveBaseY - h / 2};
        m_effectSet.AddEffect(at, "soul05", false);
        m_listSoulFly.erase(m_listSoulFly.begin() + static_cast<std::ptrdiff_t>(i));
        ++m_nGraveCount;
    }
}

POINT ChooseNumberCounterPlace(POINT base, const std::function<bool(POINT)>& fnCovered) {
    static constexpr POINT kMoves[4] = {{0, 0}, {300, -125}, {-300, 200}, {300, 200}};
    static constexpr POINT kAround[5] = {{0, 0}, {-40, -40}, {40, -40}, {-40, 40}, {40, 40}};
    for (const POINT& move : kMoves) {
        const POINT at{base.x + move.x, base.y + move.y};
        bool bFree = true;
        for (const POINT& d : kAround)
            bFree = bFree && !fnCovered(POINT{at.x + d.x, at.y + d.y});
        if (bFree)
            return at;
    }
    return base;
}

void COrlentDlg::PlaceNumberCounter() {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    const POINT* pCentre = pBattle->GetScreenCentre();
    const POINT base{pCentre ? pCentre->x : 0, 200};
    // A point lies over the main dialog's own window unless a shown window
    // stands over it.
    auto covered = [](POINT pt) {
        for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs()) {
            if (pDlg == nullptr || !pDlg->IsWindowVisible())
                continue;
            RECT rc{};
            pDlg->GetWindowRect(rc);
            if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
                return true;
        }
        return false;
    };
    g_objImgNumCounter.SetPos(ChooseNumberCounterPlace(base, covered));
}

bool SplitAuctionNotice(const std::string& notice, std::string pieces[3]) {
    static const std::string kStart("\x01\x02\x03");
    static const std::string kEnd("\x03\x02\x01");
    const std::size_t start = notice.find(kStart);
    const std::size_t end = notice.find(kEnd);
    if (start == std::string::npos || end == std::string::npos || end < start + kStart.size())
        return false;
    const std::string raw[3] = {notice.substr(0, start),
                                notice.substr(start + kStart.size(), end - start - kStart.size()),
                                notice.substr(end + kEnd.size())};
    // Each piece is drawn from a 256-byte buffer.
    constexpr std::size_t kPieceMax = 255;
    for (int i = 0; i < 3; ++i)
        pieces[i] = raw[i].substr(0, DbcsFitLength(raw[i].data(), raw[i].size(), kPieceMax));
    return true;
}

bool COrlentDlg::DrawAuctionNotice(const std::string& notice, bool bFlag, const RECT& rcLink,
                                   POINT ptText) {
    if (notice.empty() || !bFlag)
        return false;
    constexpr DWORD kShadow = 0xff000000;
    constexpr DWORD kLinkColour = 0xff4040dc;
    const char* pszLink = GameDataSetQuery()->GetStr(251075);
    pszLink = pszLink ? pszLink : "";
    CMyBitmap::ShowString(rcLink.left + 1, rcLink.top + 1, kShadow, pszLink);
    CMyBitmap::ShowString(rcLink.left, rcLink.top, kLinkColour, pszLink);
    CMyBitmap::ShowLine(rcLink.left + 1, rcLink.bottom + 1, rcLink.right + 1, rcLink.bottom + 1,
                        kShadow);
    CMyBitmap::ShowLine(rcLink.left, rcLink.bottom, rcLink.right, rcLink.bottom, kLinkColour);
    std::string pieces[3];
    if (!SplitAuctionNotice(notice, pieces))
        return true;
    static constexpr DWORD kColours[3] = {0xffffffff, kLinkColour, 0xffffffff};
    const int nCharWidth = CMyBitmap::GetFontSize() / 2;
    int x = ptText.x;
    for (int i = 0; i < 3; ++i) {
        if (pieces[i].empty())
            continue;
        CMyBitmap::ShowString(x + 1, ptText.y + 1, kShadow, pieces[i].c_str());
        CMyBitmap::ShowString(x, ptText.y, kColours[i], pieces[i].c_str());
        x += static_cast<int>(pieces[i].size()) * nCharWidth;
    }
    return true;
}

void COrlentDlg::OpenWindowGroup(int nCode) {
    auto show = [this](std::initializer_list<unsigned> ids) {
        for (unsigned id : ids)
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id))
                pDlg->ShowDialog(5);
    };
    switch (nCode) {
    case '-':
        show({486});
        break;
    case '.':
        show({487});
        break;
    case '/':
        show({494, 522, 288});
        ApplyWindowLayout(8);
        break;
    case '0':
        show({515});
        break;
    case '1':
        show({535});
        break;
    case '2':
        show({549});
        break;
    case '3':
        show({545});
        break;
    case '4':
        // Only the hidden ones: a shown window keeps its place and order.
        for (unsigned id : {453u, 363u, 552u})
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id);
                pDlg && !pDlg->IsWindowVisible())
                pDlg->ShowDialog(5);
        ApplyWindowLayout(14);
        break;
    default:
        break;
    }
}

void COrlentDlg::UpdateHiddenChars() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    constexpr const char* kHint = "hidechar";
    if (pMap->GetMapDocId() == TRAINING_MAP_DOC) {
        if (g_bTrainHintShown)
            return;
        if (m_effectSet.HasEffect(kHint))
            m_effectSet.RemoveEffect(kHint);
        const int at[2] = {CMyBitmap::GetScreenWidth() / 2, CMyBitmap::GetScreenHeight() / 2};
        m_effectSet.AddEffect(at, kHint, true);
        g_bTrainHintShown = true;
        return;
    }
    for (unsigned id : {549u, 543u, 547u, 544u, 548u})
        if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id); pDlg && pDlg->IsWindowVisible())
            pDlg->ShowDialog(0);
    m_dlgMsgBox.CloseKind(MSGBOX_TRAIN_GOTO);
    m_dlgMsgBox.CloseKind(MSGBOX_TRAIN_MODE);
    if (m_effectSet.HasEffect(kHint))
        m_effectSet.RemoveEffect(kHint);
}
