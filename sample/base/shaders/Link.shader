// For FX::LinkEffectController: a beam of two scrolling layers, which fades toward its sides.
@shader Sample/Link
@queue 3000
@tag RenderType Transparent
@texture _FirstTex
@texture _SecondTex
@color _Color 1 1 1 1
@blend SrcAlpha One
@depthwrite off
@cull off

@fragment
void main()
{
    vec4 first = texture(_FirstTex, vUv * _FirstTex_ST.xy + _FirstTex_ST.zw);
    vec4 second = texture(_SecondTex, vUv * _SecondTex_ST.xy + _SecondTex_ST.zw);
    vec4 color = first * second * _Color;
    float core = 1.0 - smoothstep(0.4, 1.0, abs(vUv.x * 2.0 - 1.0));
    fragColor = vec4(color.rgb, color.a * core * Visibility());
}
