/*
 * Works out, for each camera that draws, one matrix per bone that carries the mesh's vertices to
 * the world. Bones that are not assigned are looked up by name once and then kept.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include "engine/core/types/Type.h"

namespace Engine {
namespace {

// Depth first, beginning with the root itself; of several transforms with the same name the first
// one met is taken.
Transform* FindNamed(Transform& root, const std::string& name)
{
    if (root.Name() == name)
        return &root;
    for (Transform* child = root.FirstChild(); child; child = child->NextSibling())
        if (Transform* found = FindNamed(*child, name))
            return found;
    return nullptr;
}

} // namespace

ENGINE_TYPE(SkinnedMeshRenderer, Renderer);

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type)
{
    type.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("mesh", &SkinnedMeshRenderer::sharedMesh, LoadOnly)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

RendererGeometry SkinnedMeshRenderer::BuildGeometry(const Viewpoint&)
{
    const Matrix4& toWorld = GetTransform().LocalToWorld();
    // A mesh without skin data is drawn rigidly by the object's own transform.
    if (!sharedMesh || sharedMesh->skin.empty())
        return {sharedMesh, toWorld};
    if (bones.empty())
        FindBones();
    _pose.resize(sharedMesh->bindPoses.size());
    // The bind pose applies first, then the bone's transform. With three bind poses and two bones,
    // the third matrix is `toWorld`.
    for (std::size_t i = 0; i < _pose.size(); ++i)
        _pose[i] = i < bones.size() && bones[i] ? bones[i]->LocalToWorld() * sharedMesh->bindPoses[i] : toWorld;
    // `bones` only views `_pose`, so the geometry is good until the next call rewrites it.
    return {.mesh = sharedMesh, .toWorld = toWorld, .bones = _pose};
}

Ref<Material> SkinnedMeshRenderer::DefaultMaterial() const
{
    return Material::BuiltIn("Lit");
}

void SkinnedMeshRenderer::FindBones()
{
    const Ref<Transform> parent = GetTransform().Parent();
    Transform& root = rootBone ? *rootBone : parent ? *parent : GetTransform();
    // A name that is not found still adds a null entry, which keeps each bone at the index of its
    // bind pose.
    for (const std::string& boneName : sharedMesh->boneNames)
        bones.emplace_back(FindNamed(root, boneName));
}

} // namespace Engine
