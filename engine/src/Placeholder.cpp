// Keeps the library non-empty while the engine sources land.
namespace Engine::detail
{
int g_EnginePlaceholder = 0;
}
