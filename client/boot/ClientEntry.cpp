#include "boot/ClientEntry.h"

namespace Marquee
{
void RegisterClient()
{
}
} // namespace Marquee
