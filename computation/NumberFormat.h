#pragma once

#include <string>

// The user's number conventions, as far as the program uses them: the decimal
// separator, in UTF-8. The windows fill it from the system locale; tests set it.
struct NumberFormat {
    std::string decimalSeparator = ".";
};
