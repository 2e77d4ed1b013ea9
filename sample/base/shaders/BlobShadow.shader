// For FakeShadow: a soft dark disc, under all other transparent things.
@shader Sample/BlobShadow
@queue 2600
@tag RenderType Transparent
@color _Color 0 0 0 0.5
@blend SrcAlpha OneMinusSrcAlpha
@depthwrite off

@fragment
void main()
{
    float shade = 1.0 - smoothstep(0.5, 1.0, length(vUv * 2.0 - 1.0));
    fragColor = vec4(_Color.rgb, _Color.a * shade * Visibility());
}
