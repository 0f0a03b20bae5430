/*
 * Fills and shows the result of a finished training. Open comes in for a new settlement and either
 * refills the standing window or shows it; both ways lead through OnInitDialog to Fill, which
 * reads the settlement block kept by the hero's training ground. Fill picks between two kinds of
 * training, a species one and a skill one, and turns the block's numbers into a picture, a name, a
 * time and a before-and-after line. The teleport button hides this window and opens the one handed
 * in through SetTeleportWindow.
 */
#include "ui/quest/DlgTrainSettle.h"

#include "feature/TrainCurve.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/quest/TrainingShared.h"

#include <string>

namespace {

constexpr const char* kEffectResult = "training05";

// These ids are looked up through uibase::Str. The time text is formatted with minutes, then
// seconds; the result text with level and share before, then level and share after. A changed text
// must keep that order.
constexpr std::uint32_t TEXT_TIME = 170016;
constexpr std::uint32_t TEXT_RESULT = 170017;
constexpr std::uint32_t TEXT_LABEL = 170032;
// The name line of a species training by hold 1 (attack), 2, 3.
constexpr std::uint32_t TEXT_HOLD_NAME[3] = {170054, 170019, 170018};

// The places of the settlement block.
enum : std::size_t {
    // The order is the block's layout, since the names serve as indexes into it: SETTLE_KIND is 0
    // and SETTLE_TIME is 7.
    SETTLE_KIND,
    SETTLE_ID,
    SETTLE_SPECIES,
    SETTLE_LEVEL_BEFORE,
    SETTLE_EXP_BEFORE,
    SETTLE_LEVEL_AFTER,
    SETTLE_EXP_AFTER,
    SETTLE_TIME,
};

constexpr unsigned kSecondsPerMinute = 60;

} // namespace

CDlgTrainSettle::CDlgTrainSettle() {
    // Makes OnInitDialog run at each showing, so that ShowDialog(5) in Open also fills the window.
    SetInitOnShow(true);
}

void CDlgTrainSettle::DoDataExchange() {
    BindFrame(m_frame, TRAINSETTLE_IDC_TITLE, 0, TRAINSETTLE_IDC_CLOSE);
    DDX_Control(TRAINSETTLE_IDC_ICON, m_imgIcon);
    DDX_Control(TRAINSETTLE_IDC_NAME, m_staName);
    DDX_Control(TRAINSETTLE_IDC_TIME, m_staTime);
    DDX_Control(TRAINSETTLE_IDC_LABEL, m_staLabel);
    DDX_Control(TRAINSETTLE_IDC_RESULT, m_staResult);
    DDX_Control(TRAINSETTLE_IDC_CLOCK, m_imgClock);
    DDX_Control(TRAINSETTLE_IDC_HELP, m_btnHelp);
    DDX_Control(TRAINSETTLE_IDC_OK, m_btnOk);
    DDX_Control(TRAINSETTLE_IDC_TELEPORT, m_btnTeleport);
}

void CDlgTrainSettle::MessageMap() {
    MapCloseButton(TRAINSETTLE_IDC_OK);
    PushMsgMap(WM_COMMAND, TRAINSETTLE_IDC_TELEPORT, [this] { OnTeleport(); });
}

int CDlgTrainSettle::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // OnInitDialog runs again and again, but the controls may be added just once.
    if (!m_bCtrlsAdded) {
        m_bCtrlsAdded = true;
        AddShown(m_frame, m_imgIcon, m_staName, m_staTime, m_staLabel, m_staResult, m_imgClock,
                 m_btnHelp, m_btnOk, m_btnTeleport);
        m_imgIcon.SetNoDrag(true);
    }
    Fill();
    return 1;
}

void CDlgTrainSettle::Fill() {
    const CTrainingGround::SettleBlock& settle = g_objHero.GetTrainingGround().GetSettle();
    const std::uint32_t dwKind = settle[SETTLE_KIND];
    const std::uint32_t idTraining = settle[SETTLE_ID];
    // A zero kind or training means there is no settlement to show, and the window keeps the texts
    // it had.
    if (dwKind == 0 || idTraining == 0)
        return;
    traincurve::Family family = traincurve::SKILL;
    char buf[256];
    if (dwKind == trainwnd::KIND_SPECIES) {
        std::uint32_t dwIcon = 0;
        std::string strName;
        // An unknown species returns before any control is touched, so the window never mixes a
        // new picture with old numbers.
        if (!traincurve::FindKindRecord(settle[SETTLE_SPECIES], dwIcon, strName))
            return;
        family = traincurve::HOLD;
        m_imgIcon.SetPicture(std::to_string(dwIcon).c_str(),
                             static_cast<int>(settle[SETTLE_SPECIES]), false,
                             trainwnd::kSpeciesPictureType);
        // The hold number is 1 to 3 and the table starts at 0, so hold 2 takes entry 1. Outside
        // that range the name line stays as it was.
        if (idTraining >= 1 && idTraining <= 3) {
            SafeFormat(buf, uibase::Str(TEXT_HOLD_NAME[idTraining - 1]), strName);
            m_staName.SetWindowTextA(buf);
        }
    } else {
        m_imgIcon.SetPicture(std::to_string(idTraining).c_str(), static_cast<int>(idTraining),
                             false, trainwnd::kSkillPictureType);
        std::string strName;
        if (trainwnd::HeroSkillName(idTraining, strName))
            m_staName.SetWindowTextA(strName.c_str());
    }
    const std::uint32_t dwTime = settle[SETTLE_TIME];
    // 135 seconds are given to the text as 2 and 15.
    SafeFormat(buf, uibase::Str(TEXT_TIME), dwTime / kSecondsPerMinute, dwTime % kSecondsPerMinute);
    m_staTime.SetWindowTextA(buf);
    m_staLabel.SetWindowTextA(uibase::Str(TEXT_LABEL));
    // The level is the low byte of its place in the block; the upper bits are dropped before it is
    // shown or given to Percent.
    const int nBefore = static_cast<int>(settle[SETTLE_LEVEL_BEFORE] & 0xff);
    const int nAfter = static_cast<int>(settle[SETTLE_LEVEL_AFTER] & 0xff);
    SafeFormat(buf, uibase::Str(TEXT_RESULT), nBefore,
               traincurve::Percent(family, idTraining, nBefore, settle[SETTLE_EXP_BEFORE]), nAfter,
               traincurve::Percent(family, idTraining, nAfter, settle[SETTLE_EXP_AFTER]));
    m_staResult.SetWindowTextA(buf);
    // The effect plays anew for each settlement.
    if (m_staResult.TestFgEffect(kEffectResult))
        m_staResult.DeleteFgEffect(kEffectResult);
    m_staResult.AddFgEffect(kEffectResult);
    m_btnTeleport.EnableWindow(g_objHero.IsInTrainingMap());
}

void CDlgTrainSettle::Open() {
    // A window that already stands is filled by a direct call.
    if (IsWindowVisible())
        OnInitDialog();
    else
        ShowDialog(5);
}

void CDlgTrainSettle::OnTeleport() {
    ShowDialog(0);
    if (m_pTeleport != nullptr)
        m_pTeleport->ShowDialog(5);
}
