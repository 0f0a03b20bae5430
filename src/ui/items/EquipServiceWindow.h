#pragma once
// What the equipment upgrade (487) and improve (486) windows share: an
// equipment item at full durability dragged onto the item place shows its
// next grade, a material dragged onto the material place, and the action
// button sends the item upgrade request (1028) while the window's NPC is in
// sight. The server's answer (UI 4015-4018) plays the success effect or
// reports the failure in the window's drawing pass. Each window keeps its
// material shop beside its left edge.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>
#include <string>

// One window's figures: its controls, rules, NPC, request and texts.
struct SEquipServiceKind {
    unsigned nItemCtrl, nPreviewCtrl, nMaterialCtrl, nActionCtrl, nCancelCtrl, nCloseCtrl,
        nHelpCtrl, nHintCtrl;
    std::uint32_t dwGradeStep;     // next grade = type + step
    std::uint32_t dwFirstMaterial; // four materials from here
    bool bUpgradeMaterials;        // the material record's upgrade fields
    std::uint32_t idNpc;           // the NPC that must be in sight
    int nAction;                   // of the 1028 request
    bool bLevelWarning;            // asks (box 2008) below the next grade's level
    const char* pszWaitEffect;
    const char* pszDoneEffect;
    std::uint32_t nShopRefreshCmd;
    struct {
        std::uint32_t open, notFromBag, gridIdle, notEquipment, invalid, worn, noNextGrade,
            noMaterial, materialUnsuited, notMaterial, noItem, materialUnsuitedPlaced, npcGone,
            npcOutOfSight, actionNoItem, actionNoMaterial, success, failure, levelWarning;
    } text;
    // The placed item's tip needs the frame picture "Dialog21" of the
    // control pictures.
    bool bItemTipNeedsFrame = false;
};

class CEquipServiceWindow : public CMyYvDialog, public CItemWindowPart {
public:
    static constexpr unsigned OWNER = 130;

    CEquipServiceWindow(unsigned nIdd, const SEquipServiceKind& kind);

    YV_DIALOG_HOOKS();
    int Show() override;
    void OnMove(int x, int y) override;

    // The material shop placed beside this window.
    void SetShop(CMyYvDialog* pShop) { m_pShop = pShop; }
    void PlaceShop();

    // The bag drag dropped on the item place or on the material place.
    void OnItemDrop();
    void OnMaterialDrop();
    void OnAction();
    // Sends the request when both the item and the material are placed.
    void SendRequest();
    // The server's answer: a success, or a failure with its value.
    void ShowResult(bool bSuccess, int nValue = 0);
    // Empties the window: marks, state, pictures, the waiting effect, the
    // hint's flash.
    void Reset();

    // 0 none, 1 success received, 2 failure received, 3 success effect
    // playing.
    int GetReplyState() const { return m_nReplyState; }
    int GetValue() const { return m_nValue; }
    bool IsPending() const { return m_bPending; }
    std::uint32_t GetPlacedItem() const { return m_idItem; }
    std::uint32_t GetPlacedMaterial() const { return m_idMaterial; }
    std::uint32_t GetPreviewType() const { return m_dwPreviewType; }
    const CMyYvFlashStatic& Hint() const { return m_staHint; }
    // The last answer's line (success or failure), as the chat took it.
    const std::string& GetReplyLine() const { return m_strReplyLine; }
    CMyYvImage& ItemImage() { return m_imgItem; }
    // The place whose item tip the last frame showed: 0 none, 1 the item,
    // 2 the preview, 3 the material.
    int GetTipPlace() const { return m_nTipPlace; }

private:
    void OnShown() override;
    void OnHidden() override;

    bool MaterialSuits(std::uint32_t dwItemType, std::uint32_t dwMaterial) const;
    bool IsOwnMaterial(std::uint32_t dwType) const {
        return dwType >= m_kind.dwFirstMaterial && dwType < m_kind.dwFirstMaterial + 4;
    }
    void Flash(std::uint32_t idText);
    void FlashLine(const char* pszText);
    void ProcessReply();
    void ShowFlyTip();

    const SEquipServiceKind& m_kind;
    CMyYvDialog* m_pShop = nullptr;
    std::uint32_t m_dwItemType = 0;
    std::uint32_t m_dwMaterialType = 0;
    std::uint32_t m_dwPreviewType = 0;
    std::uint32_t m_idItem = 0;
    std::uint32_t m_idMaterial = 0;
    int m_nValue = 0;
    bool m_bPending = false;
    int m_nReplyState = 0;
    int m_nTipPlace = 0;
    std::string m_strReplyLine;

    CMyYvImage m_imgItem;
    CMyYvImage m_imgPreview;
    CMyYvImage m_imgMaterial;
    CMyYvButton m_btnAction;
    CMyYvButton m_btnCancel;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
    CMyYvFlashStatic m_staHint;
};
