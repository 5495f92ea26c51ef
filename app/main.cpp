// marquee [--package DIR] [--data DIR] [--device FILE] [--frames N | --seconds S] [--fast | --real-time]
// [--help] Runs the client headless; see Marquee::App.

#include "App.h"

int main(int argc, char** argv)
{
    return Marquee::App::Main(argc, argv);
}
