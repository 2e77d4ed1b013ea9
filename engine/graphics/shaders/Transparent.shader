// Alpha-blended, with fog but no light.
@shader Transparent
@queue 3000
@tag RenderType Transparent
@texture _MainTex
@color _Color 1 1 1 1
@blend SrcAlpha OneMinusSrcAlpha
@depthwrite off
@cull off

@fragment
void main()
{
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
    fragColor = vec4(ApplyFog(color.rgb), color.a);
}
