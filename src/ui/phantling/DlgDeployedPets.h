#pragma once
// The deployed list (dialog 508): the after-battle overview of the hero's
// battle line-up. The battle UI shows it for two seconds after a battle's
// reward tally; each Phantling of the line-up shows its face, the large and
// medium slots also stars, name and level. Every face gets a star mark and
// the Phantlings that rose in level during the battle an upgrade mark.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHost;
class CPhantling;

class CDlgDeployedPets : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgDeployedPets;
    static constexpr unsigned OWNER = 130;
    static constexpr int LARGE_SLOTS = 4;
    static constexpr int MEDIUM_SLOTS = 9;
    static constexpr int SMALL_SLOTS = 18;
    static constexpr int SLOT_AMOUNT = LARGE_SLOTS + MEDIUM_SLOTS + SMALL_SLOTS;
    enum : unsigned { IDC_HELP = 3965, IDC_CLOSE = 3966 };

    // A large or medium slot: face, stars, name and level.
    struct SDetail {
        CMyYvPicTextCtrl stars;
        CMyYvStatic name, level;
    };

    CDlgDeployedPets() : CMyYvDialog(IDD) {}

    void SetHost(const CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    // Refills every slot from the line-up.
    void Refresh() override;
    // The star mark on every face, the upgrade mark on those that rose in
    // level since the battle began; the battle UI calls it after showing.
    void RefreshMarks();

    static int GetSlotAmount() { return SLOT_AMOUNT; }
    // Slots 0-3 the large faces, 4-12 the medium, 13-30 the small; null
    // for any other index.
    const CMyYvImage* GetFaceCtrl(int nSlot) const;
    std::uint32_t GetSlotPhantling(int nSlot) const {
        return nSlot >= 0 && nSlot < SLOT_AMOUNT ? m_idSlot[static_cast<std::size_t>(nSlot)] : 0;
    }
    // The stars, name and level of a large (0-3) or medium (4-12) slot.
    const SDetail& GetDetail(int nSlot) const { return m_detail[static_cast<std::size_t>(nSlot)]; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    int OnCloseWindow(int nReason) override { return nReason == 1 ? 0 : 1; }

private:
    void OnShown() override;

    void ShowSlot(int nSlot, std::uint32_t idPhantling);
    void ShowPhantlingTip();

    const CDlgPhantlingHost* m_pHost = nullptr; // not owned
    std::array<CMyYvImage, SLOT_AMOUNT> m_imgFace;
    std::array<std::uint32_t, SLOT_AMOUNT> m_idSlot{};
    std::array<SDetail, LARGE_SLOTS + MEDIUM_SLOTS> m_detail;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
};
