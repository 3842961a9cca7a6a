/*
 * Holds the menus' command ids as constant tables and copies the one asked for into the caller's
 * List. MainMenuList and SpareMenuList only choose the table; Fill does the copying.
 */
#include "app/menu_lists.h"

namespace {

constexpr int kList1[] = {
    4800, 4804, 4910, 4320, 4531, 4530, 4529, 1, 4535, 4911, 4912, 4248, 4250, 1, 4072, 1, 4913,
    4915, 0,
};
// A reader cannot stop at the first 0. Here -4266, 4265, 1753, 1754, 0 is a submenu of three
// items, and the list goes on after it. Of the two zeros at the end, the first closes submenu 4046
// and the second ends the list, so a list has one more 0 than it has negative values.
constexpr int kList2[] = {
    4919, 4920, 1, 4921, 4922, 4927, 4928, 4908, 4903, 4900, 4923, 4926, 1, 4073, -4266, 4265, 1753,
    1754, 0, 4437, 1, 4074, 4075, -4155, 4422, 4421, 4423, 0, 4230, 4229, 1, -3477, 4100, 4101,
    4102, 4103, 4104, 4105, 4111, 4112, 4171, 1, 4106, 4108, 4107, 4109, 4110, 4143, 4368, 0, -3478,
    4275, 1, 4115, 4114, 4151, 4152, 4117, 4118, 0, -3479, 4276, 1, 4132, 4133, 4135, 4136, 1, 4123,
    4120, 4126, 4129, 1, 4124, 4121, 4127, 4130, 0, 1, 4264, 4077, -4046, 4199, 4200, 4201, 4202,
    4203, 4358, 0, 0,
};
constexpr int kList3[] = {
    4546, 4547, 4556, 4555, -3473, 3464, 3465, 4047, 4307, 3210, 0, -3474, 4318, 4316, 4317, 4308,
    0, 1, 4335, 315, 316, 1, 4224, -3954, 4146, 1, 3951, 3953, 3952, 3964, 3965, 0, -3481, 4169, 1,
    4810, 4811, 4812, 4813, 0, -3482, 4310, 4309, 4311, 1, 4433, 1, 4337, 0, -3483, 4205, 4327,
    4206, 4207, 4208, 1, 4267, 0, 1, 4032, 4031, 3961, 1, 4282, 0,
};
constexpr int kList4[] = {
    4084, 4079, 1, 4080, 4083, 4627, 1, 4082, 4081, 4247, 4272, 4271, -3475, 4253, 4255, 4254, 4256, 0, 0,
};
// An id may stand in several menus: 4433 is at the top level here and inside submenu 3482 in
// kList3.
constexpr int kList5[] = {
    -3476, 4331, 4332, 1, 4087, 4088, 4098, 4089, 4090, 4099, 4091, 4092, 1, 4093, 4086, 1, 4094,
    4095, 0, -3484, 4162, 1, 4163, 4164, 4165, 1, 4167, 4166, 1, 4293, 4294, 0, 1, 4433, 1, 4385,
    4386, 79, 0,
};
// 4896 is also the command MatchingStatsView performs on a click, so the two have to change
// together.
constexpr int kList6[] = {
    4153, 4930, 1, 4503, 4504, 4896, 0,
};

constexpr int kSpareA[] = {4531, 4530, 98, 0};
constexpr int kSpareB[] = {4910, 464, 1, 4535, 4911, 4912, 4250, 1, 443, 1, 4913, 4915, 0};
constexpr int kSpareC[] = {4919, 4920, 1, 4921, 4922, 4928, 4908, 4877, 4885, 4820, 4923, 4926, 0};
// The only spare table with a submenu, opened by -3954.
constexpr int kSpareD[] = {
    4335, 315, 316, 317, 478, 343, 1, 318, 319, 322, 366, 1, -3954, 4146, 1, 3951, 3953, 3952, 3964,
    3965, 0, 1, 4032, 4031, 1, 4282, 0,
};
constexpr int kSpareE[] = {4085, 4096, 4097, 1, 4817, 4818, 4871, 4872, 4873, 4874, 4819, 1, 4878, 4879, 0};
constexpr int kSpareF[] = {4880, 4901, 4902, 4899, 1, 3955, 3956, 3959, 3960, 3957, 3958, 3962, 0};

// N is deduced from the array, so the count follows every edit of a table and includes the final
// 0.
template <int N>
void Fill(const int (&values)[N], List& out) {
    out.SetFromIntArray(values, N);
}

}  // namespace

// Items count from 1; any other number, 0 included, empties the list.
void MainMenuList(int item, List& out) {
    switch (item) {
        case 1: Fill(kList1, out); break;
        case 2: Fill(kList2, out); break;
        case 3: Fill(kList3, out); break;
        case 4: Fill(kList4, out); break;
        case 5: Fill(kList5, out); break;
        case 6: Fill(kList6, out); break;
        default: out.Clear(); break;
    }
}

// Unlike the menu items, these indexes count from 0.
void SpareMenuList(int index, List& out) {
    switch (index) {
        case 0:
        case 6: Fill(kSpareA, out); break;  // the last list repeats the first
        case 1: Fill(kSpareB, out); break;
        case 2: Fill(kSpareC, out); break;
        case 3: Fill(kSpareD, out); break;
        case 4: Fill(kSpareE, out); break;
        case 5: Fill(kSpareF, out); break;
        default: out.Clear(); break;
    }
}
