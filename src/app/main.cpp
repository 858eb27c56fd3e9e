#include <cstdio>

int main()
{
    std::puts("Quorvane: the engine is built, but the game's screens are not there yet.");
    return 0;
}
