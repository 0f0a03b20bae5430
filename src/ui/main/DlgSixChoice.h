#pragma once
// The look choice (dialog 212): six role looks a page, bought at an NPC of
// type 5. The first list holds looks 1, 2, …, the second looks 201, 202, …;
// the hero's sex value chooses the list.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgSixChoice : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSixChoice;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_CLOSE = 1576,
        IDC_PREV = 1215,
        IDC_NEXT = 1575,
        IDC_CLOSE_C = 1210,
        IDC_CONFIRM = 1214,
    };
    static constexpr int CHOICES = 6;
    // The choices' control ids, choice 1 first.
    static constexpr std::array<unsigned, CHOICES> kChoiceIds{1213, 1573, 1574, 1209, 1211, 1212};
    // The second list's looks follow this offset.
    static constexpr int SECOND_LIST_LOOKS = 200;

    CDlgSixChoice() : CMyYvDialog(IDD) {}
    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

    // Fills the first page of the list the sex value (1 or 2) names; nothing
    // while the window is hidden.
    void Start(int nSex);
    // Brings the window, placed off the screen's left edge when shown, in
    // at the left edge (x = 0).
    void SlideIn();

    void OnPrevious();
    void OnNext();
    void OnChoice(int nChoice);
    void OnConfirm();
    // Hides the window and tells the interface its NPC window is gone.
    void CloseWindow();

    int GetFirstCount() const { return m_nFirstCount; }
    int GetSecondCount() const { return m_nSecondCount; }
    int GetPageOffset() const { return m_nOffset; }
    int GetChoice() const { return m_nChoice; }
    // The look an image shows (0: none).
    int GetShownLook(int nChoice) const;

private:
    void OnShown() override;

    CMyYvImage& Image(int nChoice) { return m_img[static_cast<std::size_t>(nChoice - 1)]; }
    void ClearImages();
    // Shows the looks of the current page, base + offset + 1 onwards, as
    // far as nCount reaches.
    void ShowPage(int nBase, int nCount);
    void PlaceOnShow();

    std::array<CMyYvButton, 5> m_btn;
    std::array<CMyYvImage, CHOICES> m_img;
    int m_nFirstCount = 0;
    int m_nSecondCount = 0;
    int m_nOffset = 0;
    int m_nChoice = 0;
    // Where the next showing places the window: 0 off the left edge (then
    // 1, left where it is), 2 at the left edge (then 0 again).
    int m_nSlideState = 0;
    int* m_pSlideState = &m_nSlideState;
};
