// marquee [--package DIR] [--data DIR] [--frames N | --seconds S] [--fast] [--help]
// Runs the client headless; see Marquee::App.

#include "App.h"

int main(int argc, char** argv)
{
    return Marquee::App::Main(argc, argv);
}
