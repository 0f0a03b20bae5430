#pragma once
// The furnace of the NPC 1043 (dialog 535), opened by the server's window
// code 49: near that NPC the hero synthesises herbs of every grade but the
// highest, paying the synthesis value in money.
#include "ui/items/HerbFurnaceWindow.h"
#include "ui/main/MainWindowIds.h"

// The control ids of layout 535.
enum : unsigned {
    HERBFURNACE_IDC_PICTURE = 4141,
    HERBFURNACE_IDC_FEE = 4148,
    HERBFURNACE_IDC_SYNTHESIZE = 4147,
    HERBFURNACE_IDC_CANCEL = 4146,
    HERBFURNACE_IDC_SECRET = 4145,
    HERBFURNACE_IDC_CLOSE = 4144,
    HERBFURNACE_IDC_HELP = 4137,
};

class CDlgHerbFurnace : public CHerbFurnaceWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgHerbFurnace;
    static constexpr unsigned OWNER = 130;
    static constexpr std::uint32_t NPC_ID = 1043;
    // The look of the NPC's furnace, and the fill's fixed capacity.
    static constexpr int FURNACE_LOOK = 928;
    static constexpr int CAPACITY = 9000;

    CDlgHerbFurnace();

    void PutHerb(std::uint32_t idOwner, std::uint32_t dwData) override;
    void OnSynthesize() override;
    // Whether the NPC stands in the hero's sight; otherwise the window
    // hides with text 190028.
    bool CheckNpc();

    int Show() override;

protected:
    std::uint32_t RequestValue() const override { return NPC_ID; }
    bool GradeFits(int nGrade, bool bGatherGrid) const override {
        return bGatherGrid ? nGrade < 8 : nGrade != 9;
    }
    int ModelLift() const override { return 0; }
    bool BeforeSend() override;
    void OnReset() override { m_staFee.SetWindowTextA(""); }

private:
    void OnShown() override;
};
