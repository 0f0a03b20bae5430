/*
 * Lets the hero choose between two skill trainings and sends the hero to the training NPC; the
 * training itself does not start here. A click on a tile reaches OnPickSkill, which checks the
 * NPC, the map and the skill's level, stores the wanted skill in the training ground, starts the
 * walk and sets a timer that closes the window shortly after. Each drawing pass through Show
 * renews the level digits from the hero's entries and builds a tip for the tile under the cursor,
 * in one form for levels that can still rise and another for the last level.
 */
#include "ui/quest/DlgTrainSelect.h"

#include "feature/ChatMsgList.h"
#include "feature/TrainCurve.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/quest/TrainingShared.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uintptr_t kTimerPicked = 1;

constexpr const char* kEffectHover = "training01";
constexpr const char* kEffectPicked = "training02";
constexpr const char* kLevelDigit = "Main_LevNum";

// The order is shared: tile, level row, click index and the text pairs below use the same 0 and 1,
// and SkillIndex must map the ids back the same way.
constexpr std::uint32_t kSkills[2] = {trainwnd::SKILL_FIRST, trainwnd::SKILL_SECOND};

constexpr std::uint32_t TEXT_EXPLAIN = 170011;
constexpr std::uint32_t TEXT_TOP_LEVEL = 170035;
constexpr std::uint32_t TEXT_TRAIN_LEVEL = 205131;
constexpr std::uint32_t TEXT_PERCENT = 205132;
constexpr std::uint32_t TEXT_GIVES = 205133;
constexpr std::uint32_t TEXT_NEXT = 205136;
constexpr std::uint32_t TEXT_HOW = 205137;
constexpr std::uint32_t TEXT_AT_TOP = 205140;
// Per skill: the tip's title, the description line, the next-level line and
// the title at the last level.
constexpr std::uint32_t TEXT_TRAIN_TITLE[2] = {205129, 205130};
constexpr std::uint32_t TEXT_DESCRIPTION[2] = {205134, 205135};
constexpr std::uint32_t TEXT_NEXT_DESCRIPTION[2] = {205141, 205142};
constexpr std::uint32_t TEXT_TOP_TITLE[2] = {205138, 205139};

constexpr std::uint32_t kGreen = 0xff00;
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kYellow = 0xffff00;
constexpr std::uint32_t kRed = 0xcd0000;
constexpr int kTrainTipWidth = 200;

// An id other than SKILL_SECOND counts as the first skill, so the result fits the two-element text
// arrays.
int SkillIndex(std::uint32_t idSkill) {
    return idSkill == trainwnd::SKILL_SECOND ? 1 : 0;
}

// The hero's experience and level of the skill (0 and 1 without an entry).
void EntryValues(std::uint32_t idSkill, std::uint32_t& dwExp, int& nLevel) {
    dwExp = 0;
    nLevel = 1;
    if (const SMagicEntry* pEntry = trainwnd::FindEntry(idSkill)) {
        dwExp = static_cast<std::uint32_t>(pEntry->nValue);
        nLevel = trainwnd::EntryLevel(*pEntry);
    }
}

// A line of a skill tip.
void TrainTipLine(CTipWnd& tip, const std::string& text, std::uint32_t dwColour) {
    tip.AddTextWrap(text.c_str(), dwColour, 0, trainwnd::kTipFont);
}

// A skill tip's head: its box, its title and the skill's level.
void TrainTipHead(CTipWnd& tip, int x, int y, std::uint32_t idTitle, int nLevel) {
    tip.AddBox(x, y, 0x80000000, kTrainTipWidth, 0, 1);
    TrainTipLine(tip, uibase::Str(idTitle), kGreen);
    TrainTipLine(tip, uibase::Formatted(TEXT_TRAIN_LEVEL, nLevel), kWhite);
}

// A skill tip's foot, after a blank line: how to train; then it shows.
void TrainTipFoot(CTipWnd& tip) {
    tip.AddSpace(1, trainwnd::kTipFont);
    TrainTipLine(tip, uibase::Str(TEXT_HOW), kWhite);
    tip.Show();
}

} // namespace

void CDlgTrainSelect::DoDataExchange() {
    BindFrame(m_frame, TRAINSELECT_IDC_TITLE, 0, TRAINSELECT_IDC_CLOSE);
    DDX_Control(TRAINSELECT_IDC_TEXT, m_staText);
    BindEach(m_imgSkill, {TRAINSELECT_IDC_SKILL1, TRAINSELECT_IDC_SKILL2});
    BindEach(m_rowLevel, {TRAINSELECT_IDC_LEVEL1, TRAINSELECT_IDC_LEVEL2});
    DDX_Control(TRAINSELECT_IDC_HELP, m_btnHelp);
    DDX_Control(TRAINSELECT_IDC_CANCEL, m_btnCancel);
}

void CDlgTrainSelect::MessageMap() {
    PushMsgMap(WM_COMMAND, TRAINSELECT_IDC_SKILL1, [this] { OnPickSkill(0); });
    PushMsgMap(WM_COMMAND, TRAINSELECT_IDC_SKILL2, [this] { OnPickSkill(1); });
    MapCloseButton(TRAINSELECT_IDC_CANCEL);
}

int CDlgTrainSelect::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The controls are added once; later showings keep them as they are.
    if (m_bCtrlsAdded)
        return 1;
    m_bCtrlsAdded = true;
    AddShown(m_frame);
    m_staText.SetWindowTextA(uibase::Str(TEXT_EXPLAIN));
    AddShown(m_staText);
    for (std::size_t i = 0; i < m_imgSkill.size(); ++i) {
        CMyYvImage& img = m_imgSkill[i];
        img.InitPicture(nullptr, trainwnd::kSkillPictureType, 0, -1);
        img.SetNoDrag(true);
        img.SetPicture(std::to_string(kSkills[i]).c_str(), static_cast<int>(kSkills[i]), false,
                       trainwnd::kSkillPictureType);
        AddShown(img, m_rowLevel[i]);
    }
    AddShown(m_btnHelp, m_btnCancel);
    return 1;
}

void CDlgTrainSelect::OnShown() {
    // Without a skill's picture its tile names the training.
    for (std::size_t i = 0; i < m_imgSkill.size(); ++i)
        m_imgSkill[i].SetTileLabel(uibase::Str(TEXT_TRAIN_TITLE[i]));
}

// The mark of a pick would otherwise still be on its tile when the window is shown again.
void CDlgTrainSelect::OnHidden() {
    for (CMyYvImage& img : m_imgSkill)
        img.DeleteFgEffect(kEffectPicked);
}

LRESULT CDlgTrainSelect::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    }
    return CMainWindow::WindowProc(msg, wParam, lParam);
}

// Works through its conditions before anything changes: the NPC must still be found and be of
// NPC_KIND, the hero must be in the training map and must have an entry for the skill. A miss ends
// the click without a message; only a skill at its last level gets a hint in chat.
void CDlgTrainSelect::OnPickSkill(int nIndex) {
    // The mask keeps the index at 0 or 1 for the two-element arrays.
    const std::uint32_t idSkill = kSkills[nIndex & 1];
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(ground.GetTrainingNpc(), false);
    if (pNpc == nullptr || pNpc->GetRoleKind() != NPC_KIND || !g_objHero.IsInTrainingMap())
        return;
    // The skill is already being trained, so there is nothing to ask of the NPC and the window
    // just closes.
    if (ground.GetTrainingKind() == trainwnd::KIND_SKILL && ground.GetTrainingId() == idSkill) {
        ShowDialog(0);
        return;
    }
    const SMagicEntry* pEntry = g_objHero.GetMagicSet().GetMagic(static_cast<int>(idSkill));
    if (pEntry == nullptr)
        return;
    if (traincurve::Span(traincurve::SKILL, idSkill, trainwnd::EntryLevel(*pEntry)) == 0) {
        g_objChatMsgList.AddMsg(uibase::Str(TEXT_TOP_LEVEL), CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    // The wish is stored before the walk begins, so that it is already there when the hero reaches
    // the NPC.
    ground.SetWantedPos(idSkill, 0);
    g_objHero.ApproachNpc(pNpc);
    m_imgSkill[static_cast<std::size_t>(nIndex & 1)].AddFgEffect(kEffectPicked);
    // The window stays open for PICKED_HIDE_MS so that the mark on the tile can be seen.
    SetTimer(GetSafeHwnd(), kTimerPicked, PICKED_HIDE_MS);
}

void CDlgTrainSelect::OnTimer(std::uintptr_t nId) {
    if (nId != kTimerPicked)
        return;
    // The timer would fire again and again, so it is killed before the window closes.
    KillTimer(GetSafeHwnd(), kTimerPicked);
    ShowDialog(0);
}

// Rebuilds each row from digit pictures: level 12 becomes Main_LevNum1 and Main_LevNum2. A skill
// without an entry keeps what its row held before.
void CDlgTrainSelect::RefreshLevels() {
    for (std::size_t i = 0; i < m_rowLevel.size(); ++i) {
        const SMagicEntry* pEntry = trainwnd::FindEntry(kSkills[i]);
        if (pEntry == nullptr)
            continue;
        CMyYvPicTextCtrl& row = m_rowLevel[i];
        row.Clear();
        // Holds the ten digits of the largest 32-bit unsigned value with the closing zero.
        char sz[16];
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(trainwnd::EntryLevel(*pEntry)));
        for (const char* c = sz; *c != '\0'; ++c)
            row.AddPicture(kControlAni, (std::string(kLevelDigit) + *c).c_str(), false);
        row.Relayout();
    }
}

int CDlgTrainSelect::Show() {
    if (CMainWindow::Show() == 0)
        return 0;
    const POINT pt = YvGuiMgrQuery()->GetCursorPos();
    // Stays -1 when no tile is under the cursor; the levels are then still renewed, but no tip
    // follows.
    int nOver = -1;
    for (std::size_t i = 0; i < m_imgSkill.size(); ++i)
        if (m_imgSkill[i].IsWindowVisible() && m_imgSkill[i].PtInWindow(pt)) {
            nOver = static_cast<int>(i);
            break;
        }
    if (nOver < 0) {
        for (CMyYvImage& img : m_imgSkill)
            img.DeleteBgEffect(kEffectHover);
    } else {
        m_imgSkill[static_cast<std::size_t>(nOver)].AddBgEffect(kEffectHover);
    }
    RefreshLevels();
    if (nOver < 0)
        return 1;
    const std::uint32_t idSkill = kSkills[nOver];
    RECT rc{};
    m_imgSkill[static_cast<std::size_t>(nOver)].GetWindowRect(rc);
    std::uint32_t dwExp = 0;
    int nLevel = 1;
    EntryValues(idSkill, dwExp, nLevel);
    // A skill without an entry counts here as level 1 with experience 0; a span of 0 marks the
    // last level and picks the other tip.
    if (traincurve::Span(traincurve::SKILL, idSkill, nLevel) != 0)
        ShowSkillTip(idSkill, rc.left, rc.bottom + trainwnd::kTipBelow);
    else
        ShowMaxLevelTip(idSkill, rc.left, rc.bottom + trainwnd::kTipBelow);
    return 1;
}

// Reads the values anew rather than taking them from Show. Without a record for the level it
// leaves before the tip is made, so nothing appears.
void CDlgTrainSelect::ShowSkillTip(std::uint32_t idSkill, int x, int y) {
    std::uint32_t dwExp = 0;
    int nLevel = 1;
    EntryValues(idSkill, dwExp, nLevel);
    std::string strGives;
    if (!traincurve::FindSkillLevel(idSkill, nLevel, strGives))
        return;
    const int k = SkillIndex(idSkill);
    CTipWnd tip;
    TrainTipHead(tip, x, y, TEXT_TRAIN_TITLE[k], nLevel);
    TrainTipLine(tip,
                 uibase::Formatted(TEXT_PERCENT,
                                   traincurve::Percent(traincurve::SKILL, idSkill, nLevel, dwExp)),
                 kWhite);
    TrainTipLine(tip, uibase::Str(TEXT_GIVES), kWhite);
    TrainTipLine(tip, uibase::Formatted(TEXT_DESCRIPTION[k], strGives), kYellow);
    TrainTipLine(tip, uibase::Str(TEXT_NEXT), kRed);
    // What the next level gives is not in the data: the line repeats what
    // the current level gives, fetched as its own record.
    std::string strNext;
    traincurve::FindSkillLevel(idSkill, nLevel, strNext);
    TrainTipLine(tip, uibase::Formatted(TEXT_NEXT_DESCRIPTION[k], strNext), kRed);
    TrainTipFoot(tip);
}

// Needs a real entry, where ShowSkillTip makes do with level 1. A missing level record costs only
// the description line; the rest of the tip still shows.
void CDlgTrainSelect::ShowMaxLevelTip(std::uint32_t idSkill, int x, int y) {
    const SMagicEntry* pEntry = trainwnd::FindEntry(idSkill);
    if (pEntry == nullptr)
        return;
    const int nLevel = trainwnd::EntryLevel(*pEntry);
    const int k = SkillIndex(idSkill);
    CTipWnd tip;
    TrainTipHead(tip, x, y, TEXT_TOP_TITLE[k], nLevel);
    TrainTipLine(tip, uibase::Str(TEXT_GIVES), kWhite);
    std::string strGives;
    if (traincurve::FindSkillLevel(idSkill, nLevel, strGives))
        TrainTipLine(tip, uibase::Formatted(TEXT_DESCRIPTION[k], strGives), kYellow);
    TrainTipLine(tip, uibase::Str(TEXT_AT_TOP), kRed);
    TrainTipFoot(tip);
}
