#pragma once
// The weapon composition window (dialog 494), at the NPC 1006: a weapon and
// then a material of its kind come in by drag from the bag; the window shows
// what the weapon has and what the material adds, and compose asks the
// server. The goods offer (dialog 522) stands beside it.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CItem;

// The control ids of layout 494.
enum : unsigned {
    COMPOSE_IDC_WEAPON = 3680,
    COMPOSE_IDC_MATERIAL = 3681,
    COMPOSE_IDC_WEAPON_HINT = 3682,
    COMPOSE_IDC_MATERIAL_HINT = 3683,
    COMPOSE_IDC_BAR = 4014,
    COMPOSE_IDC_PLUS = 4015,
    COMPOSE_IDC_NEXT_PLUS = 4018,
    COMPOSE_IDC_PROGRESS = 4016,
    COMPOSE_IDC_COMPOSE = 3684,
    COMPOSE_IDC_CANCEL = 1605,
    COMPOSE_IDC_CLOSE = 1692,
    COMPOSE_IDC_HELP = 1621,
};

class CDlgWeaponCompose : public CItemWindow<IDD_CDlgWeaponCompose, 130>, public CItemDropTarget {
public:
    // The drop targets of the two slots.
    static constexpr int DROP_WEAPON = 42;
    static constexpr int DROP_MATERIAL = 43;
    // The universal material, and the NPC the window stands at.
    static constexpr std::uint32_t UNIVERSAL_MATERIAL = 8003020;
    static constexpr std::uint32_t NPC_ID = 1006;
    // How long a shown result stays, and the colouring's pace (ms).
    static constexpr std::uint32_t RESULT_SHOWN_MS = 10000;
    static constexpr std::uint32_t COLOUR_STEP_MS = 500;

    // The bag's grid, where the slots' items are marked, and the goods
    // offer that stands beside (the interface sets them).
    void SetWindows(CMyYvItemGrid* pBagGrid, CMyYvDialog* pGoodsOffer) {
        m_pBagGrid = pBagGrid;
        m_pGoodsOffer = pGoodsOffer;
    }

    // Empties both slots (every showing and a failure answer).
    void Refresh() override;
    void PutWeapon(std::uint32_t idItem);
    // The material, after the question of a precious one when asked.
    void PutInItem(std::uint32_t idItem);
    void OnCompose();
    // The server's success answer (UI 1840): the effect plays; its end
    // shows the result.
    void PlayAddEffect();
    // Whether the material fits the weapon (the material checks, silently).
    static bool CanCompose(const CItem* pWeapon, const CItem* pMaterial);

    std::uint32_t GetWeapon() const { return m_idWeapon; }
    std::uint32_t GetMaterial() const { return m_idMaterial; }
    std::uint32_t GetGain() const { return m_dwGain; }
    bool IsBusy() const { return m_bBusy; }
    const std::string& WeaponHint() const { return m_staWeaponHint.GetWindowText(); }
    const std::string& MaterialHint() const { return m_staMaterialHint.GetWindowText(); }
    const CMyYvButton& ComposeButton() const { return m_btnCompose; }
    const CMyYvButton& CancelButton() const { return m_btnCancel; }
    const std::string& ProgressText() const { return m_staProgress.GetWindowText(); }

    // Drop targets 42 and 43: only from the bag.
    int BeginDrag() override { return 0; }
    void OnDrop() override;
    void OnDropDialog() override { OnDrop(); }
    void OnDragEnd() override {}

    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;
    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;
    void OnHidden() override;

    void OnSlotClick(int nDrop);
    void OnMaterialDropped(std::uint32_t idItem);
    void ShowWeaponState(const CItem& weapon);
    void ShowResult();
    void ColourMaterials();
    void Unmark(std::uint32_t idItem);
    void RegisterDrops();

    CMyYvImage m_imgWeapon;
    CMyYvImage m_imgMaterial;
    CMyYvStatic m_staWeaponHint;
    CMyYvStatic m_staMaterialHint;
    CMyYvImage m_imgBar;
    CMyYvStatic m_staPlus;
    CMyYvStatic m_staNextPlus;
    CMyYvStatic m_staProgress;
    CMyYvButton m_btnCompose;
    CMyYvButton m_btnCancel;
    uibase::CWindowFrame m_frame;
    CMyYvItemGrid* m_pBagGrid = nullptr;
    CMyYvDialog* m_pGoodsOffer = nullptr;
    std::uint32_t m_idWeapon = 0;
    std::uint32_t m_idMaterial = 0;
    std::uint32_t m_dwGain = 0;
    std::uint32_t m_dwResultTime = 0;
    std::uint32_t m_dwColourTime = 0;
    bool m_bEffect = false;
    bool m_bBusy = false;
};
