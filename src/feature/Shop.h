#pragma once
// The item data of the NPC shop the hero has open.
// One belongs to the hero for its whole life.
#include <cstdint>

class CShop {
public:
    CShop();
    ~CShop();
    CShop(const CShop&) = delete;
    CShop& operator=(const CShop&) = delete;

    // The shop window of that NPC opened, or closed.
    void Open(std::uint32_t idShop);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // The open shop's id; with none open a red line (text 100083) on the
    // system channel says so and the answer is 0.
    std::uint32_t GetShopId() const;

private:
    std::uint32_t m_idShop = 0;
    bool m_bOpen = false;
};
