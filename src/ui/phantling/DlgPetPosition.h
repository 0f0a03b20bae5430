#pragma once
// The civil candidate list (dialog 497), to the left of the officials
// board; the server lists the other players' holders of a civil post.
#include "ui/phantling/PetCandidateList.h"

class CDlgPetPosition : public CPetCandidateList {
public:
    static constexpr unsigned IDD = 497;
    static constexpr unsigned OWNER = 130;
    CDlgPetPosition();
};
