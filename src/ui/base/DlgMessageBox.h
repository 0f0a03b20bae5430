#pragma once
// The one message and confirmation box of the game (dialog 158). Every window
// and the main dialog's command dispatcher puts a notice, a yes/no question or
// a number question up through ShowMsgBox with a kind; the kind decides the
// text, the open fields, the frame and what OK and Cancel do. At most one
// request shows at a time: a new one replaces the shown one, except while a
// trade request (0) or an experience item (58) waits for its answer.
#include "time/TimeSource.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

constexpr unsigned DLG_MESSAGE_BOX = 158;

// Kinds that other code names.
constexpr int MSGBOX_TRADE = 0;
constexpr int MSGBOX_TEAM_APPLY = 1;
constexpr int MSGBOX_NOTICE = 38;
constexpr int MSGBOX_LINK_TARGET = 39;
constexpr int MSGBOX_EXP_ITEM = 58;
// The Phantling host's line-up question: it goes with the host.
constexpr int MSGBOX_LINEUP_QUESTION = 59;
constexpr int MSGBOX_PHL_BATTLE_ASK = 215;
constexpr int MSGBOX_PHL_BATTLE_NOTE = 216;
constexpr int MSGBOX_CLIENT_UPDATE = 1000;
// The training ground's questions: go to a member, go to an area, leave.
constexpr int MSGBOX_TRAIN_GOTO = 4100;
constexpr int MSGBOX_TRAIN_MODE = 4101;
constexpr int MSGBOX_TRAIN_LEAVE = 4102;

// The control ids of layout 158.
enum : unsigned {
    MSGBOX_IDC_TEXT = 1458,
    MSGBOX_IDC_OK = 1665,
    MSGBOX_IDC_CANCEL = 1664,
    MSGBOX_IDC_SPARE = 1463,
    MSGBOX_IDC_INPUT1 = 1666,
    MSGBOX_IDC_LABEL1 = 1456,
    MSGBOX_IDC_INPUT2 = 1667,
    MSGBOX_IDC_LABEL2 = 1457,
    MSGBOX_IDC_SECRET = 1843,
    MSGBOX_IDC_HINT = 1798,
};

// The edit change notification.
constexpr unsigned EN_CHANGE_NOTIFY = EN_CHANGE;

struct SMsgBoxParam {
    int nKind = 0;
    const char* pszText = nullptr; // may be null; its meaning is the kind's
    int nParam1 = 0;
    int nParam2 = 0;
    int nParam3 = 0;
    // For a kind whose answer goes to a window: the window that asked, when
    // it is not the kind's usual one (0: the usual one).
    unsigned nAnswerTo = 0;
};

// The item-use record of the hero for an experience ball or crystal.
struct SExpItemUse {
    bool bItemFound = false;  // the cursor item is in the bag
    std::uint32_t idItem = 0; // the cursor item
    std::uint32_t dwItemType = 0;
    std::string strItemName;
    std::uint32_t idTarget = 0; // the hero or a Phantling
    int nTargetKind = 0;        // 0 the hero, 1 a Phantling
    double dLevelAfter = 0;     // the target's level after the use
    int nHeroUseCount = 0;      // the hero's experience-ball uses
};

// An exam's figures for its summary (kinds 94 and 95).
struct SExamSummary {
    DWORD dwStart = 0; // the exam's start tick
    int nSteps5 = 0;   // first exam: the 5-second steps
    int nSteps15 = 0;  // first exam: the 15-second steps
    int nScore = 0;    // second exam: 2 points per answer marked right
    int nCount = 0;    // second exam
    std::int64_t i64Value = 0;
};

// The hero's crystal-use record with the crystal rule of the target's level
// (kind 60).
struct SCrystalUse {
    bool bTargetFound = false; // false: a Phantling the hero does not own
    bool bRuleFound = false;   // the role data holds a rule for the level
    std::uint32_t idTarget = 0;
    bool bHero = true;
    int nExp = 0;            // X
    int nUses = 0;           // Y
    int nCrystalKind = 0;    // K, 1 to 3
    int nNeeded = 0;         // crystals the rule takes
    int nHeld = 0;           // crystals of kind K the hero holds
    double dHeroLevel = 0;   // the hero's level after the use
    int nPhantlingLevel = 0; // the Phantling's level after the rule's experience
    int nHeroLevel = 0;
    std::string strPhantlingName;
};

// A Phantling as the box sees it.
struct SMsgBoxPhantling {
    bool bFound = false;
    std::string strName;
    int nLevel = 0;
    int nExpItemUses = 0;
};

// What the box asks of the game above it: the hero's values, sounds, the
// windows it closes over, and the hero's requests. The shell installs the
// game's answers; tests install their own. Without one the box shows and
// posts its UI commands, and every game value reads 0.
class IMsgBoxHost {
public:
    virtual void PlayEffectSound(int /*idSound*/) {}
    virtual bool IsTradeWindowVisible() { return false; }
    // The player whose trade request waits for an answer (0: none).
    virtual std::uint32_t GetTradeRequester() { return 0; }
    virtual std::uint64_t GetHeroMoney() { return 0; }
    // The hero's first legion value.
    virtual std::int64_t GetLegionValue() { return 0; }
    virtual std::int64_t GetLegionFunds() { return 0; }
    virtual std::int64_t GetBusinessIncome() { return 0; }
    virtual std::int64_t GetBusinessDeposit() { return 0; }
    virtual std::uint32_t GetBusinessId() { return 0; }
    virtual std::int64_t GetBusinessFunds() { return 0; }
    virtual std::int64_t GetBusinessFundsInEmoney() { return 0; }
    virtual std::string GetBusinessName() { return {}; }
    virtual std::uint32_t GetBusinessValue() { return 0; }
    virtual std::uint32_t GetBusinessGiveUpValue() { return 0; }
    virtual int GetHeroLevel() { return 0; }
    virtual int GetHeroLevelLimit() { return 0; }
    virtual int GetPhantlingLevelLimit() { return 0; }
    virtual std::uint32_t GetHeroStatusWord0() { return 0; }
    virtual bool IsInTrainingMap() { return false; }
    // Seconds left on the hero's timer for the item type (0 when none runs).
    virtual std::int64_t GetTimedItemSeconds(std::uint32_t /*idType*/) { return 0; }
    // The type of the bag item with that id; 0 when the hero does not hold it.
    virtual std::uint32_t GetBagItemType(std::uint32_t /*idItem*/) { return 0; }
    virtual SExpItemUse GetExpItemUse() { return {}; }
    virtual SMsgBoxPhantling GetPhantling(std::uint32_t /*id*/) { return {}; }
    // Releases the item waiting for kind 58: its put-in mark leaves the bag
    // grid and the hero's cursor item is cleared.
    virtual void ReleaseExpItem() {}
    // The training ground's teleport (member or area).
    virtual void TrainingTeleport(std::uint32_t /*idMember*/, int /*nArea*/) {}
    // Kind 1000: starts the client update the server named.
    virtual bool StartClientUpdate() { return false; }
    // Gives the chat input bar's edit the focus back when the bar is shown.
    virtual void RestoreChatFocus() {}
    // Kind 39's Cancel: the main dialog's pending target step.
    virtual void PendingTargetStep() {}
    // Kind 39's OK: the task panel drops its target.
    virtual void ClearTaskTarget() {}
    virtual std::uint32_t GetHeroId() { return 0; }
    // Kinds 135 to 139: the friend list's next pending request (false when
    // none waits), whether a role is a friend already, and the answer.
    virtual bool GetPendingFriend(std::uint32_t& /*id*/, std::string& /*name*/) { return false; }
    virtual bool IsFriend(std::uint32_t /*id*/) { return false; }
    virtual void AnswerFriendRequest(std::uint32_t /*id*/, bool /*bAccept*/) {}
    // Kind 201: the hero leads a team of exactly one member; OK leaves it.
    virtual bool IsSoleTeamLeader() { return false; }
    virtual void LeaveTeam() {}
    // Kind 1001: the hero accepts or refuses its pending battle invitation
    // (nothing when none is pending).
    virtual void AnswerBattleInvite(bool /*bAccept*/) {}
    // Kinds 240 and 241: the safeguarding Phantling of slot 0 or 1, taken
    // out of the hero's safeguard record (0 when the slot is empty).
    virtual std::uint32_t TakeSafeguardPhantling(int /*nSlot*/) { return 0; }
    // Kind 4102: the teleport window hides and the hero leaves the training
    // ground.
    virtual void QuitTrainingGround() {}
    // Kinds 3 and 4: the legion application and invitation answered yes;
    // the hero's legion prompt text that kind 4 shows.
    virtual void AcceptSynApply() {}
    virtual void AcceptSynInvite() {}
    virtual std::string GetSynPromptText() { return {}; }
    // Kinds 200 and 225: the hero's place in its team (0 none, 1 member,
    // 2 leader) and a team request about a role.
    virtual int GetTeamPlace() { return 0; }
    virtual void SendTeamAction(int /*nAction*/, std::uint32_t /*idRole*/) {}
    // Kind 211: the booth price request.
    virtual void SendBoothPrice(int /*nPrice*/) {}
    // Kinds 230 and 4000: the Phantling host places a Phantling, at a
    // position when one is given.
    virtual void PlacePhantling(std::uint32_t /*idPhantling*/, bool /*bAtPos*/, int /*nPos*/) {}
    // Kinds 235 and 236: buying an item or a Phantling from a booth.
    virtual void BuyFromBooth(bool /*bPhantling*/, int /*nId*/, int /*nValue1*/, int /*nValue2*/) {}
    virtual SCrystalUse GetCrystalUse() { return {}; }
    // Kinds 94 and 95: the first (1) or second (2) exam's figures.
    virtual SExamSummary GetExamSummary(int /*nExam*/) { return {}; }
    // Kind 215: the battle command that sends the Phantling into the battle.
    virtual void UsePhantlingInBattle(std::uint32_t /*idPhantling*/) {}
    // Kind 1: the hero's team takes the pending applicant.
    virtual void AcceptTeamApply() {}
    // Kind 8: the pending legion request goes out (when the hero has a
    // legion) and the legion main window hides.
    virtual void SendLegionRequest() {}
    // Kind 76: the hero leaves the family. Kind 77: the hero donates to it
    // (false, nothing sent, for an amount the request cannot carry).
    virtual void LeaveFamily() {}
    virtual bool DonateFamilyMoney(std::uint64_t /*u64Amount*/) { return false; }
    // Kind 55: the notice the hero is about to publish, and its publication
    // (refused with a red line without the second currency or when too long).
    virtual std::string GetPublishText() { return {}; }
    virtual void SubmitPublishText() {}
    // Kind 93: the exam answer.
    virtual void SendExamCode4() {}
    // Kind 100: the name joins the chat's name filter (not twice) and the
    // name filter window shows.
    virtual void AddNameFilter(const char* /*pszName*/) {}
    // Kind 101: the hero answers the kept legion applicant.
    virtual void AnswerLegionApplicant(bool /*bAccept*/) {}
    // Kinds 116 and 119: the hero answers the kept apprentice applicant or
    // inviter.
    virtual void AnswerStudent(bool /*bInvite*/, bool /*bAccept*/) {}
    // The questions a window asked: the window that asked takes the answer
    // (its dialog id, the box's kind, OK or Cancel, the first parameter).
    virtual void AnswerWindow(unsigned /*nDialogId*/, int /*nKind*/, bool /*bOk*/, int /*nParam*/) {
    }

protected:
    ~IMsgBoxHost() = default;
};

IMsgBoxHost* MsgBoxHost();
// Installs the host (null restores the default); returns the previous one.
IMsgBoxHost* InstallMsgBoxHost(IMsgBoxHost* pHost);

class CDlgMessageBox;
// The main dialog's message box; null while there is no main dialog or box.
CDlgMessageBox* MainMsgBox();
// Puts a request up in the main dialog's message box: what ShowMsgBox
// answers, 0 while there is no main dialog or box.
int ShowMainMsgBox(const SMsgBoxParam& param);
// The same for a request of a kind with its text (null: the kind's own) and
// its first parameter.
int ShowMainMsgBox(int nKind, const char* pszText = nullptr, int nParam1 = 0);
// Takes the kind's request down where the main dialog's box shows it.
void CloseMainMsgBox(int nKind);

class CDlgMessageBox : public CMyYvDialog {
public:
    explicit CDlgMessageBox(CYvBaseWindow* pParent = nullptr);
    ~CDlgMessageBox() override;

    // Puts a request up; 1 when shown, 0 when refused or the kind's own check
    // failed.
    int ShowMsgBox(SMsgBoxParam param);
    // Hides the box when it shows that kind.
    void CloseKind(int nKind);
    void CloseFamilyKinds();
    void CloseRelationKinds();
    bool IsShowingKind(int nKind) const;
    int GetKind() const { return m_nKind; }
    bool IsFilled() const { return m_bFilled; }

    void OnOK();
    void OnCancel();
    void OnInput1Changed();
    void OnInput2Changed();

    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // For the tests and the trace: the controls.
    CMyYvStatic& Text() { return m_staText; }
    CMyYvEdit& Input1() { return m_edtInput1; }
    CMyYvEdit& Input2() { return m_edtInput2; }
    CMyYvEdit& Secret() { return m_edtSecret; }
    CMyYvButton& OkButton() { return m_btnOk; }
    CMyYvButton& CancelButton() { return m_btnCancel; }
    int GetInput1() const { return m_nInput1; }
    int GetInput2() const { return m_nInput2; }

private:
    void OnShown() override;
    void OnHidden() override;

    void ResetControls();
    // Kind 1001's answer: accept (OK) or refuse (Cancel).
    void AnswerBattleInvite(bool bAccept);
    // Kind 0's answer (the trade record's accept or refuse action) to the
    // player who asked.
    void AnswerTradeRequest(int nAction);
    virtual SCrystalUse GetCrystalUse() { return {}; }
    // Kind 60: its text; true when OK may use the crystals.
    bool PresentCrystalUse();
    bool m_bCrystalUsable = false;
    // Kinds 94 and 95: one line of figures after another.
    void PresentExamSummary(int nExam);
    void Present(const SMsgBoxParam& param, bool& bFailed);
    bool PresentExpItem();
    void HoldAtLimit(std::int64_t i64Limit);
    void ReleasePendingItem();
    void WipeSecret();
    void SetTextId(std::uint32_t idText);
    void OpenInput1();
    // Runs the kind's OK; false keeps the box up.
    bool RunOk();

    char m_szName[128] = {};
    // The requester of the friend request shown (kinds 135 to 139).
    std::uint32_t m_idFriend = 0;
    int m_nKind = 0;
    int m_nInput1 = 0;
    int m_nInput2 = 0;
    int m_nParam1 = 0;
    DWORD m_dwShowTick = 0;
    int m_nParam2 = 0;
    int m_nParam3 = 0;
    unsigned m_nAnswerTo = 0;
    bool m_bFilled = false;

    CMyYvStatic m_staText;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnSpare;
    CMyYvEdit m_edtInput1;
    CMyYvStatic m_staLabel1;
    CMyYvEdit m_edtInput2;
    CMyYvStatic m_staLabel2;
    CMyYvEdit m_edtSecret;
    CMyYvStatic m_staHint;
};
