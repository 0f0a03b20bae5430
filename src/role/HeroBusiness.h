#pragma once
// The booth business the server described last and the income and deposit
// of the investment last asked for, as the booth and business windows read
// them. CHero holds it as a part (role/Hero.h).
#include "foundation/VornString.h"
#include "role/HeroPart.h"

#include <cstdint>

class CHeroBusiness : public CHeroPart<CHeroBusiness> {
public:
    // The booth business the server described last (1155), and the income
    // and deposit of the investment last asked for (1156).
    void SetBusinessInfo(std::uint32_t idBusiness, std::uint32_t dwValue, std::uint32_t dwGiveUp,
                         std::uint64_t u64Funds, std::uint64_t u64Amount, std::uint64_t u64Amount2,
                         std::uint32_t idOwner, std::uint16_t usKind, const char* pszName);
    void SetBusinessIncome(std::uint64_t u64Income, std::uint64_t u64Deposit);
    // The second amount, the income and the deposit keep their values.
    void ClearBusinessInfo();
    void ClearBusinessIncome();
    // The booth place's or stand's role id; 0 while no record is held.
    std::uint32_t GetBusinessId() const { return m_idBusiness; }
    std::uint32_t GetBusinessValue() const { return m_dwBusinessValue; }
    std::uint32_t GetBusinessGiveUpValue() const { return m_dwBusinessGiveUp; }
    // 1 a personal business, 2 a legion's.
    std::uint16_t GetBusinessKind() const { return m_usBusinessKind; }
    // A player id for a personal business, a legion id for a legion's.
    std::uint32_t GetBusinessOwnerId() const { return m_idBusinessOwner; }
    std::int64_t GetBusinessFunds() const { return m_i64BusinessFunds; }
    std::int64_t GetBusinessAmount() const { return m_i64BusinessAmount; }
    std::int64_t GetBusinessAmount2() const { return m_i64BusinessAmount2; }
    std::int64_t GetBusinessIncome() const { return m_i64BusinessIncome; }
    std::int64_t GetBusinessDeposit() const { return m_i64BusinessDeposit; }
    std::int64_t GetBusinessFundsInEmoney() const;
    const char* GetBusinessName() const { return m_strBusinessName; }

protected:
    std::uint32_t m_idBusiness = 0;
    std::uint32_t m_dwBusinessValue = 0;
    std::uint32_t m_dwBusinessGiveUp = 0;
    std::int64_t m_i64BusinessFunds = 0;
    std::int64_t m_i64BusinessAmount = 0;
    std::int64_t m_i64BusinessAmount2 = 0;
    std::uint32_t m_idBusinessOwner = 0;
    std::uint16_t m_usBusinessKind = 0;
    CVornString m_strBusinessName;
    std::int64_t m_i64BusinessIncome = 0;
    std::int64_t m_i64BusinessDeposit = 0;
};

// The one hero's booth business (g_objHero), for a window that asks only this.
CHeroBusiness& HeroBusiness();
