#pragma once
// What the two herbal furnaces share: herbs of one family come in by drag
// from the hero bag or a gathering backpack; every three of one grade make
// one of the next, which gives the synthesis value; the furnace model swells
// as it fills, and the synthesis plays its animation before the request
// goes. The hero's own furnace (dialog 532) adds levels and the upgrade; the
// NPC's furnace (dialog 535) charges the value in money.
#include "role/Dummy.h"
#include "ui/base/DragManager.h"
#include "ui/base/FlyEffect.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CDlgGatherBag;
class CMyYvItemGrid;

// The control ids of one furnace window.
struct SHerbFurnaceIds {
    unsigned nPicture;
    unsigned nFee;
    unsigned nSynthesize;
    unsigned nCancel;
    unsigned nSecret;
    unsigned nClose;
    unsigned nHelp = 0; // none unless the window has one
};

class CHerbFurnaceWindow : public CMyYvDialog, public CItemDropTarget {
public:
    // Herbs are item types 4130000 to 4139999: codes of item type x 100 +
    // amount whose millions are 413.
    static constexpr std::uint32_t HERB_CODE_KIND = 413;
    static constexpr int GRADES = 10;
    // The drop target both furnaces answer to.
    static constexpr int DROP_TARGET = 49;
    static constexpr std::uint32_t HIGHLIGHT_MS = 500;
    using SHerb = std::pair<std::uint32_t, std::uint32_t>; // owner, herb or item

    CHerbFurnaceWindow(unsigned nDialogId, const SHerbFurnaceIds& ids);

    // The windows whose grids hold herbs, and the secret panel.
    void SetWindows(CMyYvDialog* pHeroBag, CMyYvItemGrid* pBagGrid, CDlgGatherBag* pGatherBag,
                    CMyYvDialog* pPlainPanel) {
        m_pHeroBag = pHeroBag;
        m_pBagGrid = pBagGrid;
        m_pGatherBag = pGatherBag;
        m_pPlainPanel = pPlainPanel;
    }

    // A herb put in by its owner: the hero's id with a bag item id, or a
    // gathering Phantling's id with the herb code.
    virtual void PutHerb(std::uint32_t idOwner, std::uint32_t dwData) = 0;
    // Synthesise pressed.
    virtual void OnSynthesize() = 0;
    // The server's result arrived: the hero's result lines are the new
    // items.
    virtual void OnSynthesized();
    // Empties the furnace.
    void Reset();

    // The synthesis value of the amounts per grade.
    static std::uint32_t SynthesisValue(const int (&anCount)[GRADES]);
    // A herb code's parts (0 family for a code that is no herb).
    static bool IsHerb(std::uint32_t dwCode) { return dwCode / 1000000 == HERB_CODE_KIND; }

    std::uint32_t GetValue() const { return m_nValue; }
    int GetTotal() const { return m_nTotal; }
    int GetZoom() const { return m_nZoom; }
    int GetState() const { return m_nState; }
    bool IsEmpty() const { return m_bEmpty; }
    const std::vector<SHerb>& GetHerbs() const { return m_vecHerb; }
    const std::vector<SHerb>& GetResults() const { return m_vecResult; }
    const CMyYvImage& Picture() const { return m_imgPicture; }
    const CMyYvStatic& FeeText() const { return m_staFee; }
    const CMyYvButton& SynthesizeButton() const { return m_btnSynthesize; }
    const CDummy& Model() const { return m_model; }
    const CFlyEffect& Fly() const { return m_fly; }

    // Drop target 49 (a click on the picture during a drag drops as well).
    int BeginDrag() override { return 0; }
    void OnDrop() override;
    void OnDropDialog() override { OnDrop(); }
    void OnDragEnd() override {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

protected:
    void OnShown() override;
    void OnHidden() override;

    // The NPC furnace's value to send, 0 for the own furnace.
    virtual std::uint32_t RequestValue() const = 0;
    // Whether a grid cell's herb of that grade is highlighted as fitting.
    virtual bool GradeFits(int nGrade, bool bGatherGrid) const = 0;
    // The pixels between the picture's bottom and the model's feet.
    virtual int ModelLift() const = 0;
    // Before the synthesis request goes: the NPC furnace checks its NPC.
    virtual bool BeforeSend() { return true; }
    // A level's new look shown after an upgrade.
    virtual void OnUpgradeShown() {}
    // The furnace was emptied.
    virtual void OnReset() {}

    // Puts a checked herb in: the counts, the fill, the value and the marks.
    void AddHerb(std::uint32_t idOwner, std::uint32_t dwData, std::uint32_t dwCode, int nCapacity);
    // The herb code of what the owner put in (0: not in the bag).
    std::uint32_t CodeOf(std::uint32_t idOwner, std::uint32_t dwData) const;
    // The herb code of what the owner put in when it is a herb of the family
    // already in the furnace; another family shows its card and gives 0.
    std::uint32_t HerbOfFamily(std::uint32_t idOwner, std::uint32_t dwData) const;
    // Starts the animation when some grade holds three herbs; otherwise
    // says so and gives false.
    bool StartSynthesis();
    bool HasThree() const;
    void Card(int nType) const;
    void StepAnimation();
    void Highlight();
    void ClearGridEffects();

    SHerbFurnaceIds m_ids;
    bool m_bEmpty = true;
    std::uint32_t m_nFirstHerb = 0;
    int m_nTotal = 0;
    int m_anCount[GRADES] = {};
    std::uint32_t m_nValue = 0;
    std::vector<SHerb> m_vecHerb;
    std::vector<SHerb> m_vecResult;
    int m_nZoom = 100;
    int m_nState = 0;
    std::uint32_t m_dwStateTime = 0;
    std::uint32_t m_dwHighlightTime = 0;
    std::uint32_t m_dwFlyTime = 0;
    bool m_bFlyPending = false;
    CDummy m_model;
    CFlyEffect m_fly;
    CMyYvImage m_imgPicture;
    CMyYvStatic m_staFee;
    CMyYvButton m_btnSynthesize;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnSecret;
    uibase::CWindowFrame m_frame;
    CMyYvDialog* m_pHeroBag = nullptr;
    CMyYvItemGrid* m_pBagGrid = nullptr;
    CDlgGatherBag* m_pGatherBag = nullptr;
    CMyYvDialog* m_pPlainPanel = nullptr;
};
