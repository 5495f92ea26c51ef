#pragma once
// ObjectFileReader: builds game objects, their components and field values from the JSON of a
// scene or prefab file, and reads the fields of data assets. All or nothing: on any error the
// objects built so far are destroyed and the error names the file and the JSON path of the field.
// Engine-internal. The caller suspends activation while objects are built.

#include "Engine/ComponentRegistry.h"
#include "Engine/FieldValue.h"
#include "Engine/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ObjectFileReader
{
public:
    // Resolves a reference object that names its target by a key of a container's own (an asset
    // bundle's {"asset": "<path>"}); null for a null value, false with an error when it is bad.
    using ExternalResolver =
        std::function<bool(const FieldValue& reference, Object*& out, std::string& error)>;

    explicit ObjectFileReader(std::string fileLabel) : m_File(std::move(fileLabel)) {}

    // References that hold this key go to the resolver instead of the package's resources.
    void SetExternalReferences(std::string key, ExternalResolver resolver)
    {
        m_ExternalKey = std::move(key);
        m_ExternalResolver = std::move(resolver);
    }

    // Builds every object of a JSON array into the scene (or the prefab space).
    bool BuildObjects(const FieldValue& objects, const std::string& jsonPath, int sceneHandle,
                      std::vector<GameObject*>& roots);
    // Builds one object description.
    bool BuildOne(const FieldValue& object, const std::string& jsonPath, int sceneHandle, GameObject*& root);

    // Reads a {"name": value} object of fields into target through the type's field table.
    bool ReadFields(Object& target, const TypeInfo& type, const FieldValue& fields,
                    const std::string& jsonPath);

    const std::string& GetError() const { return m_Error; }

private:
    struct PendingFields
    {
        Component* Target;
        const TypeInfo* Type;
        const FieldValue* Fields;
        std::string Path;
    };

    // depth: 1 for a root object, one more for each level of "children".
    GameObject* BuildTree(const FieldValue& desc, const std::string& path, int sceneHandle, Transform* parent,
                          int depth);
    bool Fail(const std::string& path, const std::string& message);
    bool ResolveFields();
    void DestroyBuilt();

    friend class FileReferenceContext;

    std::string m_File;
    std::string m_Error;
    std::string m_ExternalKey;
    ExternalResolver m_ExternalResolver;
    std::vector<GameObject*> m_Roots;
    std::vector<PendingFields> m_Pending;
};
} // namespace Engine
