#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/MeshBuilder.h"

namespace Engine {

class Camera;
class Canvas;
class Material;
class Texture;

/// Something that a canvas draws and that pointers can hit. By itself, its rectangle in one colour.
class Graphic : public UIBehaviour {
public:
    static void Describe(Type<Graphic>& type);
    static Ref<Material> DefaultMaterial();
    /// Rebuilds the meshes that were marked. The frame does it before drawing.
    static void RebuildPending();

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    /// Multiplies the finished mesh's colours. Controls show their state with it.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// Never absent: the default material stands in.
    Ref<Material> GetMaterial() const;
    void SetMaterial(Ref<Material> material) { _material = std::move(material); }
    /// Null draws as white.
    virtual Ref<Texture> MainTexture() const;
    /// The nearest canvas; null when there is none.
    Ref<Canvas> GetCanvas() const;

    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    /// Gives the rectangle the size of the picture, where there is one.
    virtual void SetNativeSize() {}
    /// Moves a local point to the nearest screen pixel.
    Vector2 PixelAdjustPoint(Vector2 point) const;

    /// As of the last rebuild.
    const MeshBuilder& GetMesh() const { return *_mesh; }
    /// Rises with every rebuild.
    unsigned MeshVersion() const { return _meshVersion; }

    /// Whether a pointer there hits it: rectangle, masks, canvas groups and IsRaycastLocationValid.
    bool Raycast(Vector2 screenPoint, const Ref<Camera>& camera);
    /// Asked only about points inside the rectangle.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> camera);
    virtual bool IsMaskable() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnRectChanged() override { SetVerticesDirty(); }
    void OnCanvasChanged() override;

protected:
    /// Fills the mesh, which still holds the last result. The object's mesh effects run afterwards.
    virtual void OnPopulateMesh(MeshBuilder& mesh);
    Color32 VertexColor() const { return Color32::From(_color); }
    void ApplyNativeSize(Vector2 size);

private:
    friend class Canvas;

    void Rebuild();
    void JoinCanvas(Ref<Canvas> canvas);
    bool PassesMasks(Vector2 screenPoint, const Ref<Camera>& camera) const;

    Color _color = Color::White;
    Color _tint = Color::White;
    bool _raycastTarget = true;
    Ref<Material> _material;
    Ref<Canvas> _canvas;
    Ref<MeshBuilder> _mesh = New<MeshBuilder>();
    unsigned _meshVersion = 0;
    float _builtScale = 0; ///< The canvas's scale factor at the last rebuild.
    int _hitTestSlot = -1;
    bool _queued = false;
};

/// A graphic that a RectMask clips.
class MaskableGraphic : public Graphic {
public:
    static void Describe(Type<MaskableGraphic>& type);

    bool IsMaskable() const override { return maskable; }

    bool maskable = true;
};

} // namespace Engine
