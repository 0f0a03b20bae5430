#pragma once
// The item data of the NPC shop the hero has open.
// One belongs to the hero for its whole life.

class CShop {
public:
    CShop();
    ~CShop();
    CShop(const CShop&) = delete;
    CShop& operator=(const CShop&) = delete;
};
