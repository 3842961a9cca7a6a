/*
 * Keeps the menu key equivalents as one compile-time array and reads it in two ways: a scan that
 * copies the entry for one id into the caller's variables, and a call that hands out the array
 * itself with its length. Nothing here changes at run time, so the returned pointer stays valid
 * for the whole program.
 */
#include "app/key_equivalents.h"

namespace {

// Modifier groups: C Command, CS Command and Shift, CO Command and Option, CC Command and
// Control, CSC Command, Shift and Control, S Shift, N none.
#define C false, true, false, false
// The four values follow the order of the struct's last four fields: shift, command, control,
// option. Reordering those fields would silently change the meaning of every row.
#define CS true, true, false, false
#define CO false, true, false, true
#define CC false, true, true, false
#define CSC true, true, true, false
#define S true, false, false, false
#define N false, false, false, false

// Each id appears once, but keys repeat: 464 and 4531 both carry Command with 'l'. Letter case is
// part of the key, apart from the shift flag: 4920 is 'Z' with shift false, 4096 is 'g' with shift
// true.
constexpr KeyEquivalent kTable[] = {
    {315, '+', C},   {316, '-', C},   {464, 'l', C},   {4531, 'l', C},  {4072, 'i', C},
    {4085, 'f', C},  {4086, kKeyEnd, C}, {4088, kKeyLeft, C}, {4091, kKeyRight, C}, {4093, kKeyUp, C},
    {4097, 'g', C},  {4265, kKeyBackspace, C}, {4331, '{', C}, {4332, '}', C}, {4385, '[', C},
    {4386, ']', C},  {4504, 'j', C},  {4532, 'b', C},  {4534, 'W', C},  {4535, 'w', C},
    {4555, 't', C},  {4800, 'n', C},  {4910, 'o', C},  {4911, 's', C},  {4915, 'p', C},
    {4917, 'q', C},  {4919, 'z', C},  {4920, 'Z', C},  {4921, 'x', C},  {4922, 'c', C},
    {4923, 'v', C},  {4926, 'a', C},  {4930, 'h', C},

    {4096, 'g', CS}, {4146, 'B', CS}, {4229, 'D', CS}, {4247, 'w', CS}, {4250, 'R', CS},
    {4264, 'M', CS}, {4503, 'J', CS}, {4819, 'T', CS}, {4912, 'S', CS}, {4927, 'C', CS},

    {4032, 't', CO}, {4100, 'l', CO}, {4101, 'j', CO}, {4103, 'k', CO}, {4114, '1', CO},
    {4117, '2', CO}, {4132, '8', CO}, {4135, '6', CO}, {4271, '9', CO}, {4272, '0', CO},
    {4804, 'n', CO}, {4900, 'c', CO},

    {4282, 'f', CC}, {4928, 'c', CC},

    {4903, 'C', CSC},

    {4878, kKeyPageUp, S}, {4879, kKeyPageDown, S},

    {4073, kKeyBackspace, N}, {4087, kKeyHome, N}, {4356, kKeyHome, N}, {4873, kKeyHome, N},
    {4089, kKeyLeft, N},      {4817, kKeyLeft, N}, {4090, kKeyRight, N}, {4818, kKeyRight, N},
    {4092, kKeyEnd, N},       {4874, kKeyEnd, N},  {4094, kKeyUp, N},    {4095, kKeyDown, N},
    {4098, kKeyPageUp, N},    {4871, kKeyPageUp, N}, {4099, kKeyPageDown, N}, {4872, kKeyPageDown, N},
    {4162, kKeyF1 + 7, N},    {4166, kKeyF1 + 8, N}, {4167, kKeyF1 + 6, N}, {4355, kKeyTab, N},
};

#undef C
#undef CS
#undef CO
#undef CC
#undef CSC
#undef S
#undef N

}  // namespace

bool KeyEquivalentForCommand(int id, int& key, bool& shift, bool& command, bool& control, bool& option) {
    // A linear scan, since ids do not ascend across the groups: 4930 is followed by 4096.
    for (const KeyEquivalent& entry : kTable) {
        if (entry.id != id) continue;
        key = entry.key;
        shift = entry.shift;
        command = entry.command;
        control = entry.control;
        option = entry.option;
        return true;
    }
    key = 0;
    shift = command = control = option = false;
    return false;
}

const KeyEquivalent* KeyEquivalentTable(int& count) {
    count = int(sizeof(kTable) / sizeof(kTable[0]));
    return kTable;
}
