// For the renderers under a MeshMask: unlit, and cut off outside a rectangle of the world.
@shader Sample/MeshClip
@texture _MainTex
@color _Color 1 1 1 1
@float _MinX -10000
@float _MinY -10000
@float _MaxX 10000
@float _MaxY 10000

@fragment
void main()
{
    if (vWorld.x < _MinX || vWorld.x > _MaxX || vWorld.y < _MinY || vWorld.y > _MaxY)
        discard;
    fragColor = texture(_MainTex, vUv) * _Color * vColor;
}
