#pragma once
// The mini-map panel (dialog 348): a window of the map picture around the
// hero with the walking flags, marks over map fighters, the map name with the
// hero's cell and the calendar; a click on the map walks the hero there. Its
// buttons open the place search, the whole map and the training-ground
// teleport and member list.
//
// Views: 1 normal, 2 zoomed (the map with fewer markers), 3 simple (only the
// buttons over a small background).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CDlgGameInterface;
class IMy3DEffect;

enum {
    MINIMAP_VIEW_NORMAL = 1,
    MINIMAP_VIEW_ZOOMED = 2,
    MINIMAP_VIEW_SIMPLE = 3,
};

// Controls.
constexpr unsigned MINIMAP_IDC_TIME = 3410;
constexpr unsigned MINIMAP_IDC_ZOOM = 1961;
constexpr unsigned MINIMAP_IDC_SIMPLE_OUT = 1963;
constexpr unsigned MINIMAP_IDC_SIMPLE_IN = 1962;
constexpr unsigned MINIMAP_IDC_FIND_SIMPLE = 1958;
constexpr unsigned MINIMAP_IDC_FIND = 1960;
constexpr unsigned MINIMAP_IDC_FULL_VIEW = 1959;
constexpr unsigned MINIMAP_IDC_TELEPORT = 1964;
constexpr unsigned MINIMAP_IDC_TRAIN_MEMBERS = 1965;

// The flags' effects: the place being walked to, and the place last reached.
constexpr const char* MINIMAP_FLAG_PENDING = "flag_min_beat";
constexpr const char* MINIMAP_FLAG_REACHED = "flag_min";
// The map picture's alpha in the panel.
constexpr int MINIMAP_PANEL_ALPHA = 170;
// The calendar's texts: the first day, any other day, the time line.
constexpr unsigned MINIMAP_TEXT_FIRST_DAY = 180020;
constexpr unsigned MINIMAP_TEXT_DAY = 180021;
constexpr unsigned MINIMAP_TEXT_TIME = 250292;
// The calendar's clock advances one step (five minutes of game time) in this
// many milliseconds.
constexpr std::uint64_t MINIMAP_CALENDAR_STEP_MS = 300000;

class CDlgMiniMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgMiniMap;
    static constexpr unsigned OWNER = 130;

    CDlgMiniMap();
    ~CDlgMiniMap() override;

    // The windows the buttons open.
    void SetInterface(CDlgGameInterface* pInterface) { m_pInterface = pInterface; }

    YV_DIALOG_HOOKS();
    int Show() override;
    bool HasPanel() const override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The panel stays for the whole game: only a bulk close of reason 2
    // passes it by.
    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }
    // Left clicks are handled in WindowProc.
    void OnLButtonDown(unsigned, POINT) override {}
    void OnLButtonUp(unsigned, POINT) override {}

    void SetViewMode(int nMode);
    int GetViewMode() const { return m_nViewMode; }
    // A map fighter of that look appeared: a mark plays over it when the
    // role data names one.
    void AddRoleMark(int nKey);
    std::size_t GetRoleMarkAmount() const { return m_vecRoleMark.size(); }
    // The hero reached the place it walked to: the reached flag starts afresh.
    void ResetDestFlag() { m_bResetDestFlag = true; }
    bool IsDestFlagRestartDue() const { return m_bResetDestFlag; }
    // Buttons 1964 and 1965 are shown on the training map only.
    void ShowTrainingButtons(bool bShow);

    // The flag effect slots, shared with the whole-map window.
    static bool AddFlagEffect(IMy3DEffect*& pSlot, const char* pszName);
    static void DeleteFlagEffect(IMy3DEffect* pSlot, const char* pszName);
    static bool TestFlagEffect(IMy3DEffect* pSlot, const char* pszName);
    // Draws a set at a screen point; the caller runs its per-frame update.
    static void ShowEffectAt(IMy3DEffect* pEffect, POINT ptScreen);
    static void ReleaseEffect(IMy3DEffect*& pSlot);
    bool IsFlagShown(bool bPending) const {
        return TestFlagEffect(bPending ? m_pPendingFlag : m_pDestFlag,
                              bPending ? MINIMAP_FLAG_PENDING : MINIMAP_FLAG_REACHED);
    }

    // The calendar static's text (for the frame that last drew it).
    std::string GetTimeText() const { return m_staTime.GetWindowText(); }
    // The calendar's day index e for a day number (days past 60 start again).
    static int CalendarDayIndex(int nDay) { return nDay <= 60 ? nDay : nDay % 61 + 1; }

    void OnFindPos();
    void OnSimple();
    void OnZoom();
    void OnFullView();
    void OnTeleportToInstructor();
    void OnTrainMembers();

private:
    void OnShown() override;

    void UpdateLayout();
    void UpdateTimeText();
    void ShowRoleMarks();
    // Whether a left press or release at the panel point goes on to the
    // world behind the panel.
    bool IsPassThrough(POINT ptPanel) const;
    POINT CursorInPanel() const;

    CDlgGameInterface* m_pInterface = nullptr;
    int m_nViewMode = MINIMAP_VIEW_NORMAL;
    struct SRoleMark {
        IMy3DEffect* pEffect;
        int nKey;
        std::string strName;
    };
    std::vector<SRoleMark> m_vecRoleMark;
    IMy3DEffect* m_pPendingFlag = nullptr;
    IMy3DEffect* m_pDestFlag = nullptr;
    bool m_bResetDestFlag = false;
    // The name of the map the panel last drew, looked up once per map.
    int m_idNamedMap = 0;
    std::string m_strMapName;
    // The calendar values the time text was last written for.
    std::array<int, 5> m_lastTimeKey{-1, -1, -1, -1, -1};
    // The teleport buttons' places as the layout put them.
    RECT m_rcTeleport{};
    RECT m_rcTrainMembers{};

    CMyYvStatic m_staTime;
    CMyYvButton m_btnZoom;
    CMyYvButton m_btnSimpleOut;
    CMyYvButton m_btnSimpleIn;
    CMyYvButton m_btnFindSimple;
    CMyYvButton m_btnFind;
    CMyYvButton m_btnFullView;
    CMyYvButton m_btnTeleport;
    CMyYvButton m_btnTrainMembers;
};
