/*
 * One window with two uses for a skill tree entry: ShowMissing lists what the hero lacks for it,
 * ShowConfirm lists what it costs and asks for consent. Both build a list of lines, hand it to
 * SetLines and switch the buttons to suit. The entry itself is not kept; only m_nMode is, and OnOk
 * uses it to choose which request the skill tree sends.
 */
#include "ui/quest/DlgInfoLines.h"

#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"

#include <cstring>

namespace {
// Named apart: the unity build joins this file with its neighbours.
namespace infolines {

// The values of SW_SHOW and SW_HIDE.
constexpr int kShow = 5;
constexpr int kHide = 0;

enum : std::uint32_t {
    TXT_MISSING_TITLE = 201273, // name, level
    TXT_MISSING_LEVEL = 201274,
    // First of a run to which the crystal's index is added, so index 2 reads 201277. The id after
    // that belongs to the prerequisites, which leaves room for three crystals.
    TXT_MISSING_CRYSTAL1 = 201275,
    TXT_MISSING_MONEY = 201681,
    TXT_MISSING_PREREQUISITES = 201278,
    TXT_PREREQUISITE = 201294,  // level, name
    TXT_CONFIRM_TITLE = 201279, // name, level
    // Indexed like the missing crystals: 201280 to 201282, with the confirmation question right
    // behind.
    TXT_COST_CRYSTAL1 = 201280,
    TXT_COST_MONEY = 201682,
    TXT_CONFIRM = 201283,
};

} // namespace infolines
} // namespace

void CDlgInfoLines::DoDataExchange() {
    BindEach(m_staLines, INFOLINES_LINE_IDS);
    BindFrame(m_frame, INFOLINES_IDC_TITLE, INFOLINES_IDC_HELP, 0);
    DDX_Control(INFOLINES_IDC_OK, m_btnOk);
    DDX_Control(INFOLINES_IDC_CLOSE, m_btnClose);
    DDX_Control(INFOLINES_IDC_CANCEL, m_btnCancel);
    DDX_Control(INFOLINES_IDC_CLOSE2, m_btnClose2);
}

void CDlgInfoLines::MessageMap() {
    PushMsgMap(WM_COMMAND, INFOLINES_IDC_OK, [this] { OnOk(); });
    for (unsigned nId : {INFOLINES_IDC_CLOSE, INFOLINES_IDC_CANCEL, INFOLINES_IDC_CLOSE2})
        PushMsgMap(WM_COMMAND, nId, [this] { ShowDialog(infolines::kHide); });
}

int CDlgInfoLines::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staLines, m_frame, m_btnOk, m_btnClose, m_btnCancel, m_btnClose2);
    return 1;
}

std::string CDlgInfoLines::GetLine(int i) const {
    if (i < 0 || i >= LINES)
        return {};
    return m_staLines[static_cast<std::size_t>(i)].GetWindowText();
}

// Writes every line control, clearing those the new list does not reach so that nothing stays from
// an earlier, longer one. Lines beyond the last control are dropped.
void CDlgInfoLines::SetLines(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < m_staLines.size(); ++i)
        m_staLines[i].SetWindowTextA(i < lines.size() ? lines[i].c_str() : "");
}

std::string CDlgInfoLines::MissingPrerequisites(const SSkillTreeEntry& entry) {
    // The list lives in a text of MISSING_LIST_SIZE bytes: an item that
    // would not fit whole is cut on a character boundary and ends the list.
    std::string strList;
    // One byte is kept back for the terminating null.
    const std::size_t nMax = MISSING_LIST_SIZE - 1;
    for (std::size_t i = 0; i < entry.prerequisites.size(); ++i) {
        const std::uint32_t pre = entry.prerequisites[i];
        // A prerequisite packs skill and level into one number as skill * 100 + level: 101203
        // means skill 1012 at level 3. Zero is an empty slot and is skipped, as is a skill the
        // hero already has.
        if (pre == 0 || skilltree::HasSkill(pre / 100, static_cast<int>(pre % 100)))
            continue;
        std::string strItem =
            uibase::Formatted(infolines::TXT_PREREQUISITE, static_cast<int>(pre % 100),
                              skilltree::SkillName(pre / 100).c_str());
        if (i + 1 < entry.prerequisites.size())
            strItem += ' ';
        // Cannot wrap below zero: a pass that appends a whole item has checked that it fits, and a
        // cut item ends the loop.
        const std::size_t nRoom = nMax - strList.size();
        if (strItem.size() > nRoom) {
            strList.append(strItem, 0, DbcsFitLength(strItem.c_str(), strItem.size(), nRoom));
            break;
        }
        strList += strItem;
    }
    return strList;
}

void CDlgInfoLines::ShowMissing(const SSkillTreeEntry& entry) {
    namespace T = infolines;
    // In this mode OnOk sends nothing.
    m_nMode = MODE_MISSING;
    const std::string strName = skilltree::SkillName(entry.idSkill);
    std::vector<std::string> lines;
    lines.push_back(uibase::Formatted(T::TXT_MISSING_TITLE, strName.c_str(), entry.nLevel));
    if (g_objHero.GetLevel() < entry.dwReqLevel)
        lines.push_back(uibase::Formatted(T::TXT_MISSING_LEVEL, entry.dwReqLevel));
    for (std::size_t i = 0; i < entry.crystals.size(); ++i)
        if (g_objHero.GetCrystalCount(static_cast<int>(i) + 1) < entry.crystals[i])
            lines.push_back(uibase::Formatted(
                T::TXT_MISSING_CRYSTAL1 + static_cast<std::uint32_t>(i), entry.crystals[i]));
    if (g_objHero.GetMoney() < entry.dwMoney)
        lines.push_back(uibase::Formatted(T::TXT_MISSING_MONEY, entry.dwMoney));
    bool bMissing = false;
    // The same test as in MissingPrerequisites, made beforehand so that the line is left out
    // altogether when no prerequisite is missing.
    for (std::uint32_t pre : entry.prerequisites)
        bMissing =
            bMissing || (pre != 0 && !skilltree::HasSkill(pre / 100, static_cast<int>(pre % 100)));
    if (bMissing)
        lines.push_back(
            uibase::Formatted(T::TXT_MISSING_PREREQUISITES, MissingPrerequisites(entry)));
    SetLines(lines);
    // Nothing to confirm: the player can only cancel or close.
    m_btnOk.ShowWindow(T::kHide);
    m_btnClose.ShowWindow(T::kHide);
    m_btnCancel.ShowWindow(T::kShow);
    if (!IsWindowVisible())
        ShowDialog(T::kShow);
}

// Lists the full price whatever the hero owns, leaving out parts that cost nothing. nMode is kept
// for OnOk, which acts on MODE_LEARN and MODE_RAISE only.
void CDlgInfoLines::ShowConfirm(const SSkillTreeEntry& entry, int nMode) {
    namespace T = infolines;
    m_nMode = nMode;
    const std::string strName = skilltree::SkillName(entry.idSkill);
    std::vector<std::string> lines;
    lines.push_back(uibase::Formatted(T::TXT_CONFIRM_TITLE, strName.c_str(), entry.nLevel));
    for (std::size_t i = 0; i < entry.crystals.size(); ++i)
        if (entry.crystals[i] != 0)
            lines.push_back(uibase::Formatted(T::TXT_COST_CRYSTAL1 + static_cast<std::uint32_t>(i),
                                              entry.crystals[i]));
    if (entry.dwMoney != 0)
        lines.push_back(uibase::Formatted(T::TXT_COST_MONEY, entry.dwMoney));
    // An empty line sets the question apart from the costs.
    lines.emplace_back();
    lines.push_back(uibase::Str(T::TXT_CONFIRM));
    SetLines(lines);
    // Undoes the button choice of ShowMissing, since the same window may still be open from it.
    m_btnCancel.ShowWindow(T::kHide);
    m_btnOk.ShowWindow(T::kShow);
    m_btnClose.ShowWindow(T::kShow);
    // A window already open may lie behind others, so it is raised instead of shown again.
    if (IsWindowVisible())
        BringWindowToTop();
    else
        ShowDialog(T::kShow);
}

void CDlgInfoLines::OnOk() {
    if (m_pTree != nullptr) {
        if (m_nMode == MODE_LEARN)
            m_pTree->SendLearn();
        else if (m_nMode == MODE_RAISE)
            m_pTree->SendRaise();
    }
    // Closes whether or not a request went out, without waiting for an answer.
    ShowDialog(infolines::kHide);
}
