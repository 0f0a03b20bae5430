#pragma once
// What the two capture cage windows share: a caged Phantling's face on a
// slot picture, the tip over a hovered slot, the paging, and the controls
// and page every cage window holds.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"

#include <array>
#include <cstdint>

namespace cageslots {

// Picture type of a Phantling face.
constexpr int PICTYPE_FACE = 14;

// Puts the face of the type on the picture and shows it; false (nothing
// shown) for id 0 or a type the role data does not know.
bool ShowFace(CMyYvImage& picture, std::uint32_t id, std::uint32_t idType);

// The tip of the caged Phantling of that id, its top-left corner at the
// point; nothing until its details arrived (they are asked for once).
void ShowEntryTip(std::uint32_t id, int x, int y);

// "%d/%d" into the page text, the page buttons shown or hidden, and enabled
// as the page allows.
void ShowPaging(CYvCtrl& text, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages, bool bShown);

// The page before (wrapping to the last) and after (wrapping to the first).
inline int PrevPage(int nPage, int nPages) {
    return (nPage > 0 ? nPage : nPages) - 1;
}
inline int NextPage(int nPage, int nPages) {
    return nPage + 1 < nPages ? nPage + 1 : 0;
}

} // namespace cageslots

// A cage window: the title with help (and close where the cage's close has
// no step of its own), the page text with its two buttons, the face pictures with their use buttons
// (Pairs of them, of which a page shows PerPage) and the page shown. Each cage says how many
// entries it pages over and what turning to another page asks for.
template <unsigned Id, int Pairs, int PerPage> class CCageWindow : public CMainWindow<Id, 130> {
public:
    static constexpr int PAIRS = Pairs;
    static constexpr int SLOTS = PerPage;

    // Both wrap around; nothing while there is no page.
    void OnPrevPage() { TurnPage(cageslots::PrevPage); }
    void OnNextPage() { TurnPage(cageslots::NextPage); }
    int GetPage() const { return m_nPage; }

    void PreSetParam() override {
        for (CMyYvImage& picture : m_imgSlots)
            picture.InitPicture(nullptr, cageslots::PICTYPE_FACE, 0, 0);
    }

protected:
    virtual int EntryAmount() const = 0;
    virtual void OnPageTurned() = 0;
    int PageAmount() const {
        const int n = EntryAmount();
        return n / PerPage + (n % PerPage != 0 ? 1 : 0);
    }
    // Empty, hidden faces and use buttons, and no paging: the window before
    // the server's list arrives.
    void ClearFaces() {
        for (CMyYvImage& picture : m_imgSlots) {
            picture.ClearPicture();
            picture.ShowWindow(0);
        }
        for (CMyYvButton& use : m_btnUse)
            use.ShowWindow(0);
        m_staPage.SetWindowTextA("");
        m_btnPrev.ShowWindow(0);
        m_btnNext.ShowWindow(0);
    }
    // A page past the last entry (the list shrank under it) turns back one
    // page, whose turn draws the window again; true when it did.
    bool TurnBackPastEnd() {
        if (m_nPage == 0 || EntryAmount() >= m_nPage * PerPage + 1)
            return false;
        OnPrevPage();
        return true;
    }

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    std::array<CMyYvImage, Pairs> m_imgSlots;
    std::array<CMyYvButton, Pairs> m_btnUse;
    int m_nPage = 0;

private:
    void TurnPage(int (*pStep)(int, int)) {
        const int nPages = PageAmount();
        if (nPages == 0)
            return;
        m_nPage = pStep(m_nPage, nPages);
        OnPageTurned();
    }
};
