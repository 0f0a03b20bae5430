/*
 * Draws the skill tab in layers and keeps no Phantling pointer between drawings. Show paints the
 * slot backgrounds, then the characteristic in the first slot, then the controls, and last the
 * tip, so that the tip covers the rest. When Shown yields no Phantling, the empty slots are still
 * drawn.
 */
#include "ui/phantling/DlgPhantlingSkill.h"

#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

void CDlgPhantlingSkill::DoDataExchange() {
    for (std::size_t i = 0; i < SLOT_AMOUNT; ++i)
        DDX_Control(kSlotIds[i], m_images[i]);
    DDX_Control(IDC_FORGET, m_btnForget);
}

void CDlgPhantlingSkill::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_FORGET, [this] {
        // The id is read when the button is pressed, not when the handler is registered, so it
        // follows the Phantling chosen at that time.
        PostMainDlgCmd(UICMD_SHOW_FORGET_SKILL, static_cast<int>(GetPhantlingId()));
    });
}

int CDlgPhantlingSkill::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_images, m_btnForget);
        // Forgetting a skill is not offered: the button stands, disabled.
        m_btnForget.ShowWindow(5);
        m_btnForget.EnableWindow(false);
    }
    return 1;
}

int CDlgPhantlingSkill::Show() {
    if (!IsWindowVisible())
        return 0;
    for (unsigned id : kSlotIds) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(id));
        phantlingtabs::DrawControlPicture("Phl_Detail_TalentGridBG", rc.left, rc.top);
    }
    // The tab buttons belong to the attribute window, which this tab asks to show them during its
    // own drawing.
    if (CDlgPetAttribute* pAttribute = AttributeWindow())
        pAttribute->ShowTabButtons();
    if (const CPhantling* p = Shown())
        phantlingtabs::DrawCharacteristic(p->GetType(),
                                          phantlingtabs::RectOf(GetCtrl(kSlotIds[0])));
    const int nShown = CMyYvDialog::Show();
    ShowFlyTip();
    return nShown;
}

void CDlgPhantlingSkill::ShowFlyTip() {
    if (const CPhantling* p = Shown())
        phantlingtabs::ShowHoveredCharacteristicTip(p->GetType(), GetCtrl(kSlotIds[0]));
}
