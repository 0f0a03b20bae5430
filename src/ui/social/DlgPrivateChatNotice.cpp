/*
 * Shows the text that belongs to the hero's current flower effect and lets the player whisper to
 * the other side of the gift. Both the text and the name to whisper to are chosen by the hero's
 * sex.
 */
#include "ui/social/DlgPrivateChatNotice.h"

#include "feature/RoleSex.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

void CDlgPrivateChatNotice::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    IRoleDataEx* pData = RoleDataExQuery();
    const CRoleRecord* pRecord =
        pData != nullptr
            ? pData->NeedRecord(ROLETABLE_FLOWER_EFFECT,
                                static_cast<std::uint32_t>(g_objHero.GetFlowerEffectId()),
                                "flowereffect", "CDlgPrivateChatNotice")
            : nullptr;
    // Without a record, or with a sex that is neither male nor female, the text already in the
    // control stays as it is.
    if (pRecord == nullptr)
        return;
    const int nSex = g_objHero.GetSex();
    if (nSex != SEX_MALE && nSex != SEX_FEMALE)
        return;
    const std::uint32_t idText = pRecord->U32(
        nSex == SEX_MALE ? RoleDataLayout::FLOWER_TEXT_MALE : RoleDataLayout::FLOWER_TEXT_FEMALE);
    m_staText.SetWindowTextA(CHero::DataSetText(idText));
}

void CDlgPrivateChatNotice::OnWhisperButton() {
    // The other side by the hero's sex alone: a male hero answers the
    // gift's receiver, any other the giver.
    const char* pszName = g_objHero.GetSex() == SEX_MALE ? g_objHero.GetFlowerReceiver()
                                                         : g_objHero.GetFlowerSender();
    WhisperAndClose(pszName, false);
}
