/*
 * Sets up the same base list for civil positions, differing only in the dialog, type and ids
 * passed.
 */
#include "ui/phantling/DlgPetPosition.h"

namespace {

// Order must follow SIds; 3780 also names a board control, but ids are per dialog.
constexpr CPetCandidateList::SIds kCivilListIds = {
    3870,
    3871,
    3872,
    3695,
    3780,
    3815,
    3814,
    3816,
    {3685, 3702, 3711, 3720, 3729},
    {3781, 3792, 3799, 3806, 3813},
    {3782, 3786, 3793, 3800, 3807},
    {3784, 3787, 3794, 3801, 3808},
    {3778, 3789, 3796, 3803, 3810},
    {3783, 3790, 3797, 3804, 3811},
    {3779, 3788, 3795, 3802, 3809},
    {3693, 3694, 3696, 3697, 3698},
    {3785, 3791, 3798, 3805, 3812},
};

} // namespace

CDlgPetPosition::CDlgPetPosition() : CPetCandidateList(IDD, POSITION_TYPE_CIVIL, kCivilListIds) {}
