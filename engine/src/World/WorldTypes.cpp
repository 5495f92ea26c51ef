/*
 * Registers the world's components and assets with ComponentRegistry, tying each field name used
 * in data to the C++ member it fills. Most fields are bound directly to a member. A render
 * texture's format and a material's shader and property values need translating, so they have
 * reader functions that report a bad value through an error string and a false result.
 * RegisterTypes is the way in, and it has to run before data that uses these types is read.
 */
#include "Engine/World/WorldTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CapsuleCollider.h"
#include "Engine/World/Light.h"
#include "Engine/World/Material.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"
#include "Engine/World/SkinnedMeshRenderer.h"
#include "Engine/World/SphereCollider.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/SpriteRenderer.h"
#include "Engine/World/TextMesh.h"
#include "Engine/World/Texture.h"

#include <algorithm>

namespace Engine::World
{
namespace detail
{
// Groups the registration code as static functions; it holds no state of its own.
struct WorldRegistration
{
    // Adds the fields that the renderer types share through their Renderer base. It is a template
    // because each builder has its own type, and it takes the builder by reference, so callers
    // keep the builder in a named variable and can add further fields afterwards.
    template <class T> static void RendererFields(TypeBuilder<T>& type)
    {
        type.Field("m_Materials", &Renderer::m_Materials).Field("m_SortingOrder", &Renderer::m_SortingOrder);
    }

    // "m_Floats": {"name": number}, "m_Vectors" / "m_Colors": {"name": [x, y, z, w]},
    // "m_Textures": {"name": reference}. Each name becomes a property of the material.
    static bool ReadValues(Material& material, const FieldValue& value, FieldReadContext& context,
                           std::string& error, char kind)
    {
        // Anything but an object is refused before the material is touched, and the message names
        // the kind that was found.
        if (value.GetKind() != FieldValue::Kind::Object)
        {
            error = std::string("expected an object of names, found ") + value.GetKindName();
            return false;
        }
        // Entries are applied as they are read. If the third of four fails, the first two stay set
        // on the material and the fourth is not looked at.
        for (const auto& [name, item] : value.AsObject())
        {
            // Gives the name an id if it has none yet, the same id that shader code gets by asking
            // for that name. This happens before the value is read, so a refused value still
            // leaves its name registered.
            const int id = Shader::PropertyToID(name);
            if (kind == 'f')
            {
                float f = 0.0f;
                if (!FieldTraits<float>::Read(item, f, context, error))
                {
                    // Puts the property's name in front of the reader's message, so that the
                    // faulty entry can be found: for a property "_Gloss" the text starts with
                    // "_Gloss: ".
                    error = name + ": " + error;
                    return false;
                }
                material.SetFloat(id, f);
            }
            else if (kind == 'v' || kind == 'c')
            {
                Vector4 v;
                // Colours are read in their own form but stored as vectors, with r, g, b, a
                // becoming x, y, z, w. A name given in both "m_Colors" and "m_Vectors" is
                // therefore set twice through SetVector under one id.
                if (kind == 'c')
                {
                    Color c;
                    if (!FieldTraits<Color>::Read(item, c, context, error))
                    {
                        error = name + ": " + error;
                        return false;
                    }
                    v = Vector4{c.r, c.g, c.b, c.a};
                }
                else if (!FieldTraits<Vector4>::Read(item, v, context, error))
                {
                    error = name + ": " + error;
                    return false;
                }
                material.SetVector(id, v);
            }
            else
            {
                // Any kind other than 'f', 'v' or 'c' lands here, so a new kind letter needs its
                // own branch above.
                Texture* texture = nullptr;
                if (!FieldTraits<Texture*>::Read(item, texture, context, error))
                {
                    error = name + ": " + error;
                    return false;
                }
                material.SetTexture(id, texture);
            }
            // The same name may occur under several of the four fields, for example as a float and
            // as a texture, yet its id is listed once. Ids are kept in the order in which they
            // were first read.
            if (std::find(material.m_StoredProperties.begin(), material.m_StoredProperties.end(), id) ==
                material.m_StoredProperties.end())
            {
                material.m_StoredProperties.push_back(id);
            }
        }
        return true;
    }

    // The quoted strings are the names that data uses, so renaming a member is harmless as long as
    // its string stays the same, while changing a string stops existing data from matching. Direct
    // fields are given as member pointers, so a value read from data goes straight into the member
    // and not through a setter.
    static void Register()
    {
        ComponentRegistry::RegisterComponent<Camera>("Camera")
            .Field("m_Orthographic", &Camera::m_Orthographic)
            .Field("m_OrthographicSize", &Camera::m_OrthographicSize)
            .Field("m_FieldOfView", &Camera::m_FieldOfView)
            .Field("m_NearClipPlane", &Camera::m_NearClipPlane)
            .Field("m_FarClipPlane", &Camera::m_FarClipPlane)
            .Field("m_Rect", &Camera::m_Rect)
            .Field("m_TargetTexture", &Camera::m_TargetTexture)
            .Field("m_CullingMask", &Camera::m_CullingMask)
            .Field("m_Depth", &Camera::m_Depth)
            .Field("m_ClearFlags", &Camera::m_ClearFlags)
            .Field("m_BackgroundColor", &Camera::m_BackgroundColor)
            .Field("m_AllowHDR", &Camera::m_AllowHDR);

        // The trigger flag belongs to the Collider base, so the three collider types each bind the
        // same base member; the shape fields are their own.
        ComponentRegistry::RegisterComponent<BoxCollider>("BoxCollider")
            .Field("m_IsTrigger", &Collider::m_IsTrigger)
            .Field("m_Center", &BoxCollider::m_Center)
            .Field("m_Size", &BoxCollider::m_Size);
        ComponentRegistry::RegisterComponent<SphereCollider>("SphereCollider")
            .Field("m_IsTrigger", &Collider::m_IsTrigger)
            .Field("m_Center", &SphereCollider::m_Center)
            .Field("m_Radius", &SphereCollider::m_Radius);
        ComponentRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider")
            .Field("m_IsTrigger", &Collider::m_IsTrigger)
            .Field("m_Center", &CapsuleCollider::m_Center)
            .Field("m_Radius", &CapsuleCollider::m_Radius)
            .Field("m_Height", &CapsuleCollider::m_Height)
            .Field("m_Direction", &CapsuleCollider::m_Direction);

        ComponentRegistry::RegisterComponent<MeshFilter>("MeshFilter").Field("m_Mesh", &MeshFilter::m_Mesh);
        // Held in a variable, as RendererFields needs a builder it can refer to.
        auto meshRenderer = ComponentRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
        RendererFields(meshRenderer);
        auto skinned = ComponentRegistry::RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
        RendererFields(skinned);
        // The skinned renderer refers to its mesh itself, whereas for MeshRenderer no mesh field
        // is registered and the mesh is a field of MeshFilter.
        skinned.Field("m_Mesh", &SkinnedMeshRenderer::m_Mesh);
        auto sprite = ComponentRegistry::RegisterComponent<SpriteRenderer>("SpriteRenderer");
        RendererFields(sprite);
        sprite.Field("m_Sprite", &SpriteRenderer::m_Sprite)
            .Field("m_Color", &SpriteRenderer::m_Color)
            .Field("m_FlipX", &SpriteRenderer::m_FlipX)
            .Field("m_FlipY", &SpriteRenderer::m_FlipY);

        ComponentRegistry::RegisterComponent<TextMesh>("TextMesh")
            .Field("m_Text", &TextMesh::m_Text)
            .Field("m_Color", &TextMesh::m_Color)
            .Field("m_FontSize", &TextMesh::m_FontSize);
        ComponentRegistry::RegisterComponent<Light>("Light")
            .Field("m_Type", &Light::m_Type)
            .Field("m_Color", &Light::m_Color)
            .Field("m_Intensity", &Light::m_Intensity)
            .Field("m_Shadows", &Light::m_Shadows)
            .Field("m_ShadowCustomResolution", &Light::m_ShadowCustomResolution);

        RegisterImageAssets();
        // Width and height are members of the Texture base, depth and format of RenderTexture. The
        // format is stored as text and so needs a reader of its own.
        ComponentRegistry::RegisterAsset<RenderTexture>("RenderTexture")
            .Field("m_Width", &Texture::m_Width)
            .Field("m_Height", &Texture::m_Height)
            .Field("m_Depth", &RenderTexture::m_Depth)
            .CustomField(
                "m_Format",
                [](RenderTexture& texture, const FieldValue& value, FieldReadContext&, std::string& error)
                {
                    // A value that is not a string becomes nullopt, as does a string that is no
                    // known name, so both end in the same error below. "ARGBHalf" is accepted; the
                    // number 2 is not.
                    const std::optional<RenderTextureFormat> format =
                        value.GetKind() == FieldValue::Kind::String
                            ? ParseRenderTextureFormat(value.AsString())
                            : std::nullopt;
                    if (!format)
                    {
                        error = "expected a render texture format name";
                        return false;
                    }
                    // Reached only with a known format, so a refused value leaves the texture's
                    // format as it was.
                    texture.m_Format = *format;
                    return true;
                },
                nullptr);
        ComponentRegistry::RegisterAsset<Mesh>("Mesh")
            .Field("m_Vertices", &Mesh::m_Vertices)
            .Field("m_Triangles", &Mesh::m_Triangles)
            .Field("m_UV", &Mesh::m_UV);
        // A shader read from data is filled through these fields and not through Shader::Create,
        // so it gets no entry in the WorldModule's Shaders map. Shader::Find reaches it by its
        // path under "Shaders/" instead.
        ComponentRegistry::RegisterAsset<Shader>("Shader")
            .Field("m_Properties", &Shader::m_Properties)
            .Field("m_PassCount", &Shader::m_PassCount);
        // The shader is given by name, and the four groups of property values share ReadValues,
        // told apart by the letter each reader passes. A reader must pass the letter that fits its
        // field, since the letter alone decides how the values are read.
        ComponentRegistry::RegisterAsset<Material>("Material")
            .CustomField(
                "m_Shader",
                [](Material& material, const FieldValue& value, FieldReadContext&, std::string& error)
                {
                    // An explicit null is valid and clears the shader, unlike a number or an
                    // object, which is an error.
                    if (value.IsNull())
                    {
                        material.m_Shader = nullptr;
                        return true;
                    }
                    if (value.GetKind() != FieldValue::Kind::String)
                    {
                        error = "expected a shader name";
                        return false;
                    }
                    // A name that cannot be found is not a reading error: Find logs a warning and
                    // returns null, and the material is still read, without a shader. Find uses
                    // the WorldModule, so a runtime must exist when materials are read.
                    material.m_Shader = Shader::Find(value.AsString());
                    return true;
                },
                nullptr)
            .CustomField(
                "m_Floats",
                [](Material& m, const FieldValue& v, FieldReadContext& c, std::string& e)
                { return ReadValues(m, v, c, e, 'f'); },
                nullptr)
            .CustomField(
                "m_Vectors",
                [](Material& m, const FieldValue& v, FieldReadContext& c, std::string& e)
                { return ReadValues(m, v, c, e, 'v'); },
                nullptr)
            .CustomField(
                "m_Colors",
                [](Material& m, const FieldValue& v, FieldReadContext& c, std::string& e)
                { return ReadValues(m, v, c, e, 'c'); },
                nullptr)
            .CustomField(
                "m_Textures",
                [](Material& m, const FieldValue& v, FieldReadContext& c, std::string& e)
                { return ReadValues(m, v, c, e, 't'); },
                nullptr)
            .Field("m_Keywords", &Material::m_Keywords);
    }
};
} // namespace detail

// Gives callers a plain function, so they need not know of the detail namespace.
void RegisterTypes()
{
    detail::WorldRegistration::Register();
}
} // namespace Engine::World
