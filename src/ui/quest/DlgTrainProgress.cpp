/*
 * Shows a running training and keeps its numbers moving between the server's reports. Start reads
 * the hero's level and experience through ReadLevel, starts the tick timer and shows the panel;
 * each tick then adds to m_dwWithin and m_dwTotal, and Refresh replaces both with the hero's
 * stored values. UpdateTexts turns these fields into the percentage, the name line and the
 * one-hour prediction, so it has to run after they change. Show draws the current share as the
 * fill, while the bar control's own position holds the predicted one and pulses under the cursor.
 * StopTimer ends the ticking and hides the panel.
 */
#include "ui/quest/DlgTrainProgress.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/TrainCurve.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/quest/DlgSpeciesHold.h"
#include "ui/quest/TrainingShared.h"
#include "window/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

// The window's timers: the training's own tick, and the two halves of the
// prediction's pulse.
constexpr std::uintptr_t kTimerTick = 1;
constexpr std::uintptr_t kTimerFadeOut = 2;
constexpr std::uintptr_t kTimerFadeIn = 3;
constexpr int kAlphaStep = 5;
constexpr int kAlphaMax = 255;
// The pulse rests at 1: Pulse takes any other m_nAlpha as a pulse still to be reset.
constexpr int kAlphaHidden = 1;

constexpr const char* kEffectRunning = "training04";
constexpr const char* kEffectLevelUp = "magiclevup01";
constexpr const char* kFillPicture = "FleePrevent_Schedule1";
constexpr const char* kPanelExpanded = "FleePrevent_Clew1";
constexpr const char* kPanelCollapsed = "FleePrevent_Clew2";
constexpr const char* kButtonConceal = "Exer_ConcealBtn";
constexpr const char* kButtonParticular = "Exer_ParticularBtn";

constexpr std::uint32_t TEXT_PREDICT = 170014;
constexpr std::uint32_t TEXT_PREDICT_TOP = 170030;
constexpr std::uint32_t TEXT_SKILL_LINE = 170015;
constexpr std::uint32_t TEXT_TIP_CONCEAL = 170036;
constexpr std::uint32_t TEXT_TIP_PARTICULAR = 170037;
constexpr std::uint32_t TEXT_TIP_CHANGE = 170038;
constexpr std::uint32_t TEXT_TIP_END = 170042;
constexpr std::uint32_t TEXT_TIP_UPGRADE = 170034;
constexpr std::uint32_t TEXT_UPGRADE = 201685;
constexpr std::uint32_t TEXT_TIP_LEVEL = 250044;
constexpr std::uint32_t TEXT_TIP_TOP = 170067;
constexpr std::uint32_t TEXT_TIP_WITHIN = 170020;
constexpr std::uint32_t TEXT_TIP_NEXT_HOUR = 170027;
constexpr std::uint32_t TEXT_TIP_HOUR_TOP = 170069;

constexpr int CARD_LEVEL_UP = 60001;
constexpr int CARD_STARTED = 60002;

constexpr std::uint32_t kTipWhite = 0xffffff;
constexpr int kCollapsedMargin = 10;
constexpr int kTextDrop = 4;

// The texts of one kind of training: the name and level line, the start and
// level-up notices and the tip's title.
struct STrainTexts {
    std::uint32_t line;
    std::uint32_t start;
    std::uint32_t levelUp;
    std::uint32_t tipTitle;
};
// By hold 1 (attack), 2 (recovery), 3 (catch); then skill training.
constexpr STrainTexts kHoldTexts[] = {
    {170053, 170058, 170057, 170059},
    {170012, 170044, 170039, 170025},
    {170013, 170045, 170040, 170026},
};
constexpr STrainTexts kSkillTexts = {TEXT_SKILL_LINE, 170043, 170041, 170066};

// Holds count from 1, the table from 0: hold 2 gives kHoldTexts[1]. Any other id, 0 included,
// gives null, which callers must test.
const STrainTexts* HoldTexts(std::uint32_t idHold) {
    return idHold >= 1 && idHold <= 3 ? &kHoldTexts[idHold - 1] : nullptr;
}

// Without a card manager the notice is dropped; an empty text is passed on like any other.
void AddCard(int nType, const std::string& text) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddTextCard(nType, text.c_str());
}

} // namespace

CDlgTrainProgress::CDlgTrainProgress() {
    m_prgBar.SetAlpha(kAlphaHidden);
    // The panel fills its controls in its initialisation step each time it
    // is shown.
    SetInitOnShow(true);
}

void CDlgTrainProgress::DoDataExchange() {
    DDX_Control(TRAINPROGRESS_IDC_ICON, m_imgIcon);
    DDX_Control(TRAINPROGRESS_IDC_NAME, m_staName);
    DDX_Control(TRAINPROGRESS_IDC_BAR, m_prgBar);
    DDX_Control(TRAINPROGRESS_IDC_PREDICT, m_staPredict);
    DDX_Control(TRAINPROGRESS_IDC_HIDE, m_btnHide);
    DDX_Control(TRAINPROGRESS_IDC_CHANGE, m_btnChange);
    DDX_Control(TRAINPROGRESS_IDC_END, m_btnEnd);
    DDX_Control(TRAINPROGRESS_IDC_UPGRADE, m_btnUpgrade);
}

void CDlgTrainProgress::MessageMap() {
    PushMsgMap(WM_COMMAND, TRAINPROGRESS_IDC_HIDE, [this] { OnHide(); });
    PushMsgMap(WM_COMMAND, TRAINPROGRESS_IDC_CHANGE, [this] { OnChange(); });
    PushMsgMap(WM_COMMAND, TRAINPROGRESS_IDC_END, [this] { OnEnd(); });
    PushMsgMap(WM_COMMAND, TRAINPROGRESS_IDC_UPGRADE, [this] { OnUpgrade(); });
}

int CDlgTrainProgress::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // SetInitOnShow brings this step back at each showing; the flag keeps the controls from being
    // added twice.
    if (!m_bCtrlsAdded) {
        m_bCtrlsAdded = true;
        m_imgIcon.InitPicture(nullptr, trainwnd::kSkillPictureType, 0, -1);
        m_imgIcon.SetNoDrag(true);
        AddShown(m_imgIcon, m_staName);
        m_prgBar.SetRange(100);
        m_prgBar.SetPos(0);
        AddShown(m_prgBar, m_staPredict, m_btnHide, m_btnChange, m_btnEnd, m_btnUpgrade);
        SetBackGroundAni(kPanelExpanded);
        m_btnHide.SetBackGroundAni(kButtonConceal);
    }
    // Each showing starts with the bar hidden, so Start must show it after ShowDialog and not
    // before.
    m_prgBar.ShowWindow(0);
    m_btnHide.SetCursorTitle(uibase::Str(m_bCollapsed ? TEXT_TIP_PARTICULAR : TEXT_TIP_CONCEAL));
    m_btnChange.SetCursorTitle(uibase::Str(TEXT_TIP_CHANGE));
    m_btnEnd.SetCursorTitle(uibase::Str(TEXT_TIP_END));
    m_btnUpgrade.SetCursorTitle(uibase::Str(TEXT_TIP_UPGRADE));
    return 1;
}

// Keeps the level-up effect from returning with the next showing; the running effect is left to
// StopTimer.
void CDlgTrainProgress::OnHidden() {
    m_prgBar.DeleteFgEffect(kEffectLevelUp);
}

// Timer messages end here; an id that OnTimer does not know is dropped.
LRESULT CDlgTrainProgress::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    }
    return CMainWindow::WindowProc(msg, wParam, lParam);
}

// In species training the ground's training id is the hold, so the name comes from m_idSpecies,
// which Start must have set.
bool CDlgTrainProgress::TrainedName(std::string& strName) const {
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.GetTrainingKind() == trainwnd::KIND_SPECIES) {
        std::uint32_t dwIcon = 0;
        return traincurve::FindKindRecord(m_idSpecies, dwIcon, strName);
    }
    return trainwnd::HeroSkillName(ground.GetTrainingId(), strName);
}

// Replaces what the ticks have added with the hero's stored values. Without an entry the level is
// 1 and the experience 0, while the span is still looked up for level 1. Species training needs
// m_idSpecies set beforehand.
void CDlgTrainProgress::ReadLevel() {
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    const std::uint32_t idTraining = ground.GetTrainingId();
    traincurve::Family family = traincurve::SKILL;
    m_usLevel = 1;
    m_dwTotal = 0;
    bool bFound = false;
    if (ground.GetTrainingKind() == trainwnd::KIND_SPECIES) {
        family = traincurve::HOLD;
        if (const STrainSkill* pSkill =
                g_objHero.GetTrainSkillList().Find(static_cast<int>(idTraining), m_idSpecies)) {
            m_usLevel = static_cast<std::uint16_t>(pSkill->nLevel);
            m_dwTotal = pSkill->dwExp;
            bFound = true;
        }
    } else if (const SMagicEntry* pEntry =
                   g_objHero.GetMagicSet().GetMagic(static_cast<int>(idTraining))) {
        m_usLevel = trainwnd::EntryLevel(*pEntry);
        m_dwTotal = static_cast<std::uint32_t>(pEntry->nValue);
        bFound = true;
    }
    // The stored total is not counted per level: 1250 with a start of 1000 leaves 250, and 900
    // leaves 0, where the unsigned subtraction would wrap.
    const std::uint32_t dwStart = traincurve::Start(family, idTraining, m_usLevel);
    // A total below its level's start (data out of step) counts as the start.
    m_dwWithin = bFound && m_dwTotal > dwStart ? m_dwTotal - dwStart : 0;
    // A span of 0 marks a level with no next one; test for it before dividing.
    m_dwSpan = traincurve::Span(family, idTraining, m_usLevel);
}

// dwValue matters in species training alone, where it becomes m_idSpecies. An unknown species
// leaves before any member changes, so the panel and its timer stay as they were.
void CDlgTrainProgress::Start(std::uint32_t dwValue) {
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.GetTrainingKind() == 0 || ground.GetTrainingId() == 0)
        return;
    std::string strNotice;
    std::string strName;
    if (ground.GetTrainingKind() == trainwnd::KIND_SPECIES) {
        std::uint32_t dwIcon = 0;
        if (!traincurve::FindKindRecord(dwValue, dwIcon, strName))
            return;
        m_imgIcon.SetPicture(std::to_string(dwIcon).c_str(), static_cast<int>(dwValue), false,
                             trainwnd::kSpeciesPictureType);
        m_idSpecies = dwValue;
        ReadLevel();
        if (const STrainTexts* pTexts = HoldTexts(ground.GetTrainingId()))
            strNotice = uibase::Formatted(pTexts->start, strName);
    } else {
        const std::uint32_t idSkill = ground.GetTrainingId();
        m_imgIcon.SetPicture(std::to_string(idSkill).c_str(), static_cast<int>(idSkill), false,
                             trainwnd::kSkillPictureType);
        ReadLevel();
        if (trainwnd::HeroSkillName(idSkill, strName))
            strNotice = uibase::Formatted(kSkillTexts.start, strName);
    }
    if (ground.WasInSpot())
        AddCard(CARD_STARTED, strNotice);
    m_bRunning = 1;
    SetTimer(GetSafeHwnd(), kTimerTick, TICK_MS);
    m_prgBar.AddFgEffect(kEffectRunning);
    if (!IsWindowVisible())
        ShowDialog(5);
    m_prgBar.ShowWindow(1);
    UpdateTexts();
}

void CDlgTrainProgress::StopTimer() {
    m_bRunning = 0;
    m_prgBar.DeleteFgEffect(kEffectRunning);
    KillTimer(GetSafeHwnd(), kTimerTick);
    ShowDialog(0);
}

// ReadLevel drops the experience counted locally, so the hero's entry must be up to date before
// this call. The level-up effect and card come even when no name is found; the card's text is then
// empty.
void CDlgTrainProgress::Refresh() {
    CMainWindow::Refresh();
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.GetTrainingKind() == 0 || ground.GetTrainingId() == 0)
        return;
    ReadLevel();
    const bool bSpecies = ground.GetTrainingKind() == trainwnd::KIND_SPECIES;
    if (bSpecies && m_pSpeciesHold != nullptr && m_pSpeciesHold->IsWindowVisible())
        m_pSpeciesHold->RefreshRows();
    m_prgBar.AddFgEffect(kEffectLevelUp);
    std::string strNotice;
    std::string strName;
    if (TrainedName(strName)) {
        const STrainTexts* pTexts = bSpecies ? HoldTexts(ground.GetTrainingId()) : &kSkillTexts;
        if (pTexts != nullptr)
            strNotice = uibase::Formatted(pTexts->levelUp, strName);
    }
    AddCard(CARD_LEVEL_UP, strNotice);
    UpdateTexts();
}

// Works from m_dwWithin, m_dwTotal and m_dwSpan as they stand, so callers renew those first: Start
// and Refresh through ReadLevel, the tick by its own addition.
void CDlgTrainProgress::UpdateTexts() {
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.GetTrainingKind() == 0 || ground.GetTrainingId() == 0)
        return;
    // A level without a span has no share to show.
    m_strPercent.clear();
    if (m_dwSpan != 0) {
        char buf[32];
        SafeFormat(buf, "%.2f%%", m_dwWithin * 100.0 / m_dwSpan);
        m_strPercent = buf;
    }
    const std::uint32_t idTraining = ground.GetTrainingId();
    // One hour is 360 ticks of 10 seconds at 25 each, so a total of 12000 is predicted as 21000.
    const std::uint32_t dwPredicted = m_dwTotal + EXP_PER_HOUR;
    std::string strName;
    traincurve::Family family = traincurve::SKILL;
    std::uint32_t idLine = TEXT_SKILL_LINE;
    if (ground.GetTrainingKind() == trainwnd::KIND_SPECIES) {
        const STrainTexts* pTexts = HoldTexts(idTraining);
        if (!TrainedName(strName) || pTexts == nullptr)
            return;
        family = traincurve::HOLD;
        idLine = pTexts->line;
    } else {
        TrainedName(strName);
    }
    m_staName.SetWindowTextA(
        uibase::Formatted(idLine, strName, static_cast<int>(m_usLevel)).c_str());
    // The whole predicted total is looked up, so an hour may cross one or more levels. If 21000
    // falls in a level that starts at 20000, m_dwPredictWithin becomes 1000.
    m_usPredictLevel =
        static_cast<std::uint16_t>(traincurve::LevelOf(family, idTraining, dwPredicted));
    const double dPercent = traincurve::Percent(family, idTraining, m_usPredictLevel, dwPredicted);
    m_dwPredictSpan = traincurve::Span(family, idTraining, m_usPredictLevel);
    const std::uint32_t dwStart = traincurve::Start(family, idTraining, m_usPredictLevel);
    m_dwPredictWithin = dwPredicted > dwStart ? dwPredicted - dwStart : 0;
    if (m_dwPredictSpan == 0)
        m_staPredict.SetWindowTextA(uibase::Str(TEXT_PREDICT_TOP));
    else
        m_staPredict.SetWindowTextA(
            uibase::Formatted(TEXT_PREDICT, static_cast<int>(m_usPredictLevel), dPercent).c_str());
    // The control gets the predicted share, cut to a whole number (37.9 becomes 37). ShowFill
    // draws the current share separately, from m_dwWithin.
    m_prgBar.SetPos(static_cast<int>(dPercent));
}

void CDlgTrainProgress::OnTimer(std::uintptr_t nId) {
    switch (nId) {
    case kTimerTick:
        // The server's own level-up report moves the level on; until then
        // the bar stops at the level's end.
        m_dwWithin = std::min(m_dwWithin + EXP_PER_TICK, m_dwSpan);
        // The total is not capped: with a span of 1000, 990 within stops at 1000 while the total
        // gains the full 25, so the prediction keeps moving.
        m_dwTotal += EXP_PER_TICK;
        UpdateTexts();
        break;
    case kTimerFadeIn:
        m_nAlpha += kAlphaStep;
        m_prgBar.SetAlpha(m_nAlpha);
        if (m_nAlpha >= kAlphaMax) {
            // The finished timer is killed before the other starts, so the alpha is not pushed
            // both ways at once.
            KillTimer(GetSafeHwnd(), kTimerFadeIn);
            m_bPulseUp = false;
            SetTimer(GetSafeHwnd(), kTimerFadeOut, PULSE_MS);
            m_bPulseDown = true;
        }
        break;
    case kTimerFadeOut:
        m_nAlpha -= kAlphaStep;
        m_prgBar.SetAlpha(m_nAlpha);
        if (m_nAlpha <= 0) {
            KillTimer(GetSafeHwnd(), kTimerFadeOut);
            m_bPulseDown = false;
            SetTimer(GetSafeHwnd(), kTimerFadeIn, PULSE_MS);
            m_bPulseUp = true;
        }
        break;
    default:
        break;
    }
}

bool CDlgTrainProgress::CursorOver(const CYvBaseWindow& wnd) const {
    return wnd.IsWindowVisible() && wnd.PtInWindow(YvGuiMgrQuery()->GetCursorPos());
}

void CDlgTrainProgress::StopPulse() {
    KillTimer(GetSafeHwnd(), kTimerFadeIn);
    KillTimer(GetSafeHwnd(), kTimerFadeOut);
    m_bPulseUp = false;
    m_bPulseDown = false;
    m_nAlpha = kAlphaHidden;
    m_prgBar.SetAlpha(m_nAlpha);
}

// Runs at each drawing pass of the expanded panel, so IsPulsing keeps the timer from being set
// again each time. When the cursor leaves both controls the pulse is reset at once, wherever it
// stood.
void CDlgTrainProgress::Pulse() {
    if (!CursorOver(m_staPredict) && !CursorOver(m_prgBar)) {
        if (IsPulsing() || m_nAlpha != kAlphaHidden)
            StopPulse();
        return;
    }
    if (!IsPulsing()) {
        SetTimer(GetSafeHwnd(), kTimerFadeIn, PULSE_MS);
        m_bPulseUp = true;
    }
}

int CDlgTrainProgress::Show() {
    if (CMainWindow::Show() == 0)
        return 0;
    // The tip comes before the collapsed test because the icon stays visible in the collapsed
    // panel and still brings up the tip.
    ShowTip();
    if (m_bCollapsed)
        return 1;
    Pulse();
    // Without a span ShowFill would divide by 0, so only the bar's effects are drawn, without the
    // running one.
    if (m_dwSpan == 0) {
        if (m_prgBar.TestFgEffect(kEffectRunning))
            m_prgBar.DeleteFgEffect(kEffectRunning);
        RECT rc{};
        m_prgBar.GetWindowRect(rc);
        m_prgBar.ShowFgEffects(rc.left, rc.top);
        return 1;
    }
    ShowFill();
    return 1;
}

void CDlgTrainProgress::ShowFill() {
    if (!m_prgBar.IsWindowVisible())
        return;
    RECT rc{};
    m_prgBar.GetWindowRect(rc);
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    if (nWidth <= 0)
        return;
    // A bar 200 wide with 50 of 200 gives 50 pixels, and a level just begun still shows one.
    // std::clamp needs nWidth of at least 1, hence the test above; Show keeps out a span of 0.
    const int w = std::clamp(static_cast<int>(static_cast<double>(nWidth) * m_dwWithin / m_dwSpan),
                             1, nWidth);
    if (CMyPicture* pFill = uibase::Frame0(kControlAni, kFillPicture))
        pFill->ShowEx(rc.left, rc.top, nullptr, w, nHeight);
    else
        CMyBitmap::ShowBlock(rc.left, rc.top, rc.left + w, rc.bottom, trainwnd::kFillColour);
    CMySize font{};
    m_prgBar.GetFontSize(font);
    const int nLen = static_cast<int>(m_strPercent.size());
    // Centres by character count times font width: for a bar from 100 to 300 and "25.00%" in a
    // font 8 wide, x is 200 - 6 * 8 / 2 = 176.
    const int x = (rc.left + rc.right) / 2 - nLen * font.cx / 2;
    const int y = (rc.top + rc.bottom) / 2 - font.cy / 2 - kTextDrop;
    CMyBitmap::ShowString(x, y, 0xffffffff, m_strPercent.c_str(), nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                          0xff000000);
    // The running training's mark rides on the end of the fill; the bar's
    // other effects stand at its corner.
    m_prgBar.ShowFgEffects(rc.left, rc.top, kEffectRunning);
    if (w < nWidth)
        m_prgBar.ShowFgEffect(kEffectRunning, rc.left + w, rc.top);
}

// Without a name there is no tip; without texts for the hold just the title is missing. The level
// and prediction lines come from the fields that ReadLevel and UpdateTexts filled.
void CDlgTrainProgress::ShowTip() {
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.GetTrainingKind() == 0 || ground.GetTrainingId() == 0)
        return;
    if (!CursorOver(m_prgBar) && !CursorOver(m_imgIcon))
        return;
    std::string strName;
    if (!TrainedName(strName))
        return;
    const bool bSpecies = ground.GetTrainingKind() == trainwnd::KIND_SPECIES;
    const STrainTexts* pTexts = bSpecies ? HoldTexts(ground.GetTrainingId()) : &kSkillTexts;
    RECT rcIcon{};
    m_imgIcon.GetWindowRect(rcIcon);
    CTipWnd tip;
    tip.AddBox(rcIcon.left, m_rect.bottom + trainwnd::kTipBelow, 0x80000000, 0, 0, 1);
    if (pTexts != nullptr)
        tip.AddTextWrap(uibase::Formatted(pTexts->tipTitle, strName).c_str(), kTipWhite, 0,
                        trainwnd::kTipFont);
    tip.AddTextWrap(uibase::Formatted(TEXT_TIP_LEVEL, static_cast<int>(m_usLevel)).c_str(),
                    kTipWhite, 0, trainwnd::kTipFont);
    if (m_dwSpan == 0)
        tip.AddTextWrap(uibase::Str(TEXT_TIP_TOP), kTipWhite, 0, trainwnd::kTipFont);
    else
        tip.AddTextWrap(uibase::Formatted(TEXT_TIP_WITHIN, m_dwWithin, m_dwSpan).c_str(), kTipWhite,
                        0, trainwnd::kTipFont);
    // A predicted level with a span gets its own lines. No predicted span but a current one means
    // the hour reaches the last level; with neither, the line above has already said so.
    if (m_dwPredictSpan != 0) {
        tip.AddTextWrap(uibase::Str(TEXT_TIP_NEXT_HOUR), kTipWhite, 0, trainwnd::kTipFont);
        tip.AddTextWrap(
            uibase::Formatted(TEXT_TIP_LEVEL, static_cast<int>(m_usPredictLevel)).c_str(),
            kTipWhite, 0, trainwnd::kTipFont);
        tip.AddTextWrap(
            uibase::Formatted(TEXT_TIP_WITHIN, m_dwPredictWithin, m_dwPredictSpan).c_str(),
            kTipWhite, 0, trainwnd::kTipFont);
    } else if (m_dwSpan != 0) {
        tip.AddTextWrap(uibase::Str(TEXT_TIP_HOUR_TOP), kTipWhite, 0, trainwnd::kTipFont);
    }
    tip.Show();
}

// The top left corner stays while the four detail controls go or return. Background, button and
// m_bCollapsed must change together, since Show and OnInitDialog go by the flag.
void CDlgTrainProgress::OnHide() {
    CYvBaseWindow* details[] = {&m_staName, &m_staPredict, &m_prgBar, &m_btnUpgrade};
    if (!m_bCollapsed) {
        for (CYvBaseWindow* p : details)
            p->ShowWindow(0);
        RECT rcChange{};
        m_btnChange.GetWindowRect(rcChange);
        // The panel ends 10 pixels after the change button: with the left edge at 100 and the
        // button's right edge at 220 the width is 130.
        MoveWindow(m_rect.left, m_rect.top, rcChange.right + kCollapsedMargin - m_rect.left,
                   m_rect.bottom - m_rect.top);
        SetBackGroundAni(kPanelCollapsed);
        m_btnHide.SetBackGroundAni(kButtonParticular);
        m_btnHide.SetCursorTitle(uibase::Str(TEXT_TIP_PARTICULAR));
        m_bCollapsed = 1;
        return;
    }
    for (CYvBaseWindow* p : details)
        p->ShowWindow(1);
    int w = m_rect.right - m_rect.left;
    int h = m_rect.bottom - m_rect.top;
    trainwnd::LayoutSize(IDD, w, h);
    MoveWindow(m_rect.left, m_rect.top, w, h);
    SetBackGroundAni(kPanelExpanded);
    m_btnHide.SetBackGroundAni(kButtonConceal);
    m_btnHide.SetCursorTitle(uibase::Str(TEXT_TIP_CONCEAL));
    m_bCollapsed = 0;
}

// Does nothing unless a training is running, and nothing if SetWindows gave no window for this
// kind.
void CDlgTrainProgress::OnChange() {
    if (!m_bRunning)
        return;
    CMyYvDialog* pWnd = g_objHero.GetTrainingGround().GetTrainingKind() == trainwnd::KIND_SPECIES
                            ? m_pSpeciesHold
                            : m_pSelect;
    if (pWnd != nullptr)
        pWnd->ShowDialog(5);
}

// Asks the ground to leave and touches neither the timer nor the panel; that is the work of
// StopTimer.
void CDlgTrainProgress::OnEnd() {
    g_objHero.GetTrainingGround().Leave();
}

void CDlgTrainProgress::OnUpgrade() {
    g_objChatMsgList.AddMsg(uibase::Str(TEXT_UPGRADE), CHAT_CHANNEL_HINT_SECOND);
}
