#pragma once
// Rearranging the hero's line-up in the line-up window by pick and place:
// a press picks a slot's Phantling (side A), a press on a second slot (side
// B) exchanges the two or moves the Phantling into the empty one. The rules
// the client knows are checked here, the change is asked of the server
// (message 1162) and, once it agreed, played and written into the host's
// line-up. The same press feeds experience while an item waits on the
// cursor, the host's scripted promotions wait here while a move is on
// screen, and the grid's page slides run on the same animation state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDlgPhantlingMain;

// One scripted placement that waits for the running animation to end: the
// host's promotions press two portraits in turn, and while a move is still
// on screen both presses are kept here and run later as an immediate change.
struct SPlaceRequest {
    int nAnimState = 0;
    unsigned nCtrlSource = 0;
    unsigned nCtrlTarget = 0;
    int nSlotSource = 0;
    int nSlotTarget = 0;
    std::uint32_t idSource = 0;
    std::uint32_t idTarget = 0;
    std::string strSourceBackground;
    std::string strTargetBackground;
};

class CLineupPlacement {
public:
    // One side of a placement: the portrait, its slot index, the Phantling
    // (0 for an empty slot) and the background the slot is drawn on.
    struct SSide {
        unsigned nCtrl = 0;
        int nSlot = 0;
        std::uint32_t id = 0;
        const std::string* pBackground = nullptr;
    };

    explicit CLineupPlacement(CDlgPhantlingMain& wnd) : m_wnd(wnd) {}

    // A press on a slot's portrait: picks it while nothing is picked, else
    // places the picked Phantling there. nConfirm 0 skips the advisor
    // questions (their OK presses again).
    void PlaceClick(unsigned nCtrlId, const char* pszBackground, std::uint32_t idPhantling,
                    int nSlot, int nConfirm);
    // The host's promotions press portraits as a program: while set, a
    // press during an animation is queued, not lost.
    void SetScriptedPress(bool bOn) { m_bScriptedPress = bOn; }
    bool IsScriptedPress() const { return m_bScriptedPress; }
    std::size_t GetQueuedPlacements() const { return m_vecQueue.size(); }
    // Each frame: a queued placement starts once no animation runs.
    void Process();

    // The answers of the advisor questions (148, 149).
    void OnPlaceConfirm();
    void KeepPendingPlaceA();
    void KeepPendingPlaceB();
    // The server took the placement: its animation runs from now.
    void OnPlaceAccepted();
    // A refused or overtaken placement: the pick and the animation end.
    void ResetOperate();
    // The pick ends (a second press on it, the drag's end, a question's no).
    void CancelOperate();
    void BeginOperate() { m_bWaiting = true; }

    // The grid's page buttons (0 the commander page's, 1 and 2 the rows').
    void OnPageButton(int nButton);
    // Ends an animation whose time is over; the frame runs it.
    void RunAnimation();

    // The window's showing, hiding and layout reset.
    void OnShown();
    void OnHidden();
    void OnResetLayout();
    // The portraits are emptied: no side stands on one any more.
    void ForgetControls() {
        m_nCtrlA = 0;
        m_nCtrlB = 0;
    }

    bool IsWaiting() const { return m_bWaiting; }
    bool IsPicked() const { return m_bPicked; }
    bool IsAnimating() const { return m_nAnimState != 0; }
    int GetState() const { return m_nAnimState; }
    // A state lo-hi runs and the window waits for no server answer.
    bool StateIn(int nLo, int nHi) const {
        return !m_bWaiting && m_nAnimState >= nLo && m_nAnimState <= nHi;
    }
    bool IsSideAOrB(unsigned nCtrlId) const {
        return nCtrlId != 0 && (nCtrlId == m_nCtrlA || nCtrlId == m_nCtrlB);
    }
    SSide A() const { return {m_nCtrlA, m_nSlotA, m_idSideA, &m_strBackgroundA}; }
    SSide B() const { return {m_nCtrlB, m_nSlotB, m_idSideB, &m_strBackgroundB}; }
    // The Phantling of side A while a slot is picked (0: none).
    std::uint32_t GetPickedId() const { return m_bPicked ? m_idSideA : 0; }
    unsigned GetPickedCtrl() const { return m_bPicked ? m_nCtrlA : 0; }
    int GetNextPage() const { return m_nNextPage; }
    std::uint32_t GetStartTime() const { return m_dwAnimStart; }
    int GetPlacesAccepted() const { return m_nPlacesAccepted; }

private:
    void ScriptedPlaceClick(unsigned nCtrlId, const char* pszBackground, std::uint32_t id,
                            int nSlot);
    void PickSideA(unsigned nCtrlId, const char* pszBackground, std::uint32_t id, int nSlot);
    // The mount place takes only a Phantling that may be ridden here; false
    // with the refusal said.
    bool PassesMountRules(unsigned nCtrlId, std::uint32_t id);
    // The advisor places ask first when the move would put a second
    // advisor of a kind in place; false when a question or a refusal
    // stopped the press.
    bool PassesAdvisorRules(unsigned nCtrlId, const char* pszBackground, std::uint32_t id,
                            int nSlot);
    bool AskAdvisorSwap(std::uint32_t idNew, std::uint32_t idOther, unsigned nCtrlId,
                        const char* pszBackground, int nSlot, bool bRestore);
    void FeedExperience(std::uint32_t idPhantling);
    void CompletePlacement(unsigned nCtrlId, const char* pszBackground, std::uint32_t id,
                           int nSlot);
    // Sends the move or exchange of the two sides, unless the hero's level
    // refuses it or nothing needs the server.
    void RequestPlacement();
    bool SendScriptedPlacement();
    void ResetAfterRefusal();
    void EndPlacement();
    // Writes the id into the slot a control shows; the slot's code.
    int ApplySlot(unsigned nCtrlId, std::uint32_t id);
    void ShowPlacementRemarks(int nCodeA, int nCodeB);
    void PlayPlacementEffect(unsigned nCtrlId, int nCode, bool bIntoEmpty);
    unsigned GetLastFilledSlotCtrl(int nCode) const;

    CDlgPhantlingMain& m_wnd;
    bool m_bWaiting = false;
    bool m_bPicked = false;
    bool m_bScriptedPress = false;
    int m_nAnimState = 0;
    int m_nNextPage = 0;
    std::uint32_t m_dwAnimStart = 0;
    unsigned m_nCtrlA = 0;
    int m_nSlotA = 0;
    std::uint32_t m_idSideA = 0;
    std::string m_strBackgroundA;
    unsigned m_nCtrlB = 0;
    int m_nSlotB = 0;
    std::uint32_t m_idSideB = 0;
    std::string m_strBackgroundB;
    int m_nPlacesAccepted = 0;
    std::vector<std::unique_ptr<SPlaceRequest>> m_vecQueue;
    // The advisor question's kept press and the side A it may give back.
    unsigned m_nKeptCtrl = 0;
    std::uint32_t m_idKept = 0;
    int m_nKeptSlot = 0;
    std::string m_strKeptBackground;
    bool m_bKeptRestore = false;
    unsigned m_nSavedCtrlA = 0;
    int m_nSavedSlotA = 0;
    std::uint32_t m_idSavedA = 0;
    std::string m_strSavedBackgroundA;
};
