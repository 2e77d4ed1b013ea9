// Shows a camera's texture in the UI with its black made transparent.
@shader RV/RV_3DTextrue_ImageEffectAutoAShader
@queue 3000
@tag RenderType Transparent
@texture _MainTex
@color _Color 1 1 1 1
@blend One OneMinusSrcAlpha
@depthwrite off
@cull off

@fragment
void main()
{
    vec3 picture = texture(_MainTex, vUv).rgb;
    vec4 tint = _Color * vColor;
    fragColor = vec4(picture * tint.rgb, max(picture.r, max(picture.g, picture.b))) * tint.a;
}
