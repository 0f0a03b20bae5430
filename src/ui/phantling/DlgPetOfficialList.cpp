/*
 * Sets up the shared candidate list for warrior positions, handing the base its dialog, position
 * type and control ids.
 */
#include "ui/phantling/DlgPetOfficialList.h"

namespace {

// Ids bind by position; index 1 across the nine groups covers 3831 to 3839.
constexpr CPetCandidateList::SIds kWarriorListIds = {
    3869,
    3867,
    3868,
    3827,
    3826,
    3828,
    3829,
    3830,
    {3825, 3839, 3848, 3857, 3866},
    {3817, 3838, 3847, 3856, 3865},
    {3818, 3831, 3840, 3849, 3858},
    {3823, 3832, 3841, 3850, 3859},
    {3819, 3834, 3843, 3852, 3861},
    {3820, 3836, 3845, 3854, 3863},
    {3822, 3833, 3842, 3851, 3860},
    {3821, 3835, 3844, 3853, 3862},
    {3824, 3837, 3846, 3855, 3864},
};

} // namespace

CDlgPetOfficialList::CDlgPetOfficialList() : CPetCandidateList(IDD, POSITION_TYPE_WARRIOR, kWarriorListIds) {}
