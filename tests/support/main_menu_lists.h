#pragma once
// The command ids of the six submenus of the main menu, as the menu builder reads them
// ("a | b" a separator, "t { a, b }" a submenu titled by text t). For the tests and the
// benchmarks that validate every menu item as the application does before a menu opens.

#include <cctype>
#include <string>
#include <vector>

namespace main_menu {

// Lists that span lines are parenthesised: one string each, not missing commas.
inline const char* const kLists[6] = {
    "4800, 4804, 4910, 4320, 4531, 4530, 4529 | 4535, 4911, 4912, 4248, 4250 | 4072 | 4913, 4915",
    ("4919, 4920 | 4921, 4922, 4927, 4928, 4908, 4903, 4900, 4923, 4926 | 4073, 4266 { 4265, 1753, 1754 }, 4437 | "
     "4074, 4075, 4155 { 4422, 4421, 4423 }, 4230, 4229 | 3477 { 4100, 4101, 4102, 4103, 4104, 4105, 4111, 4112, "
     "4171 | 4106, 4108, 4107, 4109, 4110, 4143, 4368 }, 3478 { 4275 | 4115, 4114, 4151, 4152, 4117, 4118 }, 3479 { "
     "4276 | 4132, 4133, 4135, 4136 | 4123, 4120, 4126, 4129 | 4124, 4121, 4127, 4130 } | 4264, 4077, 4046 { 4199, "
     "4200, 4201, 4202, 4203, 4358 }"),
    ("4546, 4547, 4556, 4555, 3473 { 3464, 3465, 4047, 4307, 3210 }, 3474 { 4318, 4316, 4317, 4308 } | 4335, 315, "
     "316 | 4224, 3954 { 4146 | 3951, 3953, 3952, 3964, 3965 }, 3481 { 4169 | 4810, 4811, 4812, 4813 }, 3482 { 4310, "
     "4309, 4311 | 4433 | 4337 }, 3483 { 4205, 4327, 4206, 4207, 4208 | 4267 } | 4032, 4031, 3961 | 4282"),
    "4084, 4079 | 4080, 4083, 4627 | 4082, 4081, 4247, 4272, 4271, 3475 { 4253, 4255, 4254, 4256 }",
    ("3476 { 4331, 4332 | 4087, 4088, 4098, 4089, 4090, 4099, 4091, 4092 | 4093, 4086 | 4094, 4095 }, 3484 { 4162 | "
     "4163, 4164, 4165 | 4167, 4166 | 4293, 4294 } | 4433 | 4385, 4386, 79"),
    "4153, 4930 | 4503, 4504, 4896",
};

// The ids of the items of list n (1 to 6) in menu order; submenu titles are left out.
inline std::vector<int> CommandIds(int n) {
    std::vector<int> ids;
    const std::string text = kLists[n - 1];
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const int id = std::stoi(text.substr(i, end - i));
        size_t next = text.find_first_not_of(' ', end);
        if (next == std::string::npos || text[next] != '{') ids.push_back(id);
        i = end;
    }
    return ids;
}

// Every item id of the six lists, in list order.
inline std::vector<int> AllCommandIds() {
    std::vector<int> ids;
    for (int n = 1; n <= 6; ++n) {
        for (int id : CommandIds(n)) ids.push_back(id);
    }
    return ids;
}

}  // namespace main_menu
