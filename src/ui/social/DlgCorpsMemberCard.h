#pragma once
// A legion member's card (dialog 361), opened from the member page: face,
// profession, rank, treatment, superior, spouse, PK value, family, an
// officer's arrival date and the nobility rank; beneath it the member's
// contributions (dialog 362). The server's answer fills it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

struct SSynMember;

enum : unsigned {
    MEMBERCARD_IDC_FACE = 2654,
    MEMBERCARD_IDC_ICON1 = 2639,
    MEMBERCARD_IDC_ICON2 = 2640,
    MEMBERCARD_IDC_ICON3 = 2641,
    MEMBERCARD_IDC_ICON4 = 2642,
    MEMBERCARD_IDC_PROFESSION = 2643,
    MEMBERCARD_IDC_NAME = 2644,
    MEMBERCARD_IDC_LEVEL = 2645,
    MEMBERCARD_IDC_RANK = 2646,
    MEMBERCARD_IDC_TREATMENT = 2647,
    MEMBERCARD_IDC_SUPERIOR = 2648,
    MEMBERCARD_IDC_SPOUSE = 2649,
    MEMBERCARD_IDC_PK = 2650,
    MEMBERCARD_IDC_FAMILY = 2651,
    MEMBERCARD_IDC_ARRIVAL = 2658,
    MEMBERCARD_IDC_NOBILITY = 2659,
    MEMBERCARD_IDC_TITLE = 2655,
    MEMBERCARD_IDC_CONTRIBUTION = 2652,
    MEMBERCARD_IDC_UNUSED = 2653,
    MEMBERCARD_IDC_HELP = 2656,
    MEMBERCARD_IDC_CLOSE = 2657,
};

enum : unsigned {
    TOTEMSLOT_IDC_TOTAL = 2656,
    TOTEMSLOT_IDC_VALUE1 = 2659,
    TOTEMSLOT_IDC_VALUE2 = 2660,
    TOTEMSLOT_IDC_VALUE3 = 2661,
    TOTEMSLOT_IDC_VALUE4 = 2662,
    TOTEMSLOT_IDC_TITLE = 2663,
    TOTEMSLOT_IDC_HELP = 2657,
    TOTEMSLOT_IDC_CLOSE = 2658,
};

// The member's contribution values and their total, under the card.
class CDlgCorpsTotemSlot : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsTotemSlot;
    static constexpr unsigned OWNER = IDD_CDlgCorpsMemberCard;

    CDlgCorpsTotemSlot() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // From the card's block when shown; later changes are not followed.
    void Refresh() override;

    const std::string& GetLine(int n) const { return m_staLine[n].GetWindowText(); }

private:
    // 0: the total, 1 to 4: the values.
    CMyYvStatic m_staLine[5];
    uibase::CWindowFrame m_frame;
};

class CDlgCorpsMemberCard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsMemberCard;
    static constexpr unsigned OWNER = IDD_CDlgCorpsMember;

    CDlgCorpsMemberCard() : CMyYvDialog(IDD) {}

    void SetTotemSlot(CDlgCorpsTotemSlot* pSlot) { m_pSlot = pSlot; }

    YV_DIALOG_HOOKS();
    int Show() override;
    // UI 1072, 1071 and 1370: the card from the member block; nothing while
    // hidden.
    void Refresh() override;

    // Empties the card and asks for the member's details.
    void SetMember(const SSynMember* pMember);
    // The card's right edge on the page's left edge, centred beside it.
    void PlaceBeside(const CYvBaseWindow& page);
    void OnContribution();

    // A control's text by id; "" for an id the card lacks.
    const std::string& GetText(unsigned nCtrlId) const;
    bool IsArrivalShown() const { return m_staArrival.IsWindowVisible(); }
    const CMyYvImage& GetFace() const { return m_imgFace; }

private:
    void OnHidden() override;

    CDlgCorpsTotemSlot* m_pSlot = nullptr;
    CMyYvImage m_imgFace;
    CMyYvImage m_imgIcon[4];
    CMyYvStatic m_staProfession;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staRank;
    CMyYvStatic m_staTreatment;
    CMyYvStatic m_staSuperior;
    CMyYvStatic m_staSpouse;
    CMyYvStatic m_staPk;
    CMyYvStatic m_staFamily;
    CMyYvStatic m_staArrival;
    CMyYvImage m_imgNobility;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnContribution;
    CMyYvButton m_btnUnused;
};
