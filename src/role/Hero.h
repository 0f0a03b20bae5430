#pragma once
// The player's own character. There is exactly one, g_objHero, a static object
// living from program start to exit and reused for every connection: Reset
// clears it when the game main connects to a game server.
//
// The hero is a player role, but it is never drawn from the player roles'
// private heap: CPlayer::IsValidPtr is false for it and the player set never
// holds it. Besides the player part it owns everything the client keeps about
// its own player: the feature data (feature/HeroFeatures.h, made with the
// hero), fifteen feature managers (made once by the constructor, emptied by
// every reset, deleted at exit) and the small members below.
//
// What the windows ask of one feature lives in a part of its own that the
// hero derives from (role/HeroPart.h): the exams, the legion, the booth
// business, the publishing board, the titles, the family, the trade and
// the weapon proficiency (role/HeroExams.h and the others beside it). Each
// holds that feature's state and questions, has no virtuals, and reaches
// the rest of the hero through Self().
//
// User-interface thread only.
#include "feature/TeamData.h"
#include "foundation/CountdownTimer.h"
#include "foundation/VornString.h"
#include "role/Bulletin.h"
#include "role/HeroBusiness.h"
#include "role/HeroExams.h"
#include "role/HeroFamily.h"
#include "role/HeroLegion.h"
#include "role/HeroPublishBoard.h"
#include "role/HeroTitles.h"
#include "role/HeroTrade.h"
#include "role/HeroWeaponSkills.h"
#include "role/ImgNumCounter.h"
#include "role/JumpMessage.h"
#include "role/MiniMap.h"
#include "role/Player.h"

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// The hero's object-type word and role kind.
constexpr int OBJTYPE_HERO = 6;
constexpr int ROLEKIND_HERO = 12;
// The hero's jump reach after construction and reset.
constexpr int HERO_JUMP_REACH = 200;
// Activity counters carried by the map-item request as check values.
constexpr int HERO_ACTIVITY_AMOUNT = 20;
// How long a name look-up that is not answered from the list waits.
constexpr DWORD HERO_NAME_LOOKUP_WAIT = 5000;
// How long the enter effect plays.
constexpr DWORD HERO_ENTER_EFFECT_MS = 3000;
// The hero's ping (the item record's action 27) goes out this often in game.
constexpr int HERO_PING_INTERVAL_MS = 10000;

// A role the hero keeps by name (the mini-map marks these roles).
struct SNamedRole {
    OBJID id = 0;
    char szName[16] = {}; // GBK, terminated
    OBJID idSyndicate = 0;
};

class CAutoRun;
class CDummy;
class CHeroBattle;
class CMagicSet;
class CRideSwordFly;
class CRoleRecord;
class CTaskDialogList;
struct STaskDialogLine;
// The feature side (src/feature): the hero only points to these.
class CAnagenesis;
class CAuction;
class CBattleGrave;
class CBooth;
class CBoothView;
class CBrewData;
class CCaptureCage;
class CCardManager;
class CFlowerRank;
class CFriendList;
class CGrazing;
class CGuide;
class CItem;
class CLeaveWordList;
class CMapMarkSet;
class CNewAuction;
class CNewbie;
class CNobility;
class COtherItem;
class COtherPet;
class CPackage;
class CPhantling;
class CPhantlingAppoint;
class CPhantlingBag;
class CPhantlingRank;
class CPhantlingRefine;
class CPhantlingTotem;
class CSynContribution;
class CPointReset;
class CSynData;
class CFamilyData;
class CGameClock;
class CRegionMusic;
class CSafeguard;
class CSayHelloMgr;
class CScreenNotice;
class CSendMsgInformation;
class CServerTime;
class CShop;
class CTaskTrack;
class CTeacherData;
class CTrade;
struct BoothEntry;
class CTrainSkillList;
class CTrainingGround;
class CWorldChatCooldown;
struct SHeroFeatures;

class CHero : public CPlayer,
              public CHeroExams,
              public CHeroLegion,
              public CHeroBusiness,
              public CHeroPublishBoard,
              public CHeroTitles,
              public CHeroFamily,
              public CHeroTrade,
              public CHeroWeaponSkills {
public:
    CHero();
    ~CHero() override;

    // The role id; 0 until the hero's own data has arrived (and after each
    // reset).
    void SetID(OBJID id) { m_Info.id = id; }

    // Set by the main dialog when it enters the game world, cleared at the
    // login screen and at log-out. While set, the network does not send the
    // player back to the login screen for a slow record.
    bool IsNetworkGuardSet() const { return m_bNetworkGuard != 0; }
    void SetNetworkGuard(bool set) { m_bNetworkGuard = set ? 1 : 0; }

    // The value the server's action-100 record stores with the one-shot
    // countdown; its low byte picks the stamp of the hero's next action-100
    // record.
    std::uint32_t GetCountdownValue() const { return m_dwCountdownValue; }
    void SetCountdownValue(std::uint32_t value) { m_dwCountdownValue = value; }

    // Clears the hero for a new connection. The managers are emptied and
    // kept; one that could not be made is skipped. The first reset of
    // g_objHero installs the hero's answers to the player roles' world
    // (role/PlayerWorld.h; the player role then sees the hero) and arranges
    // that the hero leaves the world at exit.
    void Reset();
    // Off its map, without its view, its companions, attendant and follow
    // links, and its world answers uninstalled: what must go before the
    // program's other statics do.
    void LeaveWorld();

    // ---- Role operations replaced. ----
    int IsNotHero() override { return 0; }

    // ---- The hero's own virtual operations. ----
    // The hero's life for the displays.
    virtual int GetHeroLife() { return GetLife(); }
    // The maximum mana, plus the battle mana bonus while the battle scene is
    // shown.
    virtual int GetMaxMana();
    virtual int GetLifeScale() { return 100; }

    // ---- Feature managers: null only when making one failed. ----
    CAuction* GetAuction() const { return m_pAuction; }
    COtherItem* GetOtherItem() const { return m_pOtherItem; }
    COtherPet* GetOtherPet() const { return m_pOtherPet; }
    CSendMsgInformation* GetSendMsgInformation() const { return m_pSendMsgInformation; }
    CGuide* GetGuide() const { return m_pGuide; }
    CServerTime* GetServerTime() const { return m_pServerTime; }
    CCardManager* GetCardManager() const { return m_pCardManager; }
    CBattleGrave* GetBattleGrave() const { return m_pBattleGrave; }
    CSafeguard* GetSafeguard() const { return m_pSafeguard; }
    CGrazing* GetGrazing() const { return m_pGrazing; }
    CJumpMessage* GetJumpMessage() const { return m_pJumpMessage; }
    CRideSwordFly* GetRideSwordFly() const { return m_pRideSwordFly; }
    CSayHelloMgr* GetSayHelloMgr() const { return m_pSayHelloMgr; }
    CNewbie* GetNewbie() const { return m_pNewbie; }
    CNewAuction* GetNewAuction() const { return m_pNewAuction; }

    // ---- Embedded feature data. ----
    CMapMarkSet& GetMapMarkSet();
    CRegionMusic& GetRegionMusic();
    CShop& GetShop();
    CLeaveWordList& GetLeaveWordList();
    CFriendList& GetFriendList();
    CBrewData& GetBrewData();
    CTeacherData& GetTeacherData();
    CNobility& GetNobility();
    CFlowerRank& GetFlowerRank();
    CPhantlingTotem& GetPhantlingTotem();
    CSynData& GetSynData();
    CSynContribution& GetSynContribution();
    CFamilyData& GetFamilyData();
    CGameClock& GetGameClock();
    // The hero's experience-return value of the day.
    std::uint32_t GetDailyReturn() const { return m_dwDailyReturn; }
    void SetDailyReturn(std::uint32_t dw) { m_dwDailyReturn = dw; }
    // The experience the hero may still take back, as the server counts it;
    // all bits set (-1 read signed) until the server has told it.
    static constexpr std::uint32_t EXP_RETURN_UNKNOWN = 0xFFFFFFFFu;
    std::uint32_t GetExpReturnTotal() const { return m_dwExpReturnTotal; }
    void SetExpReturnTotal(std::uint32_t dw) { m_dwExpReturnTotal = dw; }
    // The family data back to empty (the family name cache stays).
    void ResetFamily();
    CAnagenesis& GetAnagenesis();
    CTrade& GetTrade();
    // 0 the warehouse, 1 the second warehouse (any other index: the first).
    CPackage& GetPackage(int nIndex);
    const CPackage& GetPackage(int nIndex) const;
    // 0 another player's booth, 1 the long-term booth list (any other index:
    // the first).
    CBoothView& GetBoothView(int nIndex);
    CBooth& GetBooth();
    CBulletin& GetBulletin() { return m_objBulletin; }
    CTaskTrack& GetTaskTrack();
    CCaptureCage& GetCaptureCage();
    CPhantlingRank& GetPhantlingRank();
    CPhantlingBag& GetPhantlingBag();
    CPhantlingAppoint& GetPhantlingAppoint();
    CScreenNotice& GetScreenNotice();
    CWorldChatCooldown& GetWorldChatCooldown();
    CTrainingGround& GetTrainingGround();
    CTrainSkillList& GetTrainSkillList();
    CPointReset& GetPointReset();
    CPhantlingRefine& GetPhantlingRefine();

    // The hero's VIP level (0 to 6 and above): the process-wide level word
    // the user info record sets (g_nGuideLevel), so the guide, the tab bar
    // and the warehouses read one value.
    int GetVipLevel() const;
    void SetVipLevel(int nLevel);

    // ---- Money. ----
    std::uint64_t GetMoney() const { return m_u64Money; }
    void SetMoney(std::uint64_t u64Money) { m_u64Money = u64Money; }
    std::uint64_t GetEmoney() const { return m_u64Emoney; }
    void SetEmoney(std::uint64_t u64Emoney) { m_u64Emoney = u64Emoney; }
    // ---- The NPC shop (HeroShop.cpp). ----
    // One piece of the type bought from the open shop: refused (0) without
    // the type's record, without room in the bag (text 100045), without the
    // money (100039) or with no shop open; 1 when the request went out.
    int BuyItem(OBJID idType);
    // The bag or worn item sold to the open shop: refused (0) for an item
    // the hero does not have, with no shop open, or when the money would
    // pass 4,000,000,000 (then UI command 4021 tells the player).
    int SellItem(OBJID idItem);
    // Transformation crystals of kinds 1 to 3; 0 (and nothing stored) for
    // other kinds.
    std::uint32_t GetCrystal(int nKind) const;
    void SetCrystal(int nKind, std::uint32_t dwAmount);

    // ---- Activity counters. ----
    void ResetActivity();
    // The counter for 0 to 19, 0 for any other index.
    DWORD GetActivity(int nIndex) const;

    // ---- Named roles. ----
    int GetNamedRoleCount() const { return m_nNamedRoleCount; }
    // Null outside 0 to count - 1.
    const SNamedRole* GetNamedRole(int nIndex) const;
    // The record of that role id; null for id 0 or none.
    const SNamedRole* FindNamedRole(OBJID id) const;
    // Keeps a copy of the record (id 0 refused); the name is cut at a whole
    // character to 15 bytes. A record with a known id replaces it.
    bool AddNamedRole(const SNamedRole& role);
    // Deletes every record.
    void ClearNamedRoles();
    // Starts waiting for the legion of a named role: by list, the look-up
    // ends when the list's record of the id has a legion with a name;
    // otherwise it gives up after HERO_NAME_LOOKUP_WAIT ms.
    void BeginNameLookup(OBJID id, bool bByList);
    bool IsNameLookupWaiting() const { return m_bNameLookupWaiting != 0; }
    OBJID GetNameLookupId() const { return m_idNameLookup; }
    // Each hero frame: ends the look-up that is done or overdue and tells
    // the main dialog.
    void CheckNameLookup();

    // ---- Small state read by the windows and the tests. ----
    int GetJumpReach() const { return m_nJumpReach; }
    int GetHeroState() const { return m_nHeroState; }
    int GetVolume() const { return m_nVolume; }
    DWORD GetLuckyTime() const { return m_dwLuckyTime; }
    void SetLuckyTime(DWORD dw) { m_dwLuckyTime = dw; }
    bool IsPreviewFixed() const { return m_bPreviewFixed != 0; }
    int GetBattlePower() const { return m_nBattlePower; }
    void SetBattlePower(int n) { m_nBattlePower = n; }
    // The two combat-power values the server announces on their own
    // (index 0 and 1); another index is ignored and reads 0.
    void SetAnnouncedPower(int nIndex, int nValue) {
        if (nIndex == 0 || nIndex == 1)
            m_nAnnouncedPower[nIndex] = nValue;
    }
    int GetAnnouncedPower(int nIndex) const {
        return nIndex == 0 || nIndex == 1 ? m_nAnnouncedPower[nIndex] : 0;
    }
    std::uint8_t IsEnterMapSent() const { return m_bEnterMapSent; }
    void SetEnterMapSent(bool b) { m_bEnterMapSent = b ? 1 : 0; }
    DWORD GetCreateTime() const { return m_dwCreateTime; }

    // Stops the effect "CircleUp" on the hero.
    void ClearCircleUp();
    // Plays "CircleUp" as the hero enters the game; the hero's frame stops
    // it HERO_ENTER_EFFECT_MS later.
    void PlayEnterEffect();
    bool IsEnterEffectOn() const { return m_bEnterEffect != 0; }

    // ---- What the hero's own data and the action records keep. ----
    // A value of the hero's own data that no attribute code names, by its
    // offset in that record (64, 120, 130, 136 and 138); 0 until sent.
    std::uint64_t GetOwnDataValue(int nOffset) const;
    void SetOwnDataValue(int nOffset, std::uint64_t u64Value) { m_mapOwnData[nOffset] = u64Value; }
    // A cell the server pointed out, with the time it arrived.
    struct SCellMark {
        int x = 0;
        int y = 0;
        DWORD dwTime = 0;
    };
    // Where the team's leader stands, for the mini-map of a member.
    void SetLeaderMark(int x, int y, DWORD dwTime) { m_markLeader = SCellMark{x, y, dwTime}; }
    const SCellMark& GetLeaderMark() const { return m_markLeader; }
    // The second position mark.
    void SetSecondMark(int x, int y, DWORD dwTime) { m_markSecond = SCellMark{x, y, dwTime}; }
    const SCellMark& GetSecondMark() const { return m_markSecond; }
    // The NPC whose window the server opened, and the role the hero gives
    // to through the give windows.
    OBJID GetWindowNpc() const { return m_idWindowNpc; }
    void SetWindowNpc(OBJID id) { m_idWindowNpc = id; }
    OBJID GetGiveTarget() const { return m_idGiveTarget; }
    void SetGiveTarget(OBJID id) { m_idGiveTarget = id; }
    // Set once the request chain after the map entry has asked for the
    // hero's data sets.
    bool IsDataRequested() const { return m_bDataRequested != 0; }
    void SetDataRequested(bool b) { m_bDataRequested = b ? 1 : 0; }
    // The cell of the idle training the server settles.
    void SetAwayTrainingCell(int x, int y) { m_posAwayTrain = POINT{x, y}; }
    POINT GetAwayTrainingCell() const { return m_posAwayTrain; }
    // The map of the destination the auto-run is sent to (UI 1117).
    void SetSeekMap(int idMap) { m_idSeekMap = idMap; }
    int GetSeekMap() const { return m_idSeekMap; }
    // The two plain values the server sets (index 0 and 1; another index
    // is ignored and reads 0).
    void SetPlainValue(int nIndex, int nValue) {
        if (nIndex == 0 || nIndex == 1)
            m_nTwoValues[nIndex] = nValue;
    }
    int GetPlainValue(int nIndex) const {
        return nIndex == 0 || nIndex == 1 ? m_nTwoValues[nIndex] : 0;
    }

    // ---- Skills, NPC answers, battle support, flight and combat power. ----
    // Everything of the last connection these hold goes (the hero's reset).
    void ResetSkillsAndBattle();

    // Skills.
    CMagicSet& GetMagicSet();
    // The equipment-granted skills after the sub-slot equipment changed.
    void RebuildGrantedMagic();
    // How many of the four sub-slots hold an item of the suit (an item filling
    // two counts twice).
    int CountWornSuitPieces(std::uint32_t idSuit) const;
    // The suits complete among the sub-slot items that hold durability: more
    // than one piece, all worn. The first two go to ids (both 0 first); the
    // result is how many were found.
    int GetCompleteSuits(std::uint32_t ids[2]) const;
    // The skills the skill bar offers the hero's profession.
    int GetUsableMagicList(std::vector<const CRoleRecord*>& vecOut) const;
    int CountUsableMagic() const;

    // The hero's items (HeroItems.cpp): the bag (at most 40, in bag order),
    // the second list (no limit), the eleven equipment positions (1 to 11)
    // and the four treasure sub-slots (0 to 3) of position 9. Each list owns
    // its items; a treasure filling several sub-slots is owned once.
    // The item at a position; null (a soft-assertion line for a position
    // outside 1 to 11) when there is none.
    CItem* GetEquipment(int nPosition) const;
    // Stores an item at a position (null empties it, the item there goes);
    // the hero's look follows the helmet, armour, weapon and dress.
    void SetEquipment(int nPosition, std::unique_ptr<CItem> pItem);
    // Null outside 0 to 3.
    CItem* GetSubSlotItem(int nSubSlot) const;
    // Puts one treasure into every sub-slot of the mask (bit k: sub-slot k)
    // and rebuilds the equipment-granted skills. A treasure pushed out of
    // its last sub-slot goes with it; null empties the sub-slots.
    void SetSubSlotItems(unsigned uMask, std::unique_ptr<CItem> pItem);
    void SetSubSlotItem(int nSubSlot, std::unique_ptr<CItem> pItem);
    int GetActiveWeaponPos() const { return m_nActiveWeaponPos; }
    // The weapon look of the worn weapon's third extra value (0 none).
    std::uint16_t GetWeaponLook() const { return m_usWeaponLook; }
    // Asks the server for the other weapon in hand: slot 5 when slot 4 is
    // in hand, 4 when 5 is, else 0 (item action 61).
    void SwitchWeapon();
    void SetActiveWeaponPos(int nPosition) { m_nActiveWeaponPos = nPosition; }
    // 4 or 5 other than the active weapon position.
    bool IsInactiveWeaponPosition(int nPosition) const;
    // The item at the active weapon position, or null.
    CItem* GetWeapon() const;
    // The weapon in hand is a mining tool (type digits 562 in the thousands).
    bool IsMiningToolWorn() const;
    int GetItemAmount() const { return static_cast<int>(m_dequeBag.size()); }
    CItem* GetItemByIndex(int nIndex) const;
    // The first bag item of that type, or null.
    CItem* GetItemByType(std::uint32_t idType) const;
    // The bag item with that id; unless bBagOnly also the worn ones.
    CItem* GetItem(OBJID id, bool bBagOnly) const;
    // The worn item with that id (positions, then sub-slots); null for 0.
    CItem* GetEquipmentById(OBJID id) const;
    // The bag's items of that id hold at least nCount pieces together.
    bool HasItemAmount(OBJID id, int nCount) const;
    // The pieces of that item type the bag holds, stacks summed.
    int GetItemTypeAmount(std::uint32_t idType) const;
    // Every position holds a position-10 or special-type item.
    bool IsAllSpecialEquipped() const;
    // Appends an item to the bag. A null item or a 41st is refused (false;
    // the item goes). An id the bag holds already takes the new record's
    // values instead (false). A stackable consumable below its largest
    // stack asks the server to merge it onto the smallest stack it fits.
    bool AddBagItem(std::unique_ptr<CItem> pItem);
    static constexpr int BAG_ITEM_LIMIT = 40;
    // The item records move items between the lists. Each finder is null for
    // an id the hero does not hold there; a taker hands the item over (null
    // when absent) and the list no longer holds it; letting the result go
    // deletes the item.
    CItem* FindBagItem(OBJID id) const;
    // Asks the server to take the gem out of slot 1 or 2 of a bag item
    // (HeroGems.cpp); nothing for an item not in the bag or another slot.
    void TakeOutGem(OBJID idItem, std::uint32_t idGem, int nPos);
    // Asks the server to set a bag gem into slot 1 or 2 of a bag item.
    void InsertGem(OBJID idItem, OBJID idGem, int nPos);
    std::unique_ptr<CItem> TakeBagItem(OBJID id);
    // The second item list (items set apart from the bag).
    int GetItem2Amount() const { return static_cast<int>(m_dequeBag2.size()); }
    CItem* FindItem2(OBJID id) const;
    CItem* GetItem2ByIndex(int nIndex) const;
    // An id the list holds already takes the new record's values (false);
    // else the item is appended (true).
    bool AddItem2(std::unique_ptr<CItem> pItem);
    std::unique_ptr<CItem> TakeItem2(OBJID id);
    // The item wherever the hero holds it: bag, second list, positions and
    // sub-slots.
    CItem* FindItem(OBJID id) const;
    // Empties a position and hands its item over (null outside 1 to 11).
    std::unique_ptr<CItem> TakeEquipment(int nPosition);
    // Empties every sub-slot holding that item and hands it over.
    std::unique_ptr<CItem> TakeSubSlotItem(OBJID id);
    // Deletes the bag, the positions and the treasures; the second list.
    void ClearItems();
    void ClearBag2();
    // Using a bag item (HeroItemUse.cpp): refused silently in a special
    // region; an item the hero lacks gives text 100044; the use checks show
    // their own refusal. Equipment is worn at its slot (action 5; not during
    // a battle, text 201315), anything else used (action 4, on the Phantling
    // when one is named). True when a request went out.
    bool UseItem(OBJID id, bool bBag, OBJID idPhantling);
    // The item a use keeps for a role the player then clicks (0: none), and
    // its use on that role (an NPC event 10).
    OBJID GetKeptItem() const { return m_idKeptItem; }
    void UseKeptItemOnRole(OBJID idRole);
    // Walks to the map item on cell (x, y) and picks it up. Refused while the
    // own booth is open or the hero trains (that flag, non-zero), or (0)
    // while a role stands on the cell that is not in the special region.
    int PickUpMapItem(OBJID idMapItem, int nValue, int x, int y);
    // Mines where the hero stands, with the mining tool worn: the mining
    // command and its action to the server, once.
    void StartMining();
    // Drops a bag or second-list item at the screen point: on the cell the
    // point lies towards when that is free, else on the first free of the
    // hero's own cell and the eight around it (action 3). False, with its
    // text, when refused or no cell is free.
    bool DropItem(OBJID id, int x, int y);
    // Profession, sex, level and durability; each refusal shows its text.
    bool CanUseItem(const CItem& item);
    // Asks the server to stack the item onto the target (action 8).
    void MergeItems(OBJID id, OBJID idTarget);
    // Wearing and taking off (HeroEquip.cpp). EquipItem: a bag item at an
    // equipment slot (action 5) when its type position fits the slot; false
    // when nothing went out.
    bool EquipItem(int nSlot, OBJID id);
    // The item worn at a slot (9: the sub-slot idx) goes back to the bag
    // (action 6); a full bag gives text 100052.
    bool UnequipItem(int nSlot, int nIndex);
    // The item worn at a slot, the sub-slot idx of slot 9; null when none.
    CItem* GetEquipment(int nSlot, int nIndex) const;
    // Repair at an NPC (action 58); nothing unless both ids are set.
    bool RequestRepair(OBJID idItem, OBJID idNpc);
    // Makes weapon set 4 or 5 the active one (action 61).
    bool SendWeaponAction(int nSlot);

    // The two warehouses (HeroDepot.cpp), each a package of GetPackage: 0 the
    // first (the NPC warehouse and the opened item box), 1 the second (the
    // members' warehouse); any other index means the first.
    void ClearDepot(int nDepot);
    void AddDepotItem(int nDepot, std::shared_ptr<CItem> pItem);
    // Removes and lets go the item; false when the package does not hold it.
    bool DelDepotItem(int nDepot, OBJID id);
    CItem* FindDepotItem(int nDepot, OBJID id) const;
    int GetDepotAmount(int nDepot) const;
    // The warehouse's item at a list place; null outside the list.
    CItem* GetDepotItemByIndex(int nDepot, int nIndex) const;
    int GetDepotCapacity(int nDepot) const;
    // Opens a package at an NPC (id: its role id) or, kind 30, at an item box
    // of the bag (id: the box's item id): sets its kind, id and places,
    // empties it and asks the server for its items.
    void OpenDepot(OBJID id, int nKind) { OpenPackage(0, id, nKind); }
    void OpenDepot2(OBJID id, int nKind) { OpenPackage(1, id, nKind); }
    void QueryDepot(int nDepot);
    // Puts a bag item in: nothing for an item the bag lacks or whose type
    // keeps it out of warehouses (restriction bit 0 or 1); else the request
    // goes out and the package's UI command is posted at once.
    void DepositItem(int nDepot, OBJID id);
    // Takes an item out: false (nothing sent) when the package lacks it.
    bool WithdrawItem(int nDepot, OBJID id);
    // The money kept in the warehouse, a 64-bit amount sent in two halves;
    // setting it tells the windows (UI command 1016).
    void SetDepotMoney(std::uint32_t dwLow, std::uint32_t dwHigh);
    std::uint64_t GetDepotMoney() const { return m_u64DepotMoney; }
    // The warehouse NPC whose money the hero asks for.
    void SetDepotNpc(OBJID idNpc);
    void ClearDepotNpc() { m_idDepotNpc = 0; }
    OBJID GetDepotNpc() const { return m_idDepotNpc; }
    void QueryDepotMoney();
    // Money moves at the kept NPC. Putting in needs the hero's money to cover
    // the amount; an amount the request's 32-bit field cannot carry is
    // refused rather than cut. Each asks for the money again.
    bool DepositDepotMoney(std::uint64_t u64Amount);
    bool WithdrawDepotMoney(std::uint64_t u64Amount);
    // The two names the server asked the hero to watch for (0 or 1); a
    // name longer than 31 bytes is cut.
    void SetWatchName(int nIndex, const char* pszName);
    const char* GetWatchName(int nIndex) const;
    // Own Phantlings, in list order; the hero owns them.
    void AddPhantling(std::unique_ptr<CPhantling> pPhantling);
    CPhantling* GetPhantling(OBJID id) const;
    CPhantling* GetPhantlingByIndex(int nIndex) const;
    int GetPhantlingAmount() const { return static_cast<int>(m_vecPhantling.size()); }
    // How many own Phantlings the hero may keep: a leader and three groups
    // of nine followers, the line-up's places.
    static constexpr int PHANTLING_CAPACITY = 28;
    int GetPhantlingCapacity() const { return PHANTLING_CAPACITY; }
    bool IsPhantlingListFull() const { return GetPhantlingAmount() >= GetPhantlingCapacity(); }
    void ClearPhantlings();
    // Takes an own Phantling out of the list (the last with the id): it is
    // destroyed when bDelete, otherwise handed to the caller; null when
    // destroyed or absent.
    std::unique_ptr<CPhantling> DelPhantling(OBJID id, bool bDelete);
    // The one hero answers its Phantlings' questions (battle, grave, best
    // Phantlings, card list).
    static void InstallPhantlingHost(bool bInstall);
    // The one hero lends its bag and Phantlings to its own booth.
    static void InstallBoothHost(bool bInstall);
    // The task tracker reads the hero's level, profession, bag and script
    // dialog lines through it.
    void InstallTaskHost(bool bInstall);
    // The own Phantling marked for the battle (0: none).
    OBJID GetMarkedPhantlingId() const { return m_idMarkedPhantling; }
    void SetMarkedPhantlingId(OBJID id) { m_idMarkedPhantling = id; }
    // The first marked own Phantling; without a mark the last in state 10.
    CPhantling* GetMarkedPhantling() const;
    // Every own Phantling loses its mark and fainted flag (a battle
    // begins); the marked id stays.
    void ClearPhantlingMarks();

    // NPC dialogs and the KO count mode.
    int GetTaskDialogOptionAmount() const;
    const STaskDialogLine* GetTaskDialogOption(int nIndex) const;
    void AddTaskDialogOption(std::unique_ptr<STaskDialogLine> pOption);
    void ClearTaskDialogOptions();
    const CTaskDialogList& GetTaskDialogList() const { return *m_pTaskOption; }
    void SetTaskDialogMode(int nMode);
    int GetTaskDialogMode() const { return m_nTaskDialogMode; }
    // Answers the open dialog by the record of its kind (3001 for a script
    // dialog, else 2032) with answer code 101.
    void AnswerTaskDialog(int idOption, const char* pszText);
    // Sends the NPC event for a click on a role in view and turns the role
    // toward the hero.
    void ClickNpc(OBJID id, int nParam, int nParam2);
    CKoCounter* GetKoCounter() const { return m_pKoCounter.get(); }
    int GetKoCount() const { return m_nKoCount; }
    void SetKoCount(int n) { m_nKoCount = n; }
    bool IsKoMode() const { return m_bKoMode != 0; }
    int GetKoQueued() const { return m_nKoQueued; }
    int GetKoCountT() const { return m_nKoCountT; }
    int StartKoCount();
    int StopKoCount();
    int SetKoCountT(int n);
    void SetKoQueued(int n) { m_nKoQueued = n; }
    // The server has shown a KO count on the counter (item action 28); a new
    // connection starts without.
    bool IsKoCounterShown() const { return m_bKoCounterShown != 0; }
    void SetKoCounterShown() { m_bKoCounterShown = 1; }

    // Battle support.
    CHeroBattle& GetHeroBattle();
    // The hero stays on the world map for a short while after a battle
    // starts; returns the end of that while.
    DWORD StartBattleEntry();
    bool IsEnteringBattle() const;
    // Each hero frame: the entry flag goes once its time has passed.
    void UpdateBattleEntry();
    void Show() override;
    // The battle field while a battle is shown, the world map otherwise.
    IGamemap* GetActiveMap();
    // Each hero frame: the marks over roles whose battle can be watched.
    void UpdateBattleMarks();
    void SetDanger() { m_bInDanger = 1; }
    void ClearDanger() { m_bInDanger = 0; }
    std::uint8_t IsInDanger() const { return m_bInDanger; }
    // The hint of a region where other players are hidden: shown once per
    // character (the settings keep the shown flag), active while it stands
    // on the screen.
    void SetRegionHint(bool bShown, bool bActive) {
        m_bRegionHintShown = bShown;
        m_bRegionHintActive = bActive;
    }
    bool IsRegionHintShown() const { return m_bRegionHintShown; }
    bool IsRegionHintActive() const { return m_bRegionHintActive; }
    void ClearBattleResult();
    bool IsBattleWatchMode();
    // The battle's Phantling records, 48 bytes each, as the pending list
    // carries them.
    static constexpr std::size_t BATTLE_PHANTLING_SIZE = 48;
    using SBattlePhantling = std::array<std::uint8_t, BATTLE_PHANTLING_SIZE>;
    void AddBattlePhantling(const SBattlePhantling& record);
    void ClearPendingList() { m_vecBattlePhantling.clear(); }
    std::vector<SBattlePhantling>& GetBattlePhantlingList() { return m_vecBattlePhantling; }
    // The first record with the key at offset 8 or 12; null for key 0.
    const SBattlePhantling* FindBattlePhantling(std::uint32_t key) const;
    bool IsTeamMemberName(const char* pszName);
    // The battle result record the reward tally fills.
    struct SBattleResult {
        std::uint8_t ucKind = 0;       // the result kind
        std::uint8_t ucResult = 0;     // the result flag: 1 shows the record now
        std::uint32_t dwValue[6] = {}; // the three gains, low half first
        std::vector<std::uint32_t> vecItem;
        std::vector<std::uint32_t> vecValue; // parallel to vecId
        std::vector<std::uint32_t> vecId;
        std::vector<std::uint32_t> vecUnit;
    };
    SBattleResult& GetBattleResult() { return m_objBattleResult; }
    bool IsAction118Pending() const { return m_bAction118Pending != 0; }
    void SetAction118Pending(bool b) { m_bAction118Pending = b ? 1 : 0; }

    // Combat power.
    int CalcBattlePower();
    int GetLevelPower();
    int GetEquipQualityPower();
    int GetEquipAdditionPower();
    int GetEquipSocketPower();
    int GetEquipGemGradePower();
    int GetEquipGemPower();
    int GetEquipUpToDatePower();
    int GetEquipRankPower();
    int GetNobilityPower();
    int GetSynPowerBonus() const { return m_nSynPowerBonus; }
    void SetSynPowerBonus(int n) { m_nSynPowerBonus = n; }
    int GetPhantlingPower();
    int GetAppointPower();
    int GetEquipPower();
    int GetOtherPower();
    int CountEquipGemPower(int* pnCount);
    int GetAppointBonus(int nPosition);
    void UpdateTopPets();
    int GetTopPets(OBJID* pA, OBJID* pB, OBJID* pC) const;
    int GetTopPetScores(float* pA, float* pB, float* pC) const;
    int QueryItemExtInfo(OBJID idItem, std::uint32_t* pValue);
    void SetItemExtInfo(OBJID idItem, std::uint32_t dwValue) { m_mapItemExtInfo[idItem] = dwValue; }
    // The last qi alchemy status the server sent: the item, its stage and
    // the spirit value it aims at.
    struct SQiStatus {
        OBJID idItem = 0;
        int nStage = 0;
        std::uint32_t dwTarget = 0;
    };
    void SetQiStatus(OBJID idItem, int nStage, std::uint32_t dwTarget) {
        m_qiStatus = SQiStatus{idItem, nStage, dwTarget};
    }
    const SQiStatus& GetQiStatus() const { return m_qiStatus; }
    void RequestItemRanks();
    // Per-slot lists for the detailed evaluation window, keyed by slot code.
    using ScoreList = std::map<int, std::vector<int>>;
    void FillQualityList(ScoreList& list);
    void FillAdditionList(ScoreList& list);
    void FillSocketList(ScoreList& list);
    void FillGemGradeList(ScoreList& list);
    void FillGemList(ScoreList& list);
    void FillUpToDateList(ScoreList& list);
    // ---- Placement preview (role id ID_PLACEMENT_PREVIEW) under the mouse. ----
    // Replaces any preview: a map object of type nType / 10 facing nType mod
    // 10 (bObject set), or a role of look nType in the player set; posts UI
    // command 1069.
    void SetPlacementPreview(int nType, int bObject);
    // Every frame: the preview follows the mouse until it is fixed.
    void UpdatePlacementPreview();
    // Stops following the mouse; posts UI command 1070.
    void FixPlacementPreview();
    // Turns the preview by nDir; 0 without a preview role in role mode.
    int TurnPlacementPreview(int nDir);
    // Asks the server to place what the preview shows, then removes it.
    void ConfirmPlacement();
    // Removes the preview role and map object; 1.
    int ClearPlacementPreview();
    bool IsPreviewObject() const { return m_bPreviewObject != 0; }
    // The item whose use started an object placement.
    OBJID GetPlacementItem() const { return m_idPlacementItem; }
    void SetPlacementItem(OBJID id) { m_idPlacementItem = id; }
    // ---- Commands, movement and map change. ----
    // Moves the player asks for. Each drops the request silently unless the
    // game is in the world, the booth is closed and the hero is not training;
    // refused jumps and flights show their reason as a system line.
    void StepTo(int x, int y);
    void Walk(int x, int y);
    void JumpTo(int x, int y);
    void FlyTo(int x, int y, int nValue);
    // The walk or jump held back while the hero sat on a carrier.
    void ReplayPendingMove();
    int GetPendingMoveType() const { return m_nPendingMoveType; }
    POINT GetPendingMoveCell() const { return POINT{m_nPendingMoveX, m_nPendingMoveY}; }
    // Turns towards the cell and tells the server; true when it was told.
    bool TurnTo(int x, int y);
    void GoToRole(CRole* pRole);
    // The courtship request: a male hero of level 20 or more to a female
    // player; a refusal is told in the chat and nothing is sent.
    void Court(CPlayer* pTarget);
    // The marriage request to a player in view.
    void Marry(CPlayer* pTarget);
    void DoAction(int nAction, CRole* pTarget, bool bForce);
    void Stand();
    bool CanJumpTo(int x, int y);
    BOOL SetCommand(const CCommand* pCmd) override;
    BOOL ProcessCommand() override;
    void SetSyncPos(int x, int y) override;
    // Asks the server for the next map when the hero stands on or beside a
    // passage; true when it asked.
    bool RequestMapChange();
    bool UseXpSkill(int nType);
    void CheckRegionTime();
    // The level is the server's word: the product is held within an int.
    int GetGaugeMax() const {
        const long long gauge = (static_cast<long long>(GetLevel()) + 10) * 5;
        return gauge > INT_MAX ? INT_MAX : static_cast<int>(gauge);
    }
    std::uint32_t GetStamina() const { return m_dwStamina; }
    void SetStamina(std::uint32_t dw) { m_dwStamina = dw; }
    // The status panel's stamina bar is the gauge: one rule for both names.
    std::uint32_t GetMaxStamina() const { return static_cast<std::uint32_t>(GetGaugeMax()); }

    // ---- Frame process and status reactions. ----
    using CPlayer::SetStatus;
    int Process() override;
    void PlayLevelUp() override;
    void SetStatus(DWORD dwFlags) override;
    void UpdateLuckyTime();
    void UpdateIdleTransformed();
    void CheckCountdown();
    void CheckItemTick();
    // Ends the enter effect once it has played its time.
    void CheckEnterEffect();
    // The one-shot countdown whose end the hero echoes (action 100), and the
    // ten-second ping timer the enter-map answer starts.
    CCountdownTimer& GetCountdownTimer() { return m_tmCountdown; }
    CCountdownTimer& GetItemTickTimer() { return m_tmItemTick; }
    // Starts the ping timer afresh with no ping outstanding. Every ping sent
    // counts until the server's answer (OnPingAnswer) clears the count: the
    // game's liveness check reads it.
    void StartPing();
    void OnPingAnswer() { m_nPingsUnanswered = 0; }
    int GetPingsUnanswered() const { return m_nPingsUnanswered; }
    DWORD GetLuckyTick() const { return m_dwLuckyTick; }
    void SetLuckyTick(DWORD dw) { m_dwLuckyTick = dw; }
    DWORD GetRegionEnterTime() const { return m_dwRegionEnterTime; }
    // When the hero last suggested a team to that player; 0 when never.
    DWORD GetTeamNoticeTime(OBJID id) const;

    // ---- Phantlings the records describe beside the own ones. ----
    // The away list: Phantlings shown for the hero that are not its own, and
    // own ones sent away. The hero owns them.
    void AddAwayPhantling(std::unique_ptr<CPhantling> pPhantling);
    CPhantling* GetAwayPhantling(OBJID id) const;
    int GetAwayPhantlingAmount() const { return static_cast<int>(m_vecAwayPhantling.size()); }
    void ClearAwayPhantlings();
    // An own Phantling moves to the away list.
    void SendPhantlingAway(OBJID id);
    // An away Phantling moves back into the own list (UI 1250 with the id,
    // 1095, 1096).
    void ReturnAwayPhantling(OBJID id);
    // Another player's Phantling the hero looks at, or null.
    CPhantling* GetObservedPhantling(OBJID id) const;
    void SetObservedPhantlingDetailed(OBJID id);
    bool IsObservedPhantlingDetailed(OBJID id) const;
    // Destroys the last observed Phantling with that id.
    void DelObservedPhantling(OBJID id);
    // The deployed Phantling and the pending send-away request.
    OBJID GetDeployedPhantlingId() const { return m_idDeployedPhantling; }
    bool IsPhantlingDeployed() const { return m_bPhantlingDeployed != 0; }
    void SetDeployedPhantling(OBJID id) {
        m_idDeployedPhantling = id;
        m_bPhantlingDeployed = 1;
    }
    // A battle's begin names the Phantling that fights beside the hero with
    // the level it started at.
    void SetDeployedPhantling(OBJID id, std::uint32_t dwLevel) {
        SetDeployedPhantling(id);
        m_dwDeployedPhantlingLevel = dwLevel;
    }
    std::uint32_t GetDeployedPhantlingLevel() const { return m_dwDeployedPhantlingLevel; }
    bool IsPhantlingSendPending() const { return m_bPhantlingSendPending != 0; }
    void SetPhantlingSendPending(bool b) { m_bPhantlingSendPending = b ? 1 : 0; }
    // The experience ball: the hero's crystal value and what the answers
    // keep for the windows.
    struct SExpBallRecord {
        OBJID id = 0;
        int nMark = 0; // 0 the hero, 1 a Phantling
        std::uint32_t dwValue2 = 0;
        OBJID idCrystal = 0;
        std::uint32_t dwCrystalHigh = 0;
        std::uint32_t dwCrystalLow = 0;
        int nCrystalFlag = 0;
        OBJID idSecond = 0;
        std::uint32_t dwSecond = 0;
    };
    SExpBallRecord& GetExpBallRecord() { return m_expBall; }
    // The balls the hero took today, as the server counts them; unknown
    // until its first answer.
    static constexpr std::uint32_t EXP_BALL_USES_UNKNOWN = 0xFFFFFFFFu;
    std::uint32_t GetExpCrystal() const { return m_dwExpCrystal; }
    void SetExpCrystal(std::uint32_t dw) { m_dwExpCrystal = dw; }
    // The away list, the trade offer, the deployed Phantling and the
    // experience ball of the last connection go.
    void ResetPhantlingRecords();

    // ---- The hero's team (member 0 the leader; at most five). ----
    // The team's list and requester live in the team data; these forward.
    int GetTeamMemberAmount() const { return m_objTeam.GetMemberAmount(); }
    // Null outside 0 to amount - 1.
    CTeamMember* GetTeamMemberByIndex(int nIndex) { return m_objTeam.GetMemberByIndex(nIndex); }
    CTeamMember* GetTeamMember(OBJID id) { return m_objTeam.GetMember(id); }
    bool IsTeamMember(OBJID id) const { return m_objTeam.IsMember(id); }
    // The index of the hero's own member record; -1 without a team.
    int GetOwnTeamIndex() const { return m_objTeam.GetMemberIndex(GetID()); }
    // The team is not empty and its first member is the hero.
    bool IsTeamLeader() const { return m_objTeam.IsLeader(GetID()); }
    // The record of that id, appended when missing (null once five are
    // listed). A new record for a member that the hero does not lead stops
    // the auto-run and posts UI command 1123 with 5.
    CTeamMember* AddTeamMember(OBJID id);
    void RemoveTeamMember(OBJID id) { m_objTeam.RemoveMember(id); }
    // That member moves to the front.
    void SetTeamLeader(OBJID id) { m_objTeam.SetLeader(id); }
    // Empties the member list and the three team counters.
    void ClearTeam();
    // Deletes the member records only.
    void DeleteTeamMembers() { m_objTeam.Clear(); }
    void SetTeamMemberLife(OBJID id, std::uint32_t dwLife) { m_objTeam.SetMemberLife(id, dwLife); }
    void SetTeamMemberMaxLife(OBJID id, std::uint32_t dwMaxLife) {
        m_objTeam.SetMemberMaxLife(id, dwMaxLife);
    }
    void SetTeamMemberLook(OBJID id, std::uint32_t dwLook) { m_objTeam.SetMemberLook(id, dwLook); }
    // Each member other than the hero is present while the player set holds
    // its role.
    void UpdateTeamPresence();
    // Relinks the follow chains of the members in view.
    void RelinkTeamFollowers();
    // The hero's look as the team records carry it.
    std::uint32_t GetTeamLookCode() const;

    // The applicant (or inviter) of the pending team request; false, with
    // nothing changed, when the player is not in view.
    bool SetTeamApplicant(OBJID id);
    OBJID GetTeamApplicantId() const { return m_objTeam.GetRequesterId(); }
    const char* GetTeamApplicantName() const { return m_objTeam.GetRequesterName(); }
    // The invitation box's text: a heading and one line per inviter.
    void ClearTeamInviteText() { m_strTeamInvite.clear(); }
    void AddTeamInviteLine(const char* pszName, std::uint32_t dwProfession, std::uint32_t dwLevel);
    const char* GetTeamInviteText() const { return m_strTeamInvite.c_str(); }
    // Flags and values the team records set.
    bool IsTeamAutoAccept() const { return m_bTeamAutoAccept != 0; }
    void SetTeamAutoAccept(bool b) { m_bTeamAutoAccept = b ? 1 : 0; }
    bool IsTeamOption2() const { return m_bTeamOption2 != 0; }
    void SetTeamOption2(bool b) { m_bTeamOption2 = b ? 1 : 0; }
    // The auto-join flag is the hero's own role byte the server sets (the
    // player record's and attribute 113's flag).
    bool IsTeamAutoJoin() const { return GetFlag113() != 0; }
    void SetTeamAutoJoin(bool b) { SetFlag113(b ? 1 : 0); }
    std::uint32_t GetTeamFlag() const { return m_dwTeamFlag; }
    void SetTeamFlag() { m_dwTeamFlag = 1; }
    void ClearTeamFlag() { m_dwTeamFlag = 0; }
    void ClearTeamRequests() { m_vecTeamRequest.clear(); }
    void AddTeamRequest(OBJID id) { m_vecTeamRequest.push_back(id); }
    int GetTeamRequestAmount() const { return static_cast<int>(m_vecTeamRequest.size()); }
    void AddTeamCounters(std::int32_t a, std::int32_t b, std::int32_t c);
    std::int32_t GetTeamCounter(int nIndex) const;
    // The team leader's destination (team action 23): kept, and the
    // mini-map's travel target; (0, 0) clears the target.
    void SetTeamDestination(int x, int y);
    // The pending request, the invitation text, the flags and the trade of
    // the last connection go.
    void ResetTeamRequests();
    bool HasTeamDestination() const { return m_bTeamDestination != 0; }
    POINT GetTeamDestination() const { return m_ptTeamDestination; }
    // Where the auto-run is sent (UI 1117): a place of the role data, or -1
    // for the bare cell; the seek lock keeps the hero from being sent.
    void SetSeekDestination(int idPlace, int x, int y) {
        m_idSeekPlace = idPlace;
        m_ptSeekCell = POINT{x, y};
        m_idSeekNpc = 0;
    }
    // The role the hero talks to when the run arrives (0: none; a new
    // destination forgets it).
    void SetSeekNpc(OBJID id) { m_idSeekNpc = id; }
    OBJID GetSeekNpc() const { return m_idSeekNpc; }
    int GetSeekPlace() const { return m_idSeekPlace; }
    POINT GetSeekCell() const { return m_ptSeekCell; }
    bool IsSeekLocked() const { return m_bSeekLock != 0; }
    void SetSeekLock(bool b) { m_bSeekLock = b ? 1 : 0; }

    // Team requests (type 1023). Each checks the hero's team first and shows
    // its refusal as a red line on channel 2017 instead of sending.
    void CreateTeam();
    void LeaveTeam();
    void AcceptTeamInvite();
    void RefuseTeamInvite();
    void AcceptTeamApply();
    void RefuseTeamApply();
    void KickTeamMember(OBJID id);
    // The leader's request after creating the team.
    // Asks the server to resend the team's list; only the leader may.
    void SendLeaderRequest();
    // The automatic team-up's requests: an invitation and an application
    // without the windows' checks and texts.
    // A player in view is invited to the hero's team, or the hero applies to
    // a role's team; each refusal shows its text and sends nothing. The
    // quiet forms serve the automatic team-up: no cell test, no text of
    // their own, and no refusal while the hero leads no team.
    void InviteToTeam(OBJID idPlayer);
    void InviteToTeamQuiet(OBJID idPlayer);
    void ApplyToJoinTeam(OBJID idRole);
    void ApplyToTeamLeader(OBJID idLeader);

    // The one auto-run of the client.
    CAutoRun* GetAutoRun();
    // ---- Hero data for the windows. ----
    // Name cache by 16-bit id: a miss asks the server, at most once per 5 s.
    bool GetRoleName(std::uint16_t usId, char* pszBuffer, std::size_t nSize);
    void SetRoleName(std::uint16_t usId, const char* pszText);
    // HP/MP reserve.
    int GetReserveType() const { return m_nReserveType; }
    void SetReserveType(int nType) { m_nReserveType = nType; }
    int GetReserveLimit() const;
    static std::uint32_t GetReserveTypeTextId(int nType);
    const char* GetReserveTypeText(int nType) const;
    int GetReserveLife() const { return m_nReserveLife; }
    int GetReserveMana() const { return m_nReserveMana; }
    void SetReserveAmounts(int nLife, int nMana) {
        m_nReserveLife = nLife;
        m_nReserveMana = nMana;
    }
    void SetReserveValue(int nValue) { m_nReserveValue = nValue; }

    // Repeated-talk guard of private talk.
    void RecordTalk(const char* pszText, const char* pszReceiver);
    bool IsTalkGuardOn() const { return m_bTalkFlag[0] != 0 && m_bTalkFlag[1] != 0; }
    void SetTalkFlag(int nType);
    void ResetTalkGuard();

    // Single values the windows keep in the hero.
    void SetSyndicateRank(std::uint32_t nRank) override;
    bool IsTransformed() const { return m_Info.nTransform != 0; }
    void SetTimedValue(int a);
    void RemoveFromIdList(OBJID id);
    void ClearIdList() { m_vecOwnedId.clear(); }
    bool IsInIdList(OBJID id) const;
    void SetCountdown(int nMilliSecs, std::uint32_t dwValue);
    void SetCardCollectTimes(const std::uint8_t ucBytes[4], std::uint16_t b, std::uint16_t c,
                             std::uint16_t d);
    int IsOutsideCardCollectWindow();
    bool IsMapFlag2000();
    std::uint32_t GetCrystalCount(int nKind) const { return GetCrystal(nKind); }
    void SetQiValues(int a, int b, int c);
    void GetQiValues(int* pA, int* pB, int* pC) const;
    int PlayQiHole1(OBJID id);
    int PlayQiHole2(OBJID id);
    bool IsTeamFollower();
    void RefreshTeamFollowLinks();
    // The role that shows the Phantling of that link key (its id): the
    // hero's companion, else in the player set's order a called Phantling
    // (role kind 201) of its own or another role's companion; null for none
    // and for key 0.
    CPlayer* FindCompanionByKey(std::uint32_t idKey);
    int GetPetLevelLimit() const { return m_nPetLevelLimit; }
    void SetPetLevelLimit(int n) { m_nPetLevelLimit = n; }
    int GetHeroLevelLimit() const { return m_nHeroLevelLimit; }
    void SetHeroLevelLimit(int n) { m_nHeroLevelLimit = n; }
    void SetSpecialUseItem(OBJID id) { m_idSpecialUseItem = id; }
    OBJID GetSpecialUseItem() const { return m_idSpecialUseItem; }
    void SetSpecialUseMode(int n) { m_nSpecialUseMode = n; }
    int GetSpecialUseMode() const { return m_nSpecialUseMode; }
    void SetFlowerEffect(const char* pszName) { m_strFlowerEffect = pszName ? pszName : ""; }
    // Null while empty.
    const char* GetFlowerEffect() const;
    void SetTwoValues(int a, int b) {
        m_nTwoValues[0] = a;
        m_nTwoValues[1] = b;
    }
    void SetFurnaceTexts(const std::vector<std::string>& texts) { m_vecFurnaceText = texts; }
    const std::vector<std::string>& GetFurnaceTexts() const { return m_vecFurnaceText; }
    int GetResetValue() const { return m_nResetValue; }
    void SetResetValue(int n) { m_nResetValue = n; }
    bool IsInTrainingMap();
    // Walks the hero to the training ground's NPC (stopping an automatic
    // walk first); arriving sends the training request the ground holds.
    // Nothing for a null role.
    void ApproachNpc(CRole* pNpc);
    std::uint32_t GetFamilyId() override { return m_idHeroFamily; }
    void SetFamilyId(std::uint32_t id) override { m_idHeroFamily = id; }
    void GiveToTarget(int nKind, int nFlag, OBJID id, OBJID idTarget);
    void ClearOwnedList() { m_vecOwnedObj.clear(); }
    int GetSelectSwitch() const { return m_nSelectSwitch; }
    void SetSelectSwitch(int n) { m_nSelectSwitch = n; }
    // Name requests: the hero's own names after the user info, a player's
    // card by name (null: nothing sent).
    void RequestName6();
    void SendName30(const char* pszText);
    // Empties the window data of the last connection; the hero's reset runs
    // it.
    void ResetWindowData();
    // ---- The mini-map. ----
    // The mini-map the map windows draw.
    CMiniMap& GetMiniMap() { return m_objMiniMap; }

    // ---- Talk. ----
    // Says a line on a channel (2000 and up): game-master commands see it
    // first, an armed item or Phantling link is put in front, the server gets
    // it (with the rules of special regions and of repeated lines), the own
    // chat list keeps it and it shows over the hero. Text the player typed
    // never carries link delimiters of its own.
    void Talk(const char* pszReceiver, const char* pszText, const char* pszEmotion, DWORD dwColor,
              DWORD dwChannel, DWORD dwStyle, bool bNews = false);
    // Talk to a role by its name (at most 255 bytes), or with text 100026 as
    // receiver when there is none. A null text does nothing.
    void TalkTo(const CRole* pRole, const char* pszText, const char* pszEmotion, DWORD dwColor,
                DWORD dwChannel, DWORD dwStyle, bool bNews = false);

    // ---- Lucky time. ----
    // The hero's lucky time as hh:mm:ss in the top left corner with the
    // "Lucky" effect, while there is any; once a frame.
    void ShowLuckyTime();

    // ---- Game-master commands. ----
    // Carries out a game master's slash command on this client's own objects;
    // true when the line was one. The game-master tag in the name only keeps
    // ordinary players from typing them by accident: the server decides what
    // a game master may do, and nothing here asks it for more.
    bool ProcessGmCommand(const char* pszText);

    // ---- Hit counter (the KO counter is read with GetKoCounter). ----
    // Null only when making it failed.
    CHitCounter* GetHitCounter() const { return m_pHitCounter.get(); }

    // ---- Window requests, Phantling walking and item look-ups (HeroData.cpp). ----
    // Requests of the windows; each goes out only when its record was built.
    void SendAction95(std::uint32_t dwData);
    // A new look (action 142) needs this much money; a refusal is a red
    // chat line.
    static constexpr std::uint64_t LOOK_CHANGE_MONEY = 500;
    void SendAction142(std::uint32_t dwData);
    void SendNpcRequest3(OBJID id);
    void SendItemAction4(std::uint32_t a, OBJID idItem);
    void RequestCardList();
    bool SendCard21(std::uint32_t a);
    void SendCard22(std::uint32_t a, std::uint32_t b);
    void SendUpgrade7(OBJID idItem);
    void SendExpBall9();
    // 1 accepts, 0 declines; anything else sends nothing.
    void SendAwayTrainingChoice(int nChoice);
    std::uint8_t GetAwayChoice() const { return m_bAwayChoice; }
    // One own Phantling walks beside the hero at a time.
    void WalkPhantling(OBJID id);
    // Mode 0 toggles, 1 only starts, 2 only stops; 0 in a battle or for a
    // Phantling the hero does not own, else 1.
    int TogglePetFollow(OBJID id, int nMode);
    // The item cursor modes 22 and 23 use; setting one locks item use.
    void SetCursorItem(OBJID idItem);
    OBJID GetCursorItem() const { return m_idCursorItem; }
    void SetCursorItemLock(bool bLock) { m_bCursorItemLock = bLock ? 1 : 0; }
    // The level, with its fraction, of the Phantling last sent to be
    // transformed (the bits of a float).
    void SetTransformLevel(std::uint32_t dwBits) { m_dwTransformLevel = dwBits; }
    std::uint32_t GetTransformLevel() const { return m_dwTransformLevel; }
    bool GetCursorItemLock() const { return m_bCursorItemLock != 0; }
    // The status icon bar's coach search: while it runs, its marks decide
    // which players can be picked.
    void SetCoachSearch(bool bOn) { m_bCoachSearch = bOn ? 1 : 0; }
    bool IsCoachSearchOn() const { return m_bCoachSearch != 0; }
    OBJID FindBagItemOfType8003030() const;
    // The first experience crystal in the bag holding that experience (0
    // matches any); 0 for none.
    OBJID FindExpCrystal(std::uint32_t dwStoredExp) const;
    // The next experience ball is paid from the account balance.
    void SetExpBallBought(bool b) { m_bExpBallBought = b ? 1 : 0; }
    bool IsExpBallBought() const { return m_bExpBallBought != 0; }
    // The experience the hero's level needs; 0 outside the levels 1 to 254.
    std::uint64_t GetNextLevelExp() const;
    // The maxima without the bonus of the holders of positions 2 and 3.
    int GetBaseMaxLife();
    int GetBaseMaxMana();
    // The limit of position 113's holder, for heroes of profession group 3.
    int GetHolderLimitAt113() const;
    void SetShowAllNames(bool bShow);
    // ---- Right-hand info lines, level experience, observed Phantlings, look
    // previews and the XP skill bar's actions. ----
    // The right-hand info lines (talk channels 2108 and 2109): a text of
    // HERO_SCREEN_INFO_SIZE bytes or more (or null) is ignored.
    void AddScreenInfo(const char* pszText);
    void ClearScreenInfo();
    int GetScreenInfoAmount() const { return static_cast<int>(m_vecScreenInfo.size()); }
    // Null out of range.
    const char* GetScreenInfo(int nIndex) const;
    // Draws the lines at the right edge while the last change is at most
    // HERO_SCREEN_INFO_SHOW_MS old; once a frame, from the world scene.
    void ShowScreenInfo();
    // Where a window stands over the lines' place (the mini-map, at the top
    // right), the x they must end before; 0 when nothing stands there. A line
    // that would run under it is moved left, so that it can be read.
    void SetScreenInfoRight(int nRight) { m_nScreenInfoRight = nRight; }
    // The Phantlings of another player the hero looks at; the hero owns them.
    void AddObservedPhantling(std::unique_ptr<CPhantling> pPhantling);
    int GetObservedPhantlingAmount() const {
        return static_cast<int>(m_vecObservedPhantling.size());
    }
    CPhantling* GetObservedPhantlingByIndex(int nIndex) const;
    // Deletes and forgets them (the hero being their only owner, a clear
    // flag deletes them as well).
    void ClearObservedPhantlings(int bDelete);
    // The two look previews: 0 the first, 1 the second (any other index: the
    // first).
    CDummy& GetDummy(int nIndex);
    // The XP skill bar's requests (action 118; action 120 only while flying).
    void SendAction118();
    void SendFlyAction120();
    // An item of the top grade: no next grade (item type + 10) in the role
    // data, or one that needs a level above the hero's.
    bool IsTopGradeItem(const CItem* pItem) const;

    // The team position table: each member's cell and leader flag, and the
    // point at which the zoomable map window last drew the member.
    struct STeamPos {
        std::uint8_t bLeader = 0;
        int nCellX = 0;
        int nCellY = 0;
        int nZoomX = 0;
        int nZoomY = 0;
    };
    std::map<OBJID, STeamPos>& GetTeamPosTable() { return m_mapTeamPos; }

    // Data-set texts of the hero's lines and refusals.
    // The data set's text of the id; empty when there is none.
    static const char* DataSetText(std::uint32_t idText);

    // The hero's action records; each is false when the record could not be
    // built (and then nothing is sent).
    // On the hero's cell, in its facing.
    bool SendActionHere(int nAction, std::uint32_t dwData);
    // With no position and no direction.
    bool SendBareAction(int nAction, std::uint32_t dwData);

private:
    // The parts (declared with the hero's bases) reach the hero's own
    // helpers.
    friend class CHeroExams;
    friend class CHeroLegion;
    friend class CHeroBusiness;
    friend class CHeroPublishBoard;
    friend class CHeroTitles;
    friend class CHeroFamily;
    friend class CHeroTrade;
    friend class CHeroWeaponSkills;

    void OpenPackage(int nDepot, OBJID id, int nKind);
    // The part of Reset that brings the role parts back to their
    // constructed state.
    void ResetState();
    // Deletes the companions and the attendant and undoes the follow links
    // on both sides.
    void ReleaseOwnedRoles();
    // The constructed values the constructor and both resets share.
    void SetHeroDefaults();
    void CreateManagers();
    void DeleteManagers();

    // ---- The hero's members, in the order they are built. ----
    // The feature data; never null.
    std::unique_ptr<SHeroFeatures> m_pFeatures;
    std::uint8_t m_bTalkFlag[2] = {0, 0};
    POINT m_posTalk{0, 0};
    DWORD m_dwTalkPosTime = 0;
    std::vector<std::pair<std::string, std::string>> m_vecTalkLine;
    std::uint8_t m_bEnterMapSent = 0;
    std::uint8_t m_bNetworkGuard = 0;
    int m_nPendingMoveType = 0;
    int m_nPendingMoveX = 0;
    int m_nPendingMoveY = 0;
    // Money state: read by the login answer and connect messages; the first
    // is 0 and the two after it -1 after a reset.
    int m_nMoneyState[3] = {0, -1, -1};
    std::uint64_t m_u64Money = 0;
    std::uint64_t m_u64Emoney = 0;
    std::uint32_t m_dwCrystal[3] = {0, 0, 0};
    DWORD m_dwRegionEnterTime = 0;
    DWORD m_dwScreenInfoTime = 0;
    int m_nScreenInfoRight = 0;
    std::vector<std::string> m_vecScreenInfo;
    int m_nActiveWeaponPos = 0;
    // Named roles and the pending look-up.
    std::deque<SNamedRole*> m_dequeNamedRole;
    int m_nNamedRoleCount = 0;
    std::uint8_t m_bNameLookupWaiting = 0;
    std::uint8_t m_bNameLookupByList = 0;
    OBJID m_idNameLookup = 0;
    DWORD m_dwNameLookupBegin = 0;
    int m_nHeroState = -1;
    CCountdownTimer m_tmHeroState;
    int m_nJumpReach = HERO_JUMP_REACH;
    DWORD m_dwJumpCreateTime = 0;
    DWORD m_dwCreateTime = 0;
    CBulletin m_objBulletin;
    char m_szTakenName[2][32] = {};
    DWORD m_dwActivity[HERO_ACTIVITY_AMOUNT] = {};
    OBJID m_idKillTarget = 0;
    DWORD m_dwKillTargetTime = 0;
    std::vector<OBJID> m_vecOwnedId;
    CCountdownTimer m_tmCountdown;
    CCountdownTimer m_tmItemTick;
    int m_nPingsUnanswered = 0;
    std::uint32_t m_dwCountdownValue = 0;
    DWORD m_dwLuckyTime = 0;
    DWORD m_dwLuckyTick = 0;
    OBJID m_idMarkedPhantling = 0;
    OBJID m_idKeptItem = 0;
    int m_nVolume = 100;
    OBJID m_idSpecialUseItem = 0;
    // The fifteen feature managers, owned, in the order they are made.
    CAuction* m_pAuction = nullptr;
    COtherItem* m_pOtherItem = nullptr;
    COtherPet* m_pOtherPet = nullptr;
    CSendMsgInformation* m_pSendMsgInformation = nullptr;
    CGuide* m_pGuide = nullptr;
    CServerTime* m_pServerTime = nullptr;
    CCardManager* m_pCardManager = nullptr;
    CBattleGrave* m_pBattleGrave = nullptr;
    CSafeguard* m_pSafeguard = nullptr;
    CGrazing* m_pGrazing = nullptr;
    CJumpMessage* m_pJumpMessage = nullptr;
    CRideSwordFly* m_pRideSwordFly = nullptr;
    CSayHelloMgr* m_pSayHelloMgr = nullptr;
    CNewbie* m_pNewbie = nullptr;
    CNewAuction* m_pNewAuction = nullptr;
    DWORD m_dwItemRankRefreshTime = 0;
    DWORD m_dwItemExtQueryTime = 0;
    OBJID m_idTopPet[3] = {0, 0, 0};
    std::uint8_t m_bInDanger = 0;
    bool m_bRegionHintShown = false;
    bool m_bRegionHintActive = false;
    int m_nBattlePower = 0;
    int m_nAnnouncedPower[2] = {};
    int m_nReserveType = 0;
    int m_nReserveLife = 0;
    int m_nReserveMana = 0;
    int m_nReserveValue = 0;
    int m_nCardWord[2] = {0, 0};
    int m_nCardIndex = -1;
    std::map<std::uint16_t, std::string> m_mapRoleName;
    DWORD m_dwRoleNameQueryTick = 0;
    std::uint8_t m_bAction118Pending = 0;
    std::uint8_t m_bPreviewObject = 0;
    std::uint8_t m_bPreviewFixed = 1;
    OBJID m_idPlacementItem = 0;
    CVornString m_strFlowerEffect;
    int m_nWord91 = -1;

    // ---- Skills, NPC answers, battle support, flight and combat power. ----
    // Each made with the hero; never null.
    std::unique_ptr<CHeroBattle> m_pHeroBattle;
    std::unique_ptr<CMagicSet> m_pMagicSet;
    std::unique_ptr<CTaskDialogList> m_pTaskOption;
    int m_nTaskDialogMode = 0;
    // Made with the hero; it asks for the map it draws on when it shows.
    std::unique_ptr<CKoCounter> m_pKoCounter = std::make_unique<CKoCounter>(nullptr);
    int m_nKoCount = 0;
    int m_bKoMode = 0;
    int m_nKoQueued = 0;
    int m_nKoCountT = 0;
    std::uint8_t m_bKoCounterShown = 0;
    std::uint8_t m_bEnteringBattle = 0;
    DWORD m_dwBattleEntryEnd = 0;
    SBattleResult m_objBattleResult;
    std::vector<SBattlePhantling> m_vecBattlePhantling;
    std::unique_ptr<CItem> m_apEquipment[11];
    std::uint16_t m_usWeaponLook = 0;
    // The sub-slots point into the owners: one entry per distinct treasure.
    CItem* m_apTreasure[4] = {};
    std::vector<std::unique_ptr<CItem>> m_vecTreasureOwner;
    std::deque<std::unique_ptr<CItem>> m_dequeBag;
    std::deque<std::unique_ptr<CItem>> m_dequeBag2;
    std::uint64_t m_u64DepotMoney = 0;
    OBJID m_idDepotNpc = 0;
    char m_szWatchName[2][32] = {};
    std::vector<std::unique_ptr<CPhantling>> m_vecPhantling;
    std::map<OBJID, std::uint32_t> m_mapItemExtInfo;
    SQiStatus m_qiStatus;
    int m_nSynPowerBonus = 0;
    std::uint32_t m_dwDailyReturn = 0;
    std::uint32_t m_dwExpReturnTotal = EXP_RETURN_UNKNOWN;
    // ---- Commands, movement and map change. ----
    // The start checks every move shares: the game is in the world, the
    // booth is closed, the hero is not training.
    bool CanStartMove();
    // Ends a pose or action command before a walk or a step; true when the
    // hero flies, so the move became a jump.
    bool PrepareWalk(int x, int y);
    // A role whose status bit 0x20 is clear stands on the cell.
    bool IsCellTaken(int x, int y);
    // The flight target cut before the first marked cell of the line.
    POINT ClipFlyTarget(int x, int y);
    // On a carrier: asks to leave it and holds the move back; true when it
    // did.
    bool HoldMoveOnCarrier(int nType, int x, int y);
    void AddSystemLine(std::uint32_t idText, int nChannel);
    // A jump's or flight's distance check: false for the hero's own cell and,
    // with a line saying so, for a cell farther than `nMax`.
    bool IsInMoveReach(IGamemap& map, int x, int y, int nMax);
    // Moves a Phantling between the own and the away list; the windows hear
    // `nCmd` for it and that both lists changed.
    void MovePhantling(std::vector<std::unique_ptr<CPhantling>>& from, OBJID id,
                       void (CHero::*pfnAdd)(std::unique_ptr<CPhantling>), int nCmd);
    // What the auto-run and other hero parts built beside this one answer;
    // each goes through what the tree offers now.
    bool IsAutoRunRunning();
    void StopAutoRun();
    bool IsHeroTeamLeader();
    bool IsFullTopGradeSet();
    void OpenBoothOf(OBJID idRole);
    void ProcessTrainingGround();

    // ---- Frame process and status reactions. ----
    void StepShownLife();
    void StepShownMana();
    void CheckTeamSuggestions();
    void CheckRegionTrigger();
    // Steps other hero parts own; each does what the tree offers now.
    void UpdateTeamView();
    void ProcessPreviewDummies();
    void CancelTradeRequest();
    void StartRegionCounter();
    void StopRegionCounter();
    void ResetHitCounter();

    int m_bIdleTransformed = 0;
    std::map<OBJID, DWORD> m_mapTeamNotice;
    // ---- Phantlings beside the own ones. ----
    std::vector<std::unique_ptr<CPhantling>> m_vecAwayPhantling;
    OBJID m_idDeployedPhantling = 0;
    std::uint32_t m_dwDeployedPhantlingLevel = 0;
    std::uint8_t m_bPhantlingDeployed = 0;
    std::uint8_t m_bPhantlingSendPending = 0;
    SExpBallRecord m_expBall;
    std::uint32_t m_dwExpCrystal = EXP_BALL_USES_UNKNOWN;
    std::uint8_t m_bExpBallBought = 0;
    // ---- The hero's team. ----
    bool SendTeamAction(std::uint32_t idRole, int nAction);
    // False (with the refusal text) unless the hero leads its team.
    bool CheckTeamLeader();
    // The checks an invitation passes in order (pPlayer: the invited role).
    bool CheckTeamInvite(OBJID idPlayer, bool bQuiet, CPlayer*& pPlayer);
    // The hero's own checks before it applies to a team.
    bool CheckTeamApply();
    CTeamData m_objTeam;
    std::string m_strTeamInvite;
    std::uint8_t m_bTeamAutoAccept = 0;
    std::uint8_t m_bTeamOption2 = 0;
    std::uint32_t m_dwTeamFlag = 0;
    std::vector<OBJID> m_vecTeamRequest;
    std::int32_t m_nTeamCounter[3] = {};
    std::uint8_t m_bTeamDestination = 0;
    POINT m_ptTeamDestination{};
    int m_idSeekPlace = -1;
    OBJID m_idSeekNpc = 0;
    POINT m_ptSeekCell{};
    std::uint8_t m_bSeekLock = 0;
    std::uint8_t m_bRegionTriggered = 0;
    std::uint8_t m_bTeamCheckStarted = 0;
    DWORD m_dwTeamCheckTime = 0;
    // ---- Hero data for the windows. ----
    int m_nPetLevelLimit = 0;
    int m_nHeroLevelLimit = 0;
    int m_nSpecialUseMode = 0;
    int m_nTwoValues[2] = {0, 0};
    std::map<int, std::uint64_t> m_mapOwnData;
    SCellMark m_markLeader;
    SCellMark m_markSecond;
    OBJID m_idWindowNpc = 0;
    OBJID m_idGiveTarget = 0;
    std::uint8_t m_bDataRequested = 0;
    POINT m_posAwayTrain{0, 0};
    int m_idSeekMap = 0;
    std::uint8_t m_bEnterEffect = 0;
    DWORD m_dwEnterEffectStart = 0;
    std::vector<std::string> m_vecFurnaceText;
    int m_nResetValue = 0;
    std::uint32_t m_idHeroFamily = 0;
    std::vector<std::unique_ptr<CSceneObj>> m_vecOwnedObj;
    int m_nSelectSwitch = 0;
    // ---- The mini-map. ----
    CMiniMap m_objMiniMap;

    // ---- The hit counter and the lucky-time effect. ----
    struct SEffectReleaser {
        void operator()(IMy3DEffect* p) const {
            if (p)
                p->Release();
        }
    };
    std::unique_ptr<CHitCounter> m_pHitCounter{new (std::nothrow) CHitCounter};
    std::unique_ptr<IMy3DEffect, SEffectReleaser> m_pLuckyEffect{IMy3DEffect::EffectCreate()};

    // ---- Window requests, Phantling walking and item look-ups. ----
    OBJID m_idCursorItem = 0;
    std::uint32_t m_dwStamina = 0;
    std::uint8_t m_bCursorItemLock = 0;
    std::uint32_t m_dwTransformLevel = 0;
    std::uint8_t m_bAwayChoice = 0;
    std::uint8_t m_bCoachSearch = 0;
    // ---- Observed Phantlings, look previews and the counters' frame. ----
    // The KO and hit counters: the next waiting count once the shown one has
    // stood its time.
    void ProcessCounters();
    struct SObservedPhantling {
        std::unique_ptr<CPhantling> pPet;
        // The full info record of it arrived.
        std::uint8_t bDetailed = 0;
    };
    std::vector<SObservedPhantling> m_vecObservedPhantling;
    // The two look previews, made with the hero; never null.
    std::unique_ptr<CDummy> m_pDummy;
    std::unique_ptr<CDummy> m_pDummy2;
    // ---- The team position table. ----
    std::map<OBJID, STeamPos> m_mapTeamPos;
};

extern CHero g_objHero;

template <class TPart> CHero& CHeroPart<TPart>::Self() {
    return static_cast<CHero&>(static_cast<TPart&>(*this));
}

template <class TPart> const CHero& CHeroPart<TPart>::Self() const {
    return static_cast<const CHero&>(static_cast<const TPart&>(*this));
}
// The last measured ping in milliseconds (the item record's ping answer).
extern int g_nPing;

// The two currencies of the hero module: 5,000,000 money are worth 70 of
// the second currency. Money to the second currency rounds up, the other way
// truncates; a result outside the 64-bit range is held at its end.
std::int64_t MoneyToEmoney(std::int64_t i64Money);
std::int64_t EmoneyToMoney(std::int64_t i64Emoney);

// The right-hand info lines: texts shorter than this many bytes, shown for
// this long after the last change, in yellow.
constexpr std::size_t HERO_SCREEN_INFO_SIZE = 512;
constexpr DWORD HERO_SCREEN_INFO_SHOW_MS = 60000;
constexpr DWORD HERO_SCREEN_INFO_COLOR = 0xffff00;
constexpr int actionXpSkill118 = 118;
constexpr int actionFlySkill120 = 120;
