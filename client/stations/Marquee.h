#pragma once

// Marquee: the decorative sign over the theaters. It shows a random prefix and, on the next line, a
// random film title (tuning "gameplay" -> "marquee": "titles" and "prefix", localization ids), and
// draws a new pair each time its countdown ("timer", seconds) drops below 0.

#include "core/Updateable.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine::World
{
class TextMesh;
}

class Marquee : public Updateable
{
public:
    void OnUpdate() override;
    // A new prefix and title; an empty list leaves its line blank.
    void ShowNewText();
    const std::vector<std::string>& GetMovieTitles() const { return m_MovieTitles; }

    // Registers the component type "Marquee" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::World::TextMesh> m_Text;

protected:
    void Start() override;

private:
    float m_TimerLength = 0.0f;
    float m_Timer = 0.0f;
    std::vector<std::string> m_MovieTitles;
    std::vector<std::string> m_Prefixes;
};
