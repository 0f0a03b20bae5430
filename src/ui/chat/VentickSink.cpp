/*
 * Carries out the events of a chat extension and keeps the row of notify icons that stands to the
 * right of an anchor button. OnChatEvent decodes the raw record and branches by event to talk,
 * trade, UI commands, the highlight rectangle or the icon list. The icon list is the shared state:
 * AddNotify and RemoveNotify change it and call LayoutIcons, which gives the rectangles that
 * ShowIcons draws by and OpenFirstIcon tests clicks against. A click goes from OpenFirstIcon to
 * the icon's OnClick and, on the second click of a pair, back to ActOnIcon, which may erase that
 * icon. Icons have empty rectangles until SetAnchor has been given a button.
 */
#include "ui/chat/VentickSink.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/DlgChatInput.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// The extension's events.
enum : int {
    EVENT_HIGHLIGHT_ON = 200,
    EVENT_HIGHLIGHT_RECT = 201,
    EVENT_HIGHLIGHT_OFF = 202,
    EVENT_SEND = 203,
    EVENT_HISTORY = 204,
    EVENT_CHAT_ASK = 205,
    EVENT_REMOVE_ICON = 206,
    EVENT_OPEN_ICON = 207,
    EVENT_NOTHING = 208,
    EVENT_NAME_QUERY = 209,
    EVENT_OBSERVE = 210,
    EVENT_TRADE = 211,
};

constexpr int CHANNEL_PRIVATE = 2001;
constexpr int CHANNEL_TEAM = 2003;
constexpr std::uint32_t TALK_COLOUR = 0xffffff;
constexpr std::uint32_t TEXT_CHAT_REFUSED = 150053;
constexpr std::uint32_t TEXT_TRADE_REFUSED = 150055;
constexpr std::uint32_t TEXT_TRADE_NOT_IN_VIEW = 150056;
constexpr std::uint32_t TEXT_TRADE_ASKED = 150057;
// Where the extension's chat window opens, in the client area.
constexpr POINT kChatWindowAt{510, 150};
// The longest gap in milliseconds that still pairs two clicks: 999 pairs, 1000 starts a new pair.
constexpr int CLICK_PAIR_MS = 999;
constexpr std::uint32_t HIGHLIGHT_COLOUR = 0xffffffff;

// The three kinds that keep a single icon whatever its name.
bool IsSingleIconKind(int nKind) {
    return nKind == NOTIFY_KIND_SYN_ORDERS || nKind == NOTIFY_KIND_FRIEND_WORDS ||
           nKind == NOTIFY_KIND_LEFT_WORD;
}

// Ignores letter case. b must not be null, so callers turn a null name into "" first.
bool SameSinkName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Without a chat manager the name stands for itself, so icons can still be stored and found under
// one key.
std::string ChatterName(const char* pszName, int nKind) {
    IChatMgr* pMgr = ChaterInfoMgrQuery();
    return pMgr ? pMgr->GetChatterName(pszName, nKind) : std::string(pszName ? pszName : "");
}

// A zero-ended text within a field of n bytes; one that fills the field is
// cut at its end.
std::string FieldText(const unsigned char* p, std::size_t n) {
    const void* end = std::memchr(p, 0, n);
    const std::size_t len =
        end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - p) : n;
    return std::string(reinterpret_cast<const char*>(p), len);
}

// Reads four bytes, lowest first, whatever the host's byte order or the pointer's alignment: D1 07
// 00 00 gives 0x07D1, 2001.
std::int32_t FieldInt(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

// At most n bytes of a name, never half a double-byte character.
std::string NameWithin(const std::string& name, std::size_t n) {
    // Walks whole characters from the start, since a trail byte cannot be told from a single byte
    // when met alone. Two double-byte characters with n = 3 give 2 bytes, as 2 + 2 would pass the
    // limit. A lead byte at the very end of the name counts as one byte.
    std::size_t len = 0;
    while (len < name.size()) {
        const std::size_t step = ::IsDBCSLeadByte(name[len]) && len + 1 < name.size() ? 2 : 1;
        if (len + step > n)
            break;
        len += step;
    }
    return name.substr(0, len);
}

// Null for the kinds without a fixed picture. Show deals with kind 0 and the left-word kind before
// it asks here, as those two show a face.
const char* PictureOfKind(int nKind) {
    switch (nKind) {
    case 1:
        return "TeamChat";
    case NOTIFY_KIND_SYN_ORDERS:
        return "MilitaryOrders";
    case NOTIFY_KIND_FRIEND_WORDS:
        return "FriendMessage";
    default:
        return nullptr;
    }
}

// False when the data set lacks the picture (nothing is drawn then).
bool ShowAni(const char* pszFile, const char* pszSection, int nFrame, int x, int y) {
    IGameDataSet* pData = GameDataSetQuery();
    // An animation with no frames is turned away before the modulo below, which would otherwise
    // divide by zero. The modulo lets callers pass a running count, such as time / 100, as the
    // frame.
    CAni* pAni = pData ? pData->GetDataAni(pszFile, pszSection, 1) : nullptr;
    if (pAni == nullptr || pAni->GetFrameAmount() == 0)
        return false;
    CMyPicture* pPic = pAni->GetFrame(nFrame % pAni->GetFrameAmount());
    if (pPic == nullptr)
        return false;
    const CMyRect src{0, 0, pPic->GetWidth(), pPic->GetHeight()};
    pPic->ShowEx(x, y, &src, CVentickSink::ICON_SIZE, CVentickSink::ICON_SIZE);
    return true;
}

// An icon whose picture is missing: the tile of the picture's name, with
// the chatter's name where it has one. The icon is the only way to the
// words it announces, so it is never drawn as nothing.
void ShowIconTile(const char* pszFile, const std::string& section, const std::string& label, int x,
                  int y) {
    yvgui::ShowPlaceholder(pszFile, section, 0,
                           RECT{x, y, x + CVentickSink::ICON_SIZE, y + CVentickSink::ICON_SIZE},
                           label);
}

// The face picture of a chatter: the portrait the role data names for
// (face / 10000, face mod 10000).
bool ShowFace(std::uint32_t dwFace, int nFrame, int x, int y) {
    // Face 1230045 looks up the key (123, 45). False when there is no such record or its picture
    // cannot be drawn; the caller then draws the tile.
    const CRoleRecord* r =
        RoleDataQuery()->GetRecord(ROLETABLE_PORTRAIT, RoleKey(dwFace / 10000, dwFace % 10000));
    if (r == nullptr)
        return false;
    const std::string file = r->Text(0, 64);
    const std::string section = r->Text(64, 64);
    return ShowAni(file.c_str(), section.c_str(), nFrame, x, y);
}

} // namespace

// The layout is the kind (4 bytes), the name, the text, then the face (4 bytes), without padding.
// A short or null record returns false and leaves the fields as they were; bytes past SIZE are
// ignored.
bool SChatExtRecord::Read(const void* pData, std::size_t nSize) {
    if (pData == nullptr || nSize < SIZE)
        return false;
    const auto* p = static_cast<const unsigned char*>(pData);
    nKind = FieldInt(p);
    strName = FieldText(p + 4, NAME_BYTES);
    strText = FieldText(p + 4 + NAME_BYTES, TEXT_BYTES);
    nFace = FieldInt(p + 4 + NAME_BYTES + TEXT_BYTES);
    return true;
}

// ---- icons ----

void CMsgNotifyIcon::Show() {
    int x = rc.left;
    int y = rc.top;
    bool bGloom = false;
    if (bBlinking && rc.right > rc.left && rc.bottom > rc.top) {
        // The blink has two phases of 300 ms: at 950 ms the phase is 3 % 2 = 1 and the icon rests,
        // at 650 ms it is 2 % 2 = 0 and the icon is shifted and glows.
        const int nPhase = static_cast<int>(timeGetTime() / 300 % 2);
        if (nPhase == 1) {
            bPhaseMark = true;
        } else {
            // The mark left by the resting phase makes the side change once per cycle. Without it
            // the icon would change sides on every frame drawn in this phase.
            if (bPhaseMark) {
                bPhaseMark = false;
                bBobLeft = !bBobLeft;
            }
            x += bBobLeft ? -1 : 1;
            y += 1;
            bGloom = true;
        }
    }
    // A flag of 1 picks the first frame, any other value the second.
    const int nFrame = nFrameFlag == 1 ? 0 : 1;
    if (nKind == 0 || nKind == NOTIFY_KIND_LEFT_WORD) {
        if (!ShowFace(dwFace, nFrame, x, y))
            ShowIconTile(uibase::kPlayerFaceAni, std::to_string(dwFace), strChatter, x, y);
    } else if (const char* pszPicture = PictureOfKind(nKind)) {
        if (!ShowAni(kControlAni, pszPicture, nFrame, x, y))
            ShowIconTile(kControlAni, pszPicture, strChatter, x, y);
    }
    // Drawn after the icon so that the glow lies over it.
    if (bGloom)
        ShowAni(kControlAni, "CSSashGloom", 0, x, y);
}

// The first click only stamps the time, the second within the limit acts, and further ones in the
// same span are ignored. With clicks at 5000, 5400 and 5700, the one at 5400 acts; a click at 6000
// starts a new pair, as the stamp is still 5000. The unsigned difference stays right when the
// timer wraps.
bool CMsgNotifyIcon::OnClick(CVentickSink& sink) {
    const std::uint32_t now = timeGetTime();
    if (now - dwLastClick > static_cast<std::uint32_t>(CLICK_PAIR_MS)) {
        dwLastClick = now;
        nClicks = 0;
        return false;
    }
    if (nClicks != 0)
        return false;
    // Set before the call because ActOnIcon may erase this icon from the list; no member may be
    // touched after it returns.
    nClicks = 1;
    sink.ActOnIcon(*this);
    return true;
}

// ---- the sink ----

CVentickSink::CVentickSink() {
    if (IChatMgr* pMgr = ChaterInfoMgrQuery())
        pMgr->RegisterSink(this);
}

CVentickSink::~CVentickSink() {
    if (IChatMgr* pMgr = ChaterInfoMgrQuery())
        pMgr->UnregisterSink(this);
}

// Null is allowed and empties the icons' rectangles.
void CVentickSink::SetAnchor(CYvBaseWindow* pButton) {
    m_pAnchor = pButton;
    LayoutIcons();
}

void CVentickSink::LayoutIcons() {
    RECT r{0, 0, 0, 0};
    if (m_pAnchor != nullptr)
        m_pAnchor->GetWindowRect(r);
    // Remembered so that ShowIcons can tell when the button has moved.
    m_rcAnchor = r;
    std::size_t i = 0;
    for (CMsgNotifyIcon& icon : m_listIcons) {
        // Icons past the shown ones get an empty rectangle, which no point can hit.
        if (i >= SHOWN_ICONS || m_pAnchor == nullptr) {
            icon.rc = RECT{0, 0, 0, 0};
            continue;
        }
        // With the button's right edge at 100 the first icon starts at 103, and each later one
        // ICON_SIZE further on. For a button from 500 down to 540 the top is 520 - 16 = 504.
        const int dx = static_cast<int>(i) * ICON_SIZE;
        icon.rc.left = r.right + 3 + dx;
        icon.rc.right = r.right + ICON_SIZE + dx;
        icon.rc.top = (r.top + r.bottom) / 2 - 16;
        icon.rc.bottom = r.top + ICON_SIZE;
        ++i;
    }
}

// Returns the icon already there or a new one. The reference points into the list, so it must not
// be kept past the icon's removal.
CMsgNotifyIcon& CVentickSink::AddNotify(const char* pszName, std::uint32_t dwFace, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    if (IsSingleIconKind(nKind)) {
        for (CMsgNotifyIcon& icon : m_listIcons)
            if (icon.nKind == nKind && SameSinkName(icon.strChatter, pszKey))
                return icon;
    } else {
        // Icons of these kinds are stored under the manager's chatter name, so the search has to
        // use that name too.
        const std::string chatter = ChatterName(pszKey, nKind);
        if (CMsgNotifyIcon* pIcon = FindNotify(chatter.c_str(), nKind)) {
            IChatMgr* pMgr = ChaterInfoMgrQuery();
            // A nonzero answer leaves the icon as it is; otherwise the icon starts blinking again
            // on its first frame.
            if (pMgr != nullptr && pMgr->CheckChat(chatter.c_str(), nKind) != 0)
                return *pIcon;
            pIcon->bBlinking = true;
            pIcon->nFrameFlag = 1;
            return *pIcon;
        }
    }
    CMsgNotifyIcon icon;
    icon.strName = pszKey;
    icon.strChatter = IsSingleIconKind(nKind) ? std::string(pszKey) : ChatterName(pszKey, nKind);
    icon.dwFace = dwFace;
    icon.nKind = nKind;
    // The newest icon goes next to the button and moves the older ones along, so the whole row
    // needs a new layout, and the last one shown may drop out of sight.
    m_listIcons.push_front(std::move(icon));
    LayoutIcons();
    return m_listIcons.front();
}

// Removes at most one icon. For the single-icon kinds the name is not looked at, which is why
// ActOnIcon can pass "". For the others the name is compared as given, without asking the manager
// for the chatter name.
void CVentickSink::RemoveNotify(const char* pszName, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    for (auto it = m_listIcons.begin(); it != m_listIcons.end(); ++it) {
        if (it->nKind != nKind)
            continue;
        if (IsSingleIconKind(nKind) || SameSinkName(it->strChatter, pszKey)) {
            // The erase ends the iterator's life, so the loop must be left here.
            m_listIcons.erase(it);
            LayoutIcons();
            return;
        }
    }
}

// Expects the chatter name, not a name still to be mapped. The pointer is into the list and dies
// with the icon; null when none matches.
CMsgNotifyIcon* CVentickSink::FindNotify(const char* pszName, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    for (CMsgNotifyIcon& icon : m_listIcons)
        if (icon.nKind == nKind && SameSinkName(icon.strChatter, pszKey))
            return &icon;
    return nullptr;
}

void CVentickSink::SetBlink(const char* pszName, int nKind, bool bBlink) {
    const std::string chatter = ChatterName(pszName, nKind);
    if (CMsgNotifyIcon* pIcon = FindNotify(chatter.c_str(), nKind))
        pIcon->bBlinking = bBlink;
}

// Reaches icons of kind 0 only, and takes the name as the chatter name without mapping it.
void CVentickSink::SetPrivateIconFrame(const char* pszName, int nValue) {
    if (CMsgNotifyIcon* pIcon = FindNotify(pszName, 0))
        pIcon->nFrameFlag = nValue;
}

void CVentickSink::OpenChat(const char* pszName, std::uint32_t dwFace, int nKind) {
    if (pszName == nullptr)
        return;
    // The game's client area starts at the screen's origin.
    if (IChatMgr* pMgr = ChaterInfoMgrQuery())
        pMgr->OpenChatWindow(pszName, dwFace, nKind, kChatWindowAt.x, kChatWindowAt.y);
}

// The icon may be erased on the way, so the caller must not use it afterwards. Orders and chat
// icons stay in the list; the friend-words and left-word icons go.
void CVentickSink::ActOnIcon(CMsgNotifyIcon& icon) {
    switch (icon.nKind) {
    case NOTIFY_KIND_SYN_ORDERS:
        PostMainDlgCmd(UICMD_SYN_AFFICHE_OPEN, 0);
        return;
    case NOTIFY_KIND_FRIEND_WORDS:
        if (m_host.fnOpenFriendWords)
            m_host.fnOpenFriendWords();
        RemoveNotify("", NOTIFY_KIND_FRIEND_WORDS);
        return;
    case NOTIFY_KIND_LEFT_WORD: {
        // Copied first because RemoveNotify destroys the icon these values live in, and the
        // callback needs them after that.
        const std::string chatter = icon.strChatter;
        const std::uint32_t dwFace = icon.dwFace;
        RemoveNotify("", NOTIFY_KIND_LEFT_WORD);
        if (m_host.fnReadWord)
            m_host.fnReadWord(chatter.c_str(), dwFace);
        return;
    }
    default:
        icon.bBlinking = false;
        OpenChat(icon.strChatter.c_str(), icon.dwFace, icon.nKind);
        return;
    }
}

void CVentickSink::ShowIcons() {
    if (m_pAnchor != nullptr) {
        RECT r{};
        m_pAnchor->GetWindowRect(r);
        // The bar moved: the icons follow its button.
        if (r.left != m_rcAnchor.left || r.top != m_rcAnchor.top || r.right != m_rcAnchor.right ||
            r.bottom != m_rcAnchor.bottom)
            LayoutIcons();
        // This mark on the button does not depend on m_bIconsEnabled, so it is drawn before that
        // test. Its frame advances every 100 ms.
        IChatMgr* pMgr = ChaterInfoMgrQuery();
        if (m_pAnchor->IsWindowVisible() && pMgr != nullptr && pMgr->HasConcealedChats())
            ShowAni(kControlAni, "CSConceal", static_cast<int>(timeGetTime() / 100), r.left, r.top);
    }
    if (!m_bIconsEnabled)
        return;
    std::size_t i = 0;
    for (CMsgNotifyIcon& icon : m_listIcons) {
        if (i++ >= SHOWN_ICONS)
            break;
        icon.Show();
    }
}

// Returns 1 when an icon lies under the point, even if the click was only the first of a pair, and
// 0 otherwise. Right and bottom edges are outside.
int CVentickSink::OpenFirstIcon(POINT pt) {
    if (!m_bIconsEnabled)
        return 0;
    std::size_t i = 0;
    for (CMsgNotifyIcon& icon : m_listIcons) {
        if (i++ >= SHOWN_ICONS)
            break;
        if (pt.x >= icon.rc.left && pt.x < icon.rc.right && pt.y >= icon.rc.top &&
            pt.y < icon.rc.bottom) {
            // The click may erase the icon from the list being walked, so the function returns at
            // once instead of going on with the loop.
            icon.OnClick(*this);
            return 1;
        }
    }
    return 0;
}

void CVentickSink::ShowHighlight() {
    if (!m_bHighlight)
        return;
    const RECT& r = m_rcHighlight;
    CMyBitmap::ShowRect(r.left, r.top, r.right, r.bottom, HIGHLIGHT_COLOUR);
    CMyBitmap::ShowRect(r.left - 1, r.top - 1, r.right - 1, r.bottom - 1, HIGHLIGHT_COLOUR);
}

// Kind 0 goes privately to the name in the record. Other kinds go out on the team channel and
// ignore that name; the chat input's target is used if there is one.
void CVentickSink::SendTalk(const SChatExtRecord& rec) {
    if (rec.nKind == 0) {
        g_objHero.Talk(rec.strName.c_str(), rec.strText.c_str(), nullptr, TALK_COLOUR,
                       CHANNEL_PRIVATE, 0);
        return;
    }
    const std::string target = m_pChatInput ? m_pChatInput->GetTargetText() : std::string();
    if (!target.empty())
        g_objHero.Talk(target.c_str(), rec.strText.c_str(), nullptr, TALK_COLOUR, CHANNEL_TEAM, 0);
    else
        g_objHero.TalkTo(nullptr, rec.strText.c_str(), nullptr, TALK_COLOUR, CHANNEL_TEAM, 0);
}

// A refusal reads nothing from the record, so OnChatEvent can pass an unfilled one with bAllowed
// false. Otherwise the player must be found in the player set, since the request needs an id and
// the record has only a name.
void CVentickSink::AskTrade(bool bAllowed, const SChatExtRecord& rec) {
    if (!bAllowed) {
        g_objChatMsgList.AddMsg(uibase::Str(TEXT_TRADE_REFUSED), CHAT_CHANNEL_SYSTEM);
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayerByName(rec.strName.c_str());
    if (pPlayer == nullptr) {
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, uibase::Str(TEXT_TRADE_NOT_IN_VIEW),
                                 rec.strName.c_str());
        return;
    }
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, uibase::Str(TEXT_TRADE_ASKED),
                             rec.strName.c_str());
    g_objHero.RequestTrade(pPlayer->GetID());
}

void CVentickSink::OnChatEvent(int nEvent, std::intptr_t nParam, const void* pRecord,
                               std::size_t nSize) {
    SChatExtRecord rec;
    // Tried for every event, but a failure matters only where needRecord is asked; the other
    // events may come without a record.
    const bool bRecord = rec.Read(pRecord, nSize);
    auto needRecord = [&]() {
        if (!bRecord)
            LogMsg("Chat extension event %d: record missing or short (%zu bytes); dropped.", nEvent,
                   pRecord ? nSize : std::size_t{0});
        return bRecord;
    };
    switch (nEvent) {
    case EVENT_HIGHLIGHT_ON:
        // Cleared so that the rectangle of an earlier highlight is not shown before the new one
        // arrives.
        m_rcHighlight = RECT{0, 0, 0, 0};
        m_bHighlight = true;
        break;
    case EVENT_HIGHLIGHT_RECT: {
        // Four ints (left, top, right, bottom) by value; screen and client
        // coordinates are one here.
        constexpr std::size_t kRectBytes = 16;
        // The bytes here are a rectangle rather than a chat record, so they get their own length
        // check instead of needRecord.
        if (pRecord == nullptr || nSize < kRectBytes) {
            LogMsg("Chat extension event 201: rectangle missing or short; dropped.");
            break;
        }
        const auto* p = static_cast<const unsigned char*>(pRecord);
        m_rcHighlight = RECT{FieldInt(p), FieldInt(p + 4), FieldInt(p + 8), FieldInt(p + 12)};
        break;
    }
    case EVENT_HIGHLIGHT_OFF:
        m_bHighlight = false;
        m_rcHighlight = RECT{0, 0, 0, 0};
        if (m_host.fnStateStep)
            m_host.fnStateStep();
        break;
    case EVENT_SEND:
        if (needRecord())
            SendTalk(rec);
        break;
    case EVENT_HISTORY:
        if (needRecord())
            PostMainDlgCmd(UICMD_CHAT_FILTER_SET,
                           rec.nKind == 0 ? CHANNEL_PRIVATE : (rec.nKind == 1 ? CHANNEL_TEAM : 0));
        break;
    case EVENT_CHAT_ASK:
        // Zero means a refusal, which needs no record.
        if (nParam == 0) {
            g_objChatMsgList.AddMsg(uibase::Str(TEXT_CHAT_REFUSED), CHAT_CHANNEL_SYSTEM);
        } else if (needRecord()) {
            // Stored before the command is posted, because the command itself carries no name.
            m_strPendingName = rec.strName;
            PostMainDlgCmd(UICMD_SINK_TEXT_ASK, 0);
        }
        break;
    case EVENT_REMOVE_ICON:
        if (needRecord())
            RemoveNotify(rec.strName.c_str(), rec.nKind);
        break;
    case EVENT_OPEN_ICON:
        if (needRecord()) {
            // The icon only stops blinking and stays in the list; the window opens even when there
            // is no icon.
            if (CMsgNotifyIcon* pIcon = FindNotify(rec.strName.c_str(), rec.nKind))
                pIcon->bBlinking = false;
            OpenChat(rec.strName.c_str(), static_cast<std::uint32_t>(rec.nFace), rec.nKind);
        }
        break;
    case EVENT_NOTHING:
        break;
    case EVENT_NAME_QUERY:
        // One byte less than the field, so a name that fills it is shortened by its last whole
        // character.
        if (needRecord())
            g_objHero.SendName30(NameWithin(rec.strName, SChatExtRecord::NAME_BYTES - 1).c_str());
        break;
    case EVENT_OBSERVE:
        if (m_host.fnObserve)
            m_host.fnObserve(static_cast<std::uint32_t>(nParam));
        break;
    case EVENT_TRADE:
        if (nParam == 0)
            AskTrade(false, rec);
        else if (needRecord())
            AskTrade(true, rec);
        break;
    default:
        LogMsg("Chat extension event %d unknown; ignored.", nEvent);
        break;
    }
}

// The sink is built on the first call and registers itself only then. That call must come when the
// chat manager can already be had, as the constructor does not run again.
CVentickSink& VentickSink() {
    static CVentickSink sink;
    return sink;
}
