/*
 * Shows the families allied with or hostile to the hero's family and starts the leader's changes
 * to them. SelectMode sets the mode that decides the list, the button pictures and what add and
 * remove mean. Adding an ally goes through a mouse pick that ends in OnClickPlayer, adding an
 * enemy through the name prompt that ends in OnNameEntered. Removal has two steps: OnRemove keeps
 * mode and name and asks, and SendRequest acts on what was kept, so a later change of mode or
 * selection does not alter the target.
 */
#include "ui/social/DlgFamilyRelation.h"

#include "feature/FamilyData.h"
#include "foundation/FamilyTargetName.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgFamily.h"
#include "ui/social/DlgNameInput.h"
#include "ui/social/FamilyHint.h"
#include "ui/social/SocialShared.h"
#include "world/GamePlayerSet.h"

#include <vector>

namespace {

constexpr std::uint32_t TEXT_FAMILY_ALLY_NOT_LEADER = 200306;
constexpr std::uint32_t TEXT_FAMILY_ALREADY_ALLY = 200307;
constexpr std::uint32_t TEXT_FAMILY_REMOVE_ALLY_ASK = 200309;
constexpr std::uint32_t TEXT_FAMILY_ALREADY_ENEMY = 200312;
constexpr std::uint32_t TEXT_FAMILY_ENEMIES_FULL = 200313;
constexpr std::uint32_t TEXT_FAMILY_REMOVE_ENEMY_ASK = 200314;
constexpr std::uint32_t TEXT_FAMILY_ENEMY_PROMPT = 200351;
constexpr std::uint32_t TEXT_FAMILY_IS_ALLY = 200352;
constexpr std::uint32_t TEXT_FAMILY_IS_ENEMY = 200353;
constexpr std::uint32_t TEXT_FAMILY_ALLIES_FULL = 200354;
constexpr int MSGBOX_FAMILY_REMOVE_ALLY = 72;
constexpr int MSGBOX_FAMILY_REMOVE_ENEMY = 74;
constexpr std::uint32_t FAMILY_RELATION_POSITION_LEADER = 100;
constexpr DWORD kFamilyRelationColour = 0xAC4A38;

struct SFamilyRelationPictures {
    const char* pszAdd;
    const char* pszRemove;
};
constexpr SFamilyRelationPictures kFamilyRelationAllyPictures = {"Fam_BundAddBtn",
                                                                 "Fam_DeleteBundBtn"};
constexpr SFamilyRelationPictures kFamilyRelationEnemyPictures = {"Fam_AccessionEnemyBtn",
                                                                  "Fam_DeleteEnemyBtn"};

const std::vector<SFamilyRecord>& FamilyRelationList(int nMode) {
    const CFamilyData& family = g_objHero.GetFamilyData();
    return nMode == CDlgFamilyRelation::MODE_ALLY ? family.GetAllies() : family.GetEnemies();
}

} // namespace

void CDlgFamilyRelation::DoDataExchange() {
    DDX_Control(FAMILYRELATION_IDC_LIST, m_lstFamilies);
    DDX_Control(FAMILYRELATION_IDC_ADD, m_btnAdd);
    DDX_Control(FAMILYRELATION_IDC_REMOVE, m_btnRemove);
}

void CDlgFamilyRelation::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILYRELATION_IDC_ADD, [this] { OnAdd(); });
    PushMsgMap(WM_COMMAND, FAMILYRELATION_IDC_REMOVE, [this] { OnRemove(); });
}

int CDlgFamilyRelation::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_lstFamilies, m_btnAdd, m_btnRemove);
    m_lstFamilies.SetFontColor(kFamilyRelationColour);
    return 1;
}

// The prompt is closed for the same kind that OnAdd opens it with, so the question for an enemy's
// name does not outlive the page that asked it.
void CDlgFamilyRelation::OnHidden() {
    if (m_pNameInput != nullptr)
        m_pNameInput->CloseIfKind(CDlgNameInput::KIND_FAMILY);
}

LRESULT CDlgFamilyRelation::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    // No selection message is mapped for the list, so a change is found by comparing the current
    // row with the one the buttons were last set for. A press that leaves the row as it was does
    // nothing here.
    if (msg == WM_LBUTTONDOWN && m_lstFamilies.GetCurSel() != m_nShownSel) {
        // The list took the press first: its selection is new.
        OnSelChange();
    }
    return r;
}

void CDlgFamilyRelation::SelectMode(int nMode) {
    // Other values must stay out, because FamilyRelationList takes whatever is not MODE_ALLY for
    // the enemies.
    if (nMode != MODE_ALLY && nMode != MODE_ENEMY)
        return;
    m_nMode = nMode;
    Fill();
    const SFamilyRelationPictures& pics =
        nMode == MODE_ALLY ? kFamilyRelationAllyPictures : kFamilyRelationEnemyPictures;
    m_btnAdd.SetBackGroundAni(pics.pszAdd);
    m_btnRemove.SetBackGroundAni(pics.pszRemove);
    // A leader sees the add button before a row is chosen, while the remove button waits until
    // OnSelChange finds a selection.
    m_btnAdd.ShowWindow(g_objHero.IsFamilyLeader() ? 5 : 0);
    m_btnRemove.ShowWindow(0);
}

void CDlgFamilyRelation::Fill() {
    m_lstFamilies.ResetContent();
    for (const SFamilyRecord& r : FamilyRelationList(m_nMode)) {
        // The first record without a name ends the list; records after it are not shown.
        if (r.szName[0] == '\0')
            break;
        const int nRow = m_lstFamilies.AddString(r.szName);
        m_lstFamilies.SetItemColor(nRow, kFamilyRelationColour);
    }
    // The rebuilt list makes the remembered row meaningless. With -1 a press on any row, row 0
    // included, counts as a change in WindowProc.
    m_nShownSel = -1;
    m_btnRemove.ShowWindow(0);
}

void CDlgFamilyRelation::RefreshAllies() {
    CMyYvDialog::Refresh();
    // A hidden page, or one showing the other kind, can skip the rebuild because SelectMode fills
    // the list anew.
    if (IsWindowVisible() && m_nMode == MODE_ALLY)
        Fill();
}

void CDlgFamilyRelation::RefreshEnemies() {
    CMyYvDialog::Refresh();
    if (IsWindowVisible() && m_nMode == MODE_ENEMY)
        Fill();
}

void CDlgFamilyRelation::OnSelChange() {
    m_nShownSel = m_lstFamilies.GetCurSel();
    // Row 0 is a valid choice, hence the test for 0 or more. A member who does not lead the family
    // gets neither button.
    const bool bShow = m_lstFamilies.GetCurSel() >= 0 && g_objHero.IsFamilyLeader();
    m_btnAdd.ShowWindow(bShow ? 5 : 0);
    m_btnRemove.ShowWindow(bShow ? 5 : 0);
}

void CDlgFamilyRelation::OnAdd() {
    // The limit applies to the current kind alone: with 4 records the add goes on, with 5 it ends
    // in a hint.
    const int nListed = static_cast<int>(FamilyRelationList(m_nMode).size());
    if (m_nMode == MODE_ALLY) {
        if (nListed >= RELATIONS_MAX) {
            FamilyHintText(TEXT_FAMILY_ALLIES_FULL);
            return;
        }
        // The family window is hidden while a player is picked; OnClickPlayer opens it again
        // through reshow.
        PostMainDlgCmd(UICMD_PICK_MODE_32, 0);
        if (m_pFamily != nullptr)
            m_pFamily->ShowDialog(0);
        return;
    }
    if (nListed >= RELATIONS_MAX) {
        FamilyHintText(TEXT_FAMILY_ENEMIES_FULL);
        return;
    }
    if (m_pNameInput != nullptr)
        m_pNameInput->Open(CDlgNameInput::KIND_FAMILY,
                           CHero::DataSetText(TEXT_FAMILY_ENEMY_PROMPT));
}

void CDlgFamilyRelation::OnRemove() {
    const int nSel = m_lstFamilies.GetCurSel();
    if (nSel < 0)
        return;
    std::string name;
    m_lstFamilies.GetText(nSel, name);
    // This comes before the question, because the box text is built from m_strKept and SendRequest
    // uses the same name later. The box kind, 72 or 74, tells the two questions apart.
    KeepRemoval(m_nMode, name.c_str());
    const bool bAlly = m_nMode == MODE_ALLY;
    ShowMainMsgBox(
        bAlly ? MSGBOX_FAMILY_REMOVE_ALLY : MSGBOX_FAMILY_REMOVE_ENEMY,
        uibase::Formatted<256>(bAlly ? TEXT_FAMILY_REMOVE_ALLY_ASK : TEXT_FAMILY_REMOVE_ENEMY_ASK,
                               m_strKept.c_str())
            .c_str());
}

// Cutting at 99 characters leaves room for the closing zero: a name of 120 keeps its first 99.
// Null becomes an empty name, since a std::string must not be built from a null pointer.
void CDlgFamilyRelation::KeepRemoval(int nMode, const char* pszName) {
    m_nKeptMode = nMode;
    // The kept name lives in a 100-byte field.
    m_strKept = pszName != nullptr ? std::string(pszName).substr(0, 99) : "";
}

// Works from the kept pair and not from m_nMode or the list. The initial kept mode 0 matches
// neither branch, so nothing is sent before a removal has been kept.
void CDlgFamilyRelation::SendRequest() {
    if (m_nKeptMode == MODE_ALLY)
        g_objHero.DelAllyFamilyByName(m_strKept.c_str());
    else if (m_nKeptMode == MODE_ENEMY)
        g_objHero.DelEnemyFamilyByName(m_strKept.c_str());
}

// The name comes from the shared g_strFamilyTargetName, which must be filled before this call. An
// empty name ends silently, and a name on either list gets a hint in place of a request.
void CDlgFamilyRelation::OnNameEntered() {
    const CFamilyData& family = g_objHero.GetFamilyData();
    const char* pszName = g_strFamilyTargetName;
    if (pszName[0] == '\0')
        return;
    if (family.IsEnemyName(pszName)) {
        FamilyHintText(TEXT_FAMILY_ALREADY_ENEMY);
        return;
    }
    if (family.IsAllyName(pszName)) {
        FamilyHintText(TEXT_FAMILY_IS_ALLY);
        return;
    }
    g_objHero.AddEnemyFamilyByName(pszName);
}

void CDlgFamilyRelation::OnClickPlayer(std::uint32_t idRole) {
    // After a pick the window comes back on its information page, as after
    // the join and invite picks.
    auto reshow = [this] {
        if (m_pFamily != nullptr)
            m_pFamily->Open(true);
    };
    // Role 0, or a hero without a family, ends the pick without a request.
    if (idRole == 0 || g_objHero.GetFamilyData().GetInfo().idFamily == 0) {
        reshow();
        return;
    }
    CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 0);
    // A role the player set does not hold starts the pick mode again, so another click can follow.
    if (pRole == nullptr) {
        PostMainDlgCmd(UICMD_PICK_MODE_32, 0);
        return;
    }
    const CFamilyData& family = g_objHero.GetFamilyData();
    // The first failing check decides the hint: the role must belong to a family and hold rank 100
    // in it, and only then are the ally and enemy lists searched. A refusal posts the pick mode
    // again and leaves the family window closed.
    std::uint32_t idRefusal = 0;
    if (pRole->GetFamilyId() == 0 || pRole->GetFamilyRank() != FAMILY_RELATION_POSITION_LEADER)
        idRefusal = TEXT_FAMILY_ALLY_NOT_LEADER;
    else if (family.IsAlly(pRole->GetFamilyId()))
        idRefusal = TEXT_FAMILY_ALREADY_ALLY;
    else if (family.IsEnemy(pRole->GetFamilyId()))
        idRefusal = TEXT_FAMILY_IS_ENEMY;
    if (idRefusal != 0) {
        FamilyHintText(idRefusal);
        PostMainDlgCmd(UICMD_PICK_MODE_32, 0);
        return;
    }
    g_objHero.RequestFamilyAlly(idRole);
    reshow();
}
