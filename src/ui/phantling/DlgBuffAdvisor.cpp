/*
 * Lists what a Phantling does as an advisor at its star level. OpenFor shows the window, stores
 * the id and calls Refresh, which looks up the Phantling, fetches its description and rule records
 * by type and stars, gathers the effect lines in order and writes them into the line controls.
 * Which records exist also decides between the small and the big window. Hiding the window forgets
 * the id.
 */
#include "ui/phantling/DlgBuffAdvisor.h"

#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <string>
#include <vector>

namespace {

// Rule A's line: the first of its three values that is not 0.
constexpr std::uint32_t TEXT_RULE_A_FIRST = 201580;
// Rule B's lines: values 1-4 each on a line of its own, then one pair.
constexpr std::uint32_t TEXT_RULE_B_FIRST = 201600;
constexpr std::uint32_t TEXT_RULE_B_PAIR_5 = 201604;
constexpr std::uint32_t TEXT_RULE_B_PAIR_7 = 201606;
constexpr std::uint32_t TEXT_RULE_B_PAIR_9 = 201608;

// Puts one value into a text of the data set; the result is a copy, so it outlives the local
// buffer.
std::string Formatted(std::uint32_t idText, std::uint32_t nValue) {
    char sz[256] = "";
    SafeFormat(sz, CHero::DataSetText(idText), nValue);
    return sz;
}

} // namespace

void CDlgBuffAdvisor::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_TYPE, m_staType);
    for (std::size_t i = 0; i < kLineIds.size(); ++i)
        DDX_Control(kLineIds[i], m_staLines[i]);
    DDX_Control(IDC_OK, m_btnOk);
}

void CDlgBuffAdvisor::MessageMap() {
    MapCloseButton(IDC_OK);
}

int CDlgBuffAdvisor::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staName, m_staType, m_btnOk);
    for (CMyYvStatic& line : m_staLines) {
        AddCtrl(&line);
        line.SetMutiLine(1);
    }
    return 1;
}

// GetPhantling therefore returns 0 once the window is hidden.
void CDlgBuffAdvisor::OnHidden() {
    m_idPhantling = 0;
}

void CDlgBuffAdvisor::OpenFor(std::uint32_t idPhantling) {
    if (idPhantling == 0)
        return;
    // The window has to be visible before Refresh, which returns at once for a hidden one. An open
    // window just changes to the new Phantling.
    if (!IsWindowVisible())
        ShowDialog(5);
    m_idPhantling = idPhantling;
    Refresh();
}

void CDlgBuffAdvisor::ApplySize(bool bSmall) {
    RECT rc{};
    GetWindowRect(rc);
    // Only the height changes; the corner and the width are taken from the present rectangle.
    MoveWindow(rc.left, rc.top, rc.right - rc.left, bSmall ? SMALL_HEIGHT : BIG_HEIGHT, true);
    SetBackGroundAni(bSmall ? SMALL_BACKGROUND : BIG_BACKGROUND);
}

void CDlgBuffAdvisor::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // Cleared before the lookup, so a Phantling that is no longer found leaves empty fields
    // instead of the previous one's texts.
    m_staName.SetWindowTextA("");
    m_staType.SetWindowTextA("");
    for (CMyYvStatic& line : m_staLines)
        line.SetWindowTextA("");
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    if (p == nullptr)
        return;
    // Whole hundreds of the score make the star level: a score of 1234 gives 12. The records are
    // keyed by type and star level, so both must match.
    const std::uint32_t nStars = p->GetScore() / 100;
    const std::uint64_t key = RoleKey(p->GetType(), nStars);
    IRoleData* pData = RoleDataExQuery();
    const CRoleRecord* pText = pData->NeedPair(ROLETABLE_ADVISOR_TEXT, p->GetType(), nStars,
                                               "advisortext", "CDlgBuffAdvisor");
    // A type advises by one of the two rules: only when it has neither is a
    // line missing.
    const CRoleRecord* pRuleA = pData->GetRecord(ROLETABLE_ADVISOR_RULE_A, key);
    const CRoleRecord* pRuleB = pData->GetRecord(ROLETABLE_ADVISOR_RULE_B, key);
    if (pRuleA == nullptr && pRuleB == nullptr)
        pData->NeedPair(ROLETABLE_ADVISOR_RULE_A, p->GetType(), nStars, "advisorrule",
                        "CDlgBuffAdvisor");
    const std::string strText = pText != nullptr ? pText->Text(0, ADVISOR_TEXT_SIZE) : "";

    m_staName.SetWindowTextA(p->GetShownName());
    // Without a type name the field stays empty from the clearing above.
    if (const char* pszType = p->GetTypeName())
        m_staType.SetWindowTextA(pszType);

    std::vector<std::string> lines;
    bool bSmall = true;
    // Rule A wins when both records exist: rule B's values are then not listed, and its record
    // only makes the window big.
    if (pRuleA != nullptr) {
        std::string strFirst;
        for (int i = 0; i < ADVISOR_RULE_A_VALUES; ++i)
            if (const std::uint32_t v = pRuleA->U32(static_cast<std::size_t>(i) * 4); v != 0) {
                strFirst = Formatted(TEXT_RULE_A_FIRST + static_cast<std::uint32_t>(i), v);
                break;
            }
        // Pushed even when all of rule A's values are 0, so the description keeps the second line.
        lines.push_back(strFirst);
        if (pText != nullptr)
            lines.push_back(strText);
        bSmall = pRuleB == nullptr;
    } else if (pRuleB != nullptr) {
        // Numbers the values from 1, each 4 bytes wide: B(1) is read at offset 0 and B(10) at
        // offset 36.
        const auto B = [pRuleB](int n) { return pRuleB->U32(static_cast<std::size_t>(n - 1) * 4); };
        for (int n = 1; n <= 4; ++n)
            if (B(n) != 0)
                lines.push_back(
                    Formatted(TEXT_RULE_B_FIRST + static_cast<std::uint32_t>(n - 1), B(n)));
        // One pair at most. The ninth value's pair shows the fifth value
        // first, as the data set's texts expect.
        if (B(9) != 0) {
            // The ninth value only selects this pair and is not shown itself. With B(5) = 3, B(9)
            // = 1 and B(10) = 20, text 201608 gets 3 and text 201609 gets 20.
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_9, B(5)));
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_9 + 1, B(10)));
        } else if (B(7) != 0) {
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_7, B(7)));
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_7 + 1, B(8)));
        } else if (B(5) != 0) {
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_5, B(5)));
            lines.push_back(Formatted(TEXT_RULE_B_PAIR_5 + 1, B(6)));
        }
        // The description comes last. Four single lines, one pair and this one make 7, just what
        // the window has room for.
        if (pText != nullptr)
            lines.push_back(strText);
        bSmall = false;
    } else if (pText != nullptr) {
        // A description without any rule stands alone, and the window stays small.
        lines.push_back(strText);
    }
    // Bounded by both sizes; controls beyond the last line stay empty from the clearing above.
    for (std::size_t i = 0; i < lines.size() && i < m_staLines.size(); ++i)
        m_staLines[i].SetWindowTextA(lines[i].c_str());
    ApplySize(bSmall);
}
