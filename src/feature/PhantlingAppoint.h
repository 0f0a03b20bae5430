#pragma once
// The Phantling appointments: which Phantling holds which position.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include "foundation/ListBound.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPhantling;
class CRoleRecord;

// The integers of a comma-separated text, each piece read as a decimal
// number; empty pieces give none.
std::vector<int> ParseIntList(const std::string& text);

// The appointment position whose second effect value limits its holder.
constexpr int APPOINT_POSITION_HOLDER_LIMIT = 113;

// A Phantling as a holder of or candidate for a position.
struct SAppointRecord {
    std::uint16_t usPosition = 0; // the position it holds, 0 none
    std::uint32_t idPhantling = 0;
    std::uint32_t idType = 0;
    std::uint32_t nLevel = 0;
    std::uint32_t dwScore = 0; // in hundredths of a star
    std::string strName;
    std::uint16_t usState = 0; // APPOINT_STATE_OWN or APPOINT_STATE_LISTED
};
// An own Phantling's record, and one the server lists as holding a post.
constexpr std::uint16_t APPOINT_STATE_OWN = 1;
constexpr std::uint16_t APPOINT_STATE_LISTED = 201;

// A position of the board as the hero sees it: its holder (all zero when
// vacant or not reachable) and whether it exists, is open to the hero and
// is within the hero's level to hold.
struct SPositionInfo {
    SAppointRecord holder;
    bool bExists = false;
    bool bOpen = false;
    bool bReachable = false;
};

// Position types: civil 1-99, warrior 100-199.
constexpr int POSITION_TYPE_CIVIL = 1;
constexpr int POSITION_TYPE_WARRIOR = 2;

class CPhantlingAppoint {
public:
    CPhantlingAppoint();
    ~CPhantlingAppoint();
    CPhantlingAppoint(const CPhantlingAppoint&) = delete;
    CPhantlingAppoint& operator=(const CPhantlingAppoint&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // ---- Effects. ----
    // The values position nCode grants a Phantling of that type with that
    // many stars (score / 100), from the role data; none without an entry.
    static std::vector<int> QueryPositionEffect(int nCode, std::uint32_t idType,
                                                std::uint32_t nStars);
    // The same for a Phantling whose effects are shown (a holder, an offer):
    // a missing line is told in the debug log.
    static std::vector<int> NeedPositionEffect(int nCode, std::uint32_t idType,
                                               std::uint32_t nStars);
    // How the hero's own Phantlings are found by id; the hero sets it.
    using OwnPhantlingFinder = const CPhantling* (*)(std::uint32_t idPhantling);
    void SetOwnPhantlingFinder(OwnPhantlingFinder pfnFind) { m_pfnFindOwn = pfnFind; }
    // How the hero's own Phantlings are walked in their order; the hero sets
    // it.
    using OwnPhantlingLister = std::vector<const CPhantling*> (*)();
    void SetOwnPhantlingLister(OwnPhantlingLister pfnList) { m_pfnListOwn = pfnList; }
    // For the hero's own Phantling: the second of exactly two values of
    // position 113's effect for it; 0 otherwise (also without the Phantling).
    int GetHolderLimit(std::uint32_t idPhantling) const;

    // ---- Effect texts. ----
    // What the hero lends the effect texts: its maximum life and mana
    // without the bonus of positions 2 and 3, and its profession group.
    class IHeroValues {
    public:
        virtual ~IHeroValues() = default;
        virtual int GetBaseMaxLife() = 0;
        virtual int GetBaseMaxMana() = 0;
        virtual int GetProfessionGroup() = 0;
        virtual int GetLevel() { return 0; }
    };
    void SetHeroValues(IHeroValues* pHero) { m_pHero = pHero; }

    // The role data's effect tables, by position code (stars: score / 100).
    static int QueryPositionRank(int nCode, std::uint32_t idType, std::uint32_t nStars);
    static bool HasNextStarStep(int nCode, std::uint32_t idType, std::uint32_t nStars);
    static int QueryNextStepRank(int nCode, std::uint32_t idType, std::uint32_t nStars);
    static std::uint32_t QueryNextStepStars(int nCode, std::uint32_t idType, std::uint32_t nStars);
    static int GetEffectFormatAmount(int nCode);
    static std::string GetEffectFormat(int nCode, int k);
    static std::string QueryEffectDescFormat(int nCode);
    static std::string QueryPositionTipFormat(int nCode);
    static std::string QueryNextStepFormat(int nCode);
    static std::string QueryPositionPicture(int nCode);
    // A line of the position's hover tip (an AppointTipSlot of the role
    // data): its text and colour (0xRRGGBB); false without one.
    static bool QueryPositionTip(int nCode, std::uint32_t nSlot, std::string& text,
                                 std::uint32_t& dwColour);

    // The value the holder of a position grants (the hero's position
    // bonuses read it): its one effect value, 0 without a holder or with
    // another number of values.
    int GetHolderGrant(int nCode) const;

    // What position nCode gives a Phantling of that type and star count, in
    // the position's wording; 0 and nothing written when the position has
    // no such text or it does not fit the buffer with its terminator.
    int GetEffectText(int nCode, std::uint32_t idType, std::uint32_t nStars, char* pszBuf,
                      std::size_t nSize) const;
    // The effect text set into the position's description, tip or next-step
    // format; 0 and nothing written when a part is missing or too long.
    int GetEffectDescription(int nCode, std::uint32_t idType, std::uint32_t nStars, char* pszBuf,
                             std::size_t nSize) const;
    int GetPositionTipText(int nCode, std::uint32_t idType, std::uint32_t nStars, char* pszBuf,
                           std::size_t nSize) const;
    int GetNextStepText(int nCode, std::uint32_t idType, std::uint32_t nStars, char* pszBuf,
                        std::size_t nSize) const;
    // The first star step whose rank beats the rank at nStars; nStars
    // when none does.
    static std::uint32_t GetNextStarStep(int nCode, std::uint32_t idType, std::uint32_t nStars);
    // The pictures that spell the effect: the title picture, then signs and
    // digits. True with nothing added when the position has no picture.
    bool GetEffectPictures(int nCode, std::uint32_t idType, std::uint32_t nStars,
                           std::vector<std::string>& pictures) const;

    // ---- The board. ----
    // 1 civil (1-99), 2 warrior (100-199), 0 otherwise.
    static int GetPositionType(int nPosition);
    // The largest board ordinal of the type's table, -1 when it is empty or
    // the type is neither civil nor warrior.
    static int GetMaxPosition(int nType);
    // Five ordinals a page; one page for an empty table.
    static int GetPageCount(int nType);
    // How many entries the type's table holds.
    static int GetPositionAmount(int nType);
    // The position at a board ordinal as the hero sees it.
    void GetPositionInfo(int nType, int nOrdinal, SPositionInfo& info) const;
    // The holder of a position: an own Phantling appointed to it (its
    // position from the Phantling records), else for a civil post the
    // server's listed holder; false when vacant or the position has no type.
    bool GetPositionHolder(int nPosition, SAppointRecord& holder) const;
    // Sends the appointment (position 0 releases the Phantling); Appoint
    // checks both numbers and the position's type first.
    static bool Appoint(int nPosition, std::uint32_t idPhantling);
    static bool AppointRaw(int nPosition, std::uint32_t idPhantling);
    // A position's name and value in the role data; empty and 0 without.
    static std::string GetPositionName(int nPosition);
    static std::uint32_t GetPositionValue(int nPosition);
    // An own Phantling as a record of state 1.
    static SAppointRecord OwnRecord(const CPhantling& phantling);

    // ---- Candidates. ----
    // Whether the own Phantling may hold the position: its entry exists and
    // is open (bOpenOnly) or also within the hero's level, and the role
    // data has an effect for the Phantling there.
    bool IsEligible(int nPosition, std::uint32_t idPhantling, bool bOpenOnly) const;
    // The own Phantlings eligible for the position, best score first.
    void GetWarriorCandidates(int nPosition, std::vector<SAppointRecord>& out) const;
    // The same; with the server's list of that position, its listed holders
    // by score; without it, asks for it (the answer refreshes the list).
    void GetCivilCandidates(int nPosition, std::vector<SAppointRecord>& out);
    // Eligible, holding no position yet, and the post vacant or its holder
    // worth fewer stars there than this Phantling would be.
    bool IsImprovement(int nPosition, std::uint32_t idPhantling) const;
    // The civil then warrior posts, in board order, that are open and within
    // the hero's level and for which the own Phantling is eligible and not
    // already the holder; resp. those that it would improve.
    void GetEligiblePositions(std::uint32_t idPhantling, std::vector<std::uint16_t>& out) const;
    void GetImprovementPositions(std::uint32_t idPhantling, std::vector<std::uint16_t>& out) const;

    // ---- The appointment windows' lists. ----
    // A holder or position-text entry as the appointment record carries it.
    struct SListEntry {
        std::uint32_t dwValue20 = 0;
        std::uint32_t dwValue24 = 0;
        std::uint16_t usValue28 = 0;
        std::uint32_t dwValue32 = 0;
        std::uint16_t usValue36 = 0;
        std::uint16_t usValue38 = 0;
        std::string strName;
    };
    // Empties the holder list and asks for its first page.
    void QueryHolders();
    void AddHolder(const SListEntry& entry) {
        if (ListHasRoom(m_vecHolder.size(), "position holder list"))
            m_vecHolder.push_back(entry);
    }
    const std::vector<SListEntry>& GetHolders() const { return m_vecHolder; }
    void AddPositionText(const SListEntry& entry) {
        if (ListHasRoom(m_vecText.size(), "position texts"))
            m_vecText.push_back(entry);
    }
    const std::vector<SListEntry>& GetPositionTexts() const { return m_vecText; }
    // A list entry as a holder or candidate record.
    static SAppointRecord ToRecord(const SListEntry& entry);
    // The position the window shows; setting it empties its texts and asks
    // for them.
    void SetPositionTextKey(int nPosition);
    int GetShownPosition() const { return m_nShownPosition; }

private:
    std::vector<SListEntry> m_vecHolder;
    std::vector<SListEntry> m_vecText;
    int m_nShownPosition = 0;
    OwnPhantlingFinder m_pfnFindOwn = nullptr;
    OwnPhantlingLister m_pfnListOwn = nullptr;
    IHeroValues* m_pHero = nullptr;

    const CRoleRecord* FindEntry(int nPosition) const;
    template <class Keep> void CollectPositions(std::vector<std::uint16_t>& out, Keep keep) const;
    bool BuildEffectText(int nCode, std::uint32_t idType, std::uint32_t nStars,
                         std::string& text) const;
    int FormatAroundEffect(const std::string& format, int nCode, std::uint32_t idType,
                           std::uint32_t nStars, char* pszBuf, std::size_t nSize) const;
};
