#include "ui/social/TeamMemberMenus.h"

#include "feature/ChatMsgList.h"
#include "feature/TeamData.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"

namespace {
constexpr std::uint32_t TEXT_VIEW_MEMBER = 250376;
constexpr int kMenuShow = 5;
} // namespace

STeamMenuHost& CTeamMemberMenu::Host() {
    static STeamMenuHost host;
    return host;
}

void CTeamMemberMenu::SetHost(STeamMenuHost host) {
    Host() = std::move(host);
}

void CTeamMemberMenu::Open(std::uint32_t idMember) {
    m_idMember = idMember;
    ShowDialog(kMenuShow);
}

const CTeamMember* CTeamMemberMenu::Member() const {
    return g_objHero.GetTeamMember(m_idMember);
}

void CTeamMemberMenu::OnMakeFriend() {
    if (Host().fnAddFriend)
        Host().fnAddFriend(m_idMember);
    Close();
}

void CTeamMemberMenu::OnWhisper() {
    if (const CTeamMember* pMember = Member(); pMember != nullptr && Host().fnWhisper)
        Host().fnWhisper(pMember->szName);
    Close();
}

void CTeamMemberMenu::OnViewInfo() {
    if (const CTeamMember* pMember = Member()) {
        if (Host().fnViewInfo)
            Host().fnViewInfo(pMember->id);
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(TEXT_VIEW_MEMBER),
                                 pMember->szName);
    }
    Close();
}
