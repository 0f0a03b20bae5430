/*
 * Fills the four text lines of a family member's detail dialog from two sources. ShowMember takes
 * the record it is handed and writes name, level and position at once, with no figure yet in the
 * value line. Refresh later decodes the raw detail block kept in the hero's family data and writes
 * name, position and value. Both go through ShowNameAndPosition and leave the lines alone when the
 * name is empty. Hiding the dialog blanks the lines, so one member's texts do not greet the next
 * opening.
 */
#include "ui/social/DlgFamilyMemberInfo.h"

#include "feature/FamilyData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/social/SocialShared.h"

#include <cstring>

namespace {

constexpr std::uint32_t TEXT_FAMILY_DETAIL_TITLE = 200329;
constexpr std::uint32_t TEXT_FAMILY_DETAIL_LEVEL = 200330;
constexpr std::uint32_t TEXT_FAMILY_DETAIL_POSITION = 200331;
constexpr std::uint32_t TEXT_FAMILY_DETAIL_VALUE = 200332;

// The member detail block as the server lays it out.
constexpr std::size_t FAMILY_DETAIL_NAME_SIZE = 32;
constexpr std::size_t FAMILY_DETAIL_POSITION_AT = 32;
constexpr std::size_t FAMILY_DETAIL_VALUE_AT = 36;

} // namespace

void CDlgFamilyMemberInfo::DoDataExchange() {
    BindFrame(m_frame, FAMILYMEMBERINFO_IDC_TITLE, FAMILYMEMBERINFO_IDC_HELP,
              FAMILYMEMBERINFO_IDC_CLOSE);
    // The ids run without a gap from 2867 to 2870, and 2871 is the close button, so a fifth line
    // would need new ids.
    for (int i = 0; i < LINES; ++i)
        DDX_Control(FAMILYMEMBERINFO_IDC_LINE1 + static_cast<unsigned>(i), m_staLine[i]);
}

void CDlgFamilyMemberInfo::MessageMap() {}

int CDlgFamilyMemberInfo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staLine);
    return 1;
}

void CDlgFamilyMemberInfo::OnHidden() {
    Clear();
}

void CDlgFamilyMemberInfo::Clear() {
    for (CMyYvStatic& line : m_staLine)
        line.SetWindowTextA("");
}

void CDlgFamilyMemberInfo::ShowMember(const SFamilyMember& member) {
    if (member.szName[0] == '\0')
        return;
    ShowNameAndPosition(member.szName, member.usPosition);
    uibase::SetFormatted(m_staLine[1], TEXT_FAMILY_DETAIL_LEVEL, member.dwValue);
    uibase::SetFormatted(m_staLine[3], TEXT_FAMILY_DETAIL_VALUE, "");
}

void CDlgFamilyMemberInfo::ShowNameAndPosition(const char* pszName, unsigned nPosition) {
    m_frame.Title().SetWindowTextA(CHero::DataSetText(TEXT_FAMILY_DETAIL_TITLE));
    m_staLine[0].SetWindowTextA(pszName);
    uibase::SetFormatted(m_staLine[2], TEXT_FAMILY_DETAIL_POSITION,
                         CHero::GetFamilyRankText(nPosition));
}

void CDlgFamilyMemberInfo::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const unsigned char* pBlock = g_objHero.GetFamilyData().GetDetail();
    // The extra zero byte ends a name that fills all 32 bytes of the block.
    char szName[FAMILY_DETAIL_NAME_SIZE + 1] = {};
    std::memcpy(szName, pBlock, FAMILY_DETAIL_NAME_SIZE);
    if (szName[0] == '\0')
        return;
    std::uint32_t dwPosition = 0;
    std::uint32_t dwValue = 0;
    std::memcpy(&dwPosition, pBlock + FAMILY_DETAIL_POSITION_AT, sizeof dwPosition);
    std::memcpy(&dwValue, pBlock + FAMILY_DETAIL_VALUE_AT, sizeof dwValue);
    // The low 16 bits alone are the position: 0x00010064 gives 100. The level line stays as
    // ShowMember wrote it.
    ShowNameAndPosition(szName, dwPosition & 0xFFFF);
    uibase::SetFormatted(m_staLine[3], TEXT_FAMILY_DETAIL_VALUE, GroupedNumber(dwValue));
}
