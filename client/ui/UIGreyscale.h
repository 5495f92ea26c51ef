#pragma once

// UIGreyscale: draws the UI graphic on its object in grey, by an amount from 0 (own colours) to 1
// (grey). It is a mesh effect: every vertex's red, green and blue blend toward its grey level
// (m_GreyValueOffset + 0.3 r + 0.59 g + 0.11 b) by the amount; alpha stays. An amount of 0 leaves the
// mesh untouched. The animation property "GreyscaleValue" writes the amount.
//
//   greyscale->SetGreyscale(locked ? 1.0f : 0.0f);
//
// Links: an effect may follow another (m_UIGreyscale). A linked effect reads its link's amount, or,
// with m_Additive, the link's amount plus its own, clamped to [0, 1]; writing a linked non-additive
// effect writes the end of its chain, an additive one keeps the value as its own. The graphic is
// rebuilt on the frame after the amount it shows changed (its link's changes included). A chain that
// loops is cut after 32 links and reported.

#include "Engine/Color.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/WeakRef.h"

class UIGreyscale : public Engine::UI::BaseMeshEffect
{
public:
    static constexpr float GREYSCALE_RED = 0.3f;
    static constexpr float GREYSCALE_GREEN = 0.59f;
    static constexpr float GERYSCALE_BLUE = 0.11f;

    // The amount shown, through the links.
    float GetGreyscale() const;
    void SetGreyscale(float value);
    // The weighted luma of a colour, without offset.
    static float Grey(Engine::Color color);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // Registers the component type "UIGreyscale" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<UIGreyscale> m_UIGreyscale;
    float m_GreyValueOffset = 0.0f;
    float m_Greyscale = 0.0f;
    bool m_Additive = false;

protected:
    void Update() override;

private:
    float Read(int depth) const;
    void Write(float value, int depth);
    void ReportLoop() const;

    float m_PreviousGreyscale = -1.0f;
    mutable bool m_ReportedLoop = false;
};
