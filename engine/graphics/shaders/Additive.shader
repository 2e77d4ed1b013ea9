// Adds its colour to the picture; fog fades it out.
@shader Additive
@queue 3000
@tag RenderType Transparent
@texture _MainTex
@color _Color 1 1 1 1
@blend SrcAlpha One
@depthwrite off
@cull off

@fragment
void main()
{
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
    fragColor = vec4(color.rgb, color.a * Visibility());
}
