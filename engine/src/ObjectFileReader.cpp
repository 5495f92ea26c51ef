/*
 * Builds trees of game objects from a parsed description in two passes. BuildTree makes objects,
 * transforms and components from the root down and sets each component's fields aside in
 * m_Pending. Once the trees stand, ResolveFields reads those fields, so a reference may point at
 * an object that comes later in the file. References are resolved by FileReferenceContext, which
 * searches the reader's roots, loads a resource or asks the external resolver. Fail keeps the
 * first error with its path, and BuildObjects and BuildOne then destroy what was built.
 */
#include "ObjectFileReader.h"

#include "Engine/Behaviour.h"
#include "Engine/DataAsset.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "ComponentFilter.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RuntimeState.h"

#include <algorithm>
#include <array>

namespace Engine
{
namespace detail
{
Object* LoadAnyResource(std::string_view path, std::string& error);

// Fits a found object to what a field accepts. An object that passes the test, or null, comes back
// as it is; a game object that fails it is replaced by its first component that passes. A
// component that fails gives null, as its siblings are not tried.
Object* AdaptReference(Object* found, ObjectTest test)
{
    if (found == nullptr || test(found))
    {
        return found;
    }
    if (auto* go = dynamic_cast<GameObject*>(found))
    {
        for (Component* component : go->GetAllComponents())
        {
            if (test(component))
            {
                return component;
            }
        }
    }
    return nullptr;
}
} // namespace detail

// Turns a reference value into an object while fields are read. It uses the reader's own roots, so
// paths lead only to objects built by that reader.
class FileReferenceContext final : public FieldReadContext
{
public:
    explicit FileReferenceContext(ObjectFileReader& reader) : m_Reader(reader) {}

    bool ResolveReference(const FieldValue& value, Object*& out, std::string& error) override
    {
        out = nullptr;
        // Null is a valid reference: it succeeds and leaves out null, unlike the failures below,
        // which return false with a message.
        if (value.IsNull())
        {
            return true;
        }
        if (value.GetKind() != FieldValue::Kind::Object)
        {
            error = std::string("expected a reference object or null, found ") + value.GetKindName();
            return false;
        }
        // The external key is tested first, so a value that holds it never reaches the "resource"
        // and "object" forms, even if it has those keys too.
        if (m_Reader.m_ExternalResolver && value.Find(m_Reader.m_ExternalKey) != nullptr)
        {
            return m_Reader.m_ExternalResolver(value, out, error);
        }
        if (const FieldValue* resource = value.Find("resource"))
        {
            if (resource->GetKind() != FieldValue::Kind::String)
            {
                error = "\"resource\" must be a string";
                return false;
            }
            out = detail::LoadAnyResource(resource->AsString(), error);
            if (out == nullptr)
            {
                // A message from the loader is kept; the general one is used only when it gave
                // none.
                if (error.empty())
                {
                    error = "resource '" + resource->AsString() + "' not found";
                }
                return false;
            }
            return true;
        }
        const FieldValue* objectPath = value.Find("object");
        if (objectPath == nullptr || objectPath->GetKind() != FieldValue::Kind::String)
        {
            error = "a reference needs \"resource\" or \"object\" (a string)";
            return false;
        }
        GameObject* target = FindByPath(objectPath->AsString());
        if (target == nullptr)
        {
            error = "no object at '" + objectPath->AsString() + "' in this file";
            return false;
        }
        const FieldValue* component = value.Find("component");
        if (component == nullptr)
        {
            out = target;
            return true;
        }
        if (component->GetKind() != FieldValue::Kind::String)
        {
            error = "\"component\" must be a string";
            return false;
        }
        for (Component* c : target->GetAllComponents())
        {
            // The lookup uses the component's exact class, so the name of a base class does not
            // match. Of several components of one type, the first in the list is taken.
            const TypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(*c)));
            const bool matches =
                (info != nullptr && info->Name == component->AsString()) ||
                (component->AsString() == "Transform" && dynamic_cast<Transform*>(c) != nullptr);
            if (matches)
            {
                out = c;
                return true;
            }
        }
        error = "object '" + objectPath->AsString() + "' has no component '" + component->AsString() + "'";
        return false;
    }

private:
    // Takes the part before the first slash as the root's name and the rest as a path below it:
    // "Car/Body/Door" looks for the root "Car" and then for "Body/Door" from its transform. Roots
    // may share a name: if the rest is not found under one, the next is tried. A path without a
    // slash gives the first root of that name, and null means no match.
    GameObject* FindByPath(const std::string& path) const
    {
        const std::size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (GameObject* root : m_Reader.m_Roots)
        {
            if (root->GetName() != rootName)
            {
                continue;
            }
            if (slash == std::string::npos)
            {
                return root;
            }
            if (Transform* found = root->GetTransform()->Find(std::string_view(path).substr(slash + 1)))
            {
                return found->GetGameObject();
            }
        }
        return nullptr;
    }

    ObjectFileReader& m_Reader;
};

namespace
{
// Rejects misspelt keys instead of passing over them. On failure, unknown holds the first key that
// is not allowed, for use in the error's path.
bool OnlyKeys(const FieldValue& object, std::initializer_list<std::string_view> allowed, std::string& unknown)
{
    for (const auto& [key, value] : object.AsObject())
    {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        {
            unknown = key;
            return false;
        }
    }
    return true;
}
} // namespace

// Keeps only the first error, so a later call cannot hide the cause. A bad layer in the second
// object of "objects" in "a.json" reads "a.json: objects[1].layer: expected an integer from 0 to
// 31". Returns false so that callers can return the call itself.
bool ObjectFileReader::Fail(const std::string& path, const std::string& message)
{
    if (m_Error.empty())
    {
        m_Error = m_File + ": " + path + ": " + message;
    }
    return false;
}

// Destroys the roots newest first. The pending entries must go too, since they point at components
// of the destroyed trees.
void ObjectFileReader::DestroyBuilt()
{
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
    {
        Lifecycle::DestroyNow(**it);
    }
    m_Roots.clear();
    m_Pending.clear();
}

// Builds each element of the array as a root and reads fields only after the last one, so roots
// may refer to each other in either direction. On failure the caller's roots are left untouched.
bool ObjectFileReader::BuildObjects(const FieldValue& objects, const std::string& jsonPath, int sceneHandle,
                                    std::vector<GameObject*>& roots)
{
    if (objects.GetKind() != FieldValue::Kind::Array)
    {
        return Fail(jsonPath, std::string("expected array, found ") + objects.GetKindName());
    }
    for (std::size_t i = 0; i < objects.AsArray().size(); ++i)
    {
        GameObject* root = BuildTree(objects.AsArray()[i], jsonPath + "[" + std::to_string(i) + "]",
                                     sceneHandle, nullptr, 1);
        if (root == nullptr)
        {
            DestroyBuilt();
            return false;
        }
    }
    if (!ResolveFields())
    {
        DestroyBuilt();
        return false;
    }
    roots = m_Roots;
    return true;
}

// The same two passes for a single root; on failure root is null.
bool ObjectFileReader::BuildOne(const FieldValue& object, const std::string& jsonPath, int sceneHandle,
                                GameObject*& root)
{
    root = BuildTree(object, jsonPath, sceneHandle, nullptr, 1);
    if (root == nullptr || !ResolveFields())
    {
        DestroyBuilt();
        root = nullptr;
        return false;
    }
    return true;
}

// Builds one object and, by recursion, its children; a null parent makes it a root. Returns null
// after calling Fail, and does not clean up by itself: the objects made so far hang under a root
// in m_Roots, where DestroyBuilt finds them.
GameObject* ObjectFileReader::BuildTree(const FieldValue& desc, const std::string& path, int sceneHandle,
                                        Transform* parent, int depth)
{
    // Roots start at depth 1 and each level of children adds 1. The check comes before anything is
    // created and bounds the recursion on deeply nested input.
    if (depth > ComponentRegistry::MaxObjectDepth)
    {
        Fail(path, "objects nest deeper than the limit of " +
                       std::to_string(ComponentRegistry::MaxObjectDepth) + " levels of children");
        return nullptr;
    }
    if (desc.GetKind() != FieldValue::Kind::Object)
    {
        Fail(path, std::string("expected object, found ") + desc.GetKindName());
        return nullptr;
    }
    std::string unknown;
    if (!OnlyKeys(desc, {"name", "active", "tag", "layer", "transform", "components", "children"}, unknown))
    {
        Fail(path + "." + unknown, "unknown key");
        return nullptr;
    }
    std::string name = "GameObject";
    if (const FieldValue* v = desc.Find("name"))
    {
        if (v->GetKind() != FieldValue::Kind::String)
        {
            Fail(path + ".name", std::string("expected string, found ") + v->GetKindName());
            return nullptr;
        }
        name = v->AsString();
    }
    detail::RuntimeState& state = detail::CurrentState();
    // The override holds only while this object is created. The old value is put back at once, so
    // objects made later, for instance by a component's constructor, do not land in this scene by
    // accident.
    const int previousOverride = state.CreationSceneOverride;
    state.CreationSceneOverride = sceneHandle;
    GameObject* go = GameObject::Create(name, parent);
    state.CreationSceneOverride = previousOverride;
    if (parent == nullptr)
    {
        // Entered before the rest is parsed, so that an error further down still lets DestroyBuilt
        // reach the unfinished tree.
        m_Roots.push_back(go);
    }

    if (const FieldValue* v = desc.Find("active"))
    {
        if (v->GetKind() != FieldValue::Kind::Bool)
        {
            Fail(path + ".active", std::string("expected bool, found ") + v->GetKindName());
            return nullptr;
        }
        ObjectAccess::SetActiveSelf(*go, v->AsBool());
        // An object is active in the hierarchy only if its own flag and all above it allow it:
        // "active" true under an inactive parent gives false. Objects in the prefab scene stay
        // inactive here whatever the file says. Children are built later and read this result from
        // their parent.
        const bool parentActive = parent == nullptr || parent->GetGameObject()->GetActiveInHierarchy();
        ObjectAccess::SetActiveInHierarchy(*go,
                                           v->AsBool() && parentActive && sceneHandle != detail::PrefabScene);
    }
    if (const FieldValue* v = desc.Find("tag"))
    {
        if (v->GetKind() != FieldValue::Kind::String)
        {
            Fail(path + ".tag", std::string("expected string, found ") + v->GetKindName());
            return nullptr;
        }
        go->SetTag(v->AsString());
    }
    if (const FieldValue* v = desc.Find("layer"))
    {
        // The kind is tested before AsInt, and the range before the cast to int, so a large value
        // is refused and not cut down to a valid layer.
        if (v->GetKind() != FieldValue::Kind::Int || v->AsInt() < 0 || v->AsInt() > 31)
        {
            Fail(path + ".layer", "expected an integer from 0 to 31");
            return nullptr;
        }
        go->SetLayer(static_cast<int>(v->AsInt()));
    }
    if (const FieldValue* t = desc.Find("transform"))
    {
        if (t->GetKind() != FieldValue::Kind::Object)
        {
            Fail(path + ".transform", std::string("expected object, found ") + t->GetKindName());
            return nullptr;
        }
        if (!OnlyKeys(*t, {"position", "rotation", "euler", "scale"}, unknown))
        {
            Fail(path + ".transform." + unknown, "unknown key");
            return nullptr;
        }
        FileReferenceContext context(*this);
        std::string error;
        Transform* transform = go->GetTransform();
        if (const FieldValue* v = t->Find("position"))
        {
            Vector3 p;
            if (!FieldTraits<Vector3>::Read(*v, p, context, error))
            {
                Fail(path + ".transform.position", error);
                return nullptr;
            }
            transform->SetLocalPosition(p);
        }
        if (const FieldValue* v = t->Find("rotation"))
        {
            Quaternion q;
            if (!FieldTraits<Quaternion>::Read(*v, q, context, error))
            {
                Fail(path + ".transform.rotation", error);
                return nullptr;
            }
            // The file may hold a quaternion that is not of unit length, so it is normalized
            // before it becomes a rotation.
            transform->SetLocalRotation(q.Normalized());
        }
        // Applied after "rotation", so the angles win when a file gives both.
        if (const FieldValue* v = t->Find("euler"))
        {
            Vector3 e;
            if (!FieldTraits<Vector3>::Read(*v, e, context, error))
            {
                Fail(path + ".transform.euler", error);
                return nullptr;
            }
            transform->SetLocalEulerAngles(e);
        }
        if (const FieldValue* v = t->Find("scale"))
        {
            Vector3 s;
            if (!FieldTraits<Vector3>::Read(*v, s, context, error))
            {
                Fail(path + ".transform.scale", error);
                return nullptr;
            }
            transform->SetLocalScale(s);
        }
    }
    if (const FieldValue* list = desc.Find("components"))
    {
        if (list->GetKind() != FieldValue::Kind::Array)
        {
            Fail(path + ".components", std::string("expected array, found ") + list->GetKindName());
            return nullptr;
        }
        for (std::size_t i = 0; i < list->AsArray().size(); ++i)
        {
            const FieldValue& c = list->AsArray()[i];
            const std::string cpath = path + ".components[" + std::to_string(i) + "]";
            if (c.GetKind() != FieldValue::Kind::Object)
            {
                Fail(cpath, std::string("expected object, found ") + c.GetKindName());
                return nullptr;
            }
            if (!OnlyKeys(c, {"type", "enabled", "fields"}, unknown))
            {
                Fail(cpath + "." + unknown, "unknown key");
                return nullptr;
            }
            const FieldValue* type = c.Find("type");
            if (type == nullptr || type->GetKind() != FieldValue::Kind::String)
            {
                Fail(cpath + ".type", "a component needs a \"type\" string");
                return nullptr;
            }
            // A component that is filtered out is skipped before the registry lookup, so its type
            // need not be registered, and its "enabled" and "fields" values go unchecked. The
            // tests above still apply to it.
            if (!detail::KeepsComponent(type->AsString()))
            {
                continue;
            }
            const TypeInfo* info = ComponentRegistry::Find(type->AsString());
            if (info == nullptr || info->Kind != TypeInfo::Category::Component)
            {
                Fail(cpath + ".type", "unknown component type '" + type->AsString() + "'");
                return nullptr;
            }
            std::string error;
            std::unique_ptr<Object> made = info->TryCreate(error);
            // The cast also covers a null result, as dynamic_cast of null gives null. Until the
            // release below, made still owns the object and frees it on the error path.
            auto* component = dynamic_cast<Component*>(made.get());
            if (component == nullptr)
            {
                Fail(cpath + ".type",
                     error.empty() ? "'" + type->AsString() + "' does not make a component" : error);
                return nullptr;
            }
            // Ownership passes from the Object pointer to a Component pointer, and from there to
            // the game object. The bare component pointer is used further on for the flag and the
            // pending fields.
            made.release();
            go->AddComponent(std::unique_ptr<Component>(component));
            if (const FieldValue* enabled = c.Find("enabled"))
            {
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                if (enabled->GetKind() != FieldValue::Kind::Bool || behaviour == nullptr)
                {
                    Fail(cpath + ".enabled", "expected bool on a behaviour");
                    return nullptr;
                }
                // Writes the flag itself through ObjectAccess. Without an "enabled" key the
                // component keeps the value it was made with.
                ObjectAccess::EnabledFlag(*behaviour) = enabled->AsBool();
            }
            if (const FieldValue* fields = c.Find("fields"))
            {
                if (fields->GetKind() != FieldValue::Kind::Object)
                {
                    Fail(cpath + ".fields", std::string("expected object, found ") + fields->GetKindName());
                    return nullptr;
                }
                // Stores pointers into the parsed description, which must therefore stay alive and
                // unchanged until ResolveFields has run.
                m_Pending.push_back({component, info, fields, cpath + ".fields"});
            }
        }
    }
    if (const FieldValue* children = desc.Find("children"))
    {
        if (children->GetKind() != FieldValue::Kind::Array)
        {
            Fail(path + ".children", std::string("expected array, found ") + children->GetKindName());
            return nullptr;
        }
        for (std::size_t i = 0; i < children->AsArray().size(); ++i)
        {
            // Children come after this object's own components, so m_Pending lists a parent's
            // fields before those of its children.
            if (BuildTree(children->AsArray()[i], path + ".children[" + std::to_string(i) + "]", sceneHandle,
                          go->GetTransform(), depth + 1) == nullptr)
            {
                return nullptr;
            }
        }
    }
    return go;
}

// Reads the fields in the order they were set aside. It stops at the first failure and leaves
// m_Pending filled; DestroyBuilt, called by both build methods, clears it then.
bool ObjectFileReader::ResolveFields()
{
    for (const PendingFields& pending : m_Pending)
    {
        if (!ReadFields(*pending.Target, *pending.Type, *pending.Fields, pending.Path))
        {
            return false;
        }
    }
    m_Pending.clear();
    return true;
}

// Sets the named fields of one object; fields the description does not name keep their values.
// Nothing is rolled back on failure, so fields read before the bad one stay changed.
bool ObjectFileReader::ReadFields(Object& target, const TypeInfo& type, const FieldValue& fields,
                                  const std::string& jsonPath)
{
    if (fields.GetKind() != FieldValue::Kind::Object)
    {
        return Fail(jsonPath, std::string("expected object, found ") + fields.GetKindName());
    }
    FileReferenceContext context(*this);
    for (const auto& [name, value] : fields.AsObject())
    {
        // An unknown name is an error, so a misspelt field is reported with its path and type.
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr)
        {
            return Fail(jsonPath + "." + name, "unknown field of '" + type.Name + "'");
        }
        std::string error;
        bool ok = false;
        // A field's reader may throw as well as return false. Both end in the same Fail, so an
        // exception derived from std::exception also gets the field's path and lets the caller
        // destroy the unfinished trees.
        try
        {
            ok = field->Read(target, value, context, error);
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        if (!ok)
        {
            return Fail(jsonPath + "." + name, error);
        }
    }
    return true;
}
} // namespace Engine
