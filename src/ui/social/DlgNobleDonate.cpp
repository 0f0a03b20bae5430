#include "ui/social/DlgNobleDonate.h"

#include "feature/Nobility.h"
#include "role/Hero.h"
#include "ui/base/MyYvImage.h"
#include "world/GamePlayerSet.h"

void CDlgNobleDonate::ShowNobilityRank(std::uint32_t idRole, std::uint32_t dwLook,
                                       CMyYvImage& ctrl) {
    if (idRole == 0)
        return;
    int nSex = CNobility::SexOfLook(dwLook);
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 1)) {
        dwLook = static_cast<std::uint32_t>(pRole->GetLookValue());
        nSex = pRole->GetSex();
    }
    int nRank = 0;
    if (!g_objHero.GetNobility().GetRoleRank(idRole, nRank, g_objHero.GetID())) {
        ctrl.ClearPicture();
        ctrl.SetTipShow("");
        return;
    }
    ctrl.SetPicture(CNobility::GetRankImage(nRank, nSex, true), 0, false);
    const std::uint32_t idTitle =
        CNobility::GetRankTitleId(nRank, idRole, dwLook, g_objHero.GetSex());
    ctrl.SetTipShow(idTitle != 0 ? CHero::DataSetText(idTitle) : "");
}
