/*
 * Runs an image control whose numeric type decides where its picture comes from, how it is drawn
 * and what hovering and pressing it post. The setters store type, name and source area, then
 * UpdateQualityEffect derives the quality effect and plus level from them. ShowPicture draws from
 * that state and looks up booth and type 18 items anew each time. WindowProc leads the mouse to
 * OnHover, OnPress and OnRelease; OnHover sets m_bHovered so a tip is requested once, and
 * ShowPicture clears it when the cursor has left. A second control wraps CPictureText and falls
 * back to plain text.
 */
#include "ui/base/MyYvImage.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvFaces.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

using namespace uibase;

namespace {

constexpr const char* kServerAni = "ani/Server.ani";
// As m_nExtra this turns off the skill tips and the ordinary skill drag. OnPress then uses the
// armed drag instead and sends the same number as its source.
constexpr int kNoDragExtra = 12;
// Notification of a press on an image in WM_COMMAND's high word, and of a
// double click.
constexpr std::uint16_t IMAGE_PRESSED = 0xF5;
constexpr std::uint16_t IMAGE_DBLCLK = 5;

// A bar whose picture the data set lacks: a dark track filled in the colour
// of its kind (none, life, mana, stamina, experience).
constexpr DWORD kBarTrackColour = 0xFF202020;
constexpr DWORD kBarColours[] = {0xFFC0C0C0, 0xFFD02828, 0xFF2858E0, 0xFFE0C028, 0xFF9848E0};
// The placeholder tile of a portrait whose picture is missing.
constexpr const char* kPortraitTile = "portrait";
// A picture text written out for want of its pictures.
constexpr DWORD kPicTextColour = 0xFFFFFFFF;

// Ordered by quality 1 to 4 at index 0 to 3, like kQualityEffects; SetItemQuality indexes either
// table in the same way, so the two must keep the same length and order.
constexpr const char* kBigQualityEffects[] = {"itemeffect_good_B", "itemeffect_top_grade_B",
                                              "itemeffect_extract_B", "itemeffect_nonsuch_B"};

// Types not listed fall back to the item file. Type 23 has no file because its bar picture is
// looked up separately in DrawBar.
const char* FileOfType(int nType) {
    switch (nType) {
    case 0:
    case 10:
        return kControlAni;
    case 2:
        return kPlayerFaceAni;
    case 3:
    case 4:
    case 24:
        return kMagicAni;
    case 11:
        return kServerAni;
    case 23:
        return "";
    default:
        return kItemAni;
    }
}

// For these types InitPicture keeps nValue as the command; for the rest it ignores that argument.
bool SetsCommand(int nType) {
    switch (nType) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
    case 18:
    case 19:
    case 21:
    case 25:
        return true;
    default:
        return false;
    }
}

// These types build an "Item" section name from an item id in SetItemPicture, and show a slot
// frame while they are empty.
bool IsItemIconType(int nType) {
    switch (nType) {
    case 1:
    case 5:
    case 6:
    case 12:
    case 15:
    case 16:
    case 21:
    case 25:
        return true;
    default:
        return false;
    }
}

// The picture of a look id in a picture file: its section is the id.
CMyPicture* LookPicture(const char* file, int nLook) {
    // Sixteen characters hold any 32-bit number with its sign and terminator.
    char section[16];
    std::snprintf(section, sizeof section, "%d", nLook);
    return Frame0(file, section);
}

// The role-data picture of an icon id (types 14 and 22).
CMyPicture* IconPicture(const std::string& name) {
    // Id 0 (no name, or no number) is a control given no icon yet.
    const unsigned long idIcon = std::strtoul(name.c_str(), nullptr, 10);
    if (idIcon == 0)
        return nullptr;
    // The id leads to a record, and the record to the file and section, so an icon can move to
    // another file without a change here.
    const CRoleRecord* r =
        RoleDataExQuery()->NeedRecord(ROLETABLE_ICON, idIcon, "icon", "image control");
    if (!r)
        return nullptr;
    const std::string file = r->Text(PictureRecordLayout::FILE, PictureRecordLayout::NAME_SIZE);
    const std::string section =
        r->Text(PictureRecordLayout::SECTION, PictureRecordLayout::NAME_SIZE);
    return Frame0(file.c_str(), section.c_str());
}

// An unknown type gives an empty name and so a tile without a label.
std::string ItemName(std::uint32_t idType) {
    SItemTypeInfo info;
    return GetItemTypeInfo(idType, info) ? info.szName : std::string();
}

void PostCmd(int nCmd, int nParam) {
    PostMainDlgCmd(nCmd, nParam);
}

} // namespace

CMyYvImage::~CMyYvImage() {
    // The effect object is created by the first AddEffect and held by this control, so its one
    // release belongs here.
    if (m_pEffect)
        m_pEffect->Release();
}

// Takes the size of the first frame as the source area. m_strAniFile must be set before the call,
// and on failure the earlier area is kept.
bool CMyYvImage::SizeFromPicture(const char* name) {
    CMyPicture* pic = Frame0(m_strAniFile.c_str(), name);
    if (!pic)
        return false;
    m_rcSrc = CMyRect{0, 0, pic->GetWidth(), pic->GetHeight()};
    return true;
}

// Sets the type and its file, then the picture if a name is given. A null name configures the
// control alone and counts as success. Quality effects are not updated here.
bool CMyYvImage::InitPicture(const char* name, int nType, int nValue, int nExtra) {
    m_nType = nType;
    m_nExtra = nExtra;
    m_strAniFile = FileOfType(nType);
    if (SetsCommand(nType))
        m_nCommand = nValue;
    // Selects the larger effect names in SetItemQuality.
    if (nType == 25)
        m_bBigEffect = 1;
    m_bDragArmed = 0;
    if (!name)
        return true;
    // Set before the picture is looked up, so a name without a picture still draws as a
    // placeholder although the call returns false.
    m_bHasPicture = 1;
    // The name of this type is an item number and not a section, so there is no picture to measure
    // yet; ShowPicture measures it.
    if (nType == 18) {
        CYvImage::SetBackGroundAni(name);
        return true;
    }
    // A face is found by number: the name is parsed into m_nLook, and drawing uses that instead of
    // the name.
    if (nType == 2) {
        m_nLook = std::atoi(name);
        CMyPicture* face = LookPicture(kPlayerFaceAni, m_nLook);
        if (!face)
            return false;
        m_rcSrc = CMyRect{0, 0, face->GetWidth(), face->GetHeight()};
        return true;
    }
    CYvImage::SetBackGroundAni(name);
    return SizeFromPicture(name);
}

// Changes the picture and, unless nType is -1, the type with its file. Label and plus level start
// empty, so a caller who wants them sets them after this call.
bool CMyYvImage::SetPicture(const char* name, int nValue, bool bFocus, int nType) {
    m_strLabel.clear();
    if (nType != -1) {
        m_nType = nType;
        m_strAniFile = FileOfType(nType);
    }
    m_bHasPicture = 1;
    m_bFocus = bFocus ? 1 : 0;
    m_nPlusLevel = 0;
    switch (m_nType) {
    case 2: {
        m_nData = nValue;
        m_nLook = name ? std::atoi(name) : 0;
        CMyPicture* face = LookPicture(kPlayerFaceAni, m_nLook);
        if (!face)
            return false;
        m_rcSrc = CMyRect{0, 0, face->GetWidth(), face->GetHeight()};
        break;
    }
    case 3:
        m_nLook = name ? std::atoi(name) : 0;
        // The source area is fixed, so this type succeeds without looking the picture up.
        m_rcSrc = CMyRect{0, 0, 64, 64};
        break;
    // For these types the name is a number, a booth entry or an icon id, which is resolved when
    // drawing. There is no section to measure, and null is stored as an empty name.
    case 7:
    case 8:
    case 14:
    case 19:
        CYvImage::SetBackGroundAni(name ? name : "");
        break;
    default:
        // The remaining types need a section name, so null is logged and refused.
        if (!name) {
            LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "false", 198,
                   "Orlent/MyYvImage");
            return false;
        }
        CYvImage::SetBackGroundAni(name);
        // Kept as the data that tips, drags and the mana check of these skill types use.
        if (m_nType == 4 || m_nType == 24)
            m_nData = nValue;
        if (!SizeFromPicture(name))
            return false;
        break;
    }
    // Has to follow the storing of the name, because the quality is read out of it.
    UpdateQualityEffect();
    m_bDragArmed = 0;
    return true;
}

// Leaves the name stored in the base class; the cleared flag is what makes the control empty and
// lets UpdateQualityEffect remove the effects.
void CMyYvImage::ClearPicture() {
    m_bHasPicture = 0;
    m_strLabel.clear();
    m_nPlusLevel = 0;
    UpdateQualityEffect();
}

// Ties the picture flag to the name: null or empty clears both. Source area, label and quality are
// not touched, so this alone does not fit m_rcSrc to a new picture.
void CMyYvImage::SetBackGroundAni(const char* name) {
    if (name && *name) {
        CYvImage::SetBackGroundAni(name);
        m_bHasPicture = 1;
    } else {
        CYvImage::SetBackGroundAni("");
        m_bHasPicture = 0;
    }
}

// Shows the item of an id, or empties the control when the id is unknown. Types that are neither
// item icons nor type 18 keep their picture and change label and quality at most.
void CMyYvImage::SetItemPicture(std::uint32_t idType) {
    // A control still in its initial state is turned into an item icon first, with command 0 and
    // extra -1.
    if (m_nType == 0 && !m_bHasPicture)
        InitPicture(nullptr, 21, 0, -1);
    SItemTypeInfo info;
    const bool known = GetItemTypeInfo(idType, info);
    char name[32];
    if (IsItemIconType(m_nType)) {
        if (known) {
            std::snprintf(name, sizeof name, "Item%u", idType);
            SetPicture(name, 0, false);
        } else {
            ClearPicture();
            // Both effect sets are deleted here, since SetItemQuality works on just the one chosen
            // by m_bBigEffect.
            for (int i = 0; i < 4; ++i) {
                DeleteBgEffect(kQualityEffects[i]);
                DeleteBgEffect(kBigQualityEffects[i]);
            }
        }
    } else if (m_nType == 18) {
        if (known) {
            // This type stores the bare number, which UpdateQualityEffect and ShowPicture hand to
            // the link to find the item.
            std::snprintf(name, sizeof name, "%u", idType);
            CYvImage::SetBackGroundAni(name);
            m_bHasPicture = 1;
        } else {
            ClearPicture();
        }
    }
    // Set at the end because SetPicture and ClearPicture both erase the label.
    m_strLabel = known && m_bHasPicture != 0 ? info.szName : std::string();
    UpdateQualityEffect();
}

// Leaves at most one of the four effects: quality 3 adds the third name and deletes the others,
// while 0 or a value above 4 deletes them all.
void CMyYvImage::SetItemQuality(int nQuality) {
    m_nQuality = nQuality;
    // With a value above 1 the quality is remembered, but no effect is added or removed.
    if (m_bBigEffect > 1)
        return;
    const char* const* names = m_bBigEffect == 1 ? kBigQualityEffects : kQualityEffects;
    for (int q = 1; q <= 4; ++q) {
        if (q == nQuality)
            AddBgEffect(names[q - 1]);
        else
            DeleteBgEffect(names[q - 1]);
    }
}

void CMyYvImage::ApplyItemState(const SImageItem& item) {
    // The same division as in the grid: an addition of 70000 shows as level 7.
    m_nPlusLevel = static_cast<int>(item.dwAddition / 10000);
    SetItemQuality(item.nGrade);
}

// Finds the quality by type: booth types and type 18 ask the link, skills and faces have none, and
// the rest read an item id out of the picture name.
void CMyYvImage::UpdateQualityEffect() {
    if (!m_bHasPicture) {
        SetItemQuality(0);
        m_nPlusLevel = 0;
        return;
    }
    const std::string& name = GetBackGroundAni();
    IGridLink* link = GridLink();
    switch (m_nType) {
    case 7:
    case 8:
    case 19: {
        SImageItem item;
        // Turns the types 7, 8 and 19 into the booth lists 0, 1 and 2; DrawByType must use the
        // same mapping.
        const int booth = m_nType == 7 ? 0 : (m_nType == 8 ? 1 : 2);
        // When there is no such entry or it is not an item, the effect and plus level stay as they
        // were. An entry whose item is gone is different and resets both below.
        if (!link || !link->GetBoothEntry(booth, std::atoi(name.c_str()), item) || !item.bIsItem)
            return;
        if (item.bHasItem) {
            ApplyItemState(item);
        } else {
            m_nPlusLevel = 0;
            SetItemQuality(0);
        }
        break;
    }
    case 18: {
        SImageItem item;
        if (link &&
            link->GetOtherItem(static_cast<std::uint32_t>(std::strtoul(name.c_str(), nullptr, 10)),
                               item) &&
            item.idType != 0) {
            ApplyItemState(item);
        } else {
            SetItemQuality(0);
            m_nPlusLevel = 0;
        }
        break;
    }
    case 0:
    case 2:
    case 3:
    case 4:
    case 10:
    case 11:
    case 23:
    case 24:
        SetItemQuality(0);
        m_nPlusLevel = 0;
        break;
    default: {
        unsigned type = 0;
        char tail = 0;
        // The extra %c makes the whole name count: "Item1234" converts one value, while
        // "Item1234x" converts two and is refused. The plus level is left as it is in this branch.
        if (std::sscanf(name.c_str(), "Item%u%c", &type, &tail) == 1 && IsEquipmentType(type))
            SetItemQuality(GetItemColorGrade(type));
        else
            SetItemQuality(0);
        break;
    }
    }
}

// Creates the effect object on first use and adds a name at most once, so repeated calls do not
// stack the same effect.
void CMyYvImage::AddEffect(const char* name) {
    if (!name || !*name)
        return;
    if (!m_pEffect)
        m_pEffect = IMy3DEffect::EffectCreate();
    if (m_pEffect && !m_pEffect->Has(name))
        m_pEffect->Add(name, 1);
}

void CMyYvImage::DeleteEffect(const char* name) {
    if (!m_pEffect)
        return;
    // Null removes all effects, whereas a name removes that one if it is present.
    if (!name)
        m_pEffect->Clear();
    else if (m_pEffect->Has(name))
        m_pEffect->Del(name);
}

bool CMyYvImage::TestEffect(const char* name) const {
    if (!m_pEffect || !name || !*name)
        return false;
    return m_pEffect->Has(name) != 0;
}

void CMyYvImage::ProcessEffect() {
    if (m_pEffect)
        m_pEffect->Process();
}

void CMyYvImage::ShowFocus() {
    if (CMyPicture* pic = Frame0("ani/Control.ani", "ImageFocus")) {
        // Stretches a fixed 100 by 100 source over the control's own rectangle, without the zoom
        // that ShowPicture applies.
        const CMyRect src{0, 0, 100, 100};
        pic->ShowEx(m_rect.left, m_rect.top, &src, m_rect.right - m_rect.left,
                    m_rect.bottom - m_rect.top);
    }
}

// ---- drawing ----

void CMyYvImage::DrawByType(int x, int y, int w, int h) {
    // Works in two steps: the first switch finds the picture, the second chooses how to scale it.
    // The booth types draw completely in the first and return.
    const std::string& name = GetBackGroundAni();
    CMyPicture* pic = nullptr;
    switch (m_nType) {
    case 14:
    case 22:
        pic = IconPicture(name);
        break;
    case 17:
        pic = Frame0(kTalentAni, name.c_str());
        break;
    case 10:
        pic = name.empty() ? nullptr : Frame0(kControlAni, name.c_str());
        break;
    case 7:
    case 8:
    case 19: {
        SImageItem item;
        IGridLink* link = GridLink();
        const int booth = m_nType == 7 ? 0 : (m_nType == 8 ? 1 : 2);
        // The entry is read again for each drawing, so a sold or changed item shows without a new
        // SetPicture. An entry without an item draws nothing.
        if (link && link->GetBoothEntry(booth, std::atoi(name.c_str()), item) && item.bIsItem &&
            item.bHasItem) {
            char icon[32];
            std::snprintf(icon, sizeof icon, "Item%d", static_cast<int>(item.idType));
            yvgui::ShowPictureOrTile(kItemAni, icon, 0, RECT{x, y, x + w, y + h},
                                     ItemName(item.idType));
            // An amount is written for stackable items, with a dark copy one pixel lower right as
            // its shadow.
            if (item.nAmountLimit >= 2) {
                char text[16];
                std::snprintf(text, sizeof text, "%d", item.nAmount);
                CMyBitmap::ShowString(x + 1, y + 1, 0x000000, text);
                CMyBitmap::ShowString(x, y, 0xffffff, text);
            }
        }
        return;
    }
    default:
        pic = Frame0(m_strAniFile.c_str(), name.c_str());
        break;
    }
    if (!pic) {
        // Where the picture is missing the image is a tile, named for the
        // face or item it holds: never nothing where a person may click.
        if (m_nType == 14 || m_nType == 22)
            yvgui::ShowPlaceholder(kPortraitTile, name, m_nFrame, RECT{x, y, x + w, y + h},
                                   m_strLabel);
        else if (m_nType != 23)
            // A skill's frame tells learned, learnable and locked apart.
            yvgui::ShowPlaceholder(m_strAniFile.c_str(), name, IsMagicPicture() ? m_nFrame : 0,
                                   RECT{x, y, x + w, y + h}, m_strLabel);
        return;
    }
    switch (m_nType) {
    case 0:
    case 10:
        // Mode 2 stretches the picture to the control; otherwise it keeps its own size.
        if (GetShowMode() == 2)
            pic->ShowEx(x, y, nullptr, w, h);
        else
            pic->Show(x, y);
        break;
    case 4:
        pic->Show(x, y);
        break;
    case 3: {
        const CMyRect src{0, 0, 50, 50};
        pic->ShowEx(x, y, &src, w, h);
        break;
    }
    case 23:
        break;
    case 14:
    case 22:
        pic->ShowEx(x, y, nullptr, w, h);
        break;
    case 24:
        if (GetShowMode() != 2) {
            // A source as large as the target shows a part at its natural scale instead of
            // shrinking the whole picture.
            const CMyRect src{0, 0, w, h};
            pic->ShowEx(x, y, &src, w, h);
        } else {
            pic->ShowEx(x, y, nullptr, w, h);
        }
        break;
    default:
        // Uses the area measured when the picture was set, so a changed name needs a new
        // measurement as well.
        pic->ShowEx(x, y, &m_rcSrc, w, h);
        break;
    }
}

void CMyYvImage::DrawBar(int x, int y, int w, int h) {
    if (!m_bBarOn)
        return;
    std::string name;
    // The layout may name the bar's picture. Without a parent dialog, a layout entry or that
    // setting, the direction picks the default.
    if (const CYvLayoutEntry* e =
            GetParentDlg()
                ? YvGuiMgrQuery()->GetLayoutEntry(static_cast<int>(GetParentDlg()->GetDialogID()),
                                                  static_cast<int>(GetDlgCtrlID()))
                : nullptr)
        if (const char* bar = e->GetSetting("BarName"))
            name = bar;
    if (name.empty())
        name = m_bHorizontal ? "Conjured_LifeLong" : "GradeCha_PetExpBG";
    // The clamp keeps a ratio outside 0 to 1 from drawing beyond the control.
    const float ratio = std::clamp(m_fRatio, 0.0f, 1.0f);
    CMyPicture* pic = Frame0(kControlAni, name.c_str());
    // A bar with a kind is drawn in plain colours, and the effect at its end is then skipped. A
    // bar of kind 0 draws no fill without its picture.
    if (pic == nullptr && m_nBarKind != 0) {
        DrawPlainBar(x, y, w, h, ratio);
        return;
    }
    int endX = x, endY = y + h;
    if (m_bHorizontal) {
        // The filled length is cut down to whole pixels: a width of 101 at one half fills 50.
        const int filled = static_cast<int>(static_cast<float>(w) * ratio);
        if (pic && filled > 0) {
            // Stretching squeezes the whole picture into the filled part. Otherwise the picture is
            // cropped by the same ratio, so its pattern stays in place while the bar grows.
            if (m_bStretch) {
                pic->ShowEx(x, y, nullptr, filled, h);
            } else {
                const CMyRect src{0, 0, static_cast<int>(std::lround(pic->GetWidth() * ratio)),
                                  pic->GetHeight()};
                pic->ShowEx(x, y, &src, filled, h);
            }
        }
        endX = x + filled;
        endY = y;
    } else {
        // A vertical bar fills from the bottom: y 100, height 80 and ratio 0.25 fill 20 pixels
        // starting at 160.
        const int filled = static_cast<int>(static_cast<float>(h) * ratio);
        if (pic && filled > 0) {
            if (m_bStretch) {
                pic->ShowEx(x, y + h - filled, nullptr, w, filled);
            } else {
                const CMyRect src{0, 0, pic->GetWidth(),
                                  static_cast<int>(std::lround(pic->GetHeight() * ratio))};
                pic->ShowEx(x, y + h - filled, &src, w, filled);
            }
        }
        endX = x;
        endY = y + h - filled;
    }
    // Drawn at the moving end of the filled part, so the effect follows the value even when
    // nothing is filled.
    if (m_pEffect)
        m_pEffect->Show(endX, endY, 0);
}

void CMyYvImage::DrawPlainBar(int x, int y, int w, int h, float ratio) {
    CMyBitmap::ShowBlock(x, y, x + w, y + h, kBarTrackColour);
    const std::size_t nKind = static_cast<std::size_t>(m_nBarKind);
    // A negative kind becomes a very large number in the cast, so it too falls back to the first
    // colour.
    const DWORD dwFill = nKind < std::size(kBarColours) ? kBarColours[nKind] : kBarColours[0];
    if (m_bHorizontal) {
        const int filled = static_cast<int>(static_cast<float>(w) * ratio);
        if (filled > 0)
            CMyBitmap::ShowBlock(x, y, x + filled, y + h, dwFill);
    } else {
        const int filled = static_cast<int>(static_cast<float>(h) * ratio);
        if (filled > 0)
            CMyBitmap::ShowBlock(x, y + h - filled, x + w, y + h, dwFill);
    }
}

// Draws the digits from the right edge leftwards, lowest digit first, and the plus sign last.
// Level 12 draws 2, then 1, then the sign, each moved by its picture's own width.
void CMyYvImage::DrawPlusLevel(int right, int y) {
    if (m_nPlusLevel < 1)
        return;
    int x = right;
    for (int n = m_nPlusLevel; n > 0; n /= 10) {
        char section[40];
        std::snprintf(section, sizeof section, "Conjured_LevNumBig%d", n % 10);
        CMyPicture* pic = Frame0(kControlAni, section);
        // Without a digit's picture its width is unknown, so the rest of the number and the sign
        // are left out.
        if (!pic)
            return;
        x -= pic->GetWidth();
        pic->Show(x, y);
    }
    if (CMyPicture* plus = Frame0(kControlAni, "Equip_PlusPic"))
        plus->Show(x - plus->GetWidth(), y);
}

void CMyYvImage::ShowPicture() {
    // The zoom grows the picture on all sides: a zoom of 3 moves the left edge 3 pixels out and
    // makes a width of 40 into 46.
    const int x = m_rect.left - m_nZoom;
    const int y = m_rect.top - m_nZoom;
    const int w = m_rect.right - m_rect.left + 2 * m_nZoom;
    const int h = m_rect.bottom - m_rect.top + 2 * m_nZoom;
    if (m_nType == 23)
        DrawBar(x, y, w, h);
    // Type 0 is also drawn when just its name is set, without the picture flag.
    if (m_bHasPicture || (m_nType == 0 && !GetBackGroundAni().empty())) {
        switch (m_nType) {
        case 2:
            if (CMyPicture* face = LookPicture(kPlayerFaceAni, m_nLook))
                face->ShowEx(x + 5, y, &m_rcSrc, w, h);
            else
                yvgui::ShowPlaceholder(kPlayerFaceAni, std::to_string(m_nLook), m_nFrame,
                                       RECT{x, y, x + w, y + h});
            break;
        case 3:
            // A skill a person can point at is never drawn as nothing.
            if (CMyPicture* magic = LookPicture(kMagicAni, m_nLook))
                magic->ShowEx(x, y, &m_rcSrc, w, h);
            else
                yvgui::ShowPlaceholder(kMagicAni, std::to_string(m_nLook), m_nFrame,
                                       RECT{x, y, x + w, y + h}, m_strLabel);
            break;
        case 18: {
            SImageItem item;
            IGridLink* link = GridLink();
            if (link &&
                link->GetOtherItem(static_cast<std::uint32_t>(
                                       std::strtoul(GetBackGroundAni().c_str(), nullptr, 10)),
                                   item) &&
                item.idType != 0) {
                char icon[32];
                std::snprintf(icon, sizeof icon, "Item%u", item.idType);
                if (CMyPicture* p = Frame0(kItemAni, icon)) {
                    // Measured here each time, because setting this type stores a number and
                    // measures nothing.
                    m_rcSrc = CMyRect{0, 0, p->GetWidth(), p->GetHeight()};
                    p->ShowEx(x, y, &m_rcSrc, w, h);
                } else {
                    yvgui::ShowPlaceholder(kItemAni, icon, 0, RECT{x, y, x + w, y + h},
                                           ItemName(item.idType));
                }
            }
            break;
        }
        default:
            DrawByType(x, y, w, h);
            break;
        }
    } else if (IsItemIconType(m_nType)) {
        // An empty slot still shows where an item goes.
        yvgui::ShowSlotFrame(RECT{x, y, x + w, y + h});
    } else if (m_bCaptionInPlace) {
        ShowWindowText();
    }
    // The focus frame goes over the picture, and the grey shade below covers both.
    if (m_bFocus)
        if (CMyPicture* frame = Frame0(kControlAni, "Image0")) {
            const CMyRect src{0, 0, 64, 64};
            frame->ShowEx(x, y, &src, w, h);
        }
    if (m_bGrey) {
        CMyBitmap::ShowBlock(x, y, x + w, y + h, 0x80000000);
        int cost = 0;
        IGridLink* link = GridLink();
        // The shortage mark needs a greyed skill of type 4 whose cost is above the hero's present
        // mana; a cost equal to it shows no mark.
        if (m_nType == 4 && link && link->GetMagicManaCost(m_nData, cost) &&
            cost > g_objHero.GetMana())
            if (CMyPicture* shortage = Frame0(kControlAni, "Skill_MPShortage"))
                shortage->Show(x + 5, y + 5);
    }
    const bool over = PtInWindow(YvGuiMgrQuery()->GetCursorPos());
    // Leaving is noticed while drawing, by comparing the cursor with the control. Clearing the
    // flag lets the next hover ask again; the listed types also take their tip down.
    if (m_bHovered && !over) {
        m_bHovered = 0;
        switch (m_nType) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 12:
        case 14:
        case 18:
        case 19:
        case 24:
        case 25:
            PostCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
            break;
        default:
            break;
        }
    }
    // Posted on each drawing while the cursor stays on a skill, unlike the single request of
    // OnHover.
    if (over && IsMagicPicture() && m_nExtra != kNoDragExtra)
        PostCmd(UICMD_TIP_SET_KIND8_IF_NONE, m_nData);
    // Comes last so that the level stays readable above the shade and the frame.
    DrawPlusLevel(m_rect.right, m_rect.top);
}

// ---- mouse ----

bool CMyYvImage::AskOnce() {
    // Returns true on the first move over a picture and false until m_bHovered is cleared. The
    // tip's position is posted here, so the caller's tip kind follows it in the queue.
    if (!m_bHasPicture || m_bHovered)
        return false;
    m_bHovered = 1;
    PostCmd(UICMD_TIP_SET_POS, static_cast<int>(PackPoint(m_rect.right, m_rect.bottom)));
    return true;
}

void CMyYvImage::OnHover() {
    switch (m_nType) {
    case 0:
        // Command -1 means there is nothing to report. The command goes to the owning dialog, not
        // to the main dialog.
        if (m_nCommand != -1 && !m_bHovered) {
            m_bHovered = 1;
            if (CYvDialog* owner = GetParentDlg())
                owner->PostMessageA(WM_MAINCMD, static_cast<WPARAM>(m_nCommand), 0);
        }
        break;
    case 1:
    case 16:
        if (AskOnce())
            PostCmd(UICMD_TIP_SET_KIND4, 2);
        break;
    case 2:
        if (m_nCommand != -1 && !m_bHovered) {
            m_bHovered = 1;
            PostCmd(UICMD_TIP_SET_POS, static_cast<int>(PackPoint(m_rect.right, m_rect.bottom)));
            PostCmd(UICMD_TIP_SET_KIND4, 15);
        }
        break;
    case 3:
    case 4:
    case 24:
        // AskOnce stands last because it sets the flag and posts; it must not run for a skill that
        // shows no tip.
        if (m_nExtra != kNoDragExtra && !m_bNoDrag && AskOnce())
            PostCmd(UICMD_TIP_SET_KIND8, m_nData);
        break;
    case 5:
        AskOnce();
        break;
    case 6:
    case 7:
    case 8:
    case 12:
    case 15:
    case 19: {
        // Pairs each type with the parameter of its tip command: type 12 posts 21, and type 15
        // posts 27.
        static const std::pair<int, int> kTips[] = {{6, 16},  {7, 17},  {8, 18},
                                                    {12, 21}, {15, 27}, {19, 19}};
        int tip = 0;
        for (const auto& [type, kind] : kTips)
            if (type == m_nType)
                tip = kind;
        if (AskOnce())
            PostCmd(UICMD_TIP_SET_KIND4, tip);
        break;
    }
    case 14:
    case 25:
        // These types carry their tip parameter in m_nExtra, so it has to be given to InitPicture.
        if (AskOnce())
            PostCmd(UICMD_TIP_SET_KIND4, m_nExtra);
        break;
    case 17:
        m_bHovered = 1;
        break;
    case 18:
        if (AskOnce())
            PostCmd(UICMD_IMAGE_HOVER, 0);
        break;
    default:
        break;
    }
}

void CMyYvImage::OnPress(POINT pt) {
    // A focused image and type 8 ignore the press completely. As m_bCaptured is not set, the
    // release sends no click either.
    if (m_bFocus || m_nType == 8)
        return;
    const int cursor = static_cast<int>(PackPoint(pt.x, pt.y));
    if (m_nExtra != kNoDragExtra) {
        if (IsMagicPicture() && m_nData != 0 && !m_bNoDrag) {
            // Data and cursor are posted ahead of the begin command, so they are already in place
            // when the drag starts.
            PostCmd(UICMD_DRAG_SET_DATA, m_nData);
            PostCmd(UICMD_DRAG_CURSOR, cursor);
            // An extra of -1 takes the default source, 14 for type 3 and 22 for type 4. Any other
            // extra is sent as the source itself.
            if (m_nType == 3 && m_bHasPicture)
                PostCmd(UICMD_DRAG_BEGIN, m_nExtra == -1 ? 14 : m_nExtra);
            else if (m_nType == 4 && m_bHasPicture)
                PostCmd(UICMD_DRAG_BEGIN, m_nExtra == -1 ? 22 : m_nExtra);
        }
        if (IsMagicPicture() && !m_bNoDrag)
            PostCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
        // Marks the icon as hovered, so that moving on after the press does not ask for a tip
        // until the cursor has left.
        if (m_nType == 14 && m_bHasPicture)
            m_bHovered = 1;
    } else if (m_bDragArmed && GetFrame() == 0) {
        // This drag needs m_bDragArmed and frame 0, and takes its data from the number in the
        // picture name.
        PostCmd(UICMD_DRAG_SET_DATA, std::atoi(GetBackGroundAni().c_str()));
        PostCmd(UICMD_DRAG_CURSOR, cursor);
        PostCmd(UICMD_DRAG_BEGIN, kNoDragExtra);
    }
    if (m_nType == 3 || m_nType == 4)
        PostCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
    // The owner hears of a press once until the release; the flag also tells OnRelease that the
    // press began here.
    if (!m_bCaptured) {
        if (CYvDialog* owner = GetParentDlg())
            owner->SendMessageA(
                WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID()), IMAGE_PRESSED),
                reinterpret_cast<LPARAM>(GetSafeHwnd()));
        m_bCaptured = 1;
    }
}

void CMyYvImage::OnRelease() {
    // The drop is posted whether or not the press began on this control, so a skill dragged from
    // elsewhere can be released over it.
    if (m_nExtra != kNoDragExtra && m_nData != 0) {
        if (m_nType == 3)
            PostCmd(UICMD_DRAG_DROP, 14);
        else if (m_nType == 4)
            PostCmd(UICMD_DRAG_DROP, 22);
    }
    if (m_bCaptured) {
        // Cleared before the message, which is sent and not posted: the owner's handler runs
        // inside this call and should find the press finished.
        m_bCaptured = 0;
        CYvDialog* owner = GetParentDlg();
        // An inactive control ends the press without reporting a click. The high word 0 is the
        // click notification.
        if (owner && IsActive())
            owner->SendMessageA(WM_COMMAND,
                                MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID()), 0),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

LRESULT CMyYvImage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The casts to 16 bits with a sign keep coordinates left of or above the origin: 0xFFFE is
    // read as -2, not 65534.
    const POINT pt{static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                   static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    switch (msg) {
    case WM_SHOWWINDOW:
        // A tip the layout names is the image's own; without one, the tip
        // its window set stays over a hide and show.
        if (wParam) {
            CYvDialog* dlg = GetParentDlg();
            const CYvLayoutEntry* e =
                dlg ? YvGuiMgrQuery()->GetLayoutEntry(static_cast<int>(dlg->GetDialogID()),
                                                      static_cast<int>(GetDlgCtrlID()))
                    : nullptr;
            long long id = 0;
            // A missing or non-positive text id leaves the present tip unchanged.
            if (e && e->GetNumber("TextId", id) && id > 0)
                SetTipShow(GameDataSetQuery()->GetStr(static_cast<std::uint32_t>(id)));
        }
        break;
    case WM_MOUSEMOVE:
        OnHover();
        break;
    case WM_LBUTTONDOWN:
        OnPress(pt);
        break;
    case WM_LBUTTONUP:
        OnRelease();
        break;
    case WM_LBUTTONDBLCLK:
        if (CYvDialog* owner = GetParentDlg())
            owner->SendMessageA(
                WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID()), IMAGE_DBLCLK),
                reinterpret_cast<LPARAM>(GetSafeHwnd()));
        break;
    case WM_RBUTTONDOWN:
        if (CYvDialog* owner = GetParentDlg())
            owner->SendMessageA(WM_RBUTTONDOWN, 0, static_cast<LPARAM>(GetDlgCtrlID()));
        break;
    default:
        break;
    }
    // Each message goes on to the base class after the handling above, which therefore adds to its
    // behaviour and does not replace it.
    return CYvImage::WindowProc(msg, wParam, lParam);
}

// ---- picture text control ----

CMyYvPicTextCtrl::CMyYvPicTextCtrl() : m_pText(std::make_unique<CPictureText>()) {
    // Gives the text the control's present size; MoveWindow passes on later changes.
    const int size[2] = {m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    m_pText->SetSize(size);
}

CMyYvPicTextCtrl::~CMyYvPicTextCtrl() {
    m_pText->Clear();
}

void CMyYvPicTextCtrl::AddPicture(const char* file, const char* section, bool bRelayout) {
    m_pText->AddPicture(file, section, bRelayout);
}
void CMyYvPicTextCtrl::Relayout() {
    m_pText->Relayout();
}
void CMyYvPicTextCtrl::Clear() {
    // Both copies are cleared, or ShowImage would write the old text when it finds the layout
    // empty.
    m_pText->Clear();
    m_strText.clear();
}
void CMyYvPicTextCtrl::SetDirection(int n, bool bRelayout) {
    m_pText->SetDirection(n, bRelayout);
}
void CMyYvPicTextCtrl::SetOrder(int n, bool bRelayout) {
    m_pText->SetOrder(n, bRelayout);
}
void CMyYvPicTextCtrl::SetLayoutMode(int n) {
    m_pText->SetLayoutMode(n);
}
void CMyYvPicTextCtrl::SetText(const char* text) {
    // Keeps the plain text for ShowImage. Null leaves this copy unchanged but is still passed on.
    if (text != nullptr)
        m_strText = text;
    m_pText->SetText(text);
}
void CMyYvPicTextCtrl::SetStyle(int n) {
    m_pText->SetStyle(n);
}

void CMyYvPicTextCtrl::MoveWindow(int x, int y, int width, int height, bool bRepaint) {
    CYvImage::MoveWindow(x, y, width, height, bRepaint);
    // The text has its own size for its layout, so it must be told whenever the control is
    // resized.
    const int size[2] = {width, height};
    m_pText->SetSize(size);
}

void CMyYvPicTextCtrl::ShowImage() {
    // An empty layout with text present means that no pictures were laid out for it, so the
    // characters are written in the plain font at the same corner.
    if (m_pText->GetLayout().empty() && !m_strText.empty()) {
        CMyBitmap::ShowString(m_rect.left, m_rect.top, kPicTextColour, m_strText.c_str());
        return;
    }
    m_pText->Show(m_rect.left, m_rect.top);
}
