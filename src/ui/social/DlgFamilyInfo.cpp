/*
 * Writes the hero's family data into seven text lines, each made from a numbered text and one
 * value. Refresh reads the data afresh on each call and keeps no copy. The lines and their tips
 * are emptied when the page hides or the hero has no family.
 */
#include "ui/social/DlgFamilyInfo.h"

#include "feature/FamilyData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/social/SocialShared.h"

namespace {

constexpr std::uint32_t TEXT_FAMILY_INFO_NAME = 200321;
constexpr std::uint32_t TEXT_FAMILY_INFO_LEADER = 200322;
constexpr std::uint32_t TEXT_FAMILY_INFO_GRADE = 200323;
constexpr std::uint32_t TEXT_FAMILY_INFO_MEMBERS = 200324;
constexpr std::uint32_t TEXT_FAMILY_INFO_STANDING = 200325;
constexpr std::uint32_t TEXT_FAMILY_INFO_FUNDS = 200326;
constexpr std::uint32_t TEXT_FAMILY_INFO_VALUE14 = 200327;
constexpr std::uint32_t TEXT_FAMILY_INFO_NONE = 200333;
constexpr std::uint32_t TEXT_FAMILY_GRADE_FIRST = 200361;
// The value is added to this base unchecked, as with the grade. The two ranges overlap: ucValue7
// of 1 and ucValue10 of 2 both read text 200362, while their tips differ, 200367 and 200373.
constexpr std::uint32_t TEXT_FAMILY_STANDING_FIRST = 200360;
constexpr std::uint32_t TEXT_FAMILY_GRADE_TIP_FIRST = 200366;
constexpr std::uint32_t TEXT_FAMILY_STANDING_TIP_FIRST = 200371;
constexpr DWORD kFamilyInfoTipColour = 0xFFFFFF;

} // namespace

void CDlgFamilyInfo::DoDataExchange() {
    // The seven lines need consecutive control ids, 2838 to 2844, in the order in which Refresh
    // fills them.
    for (int i = 0; i < LINES; ++i)
        DDX_Control(FAMILYINFO_IDC_LINE1 + static_cast<unsigned>(i), m_staLine[i]);
}

int CDlgFamilyInfo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staLine);
    return 1;
}

void CDlgFamilyInfo::OnHidden() {
    Clear();
}

void CDlgFamilyInfo::Clear() {
    for (CMyYvStatic& line : m_staLine) {
        line.SetWindowTextA("");
        line.SetTipShow("");
    }
}

void CDlgFamilyInfo::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const SFamilyInfo& info = g_objHero.GetFamilyData().GetInfo();
    // A family id of 0 means no family. Clearing first removes the other six lines and both tips,
    // which may still describe a family the hero has left; the first line then says there is none.
    if (info.idFamily == 0) {
        Clear();
        uibase::SetFormatted(m_staLine[0], TEXT_FAMILY_INFO_NAME,
                             CHero::DataSetText(TEXT_FAMILY_INFO_NONE));
        return;
    }
    uibase::SetFormatted(m_staLine[0], TEXT_FAMILY_INFO_NAME, info.szName);
    uibase::SetFormatted(m_staLine[1], TEXT_FAMILY_INFO_LEADER, info.szLeader);
    uibase::SetFormatted(m_staLine[2], TEXT_FAMILY_INFO_GRADE,
                         CHero::DataSetText(TEXT_FAMILY_GRADE_FIRST + info.ucValue7));
    uibase::SetFormatted(m_staLine[3], TEXT_FAMILY_INFO_MEMBERS, info.dwMemberCount);
    uibase::SetFormatted(m_staLine[4], TEXT_FAMILY_INFO_STANDING,
                         CHero::DataSetText(TEXT_FAMILY_STANDING_FIRST + info.ucValue10));
    uibase::SetFormatted(m_staLine[5], TEXT_FAMILY_INFO_FUNDS, GroupedNumber(info.u64Funds));
    uibase::SetFormatted(m_staLine[6], TEXT_FAMILY_INFO_VALUE14, GroupedNumber(info.dwValue14));
    m_staLine[2].SetTipShow(CHero::DataSetText(TEXT_FAMILY_GRADE_TIP_FIRST + info.ucValue7),
                            kFamilyInfoTipColour);
    m_staLine[4].SetTipShow(CHero::DataSetText(TEXT_FAMILY_STANDING_TIP_FIRST + info.ucValue10),
                            kFamilyInfoTipColour);
}
