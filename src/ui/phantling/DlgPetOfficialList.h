#pragma once
// The warrior candidate list (dialog 498), to the right of the officials
// board.
#include "ui/phantling/PetCandidateList.h"

class CDlgPetOfficialList : public CPetCandidateList {
public:
    static constexpr unsigned IDD = 498;
    static constexpr unsigned OWNER = 130;
    CDlgPetOfficialList();
};
