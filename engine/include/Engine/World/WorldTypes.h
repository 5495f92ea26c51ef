#pragma once
// The world module's types in the component registry (scene, prefab and asset files, Instantiate):
// components "Camera", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshFilter",
// "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer", "TextMesh", "Light"; assets "Texture2D",
// "RenderTexture", "Sprite", "Mesh", "Shader", "Material". Fields are named as the members
// ("m_OrthographicSize", "m_Size", ...). Idempotent; call once at start-up (the client does) and in
// tests' set-up.

namespace Engine::World
{
void RegisterTypes();
} // namespace Engine::World
