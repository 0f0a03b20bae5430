#pragma once
// The battle's line-up window (dialog 452): the hero's line-up as the
// Phantling host keeps it (the leader, two deputies, the nine Phantlings of
// the first follower group), each place with its portrait, position sign,
// level and star digits and life bar. The player picks one and calls it out
// into the running battle. The slot drawing is shared with the guards'
// chooser (dialog 471), which shows more places.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CPhantling;
class CDlgPhantlingHost;

// The ten controls of one line-up place, in their order.
struct SLineupSlot {
    static constexpr int kControls = 10;
    CMyYvImage portrait;
    CMyYvImage sign;
    CMyYvImage level[3]; // hundreds, tens, units
    CMyYvImage stars[3];
    CMyYvImage starIcon;
    CMyYvImage lifeBar;

    // The slot's controls from the portrait's id: level digits portrait + 1
    // to + 3, sign + 4, star digits + 5 to + 7, star icon + 8.
    void Bind(CMyYvDialog& dlg, unsigned nPortraitId, unsigned nLifeBarId);
    std::array<CMyYvImage*, kControls> Controls() {
        return {&portrait, &sign,     &level[0], &level[1], &level[2],
                &stars[0], &stars[1], &stars[2], &starIcon, &lifeBar};
    }
};

// The slot drawing both line-up windows share.
namespace lineup {

constexpr int PICTYPE_MAGIC = 3;
constexpr int PICTYPE_ICON = 14;
constexpr int PICTYPE_BAR = 23;

// The battle's window shows portraits from the item icons and a fallen
// Phantling's second frame; the guards' chooser shows magic pictures and
// keeps its selection mark while it fills.
enum class ELook { Battle, Guard };

// Phantling id to the portrait that shows it.
using PortraitMap = std::vector<std::pair<std::uint32_t, CMyYvImage*>>;

// Shows one place: the Phantling's portrait, sign, digits and life bar, or
// every control emptied for none.
void FillSlot(SLineupSlot& slot, const CPhantling* pPhantling, const CDlgPhantlingHost& host,
              ELook look = ELook::Battle);
void ShowSign(SLineupSlot& slot, const CPhantling& phantling, const CDlgPhantlingHost& host);
void ShowLevel(SLineupSlot& slot, const CPhantling& phantling);
void ShowStars(SLineupSlot& slot, const CPhantling& phantling);
// A number on three digit pictures named pszPrefix + digit + pszSuffix: one
// digit in the middle control, two in the first two, three in all; above
// 999 the controls keep what they showed.
void ShowDigits(CMyYvImage (&digits)[3], unsigned nValue, const char* pszPrefix,
                const char* pszSuffix);
// The soul mark over each fallen own Phantling's portrait; where they went
// into pOut when given.
void ShowFallenMarks(const PortraitMap& map, std::vector<POINT>* pOut);
// The Phantling card of the own Phantling under the mouse.
void ShowHoverTip(const PortraitMap& map);
bool CursorPos(POINT& pt);
bool Contains(const CYvBaseWindow& ctrl, POINT pt);

} // namespace lineup

// What both line-up windows share: the title, the help, close, confirm and
// cancel buttons, the places (leader, deputies, the window's own places, one
// follower group) filled from the host's line-up, the pick of the Phantling
// under the cursor and the fallen marks and card drawn over the portraits.
class CLineupDialog : public CMyYvDialog {
public:
    static constexpr unsigned OWNER = 130;
    static constexpr int kDeputies = 2;
    static constexpr int kFollowers = 9;

    enum : unsigned {
        IDC_TITLE = 3318,
        IDC_HELP = 3319,
        IDC_CLOSE = 3320,
        IDC_SUMMON = 3321,
        IDC_CANCEL = 3322,
        IDC_LEADER = 3323,
        IDC_DEPUTY1 = 3332,
        IDC_DEPUTY2 = 3350,
        IDC_FOLLOWER1 = 3404,
        IDC_LIFE_LEADER = 3485,
        IDC_LIFE_DEPUTY1 = 3486,
        IDC_LIFE_DEPUTY2 = 3487,
        IDC_LIFE_FOLLOWER1 = 3493,
    };

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Refresh() override;

    // The Phantling whose portrait is under the cursor becomes the chosen
    // one, if the window lets it.
    void SelectUnderCursor();

    std::uint32_t GetSelected() const { return m_idSelected; }
    SLineupSlot& GetLeaderSlot() { return m_slotLeader; }
    SLineupSlot& GetDeputySlot(int i) { return m_slotDeputy[i]; }
    SLineupSlot& GetFollowerSlot(int i) { return m_slotFollower[i]; }
    // Where the last drawing put the fallen Phantlings' soul marks.
    const std::vector<POINT>& GetSoulMarks() const { return m_vecSoulMarks; }

protected:
    CLineupDialog(unsigned nIdd, lineup::ELook look);

    // The window's own places go after the deputies, in this order.
    void AddOwnPlaces(SLineupSlot* pSlots, int nCount);
    // The confirm button's press.
    virtual void OnConfirm() = 0;
    // Whether the Phantling may become the chosen one; a refusal tells why.
    virtual bool MayChoose(std::uint32_t /*idPhantling*/) { return true; }
    // The mark the chosen portrait wears.
    virtual const char* SelectEffect() const = 0;
    // The follower group shown; none outside the host's groups.
    virtual int ShownGroup() const { return 0; }
    // The window's own controls, added after the buttons.
    virtual void AddOwnControls() {}

    std::uint32_t m_idSelected = 0;

private:
    void OnShown() override;
    void OnHidden() override;

    enum class EPlace { Leader, Deputy, Own, Follower };
    struct SPlace {
        SLineupSlot* pSlot;
        EPlace kind;
        int nIndex;
    };
    // The Phantling a place shows, false where the place is not shown.
    bool PlaceId(const CDlgPhantlingHost& host, const SPlace& place, std::uint32_t& id) const;
    // Phantling id to its portrait, from the host's line-up (rebuilt at each
    // use, as the line-up changes under the window).
    lineup::PortraitMap PortraitMap();

    lineup::ELook m_look;
    std::vector<SPlace> m_vecPlaces;
    SLineupSlot m_slotLeader;
    SLineupSlot m_slotDeputy[kDeputies];
    SLineupSlot m_slotFollower[kFollowers];
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnConfirm;
    CMyYvButton m_btnCancel;
    std::vector<POINT> m_vecSoulMarks;
};

class CDlgPhantlingLineup : public CLineupDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingLineup;

    CDlgPhantlingLineup() : CLineupDialog(IDD, lineup::ELook::Battle) {}

    // Calls the chosen Phantling out ("召出").
    void OnSummon();

protected:
    void OnConfirm() override { OnSummon(); }
    // Not one too strong for the hero or one that has fought this battle.
    bool MayChoose(std::uint32_t idPhantling) override;
    const char* SelectEffect() const override { return "PetSelect2"; }
};
