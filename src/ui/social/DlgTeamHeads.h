#pragma once
// The column of the other team members' heads (dialog 429): face, blinking
// life bar, level, nobility badge, the leader's sign and a hover tip; a
// right-click on a head opens the member menu that fits the hero's place.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct CTeamMember;

inline constexpr unsigned TEAMHEADS_HEAD_IDS[4] = {2855, 2856, 2857, 2858};
inline constexpr unsigned TEAMHEADS_LEVEL_IDS[4] = {1556, 1557, 1558, 1559};
inline constexpr unsigned TEAMHEADS_BAR_IDS[4] = {3168, 3169, 3170, 3171};
inline constexpr unsigned TEAMHEADS_RANK_IDS[4] = {3967, 3968, 3969, 3970};

class CDlgTeamHeads : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamHeads;
    static constexpr unsigned OWNER = 130;
    static constexpr int SLOTS = 4;
    // Below this life percentage the bar blinks.
    static constexpr int BLINK_BELOW_PERCENT = 35;

    CDlgTeamHeads() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;
    // The bulk close of reason 2 leaves the column up.
    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }

    // Layout and order of the heads; nothing while hidden.
    void Refresh() override;
    // The level texts and rank badges of the listed members.
    void RefreshRanks();

    // Who opens a member menu on a right-click over a head: the leader's
    // menu when the hero leads, else the member's; with the head's rect.
    void SetMenuHandler(std::function<void(bool bLeader, std::uint32_t idMember, const RECT&)> fn) {
        m_fnMenu = std::move(fn);
    }

    const std::vector<std::uint32_t>& GetOrder() const { return m_vecOrder; }
    // The bar's alpha at that clock for a member at that percentage.
    static int BarAlpha(int nPercent, std::uint32_t dwClock);
    static int LifePercent(const CTeamMember& member);

private:
    void OnShown() override;

    void ShowSlot(int nSlot, const CTeamMember& member, bool bLeader);
    void ShowHoverTip(const CTeamMember& member, bool bLeader, POINT ptTip);

    std::array<CMyYvImage, SLOTS> m_imgHeads;
    std::array<CMyYvStatic, SLOTS> m_staLevels;
    std::array<CMyYvStatic, SLOTS> m_staBars;
    std::array<CMyYvImage, SLOTS> m_imgRanks;
    std::vector<std::uint32_t> m_vecOrder;
    std::function<void(bool, std::uint32_t, const RECT&)> m_fnMenu;
};
