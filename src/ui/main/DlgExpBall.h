#pragma once
// The Phantling experience-ball confirmation (dialog 517): which ball a
// Phantling takes and how it is paid for (an experience crystal or a ball
// item from the bag, or the account balance), with the level the server
// says it will reach. OK sends the use.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CMyYvItemGrid;

constexpr unsigned EXPBALL_IDC_RESULT = 4003;
constexpr unsigned EXPBALL_IDC_BALL_TEXT = 4002;
constexpr unsigned EXPBALL_IDC_BALL = 4001;
constexpr unsigned EXPBALL_IDC_OK = 1959;
constexpr unsigned EXPBALL_IDC_CANCEL = 1960;

// The ways a ball is paid for; none when the Phantling may take no ball.
enum EExpBallWay {
    EXPBALL_WAY_NONE = 0,
    EXPBALL_WAY_CRYSTAL = 1,   // an experience crystal from the bag
    EXPBALL_WAY_BUY = 2,       // the first two of the day, from the balance
    EXPBALL_WAY_ITEM = 3,      // a ball item from the bag
    EXPBALL_WAY_BUY_LATER = 4, // the later ones, from the balance
};

class CDlgExpBall : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgExpBall;
    static constexpr unsigned OWNER = 130;

    CDlgExpBall() : CMyYvDialog(IDD) {}

    // The bag's item grid that marks the item the ball uses.
    void SetBagGrid(CMyYvItemGrid* pGrid) { m_pBagGrid = pGrid; }

    // Opens the window for one of the hero's Phantlings, or the box that
    // says it may take no ball.
    void Open(std::uint32_t idPhantling);
    // The server's level for the Phantling shown.
    void SetExpectedLevel(std::uint32_t idPhantling, float fLevel);
    // Chooses again after the hero or its Phantlings changed.
    void Recheck();
    // Set while the window asked the server for the expected level: the
    // answer goes to the window then.
    void SetLevelRequested(bool b) { m_bLevelRequested = b; }
    bool IsLevelRequested() const { return m_bLevelRequested; }

    std::uint32_t GetShownId() const { return m_idPhantling; }
    float GetExpectedLevel() const { return m_fExpectedLevel; }
    int GetWay() const { return m_nWay; }
    std::uint32_t GetItemId() const { return m_idItem; }

    void OnOK();
    // The refresh rows of the hero's and the Phantlings' changes recheck.
    void Refresh() override;
    // Shows the chosen way: the ball's picture and text, and the level it
    // brings (asked of the server until it is known).
    void ShowChoice();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    bool ChooseWay(std::uint32_t idPhantling);
    void UseItem(std::uint32_t idItem);
    void ReleaseItem();

    CMyYvItemGrid* m_pBagGrid = nullptr;
    bool m_bLevelRequested = false;
    std::uint32_t m_idPhantling = 0;
    std::uint32_t m_idItem = 0;
    float m_fExpectedLevel = 0;
    int m_nWay = EXPBALL_WAY_NONE;
    CMyYvStatic m_staResult;
    CMyYvStatic m_staBallText;
    CMyYvImage m_imgBall;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
};
