#pragma once
// The hero's own booth: the goods on offer (the booth owns them while they
// are up), the cry, the timer and the sales made while it stood.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CItem;
class CPhantling;

// One good on offer; also the element of the viewed booths and of the trade
// lists. Exactly one of the two prices is set: emoney when price2 is.
struct BoothEntry {
    BoothEntry();
    ~BoothEntry();
    BoothEntry(BoothEntry&&) noexcept;
    BoothEntry& operator=(BoothEntry&&) noexcept;

    std::uint64_t price = 0;
    std::uint64_t price2 = 0;
    std::uint32_t kind = 0; // BOOTHENTRY_ITEM or BOOTHENTRY_PHANTLING
    std::unique_ptr<CItem> pItem;
    std::unique_ptr<CPhantling> pPhantling;

    std::uint32_t GetId() const;
    const char* GetName() const;
    bool IsEmoney() const { return price2 != 0; }
    std::uint64_t GetPrice() const { return IsEmoney() ? price2 : price; }
};
constexpr std::uint32_t BOOTHENTRY_ITEM = 0;
constexpr std::uint32_t BOOTHENTRY_PHANTLING = 1;

struct BoothSaleRecord {
    std::uint32_t bItem = 0;
    std::uint32_t bMoney = 0;
    std::uint32_t idType = 0; // 0 for a Phantling
    std::uint64_t price = 0;
    char szName[32] = {};
};

// What the booth needs of the hero: its bag and Phantlings to take goods
// from and hand them back to, the walk to the booth role, the map and the
// cry shown over it. The hero installs it.
class IBoothHost {
public:
    virtual ~IBoothHost() = default;
    virtual CItem* FindBagItem(std::uint32_t id) = 0;
    virtual std::unique_ptr<CItem> TakeBagItem(std::uint32_t id) = 0;
    // Must keep the item (bag, else the second list): the booth lets go.
    virtual void ReturnItem(std::unique_ptr<CItem> pItem) = 0;
    virtual CPhantling* FindOwnPhantling(std::uint32_t id) = 0;
    virtual std::unique_ptr<CPhantling> TakeOwnPhantling(std::uint32_t id) = 0;
    virtual void ReturnPhantling(std::unique_ptr<CPhantling> pPhantling) = 0;
    // Sends the hero to the booth role; false when the role is not in view.
    virtual bool GoToBoothRole(std::uint32_t idBooth) = 0;
    virtual const char* GetHeroName() = 0;
    virtual void SetHeroBoothCry(const char* pszText) = 0;
    // The name of a role in view, null when it is not.
    virtual const char* GetRoleName(std::uint32_t idRole) = 0;
    // What a purchase is checked against.
    virtual int GetBagItemAmount() = 0;
    virtual std::uint64_t GetMoney() = 0;
    virtual std::uint64_t GetEmoney() = 0;
    // A trade's amounts come and go.
    virtual void SetMoney(std::uint64_t u64Money) = 0;
    virtual void SetEmoney(std::uint64_t u64Emoney) = 0;
};
void SetBoothHost(IBoothHost* pHost);
IBoothHost* GetBoothHost();

// An item's colour in booth lists follows the last digit of its type (its
// quality); other digits take dwOther.
std::uint32_t BoothItemColour(std::uint32_t idType, std::uint32_t dwOther);

class CBooth {
public:
    CBooth();
    ~CBooth();
    CBooth(const CBooth&) = delete;
    CBooth& operator=(const CBooth&) = delete;

    // The server answered the open request and the hero stands on a booth
    // map.
    bool IsOpen() const;

    int GetEntryAmount() const { return static_cast<int>(m_vecEntry.size()); }
    const BoothEntry* GetEntry(int nIndex) const;
    const char* GetEntryName(int nIndex) const;
    std::uint32_t GetEntryColor(int nIndex) const;

    // With bSend asks the server to open at that booth role; without, the
    // answer opens it and sends the hero to the role. Either way the goods
    // go back to the hero.
    bool Open(std::uint32_t idBooth, std::uint32_t nNumber, int bSend);
    // Hands the goods back, asks the server to close; the number and the
    // sales stay for the settlement.
    void Close();
    // Close for a game reset: the goods are deleted, nothing is posted.
    void Reset();
    // With bSend asks the server to put a bag item / own Phantling up;
    // without, the answer moves the object from the hero to the booth.
    void AddItem(std::uint32_t idItem, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                 int bSend, int bEmoney);
    void AddPhantling(std::uint32_t idPhantling, std::uint32_t dwPriceLow,
                      std::uint32_t dwPriceHigh, int bSend, int bEmoney);
    // With bSend asks the server to take a good down; without, the answer
    // hands it back. False when the answer matched no entry.
    bool DelItem(std::uint32_t idItem, int bSend);
    bool DelPhantling(std::uint32_t idPhantling, int bSend);
    // A good of the booth was bought: recorded, told, deleted.
    void OnItemSold(std::uint32_t idItem, int nKind, std::uint32_t dwPriceLow,
                    std::uint32_t dwPriceHigh);
    void OnPhantlingSold(std::uint32_t idPhantling, int nKind, std::uint32_t dwPriceLow,
                         std::uint32_t dwPriceHigh);

    // The booth's cry: kept, announced in the chat under the speaker's (the
    // hero's) name and shown over the hero. A null text or one over 64
    // bytes (more than the cry input takes) is ignored.
    void SetCryText(const char* pszText, const char* pszSpeaker);
    const std::string& GetCryText() const { return m_strCry; }

    // pObject is a CItem for kinds 2/3, a CPhantling for 5/6.
    const BoothSaleRecord* AddSaleRecord(const void* pObject, std::uint32_t id, int nKind,
                                         std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh);
    int GetSaleRecordAmount() const { return static_cast<int>(m_vecSale.size()); }
    const BoothSaleRecord* GetSaleRecord(int nIndex) const;
    std::uint32_t GetSaleRecordColor(int nIndex) const;
    std::uint64_t GetSaleTotal(bool bMoney) const;
    void ClearSaleRecords();
    std::uint32_t GetOpenTime() const { return m_dwOpenTime; }

    void SetTimer(int nHours);
    void ClearTimer() { m_bTimed = 0; }
    bool HasTimer() const { return m_bTimed != 0; }
    int GetTimerHours() const { return m_nTimerHours; }
    int GetRemainingMinutes() const;

    std::uint32_t GetId() const { return m_idBooth; }
    // The number the server gave the booth.
    std::uint32_t GetKey() const { return m_nNumber; }

private:
    void HandBackAll(bool bDelete);
    void RemoveEntry(std::size_t nIndex);
    // Gives the entry's goods back to the hero (when there is one); a
    // Phantling's holder is told either way.
    void HandBack(BoothEntry& entry);
    // Takes goods off the booth: asks the server when `bSend`, else removes
    // the listed entry; false when it is not listed.
    bool DelEntry(std::uint32_t id, int nEntryKind, int nRemoveKind, int bSend, int nListCmd);
    // The booth's windows, the list the goods went to or came from (none for
    // 0) and the settle view show the change.
    void PostOwnBoothChanged(int nListCmd);
    // A good of the own booth was sold: recorded, told and taken out.
    void OnSold(std::uint32_t id, int nEntryKind, int nKind, std::uint32_t dwPriceLow,
                std::uint32_t dwPriceHigh);
    int FindEntry(std::uint32_t id, std::uint32_t kind) const;
    void SendRequest(int nAction, std::uint32_t idGoods, int nKind, std::uint32_t dwPriceLow,
                     std::uint32_t dwPriceHigh, std::uint32_t nNumber) const;

    std::uint32_t m_nNumber = 0;
    std::uint32_t m_idBooth = 0;
    int m_nTimerHours = 0;
    std::uint32_t m_dwTimerStart = 0;
    std::uint8_t m_bOpen = 0;
    std::uint8_t m_bTimed = 0;
    std::string m_strCry;
    std::vector<BoothEntry> m_vecEntry;
    std::vector<BoothSaleRecord> m_vecSale;
    std::uint32_t m_dwOpenTime = 0;
};
