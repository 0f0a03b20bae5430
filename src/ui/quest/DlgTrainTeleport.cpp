/*
 * Sends the hero to an area of the training ground or out of it. Both moves first look at
 * IsInTraining: while it holds, just a question is put up and the ground is not called from here;
 * otherwise the request goes straight to the ground.
 */
#include "ui/quest/DlgTrainTeleport.h"

#include "feature/TrainingGround.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"

namespace {

// nParam travels with the question, so that the area asked for is known along with it: 1 or 2 for
// an area, 0 for leaving.
void AskFirst(int nKind, int nParam) {
    ShowMainMsgBox(nKind, nullptr, nParam);
}

} // namespace

void CDlgTrainTeleport::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_SPECIES_AREA, m_btnSpecies);
    DDX_Control(IDC_FLEE_AREA, m_btnFlee);
    DDX_Control(IDC_LEAVE, m_btnLeave);
    DDX_Control(IDC_LEFT, m_btnLeft);
    DDX_Control(IDC_RIGHT, m_btnRight);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgTrainTeleport::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_SPECIES_AREA, [this] { OnArea(AREA_SPECIES); });
    PushMsgMap(WM_COMMAND, IDC_FLEE_AREA, [this] { OnArea(AREA_FLEE); });
    PushMsgMap(WM_COMMAND, IDC_LEAVE, [this] { OnLeave(); });
    PushMsgMap(WM_COMMAND, IDC_LEFT, [] {});
    PushMsgMap(WM_COMMAND, IDC_RIGHT, [] {});
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
}

int CDlgTrainTeleport::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_btnSpecies, m_btnFlee, m_btnLeave, m_btnLeft, m_btnRight, m_staPage,
             m_btnHelp);
    // The arrows page nothing: the ground has one page of areas.
    m_btnLeft.EnableWindow(false);
    m_btnRight.EnableWindow(false);
    m_staPage.SetWindowTextA("1/1");
    return 1;
}

// The window stays open on both paths, unlike leaving, which hides it.
void CDlgTrainTeleport::OnArea(int nArea) {
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.IsInTraining())
        AskFirst(MSGBOX_TRAIN_MODE, nArea);
    else
        ground.Teleport(0, nArea);
}

void CDlgTrainTeleport::OnLeave() {
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    if (ground.IsInTraining()) {
        // The return keeps the window open while the question stands; Quit and the hiding belong
        // to the path without training.
        AskFirst(MSGBOX_TRAIN_LEAVE, 0);
        return;
    }
    ground.Quit();
    ShowDialog(0);
}
