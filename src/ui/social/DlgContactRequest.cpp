/*
 * Fills and answers a contact message whose other side is found through the hero's CGuide. Open
 * records the side, finds that player and the contact record for the side's key, formats the text
 * and adds the record's effect; the whisper button repeats the player lookup for the side Open
 * stored.
 */
#include "ui/social/DlgContactRequest.h"

#include "feature/Guide.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"

#include <string>

std::uint32_t CDlgContactRequest::OtherSideId() const {
    const CGuide* pGuide = g_objHero.GetGuide();
    if (pGuide == nullptr)
        return 0;
    return m_ucSide != 0 ? pGuide->GetStudentId() : pGuide->GetCoachId();
}

void CDlgContactRequest::Open(bool bCoachSide) {
    if (!IsWindowVisible())
        return;
    // The side is stored before OtherSideId runs, since that reads m_ucSide: 1 gives the student's
    // id, 0 the coach's.
    m_ucSide = bCoachSide ? 1 : 0;
    std::string text;
    const CGuide* pGuide = g_objHero.GetGuide();
    CPlayer* pOther = g_objPlayerSet.GetPlayer(OtherSideId(), false);
    IRoleDataEx* pData = RoleDataExQuery();
    if (pGuide != nullptr && pOther != nullptr && pData != nullptr) {
        const std::uint16_t usKey =
            bCoachSide ? pGuide->GetCoachContactKey() : pGuide->GetStudentContactKey();
        if (const CRoleRecord* pContact = pData->NeedRecord(ROLETABLE_COACH_CONTACT, usKey,
                                                            "coachcontact", "CDlgContactRequest")) {
            namespace L = CoachContactLayout;
            const std::uint32_t idText =
                pContact->U32(bCoachSide ? L::COACH_TEXT : L::STUDENT_TEXT);
            const std::string effect =
                pContact->Text(bCoachSide ? L::COACH_EFFECT : L::STUDENT_EFFECT, L::EFFECT_SIZE);
            // The other side's name is an argument, never the format.
            char szText[512];
            const int nKey = usKey; // the key below 65536 as the text shows it
            if (bCoachSide)
                SafeFormat(szText, CHero::DataSetText(idText), nKey, pOther->GetName());
            else
                SafeFormat(szText, CHero::DataSetText(idText), pOther->GetName(), nKey);
            text = szText;
            if (!effect.empty())
                g_objHero.AddEffect(effect.c_str());
        }
    }
    // Runs on failure too: without a guide, player, role data or record the text is still empty,
    // which clears the message shown before.
    m_staText.SetWindowTextA(text.c_str());
}

void CDlgContactRequest::OnWhisperButton() {
    // Looked up again at the press, as the player Open found may have left the set since.
    const CPlayer* pOther = g_objPlayerSet.GetPlayer(OtherSideId(), false);
    WhisperAndClose(pOther != nullptr ? pOther->GetName() : nullptr, true);
}
