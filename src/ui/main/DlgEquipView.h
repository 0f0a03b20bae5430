#pragma once
// The character view (dialog 258): another player as the hero sees them. The
// look and the worn items come from the hero's look preview (the observe
// request fills it), the labels from the player's role in the player set:
// name, level, school, five element, legion, nobility, family and combat
// power. Its Phantling button opens the Phantling host on the shown
// player's Phantlings.
#include "ui/base/CtrlAs.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgPhantlingHost;
class CPlayer;

constexpr int EQUIPVIEW_SLOTS = 7;
constexpr int EQUIPVIEW_TREASURES = 4;

class CDlgEquipView : public CItemWindow<IDD_CDlgEquipView, 130> {
public:
    enum : unsigned {
        IDC_HEAD = 1376,
        IDC_BELT = 1377,
        IDC_ACCESSORY = 1378,
        IDC_LEFT_HAND = 1379,
        IDC_SHOES = 1380,
        IDC_WEAPON = 1381,
        IDC_CLOTHES = 1382,
        IDC_CLOSE_HIDDEN = 1383,
        IDC_CLOSE = 1384,
        IDC_TREASURE1 = 1385,
        IDC_COAT = 1386,
        IDC_TREASURE2 = 1387,
        IDC_TREASURE3 = 1388,
        IDC_NAME = 1389,
        IDC_TREASURE4 = 1390,
        IDC_LEVEL = 1480,
        IDC_ELEMENT = 1541,
        IDC_LEGION = 1618,
        IDC_HELP = 1667,
        IDC_PHANTLINGS = 3081,
        IDC_MODEL = 3083,
        IDC_NOBILITY = 3161,
        IDC_FAMILY = 3162,
        IDC_SCHOOL = 3685,
        IDC_POWER = 3686,
    };
    // Equipment positions of the preview.
    enum : int {
        POS_HEAD = 1,
        POS_ACCESSORY = 2,
        POS_CLOTHES = 3,
        POS_WEAPON = 4,
        POS_WEAPON2 = 5,
        POS_BELT = 6,
        POS_SHOES = 7,
        POS_COAT = 8,
        POS_TREASURE = 9,
    };

    // Shows the view, when hidden, for the player the look preview copied
    // last: the player set's role of that id (never the hero). A role gone
    // from view leaves the labels as they were.
    void ShowTargetPlayer();
    // Shows the view for that player (the training ground's role object);
    // nothing for none.
    void ShowPlayer(CPlayer* pPlayer);
    // The labels of a player; nothing for none.
    void FillFromPlayer(CPlayer* pPlayer);
    // The family and legion labels from the kept ids, and the combat power
    // of the shown player.
    void RefreshNames();
    // The equipment pictures from the look preview, then the treasures.
    void RefreshEquipment();
    void RefreshTreasures();
    unsigned GetPictureRefreshCount() const { return m_nPictureRefreshes; }
    // While shown: the player again, then the items' qi ranks.
    void RefreshAll();
    void ShowQiRankEffects();
    // The slot under the mouse: position (9 for a treasure) and sub-slot;
    // false while hidden or over none.
    bool GetHoverSlot(int* pPosition, int* pIndex) const;

    void SetRoleId(std::uint32_t idRole) { m_idRole = idRole; }
    std::uint32_t GetRoleId() const { return m_idRole; }
    std::uint32_t GetKeptLegion() const { return m_idLegion; }
    std::uint32_t GetKeptFamily() const { return m_idFamily; }

    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    // Toggles the host on the shown player's Phantlings: a new opening
    // forgets the Phantlings observed before and asks the server for the
    // player's.
    void OnPhantlings();

    CMyYvImage& SlotPicture(unsigned nCtrl) { return uibase::CtrlAs<CMyYvImage>(*this, nCtrl); }
    CMyYvStatic& Label(unsigned nCtrl) { return uibase::CtrlAs<CMyYvStatic>(*this, nCtrl); }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    // The names the server just told.
    void Refresh() override;

private:
    void OnHidden() override;

    void Clear();
    void ShowTreasureBlocks();
    void ShowModel();

    std::uint32_t m_idRole = 0;
    std::uint32_t m_idLegion = 0;
    std::uint32_t m_idFamily = 0;
    unsigned m_nPictureRefreshes = 0;
    CMyYvImage m_imgHead;
    CMyYvImage m_imgAccessory;
    CMyYvImage m_imgClothes;
    CMyYvImage m_imgWeapon;
    CMyYvImage m_imgBelt;
    CMyYvImage m_imgShoes;
    CMyYvImage m_imgCoat;
    CMyYvImage m_imgTreasure[EQUIPVIEW_TREASURES];
    CMyYvImage m_imgLeftHand;
    CMyYvImage m_imgModel;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staSchool;
    CMyYvStatic m_staElement;
    CMyYvStatic m_staLegion;
    CMyYvStatic m_staNobility;
    CMyYvStatic m_staFamily;
    CMyYvStatic m_staPower;
    CMyYvButton m_btnPhantlings;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnCloseHidden;
    CDlgPhantlingHost* m_pHost = nullptr; // not owned
};
