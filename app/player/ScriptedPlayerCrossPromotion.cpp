// The scripted player's watch on cross promotion: when the HUD's cross-promotion button takes a tap,
// the player taps it once and, when the platform was asked to open the promoted link, prints
// "cross promotion converted HudButton"; the summary's "links opened" counts the link.

#include "ScriptedPlayer.h"

#include "Engine/Application.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* CROSS_PROMOTION_BUTTON = "HUD/CrossPromotion"; // registry path
} // namespace

bool ScriptedPlayer::WatchCrossPromotion()
{
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    if (m_CrossPromotionTapped)
    {
        // The press may land in a later frame: the link is looked for over a few frames.
        if (m_CrossPromotionWait <= 0)
            return false;
        if (opened > m_CrossPromotionLinks)
        {
            m_CrossPromotionWait = 0;
            Print("cross promotion converted HudButton");
            return false;
        }
        --m_CrossPromotionWait;
        return false;
    }
    if (!TapDriver::CheckRegistered(CROSS_PROMOTION_BUTTON).Pressable)
        return false;
    const TapOutcome tap = m_Driver.TapRegistered(CROSS_PROMOTION_BUTTON);
    if (!tap)
        return false;
    m_CrossPromotionTapped = true;
    m_CrossPromotionLinks = opened;
    m_CrossPromotionWait = 120;
    Print("tapped the HUD's cross-promotion button");
    return true;
}
} // namespace Marquee::Player
