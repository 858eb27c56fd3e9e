#pragma once
// Makes "," the decimal mark of the global C++ locale while it lives, for checking that saved
// records do not follow the user's locale.

#include <locale>

class GlobalCommaLocale {
public:
    GlobalCommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))) {}
    ~GlobalCommaLocale() { std::locale::global(previous_); }
    GlobalCommaLocale(const GlobalCommaLocale&) = delete;
    GlobalCommaLocale& operator=(const GlobalCommaLocale&) = delete;

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous_;
};
