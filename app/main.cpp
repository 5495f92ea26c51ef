#include "boot/ClientEntry.h"

#include <cstdio>

int main()
{
    Marquee::RegisterClient();
    std::printf("marquee: 0 frames\n");
    return 0;
}
