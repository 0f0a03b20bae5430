#pragma once
// The warrior candidate list (dialog 498), to the right of the officials
// board.
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/PetCandidateList.h"

class CDlgPetOfficialList : public CPetCandidateList {
public:
    static constexpr unsigned IDD = IDD_CDlgPetOfficialList;
    static constexpr unsigned OWNER = 130;
    CDlgPetOfficialList();
};
