#include "ui/main/DlgItemTip.h"

#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {

// The id a type-only item is made with: no real item has it.
constexpr std::uint32_t kOwnCopyId = 0xffffff;
// The close button's corner of the popup.
constexpr int kCloseWidth = 28;
constexpr int kCloseHeight = 25;

} // namespace

CDlgItemTip::CDlgItemTip() : CMyYvDialog(IDD_CDlgItemTip) {}

CDlgItemTip::~CDlgItemTip() = default;

void CDlgItemTip::DoDataExchange() {
    BindFrame(m_frame, 0, 0, ITEMTIP_IDC_CLOSE);
}

void CDlgItemTip::MessageMap() {}

int CDlgItemTip::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame);
    return 1;
}

void CDlgItemTip::ShowRecord(EShown eKind, std::uint32_t id) {
    m_pOwnCopy.reset();
    m_eShown = eKind;
    m_idShown = id;
    ShowDialog(5);
    Refresh();
}

bool CDlgItemTip::ShowOtherItem(std::uint32_t id) {
    if (id == 0 || id != m_idItem)
        return false;
    COtherItem* pItems = g_objHero.GetOtherItem();
    // Time 0: a cached item of any age will do.
    const CItem* pItem =
        pItems != nullptr ? pItems->GetItem(id, 0, g_objHero.FindBagItem(id)) : nullptr;
    if (pItem == nullptr || pItem->GetType() == 0)
        return false;
    ShowRecord(EShown::Item, id);
    return true;
}

bool CDlgItemTip::ShowItemType(std::uint32_t idType, std::uint32_t dwAddition, std::uint8_t ucGem1,
                               std::uint8_t ucGem2) {
    // Made aside: an unknown type must not replace the item the popup shows.
    auto pCopy = std::make_unique<CItem>();
    if (!pCopy->Create(kOwnCopyId, idType))
        return false;
    pCopy->m_ucGem[0] = ucGem1;
    pCopy->m_ucGem[1] = ucGem2;
    pCopy->m_dwAddition = dwAddition;
    pCopy->LoadAddition();
    m_pOwnCopy = std::move(pCopy);
    m_eShown = EShown::Item;
    m_idShown = kOwnCopyId;
    ShowDialog(5);
    Refresh();
    return true;
}

void CDlgItemTip::HideItem(std::uint32_t id) {
    if (id != m_idItem || !IsWindowVisible())
        return;
    m_idItem = 0;
    m_eShown = EShown::None;
    m_idShown = 0;
    ShowDialog(0);
}

const CItem* CDlgItemTip::GetShownItem() const {
    if (m_eShown != EShown::Item)
        return nullptr;
    if (m_pOwnCopy != nullptr)
        return m_pOwnCopy.get();
    // Looked up again each time: the cache may have replaced its entry.
    const COtherItem* pItems = g_objHero.GetOtherItem();
    return pItems != nullptr ? pItems->GetItem(m_idShown) : nullptr;
}

POINT CDlgItemTip::Place(int x, int y, int cx, int cy, int nScreenWidth, int nScreenHeight) {
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    if (x + cx > nScreenWidth)
        x = nScreenWidth - cx;
    if (y + cy > nScreenHeight)
        y = nScreenHeight - cy;
    return POINT{x, y};
}

void CDlgItemTip::OnHidden() {
    m_idItem = 0;
    if (m_pOwnCopy != nullptr) {
        m_pOwnCopy.reset();
        m_eShown = EShown::None;
        m_idShown = 0;
    }
}

int CDlgItemTip::Show() {
    const CItem* pItem = GetShownItem();
    if (pItem == nullptr)
        return m_eShown == EShown::Phantling ? CMyYvDialog::Show() : 1;
    CItemTipBuilder builder;
    RECT rc{};
    builder.MeasureItemTip(pItem, false, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    RECT now{};
    GetWindowRect(now);
    const POINT at =
        Place(now.left, now.top, w, h, CMyBitmap::GetScreenWidth(), CMyBitmap::GetScreenHeight());
    MoveWindow(at.x, at.y, w, h, true);
    // Controls stand in screen coordinates: the close sits at the popup's
    // own top right.
    m_frame.Close().MoveWindow(at.x + w - kCloseWidth, at.y, kCloseWidth, kCloseHeight, true);
    builder.ShowItemTip(pItem, false, at.x, at.y);
    return CMyYvDialog::Show();
}
