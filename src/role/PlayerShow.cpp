// What a player role draws over its head each frame.
#include "dataset/GameDataSet.h"
#include "feature/RoleSex.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "foundation/gametext/DataSetText.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "role/PkMode.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/StringInfoView.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <cstring>

namespace {

constexpr DWORD STATUS_NAME_BLINK = 0x1;
constexpr DWORD STATUS_HIDE_BAND_TEXT = 0x800;
constexpr DWORD STATUS_RED_NAME = 0x4000;
constexpr DWORD STATUS_BLACK_NAME = 0x8000;
constexpr DWORD STATUS_HERO_PK = 0x40000;
constexpr DWORD STATUS_TRANSLUCENT = 0x80400000;

constexpr int KIND_PLAYER = 11;
constexpr int KIND_SUFFIXED_NAME = 14;
constexpr int KIND_NO_MARKER = 17;
constexpr int KIND_BOSS = 10;
constexpr int KIND_NEVER_FOCUS_COLOUR = 115;
constexpr int KIND_MINE = 204;

constexpr std::uint32_t TEXT_NAME_SUFFIX = 100124;
constexpr std::uint32_t TEXT_NAME_TITLE = 201098;
constexpr std::uint32_t TEXT_OWNER_LINE = 201596;
constexpr std::uint32_t TEXT_BOSS_SAY = 180001;

// Five bars stand for 10,000,000 life; above that the bars stay full and only their colour tells
// more.
constexpr int LIFE_PER_BAR = 2000000;
constexpr int MAX_LIFE_BARS = 5;
constexpr int BAR_WIDTH = 50;
constexpr DWORD BAR_BACKGROUND = 0x557F7F7F;

// "：" (the fullwidth colon) in the game's code page.
constexpr const char* FULLWIDTH_COLON = "\xA3\xBA";

// The blinking clock of the names: started by the first name drawn.
DWORD g_dwBlinkBase = 0;
// The start needs its own flag because 0 is also a possible clock value.
bool g_bBlinkStarted = false;

IGameDataSet* Texts() {
    return GameDataSetQuery();
}

int Len(const char* psz) {
    return psz ? static_cast<int>(std::strlen(psz)) : 0;
}

// Black, or grey for a text too dark to stand out against black.
DWORD OutlineColor(DWORD dwColor) {
    // All three channels must be below 0x20 for grey: 0x1F1F1F gets a grey outline, while 0x200000
    // gets a black one.
    const DWORD r = (dwColor >> 16) & 0xff;
    const DWORD g = (dwColor >> 8) & 0xff;
    const DWORD b = dwColor & 0xff;
    return r < 0x20 && g < 0x20 && b < 0x20 ? 0xAAAAAA : 0;
}

// Queues the string twice, first in the outline colour one pixel right and down, then in its own
// colour. The order matters: the shade belongs beneath the text.
void QueueText(const char* pszText, int x, int y, DWORD dwColor, DWORD dwOutline) {
    CStringInfoViewSet* set = PlayerWorld().GetFrameTexts();
    if (!set || !pszText)
        return;
    const POINT shade{x + 1, y + 1};
    set->AddString(pszText, &shade, dwOutline);
    const POINT pos{x, y};
    set->AddString(pszText, &pos, dwColor);
}

// The outline rule of the head texts.
void QueueOutlined(const char* pszText, int x, int y, DWORD dwColor) {
    QueueText(pszText, x, y, dwColor, OutlineColor(dwColor));
}

void QueuePlain(const char* pszText, int x, int y, DWORD dwColor) {
    CStringInfoViewSet* set = PlayerWorld().GetFrameTexts();
    if (!set || !pszText)
        return;
    const POINT pos{x, y};
    set->AddString(pszText, &pos, dwColor);
}

// Normal view scale over the current one.
float ZoomRatio(IGamemap* map) {
    if (!map)
        return 1.0f;
    // A normal scale of 100 with a current one of 50 gives 2. The factor of 100 cancels out, and a
    // view scale that is not positive falls back to 1 instead of dividing by zero.
    const float view = static_cast<float>(map->GetViewScale()) * 100.0f;
    const float normal = static_cast<float>(map->GetNormalViewScale()) * 100.0f;
    return view > 0.0f ? normal / view : 1.0f;
}

void Adjust(IGamemap* map, int& x, int& y) {
    if (map)
        map->AdjustScreenPos(&x, &y);
}

CAni* Picture(const char* pszFile, const char* pszSection) {
    IGameDataSet* data = Texts();
    return data ? data->GetDataAni(pszFile, pszSection) : nullptr;
}

void ShowPicture(const char* pszFile, const char* pszSection, int nFrame, int x, int y) {
    if (CAni* ani = Picture(pszFile, pszSection))
        if (CMyPicture* pic = ani->GetFrame(nFrame))
            pic->Show(x, y);
}

} // namespace

// ---------------------------------------------------------------------------
// Small tests used by the drawing.

bool CPlayer::IsHeroId() const {
    // An id of 0 never matches, so a role without an id is not taken for a hero that has none yet.
    return GetID() != 0 && GetID() == g_objHero.GetID();
}

bool CPlayer::IsNpcLike() const {
    // The companion is tested by its own id, so it is treated like an NPC whatever IsPlayerId says
    // of it.
    return !IsPlayerId(GetID()) || GetID() == ID_COMPANION;
}

bool CPlayer::IsHiddenOnMap() {
    // Only other players can be hidden; NPC-like roles and the hero leave here.
    if (!IsPlayerId(GetID()) || GetID() == ID_COMPANION || IsHeroId() || !IsNotHero())
        return false;
    CPlayer* hero = PlayerWorld().GetHero();
    IGamemap* map = GetGameMap();
    if (!hero || !map)
        return false;
    const POINT heroCell = hero->m_Info.ReadCell().cell;
    // The hero's cell decides, not this role's, so the other players vanish together when the hero
    // enters the region.
    return map->IsInRegion(101, heroCell.x, heroCell.y) != 0;
}

POINT CPlayer::GetHeadScreenPos() {
    POINT pos = m_Info.posScreen;
    // During a jump the stored screen position is not used: the world position is raised by the
    // altitude and projected again. Without a map the stored one stands.
    if (IsJumping())
        if (IGamemap* map = GetGameMap())
            map->WorldToScreen(m_Info.posWorld.x, m_Info.posWorld.y - GetAltitude(), &pos.x,
                               &pos.y);
    return pos;
}

// ---------------------------------------------------------------------------
// The frame's drawing.

void CPlayer::Show() {
    // A role hidden by the region skips everything, including the upkeep of its effects and marks
    // further down.
    if (IsHiddenOnMap())
        return;
    IPlayerWorld& world = PlayerWorld();
    CPlayer* focus = world.GetFocusRole(0);
    const bool isFocus = focus == this;
    const bool isHero = IsHeroId() || !IsNotHero();

    // This flag guards the body, the tint and the tip marks only; the names, team mark, floating
    // numbers and coach mark below are handled without it.
    if (m_bShown) {
        if (TestStatus(ROLESTATUS_HIDDEN, 0) && !isHero)
            return;

        // Dim maps light the ground under every role.
        if (IGamemap* map = GetGameMap()) {
            const DWORD ambient = map->GetAmbientColor();
            // One channel under 0xCC is enough: 0xFFFFC0 counts as dim because of its blue. The
            // effect is tested before it is added or removed, so it changes only when the light
            // does.
            const bool dim = ((ambient >> 16) & 0xff) < 0xCC || ((ambient >> 8) & 0xff) < 0xCC ||
                             (ambient & 0xff) < 0xCC;
            SetBright(dim);
            if (dim) {
                if (!TestGroundEffect("ground_light"))
                    AddGroundEffect("ground_light");
            } else if (TestGroundEffect("ground_light")) {
                DelGroundEffect("ground_light");
            }
        }

        if (RoleBattleView().IsActive() && !world.IsEnteringBattle())
            return;

        // Only the alpha byte is replaced, with 0x66, about 40 percent. This comes before the
        // focus tint, so the colour saved there already carries the translucency.
        if (TestStatus(STATUS_TRANSLUCENT, 0))
            SetColor((GetColor() & 0x00FFFFFF) | 0x66000000);

        if (isFocus) {
            if (IsNpcLike() && GetRoleKind() != KIND_NEVER_FOCUS_COLOUR &&
                !TestStatus(ROLESTATUS_BIT5, 0)) {
                // The colour is saved on the first focused frame only; saving it again would store
                // the tint itself and the body could not get its own colour back.
                if (!m_bFocusTinted) {
                    m_dwColorBeforeFocus = m_dwColor;
                    m_bFocusTinted = true;
                }
                SetColor(0xFFFF8080);
            }
        } else {
            // Nothing else puts the colour back: without this a body the
            // pointer once crossed kept the highlight for good.
            if (m_bFocusTinted) {
                m_bFocusTinted = false;
                m_dwColor = m_dwColorBeforeFocus;
            }
            if (IsNpcLike())
                ShowName();
        }

        UpdateTipMarks(isFocus);
        // The body and the focus test share one read of the cell.
        SCellRead read = m_Info.ReadCell();
        ShowBody(&read);
        if (IsMouseFocus(0, &read))
            ShowPortrait();
    }

    if (world.IsShowAllNames() || isFocus || isHero) {
        const OBJID id = GetID();
        // Roles in this id band lose their name, syndicate, family and KO lines while either
        // status is set, even under the pointer.
        const bool hiddenBand =
            id >= 400001 && id <= 499999 &&
            (TestStatus(STATUS_HIDE_BAND_TEXT, 0) || TestStatus(ROLESTATUS_BIT5, 0));
        if (!hiddenBand) {
            ShowName();
            ShowSyndicateLine();
            if (world.GetFocusRole(1) == this)
                ShowFamilyLine();
            ShowKoCount();
        }
    }

    ShowTeamMark();
    if (GetRoleKind() == KIND_MINE)
        ShowMineBar();

    const POINT head = GetHeadScreenPos();
    m_objFloatingNum.Show(POINT{head.x, head.y - 100});

    CPlayer* hero = world.GetHero();
    // Without a hero the level counts as 0, so a role of level 20 already passes the first test.
    // The mark still needs level 70 and m_nCoach of at least 100: beside a hero of level 60 it
    // starts at level 80.
    const std::uint32_t heroLevel = hero ? hero->GetLevel() : 0;
    if (m_nLevel >= heroLevel + 20) {
        if (m_nCoach < 100)
            DelCoachMark();
        else if (!TestStatus(ROLESTATUS_BIT5, 0) && !TestStatus(ROLESTATUS_SPECIAL_REGION, 0) &&
                 !isHero && m_nLevel >= 70)
            AddCoachMark();
    }
    if (m_nCoach < 100)
        DelCoachMark();
}

void CPlayer::ShowName() {
    // The life bars come first, so they are drawn even when the name is empty or too small to
    // show.
    ShowLifeBars();

    IGamemap* map = GetGameMap();
    const float z = ZoomRatio(map);
    const char* name = GetName();
    // The byte length is scaled by the zoom ratio: three bytes at a ratio of 0.25 round down to 0
    // and no text is drawn.
    if (static_cast<int>(static_cast<float>(Len(name)) * z) < 1)
        return;

    if (!g_bBlinkStarted) {
        g_bBlinkStarted = true;
        g_dwBlinkBase = timeGetTime();
    }

    IPlayerWorld& world = PlayerWorld();
    const bool isFocus = world.GetFocusRole(0) == this;
    const int kind = GetRoleKind();
    const char* title = kind != KIND_SUFFIXED_NAME ? GetTitleName() : "";
    const bool hasTitle = title && *title;
    if (hasTitle) {
        // A trial run of the template with the real title; if nothing comes out, neither name nor
        // title is drawn.
        char probe[256] = {};
        SafeFormat(probe, DataSetText(TEXT_NAME_TITLE), name, title);
        if (!*probe)
            return;
    }

    // The cases are tried in order: companion, NPC-like, focused player, then status. Black wins
    // over red, and the blink overrides both during its phase.
    DWORD color = 0;
    if (GetID() == ID_COMPANION) {
        color = 0xFFFF00;
    } else if (IsNpcLike()) {
        color = 0x00FF00;
    } else if (isFocus) {
        color = 0xFF0000;
    } else {
        color = TestStatus(STATUS_BLACK_NAME, 0) ? 0
                : TestStatus(STATUS_RED_NAME, 0) ? 0xFF0000
                                                 : 0xFFFFFF;
        // Phases last 200 ms: 250 ms after the base gives 1 and blue, 450 ms gives 2 and the usual
        // colour. The shared base makes the names blink in step, and the unsigned difference
        // survives a wrap of the clock.
        if (TestStatus(STATUS_NAME_BLINK, 0) && ((timeGetTime() - g_dwBlinkBase) / 200) % 2 == 1)
            color = 0x0000FF;
    }
    // The chain above gave NPC-like roles their colour without looking at the focus, so those
    // without a player id turn red here.
    if (isFocus && !IsPlayerId(GetID()) && kind != KIND_NEVER_FOCUS_COLOUR &&
        !TestStatus(ROLESTATUS_BIT5, 0))
        color = 0xFF0000;

    const int fs = CMyBitmap::GetFontSize();
    const int h = m_Info.nScale;
    const POINT head = GetHeadScreenPos();
    const int x = head.x;
    const int y = head.y - fs + h * 40 / 100;
    // Half the font size serves as the width of one byte, so a double-byte character takes two
    // cells.
    const int w = fs / 2;

    if (kind == KIND_SUFFIXED_NAME) {
        char text[256] = {};
        SafeFormat(text, "%s%s", name, DataSetText(TEXT_NAME_SUFFIX));
        const int n = static_cast<int>(static_cast<float>(Len(text)) * z);
        // Centres the text on the head: 10 cells of 6 pixels move it 30 to the left, with one
        // pixel added back.
        int tx = x - n * w / 2 + 1;
        int ty = y;
        Adjust(map, tx, ty);
        QueueOutlined(text, tx, ty, color);
        return;
    }

    // The template gets an empty title here, because the title is queued separately at the end in
    // its own colour.
    char shown[256] = {};
    if (hasTitle)
        SafeFormat(shown, DataSetText(TEXT_NAME_TITLE), name, "");
    else
        VornStrCopy(shown, name, sizeof shown);
    const int n = static_cast<int>(static_cast<float>(Len(name)) * z);
    const int titleLen = hasTitle ? Len(title) : 0;

    int nx = 0;
    int ny = y;
    const char* drawn = shown;
    char origin[256] = {};
    // An owned role gets the owner's line above its name. If the owner cannot be found, that line
    // is left out and the name is still drawn.
    if (m_Info.idOwner != 0) {
        CPlayer* owner = world.FindPlayer(m_Info.idOwner, true);
        if (owner) {
            char line[256] = {};
            SafeFormat(line, DataSetText(TEXT_OWNER_LINE), owner->GetName());
            int lx = x - static_cast<int>(static_cast<float>(Len(line) * w) * z / 2) + 1;
            int ly = y;
            Adjust(map, lx, ly);
            // Applied after Adjust, so the gap to the name stays 20 pixels whatever the map does
            // to the position.
            ly -= 20;
            QueueOutlined(line, lx, ly, 0x49CFD0);
        }
        nx = x - n * w / 2 + 1;
        Adjust(map, nx, ny);
        const DWORD ownColor = owner && world.IsFriend(owner->GetID()) ? 0x00FF00 : color;
        QueueOutlined(shown, nx, ny, ownColor);
    } else if (IsHeroId() || !IsNotHero() || m_usOrigin == 0) {
        // Name, one cell of gap and title are centred as one piece. At a ratio of 1, 8 bytes of
        // name and 5 of title make 14 cells; with cells of 6 pixels the text starts 41 left of the
        // head.
        const float len = hasTitle ? static_cast<float>(titleLen + n + 1) : static_cast<float>(n);
        nx = x - static_cast<int>(len * static_cast<float>(w) * z / 2) + 1;
        Adjust(map, nx, ny);
        QueueOutlined(shown, nx, ny, color);
    } else {
        const char* originName = world.GetOriginName(m_usOrigin);
        // Leaving here drops the title as well, since it is placed relative to the drawn name.
        if (!originName)
            return;
        SafeFormat(origin, "%s%s%s", originName, FULLWIDTH_COLON, shown);
        const int m = Len(origin);
        const float len = hasTitle ? static_cast<float>(m + titleLen + 1) : static_cast<float>(m);
        nx = x - static_cast<int>(len * static_cast<float>(w) * z / 2) + 1;
        Adjust(map, nx, ny);
        QueueOutlined(origin, nx, ny, color);
        // The title must start after the text really drawn, origin prefix included.
        drawn = origin;
    }

    if (hasTitle) {
        CMySize size{0, 0};
        CMyBitmap::GetFontSize(size);
        const int tx = nx + size.cx * Len(drawn);
        // Black first, then green one pixel up and left, so the black copy acts as the shadow.
        QueuePlain(title, tx, ny, 0);
        QueuePlain(title, tx - 1, ny - 1, 0xFF00FF00);
    }
}

void CPlayer::ShowLifeBars() {
    // The maximum first: the life lies in the protected store.
    const long long maxLife = GetMaxLife();
    if (maxLife <= 0)
        return;
    const long long life = GetAttrib(1);
    if (life <= 0)
        return;
    IGamemap* map = GetGameMap();
    const POINT head = GetHeadScreenPos();
    const int h = m_Info.nScale;
    const int x = head.x;

    // The corners are taken by value, so Adjust changes copies and the caller can reuse its
    // coordinates for the fill.
    auto block = [map](int x1, int y1, int x2, int y2, DWORD dwColor) {
        Adjust(map, x1, y1);
        Adjust(map, x2, y2);
        CMyBitmap::ShowBlock(x1, y1, x2, y2, dwColor);
    };

    const int kind = GetRoleKind();
    if (kind == KIND_BOSS || kind == KIND_MINE) {
        // Rounded up, so a started bar counts: a maximum of 2,000,001 gives two bars.
        long long bars = (maxLife + LIFE_PER_BAR - 1) / LIFE_PER_BAR;
        if (bars > MAX_LIFE_BARS)
            bars = MAX_LIFE_BARS;
        // The colour follows the total life, so the bars of one role share it.
        const DWORD fill = life <= 10000000LL   ? 0xFFFF0000
                           : life <= 20000000LL ? 0xFFFFFF00
                                                : 0xFF00FF00;
        // Bar 0 is the lowest and fills first, each next one 8 pixels higher. With 5,000,000 life
        // of a 10,000,000 maximum, two bars are full, the third is 25 pixels wide and the last two
        // show only background.
        for (int i = 0; i < bars; ++i) {
            const int y = head.y + h * 40 / 100 - 50 - 8 * i;
            long long inBar = life - static_cast<long long>(i) * LIFE_PER_BAR;
            inBar = inBar < 0 ? 0 : inBar > LIFE_PER_BAR ? LIFE_PER_BAR : inBar;
            block(x - 25, y, x + 25, y + 4, BAR_BACKGROUND);
            const int width = static_cast<int>(inBar * BAR_WIDTH / LIFE_PER_BAR);
            if (width > 0)
                block(x - 25, y, x - 25 + width, y + 4, fill);
        }
        return;
    }
    if (!IsNpcLike())
        return;
    const int y = head.y + h * 40 / 100 + 1;
    block(x - 25, y, x + 25, y + 4, BAR_BACKGROUND);
    // Multiplied before dividing to keep the fraction: 300 of 400 gives 37 pixels. Life above the
    // maximum is held at the full width.
    long long width = life * BAR_WIDTH / maxLife;
    width = width > BAR_WIDTH ? BAR_WIDTH : width;
    if (width > 0)
        block(x - 25, y, x - 25 + static_cast<int>(width), y + 4, 0xFFB80303);
}

void CPlayer::ShowSyndicateLine() {
    if (m_idSyndicate == 0)
        return;
    IPlayerWorld& world = PlayerWorld();
    DWORD color = 0xFFFFFF;
    // Without a syndicate of the hero's there is nothing to compare with, so the line stays white.
    // The hero's own syndicate is tested before ally and enemy.
    if (const OBJID heroSyn = world.GetHeroSyndicateId()) {
        if (heroSyn == m_idSyndicate)
            color = 0xFFFF00;
        else if (world.IsAllySyndicate(m_idSyndicate))
            color = 0x00FF00;
        else if (world.IsEnemySyndicate(m_idSyndicate))
            color = 0xFF0000;
    }
    char synName[256] = {};
    SafeFormat(synName, "%s", world.GetSyndicateName(m_idSyndicate));
    const char* rankText = m_nSynRank > 209 ? SyndicateRankText(m_nSynRank) : "";
    const int fs = CMyBitmap::GetFontSize();
    const int w = fs / 2;
    const POINT head = GetHeadScreenPos();
    // One character's gap keeps the rank a word of its own after the name.
    const int nameCells = Len(synName) + (*rankText ? 1 : 0);
    // Name, gap and rank are centred together: 8 and 6 bytes make 15 cells, at 6 pixels 45 to the
    // left. The rank then starts 54 pixels after the name.
    int x = head.x - (nameCells + Len(rankText)) * w / 2;
    int y = head.y - fs + m_Info.nScale * 20 / 100;
    Adjust(GetGameMap(), x, y);
    QueueText(synName, x, y, color, 0);
    if (*rankText)
        QueuePlain(rankText, x + nameCells * w, y, 0x0000FF);
}

void CPlayer::ShowFamilyLine() {
    IPlayerWorld& world = PlayerWorld();
    const bool isHero = IsHeroId() || !IsNotHero();
    // The hero's family comes from the world object, that of other roles from the role itself;
    // name and id must be taken from the same side.
    const OBJID idFamily = isHero ? world.GetHeroFamilyId() : GetFamilyId();
    if (idFamily == 0)
        return;
    const char* source = isHero ? world.GetHeroFamilyName() : world.GetFamilyName(idFamily);
    // One byte is held back from the copy, so the zeroed buffer keeps its terminator.
    char family[200] = {};
    if (source)
        CopyDbcsText(family, source, static_cast<int>(sizeof family - 1));
    if (!*family)
        return;
    DWORD color = 0xFFFF00;
    if (!isHero) {
        const int relation = world.GetFamilyRelation(idFamily);
        color = relation == 1 ? 0xFFFF00 : relation == 2 ? 0xFF0000 : 0xFFFFFF;
    }
    const int fs = CMyBitmap::GetFontSize();
    const POINT head = GetHeadScreenPos();
    int x = head.x - Len(family) * (fs / 2) / 2;
    // Moves up 20 pixels when a syndicate line already takes this height.
    int y = head.y - fs + m_Info.nScale * 20 / 100 - (m_idSyndicate != 0 ? 20 : 0);
    Adjust(GetGameMap(), x, y);
    QueueText(family, x, y, color, 0);
}

void CPlayer::ShowPortrait() {
    // NPC-like roles have no portrait: pointing at them shows the name instead, unless the status
    // bit is set.
    if (IsNpcLike()) {
        if (!TestStatus(ROLESTATUS_BIT5, 0))
            ShowName();
        return;
    }
    if (GetRoleKind() == KIND_NO_MARKER)
        return;
    IRoleData* data = RoleDataQuery();
    // Head 0 is a role the server gives no portrait.
    const CRoleRecord* rec =
        data == nullptr ? nullptr
        : m_Info.usHead == 0
            ? data->GetRecord(ROLETABLE_PORTRAIT, RoleKey(0, 0))
            : data->NeedPair(ROLETABLE_PORTRAIT, m_Info.usHead, 0, "portrait", "role head");
    if (!rec)
        return;
    // The record holds two text fields of 64 bytes, the picture file and then the section within
    // it.
    const std::string file = rec->Text(0, 64);
    const std::string section = rec->Text(64, 64);
    CAni* ani = Picture(file.c_str(), section.c_str());
    CMyPicture* pic = ani ? ani->GetFrame(0) : nullptr;
    if (!pic)
        return;
    int offset = 50;
    const char* title = GetTitleName();
    if (title && *title) {
        char text[256] = {};
        SafeFormat(text, DataSetText(TEXT_NAME_TITLE), GetName(), title);
        // A name and title longer than 10 bytes reach further left, so the portrait moves out from
        // 50 to 80 pixels.
        if (Len(text) > 10)
            offset = 80;
    }
    IGamemap* map = GetGameMap();
    const POINT head = GetHeadScreenPos();
    int x = head.x - offset;
    int y = head.y - CMyBitmap::GetFontSize() + 20 - GetAltitude();
    Adjust(map, x, y);
    const int normal = map ? map->GetNormalViewScale() : 0;
    // The scale counts in 32nds: a view scale of half the normal one gives 16 and a half-sized
    // picture. Without a map or a normal scale it is 32, full size.
    const int scale = map && normal != 0 ? map->GetViewScale() * 32 / normal : 32;
    pic->ShowEx(x, y, nullptr, pic->GetWidth() * scale / 32, pic->GetHeight() * scale / 32);
}

void CPlayer::ShowTeamMark() {
    if (!TestStatus(STATUS_TEAM_LEADER, 0))
        return;
    // The selection test and the altitude below use this one read, so both see the same cell
    // state.
    SCellRead read = m_Info.ReadCell();
    if (!CanBeSelected(&read))
        return;
    IPlayerWorld& world = PlayerWorld();
    if (IsHeroId() || !IsNotHero()) {
        // The hero's team size is refreshed from the world each time, with a negative amount taken
        // as 0; other roles use the number they already hold.
        const int amount = world.GetTeamMemberAmount();
        m_nTeamSize = amount > 0 ? static_cast<std::uint32_t>(amount) : 0;
    }
    const int h = m_Info.nScale;
    // The value is negative and is subtracted below, so it lowers the mark: a scale of 100 gives
    // -40 and moves it 40 pixels down.
    const int o = IsJumping() ? 0 : h * (-40) / 100;
    POINT off{0, 0};
    // The offset depends on the look and on whether the pose is held; without a record it stays at
    // zero.
    if (IRoleData* ex = RoleDataExQuery())
        if (const CRoleRecord* r = ex->GetRecord(
                ROLETABLE_HEAD_OFFSET,
                RoleKey(static_cast<std::uint32_t>(m_Info.nLook), IsPoseHeld() ? 1 : 0)))
            off = POINT{r->I32(0), r->I32(4)};
    const int fs = CMyBitmap::GetFontSize();
    const POINT head = GetHeadScreenPos();
    int x = head.x + off.x;
    int y = head.y - o - fs + off.y;
    Adjust(GetGameMap(), x, y);
    char count[64] = {};
    // This string is never drawn; it only supplies the width for centring. One digit makes 9
    // bytes, so a font size of 12 moves the mark 27 pixels left.
    SafeFormat(count, "%u   /   5", m_nTeamSize);
    x -= Len(count) * (fs / 2) / 2;
    const int py = y - GetAltitude(&read);

    const char* num = "Team_GreenNum";
    const char* slash = "Team_GreenSlash";
    // Red takes precedence over a full team; yellow needs more than 4 members.
    if (m_bShowTeam == 0) {
        num = "Team_RedNum";
        slash = "Team_RedSlash";
    } else if (m_nTeamSize > 4) {
        num = "Team_YellowNum";
        slash = "Team_YellowSlash";
    }
    char section[64] = {};
    // The section name is built from colour and number, such as Team_GreenNum3. The fixed 5 is
    // taken from the same colour set, so both digits match.
    SafeFormat(section, "%s%u", num, m_nTeamSize);
    ShowPicture("ani/Control.Ani", section, 0, x, py);
    ShowPicture("ani/Control.Ani", slash, 0, x + 10, py);
    SafeFormat(section, "%s%u", num, 5u);
    ShowPicture("ani/Control.Ani", section, 0, x + 20, py);
    if (CAni* leader = Picture("ani/common.ani", "TeamLeader")) {
        // An animation without frames is skipped, as the remainder by the frame count needs a
        // divisor above zero. The frame advances every 100 ms.
        const int frames = leader->GetFrameAmount();
        if (frames > 0)
            if (CMyPicture* pic =
                    leader->GetFrame(static_cast<int>((timeGetTime() / 100) % frames)))
                pic->Show(x + 40, py - 10);
    }
}

void CPlayer::ShowKoCount() {
    const bool red = TestStatus(STATUS_KO_RED, 0);
    if (!red && !TestStatus(STATUS_KO_GREEN, 0))
        return;
    // Both stay 0 when the picture is missing; the number is still drawn, then starting at the
    // head position.
    int w = 0;
    int t = 0;
    CMyPicture* pic = nullptr;
    if (CAni* ani = Picture("ani/common.ani", "Ko")) {
        pic = ani->GetFrame(0);
        if (pic) {
            w = pic->GetWidth() * 2 / 3;
            t = pic->GetHeight() * 2 / 3;
        }
    }
    const int h = m_Info.nScale;
    const POINT head = GetHeadScreenPos();
    const int y0 = head.y - h * 10 / 100 - GetAltitude();
    // Offsets follow the role's scale in percent. With w 40 and a scale of 100 the picture starts
    // 53 pixels left of the head, and the number 80 pixels after that.
    const int px = head.x - (4 * h * w / 3) / 100;
    if (pic)
        pic->ShowEx(px, y0 - (h * t / 2) / 100, nullptr, w, t);
    char text[16] = {};
    // Padded to two digits, so 7 shows as 07.
    SafeFormat(text, "%02u", m_nKoCount);
    m_imgKo.SetPos(POINT{px + 2 * h * w / 100, y0});
    m_imgKo.SetString(text);
    m_imgKo.SetScale(100);
    m_imgKo.SetColor(red ? 0xFF0000 : 0x00FF00, 255);
    m_imgKo.Show();
}

void CPlayer::ShowMineBar() {
    const POINT head = GetHeadScreenPos();
    int x = head.x;
    int y = head.y - 65;
    Adjust(GetGameMap(), x, y);
    y -= GetAltitude();
    CMyBitmap::ShowRect(x - 25, y, x + 25, y + 5, 0xFFFF0000);
    IRoleData* ex = RoleDataExQuery();
    const CRoleRecord* r =
        ex ? ex->GetRecord(ROLETABLE_MINE, static_cast<std::uint32_t>(m_Info.nLook)) : nullptr;
    // The maximum comes from the table row of the role's look. Without one only the empty frame is
    // drawn, and the division below is not reached.
    const long long maxLife = r ? r->I32(MINE_MAXIMUM) : 0;
    if (maxLife <= 0)
        return;
    long long life = GetLife();
    // Clamped so the fill cannot run out of its frame: half life gives 24 of 48 pixels, with the
    // right edge at x - 1.
    life = life < 0 ? 0 : life > maxLife ? maxLife : life;
    CMyBitmap::ShowBlock(x - 24, y + 1, x - 25 + static_cast<int>(life * 48 / maxLife), y + 4,
                         0xFFFFFF00);
}

void CPlayer::UpdateTipMarks(bool bFocus) {
    // Marks belong to the focused role only and are removed as soon as the focus leaves or the
    // special region applies.
    if (!bFocus || TestStatus(ROLESTATUS_SPECIAL_REGION, 0)) {
        DelEffect("friend_tip");
        DelEffect("enemy_tip");
        return;
    }
    const int kind = GetRoleKind();
    // Called for every focused frame, so an effect already running is left alone instead of being
    // added again.
    auto start = [this](const char* name) {
        if (!TestEffect(name))
            AddEffect(name);
    };
    // A companion is a friend whatever kind its look gives it.
    if (GetID() == ID_COMPANION) {
        start("friend_tip");
        return;
    }
    // For these kinds the mark is fixed. The default leaves the player kind to the PK mode below,
    // and the rest get no mark.
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 14:
    case 15:
    case 16:
    case 19:
    case 25:
    case 30:
    case 101:
    case 110:
    case 111:
    case 201:
    case 202:
        start("friend_tip");
        return;
    case 13:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 102:
    case 103:
    case 200:
    case 210:
        start("enemy_tip");
        return;
    default:
        break;
    }
    if (kind != KIND_PLAYER) {
        DelEffect("friend_tip");
        DelEffect("enemy_tip");
        return;
    }
    CPlayer* hero = PlayerWorld().GetHero();
    const bool heroPk = hero && hero->TestStatus(STATUS_HERO_PK, 0);
    // With the status on the hero, every mode except 0 and 8 marks players as enemies; without it
    // only 5 and 6 do. Mode 1 therefore gives an enemy mark only with the status.
    const bool enemy = heroPk ? g_nPkMode != 0 && g_nPkMode != 8 : g_nPkMode == 5 || g_nPkMode == 6;
    if (enemy) {
        // The opposite mark goes first, because the mode can change while the pointer rests on the
        // same role.
        DelEffect("friend_tip");
        start("enemy_tip");
    } else {
        DelEffect("enemy_tip");
        start("friend_tip");
    }
}

void CPlayer::AddCoachMark() {
    // Show asks for the mark on every frame, so it is added only when absent.
    if (!TestEffect("Coach_clew"))
        AddEffect("Coach_clew");
}

void CPlayer::DelCoachMark() {
    if (TestEffect("Coach_clew"))
        DelEffect("Coach_clew");
}

const char* CPlayer::GetLevelUpEffect() {
    static constexpr std::uint32_t kStages[] = {70, 130, 180, 200};
    static constexpr const char* kMan[] = {"Levelup1_man", "Levelup2_man", "Levelup3_man",
                                           "Levelup4_man"};
    static constexpr const char* kWoman[] = {"levelup1_woman", "levelup2_woman", "levelup3_woman",
                                             "levelup4_woman"};
    // Takes the first stage whose bound is not below the level: 70 gives the first, 71 the second,
    // and above 200 there is none. A sex other than male uses the second list.
    for (int i = 0; i < 4; ++i)
        if (kStages[i] >= m_nLevel)
            return m_nSex == SEX_MALE ? kMan[i] : kWoman[i];
    return nullptr;
}

void CPlayer::PlayLevelUp() {
    // Past the last stage the effect is left out, but a role that can be selected still plays its
    // sound.
    if (const char* effect = GetLevelUpEffect())
        AddEffect(effect);
    if (CanBeSelected())
        PlayerWorld().PlaySound("sound/levelup.wav", m_Info.posWorld.x, m_Info.posWorld.y, 2000, 0,
                                1);
}

void CPlayer::ShowMoney(unsigned int nAmount) {
    AddEffect("money");
    char text[32] = {};
    SafeFormat(text, "$ %u", nAmount);
    AddFloatingStr(text, 0xFFFFFF, 64, 3);
}

void CPlayer::ShowBossResult() {
    if (m_nBossResult == 0)
        return;
    // Zero means nothing is waiting; a negative result is a failure, a positive one a success.
    if (m_nBossResult < 1) {
        AddEffect("Boss_Failed");
    } else {
        // The boss role may no longer be found; only its line of speech is dropped then, and the
        // success effect still plays.
        if (CPlayer* boss = PlayerWorld().FindPlayer(m_idBossRole, true))
            boss->SayHello(DataSetText(TEXT_BOSS_SAY), 1);
        AddEffect("Boss_Successed");
    }
    // Cleared after use, so a later call does not play the same result again.
    m_idBossRole = 0;
    m_nBossResult = 0;
}
