#pragma once
// The civil candidate list (dialog 497), to the left of the officials
// board; the server lists the other players' holders of a civil post.
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/PetCandidateList.h"

class CDlgPetPosition : public CPetCandidateList {
public:
    static constexpr unsigned IDD = IDD_CDlgPetPosition;
    static constexpr unsigned OWNER = 130;
    CDlgPetPosition();
};
