// For characters: lit, with what RenderEffectController fades and tints.
@shader Sample/Model
@tag RenderType Opaque
@texture _MainTex
@texture _SkinMask clear // Its four channels say where "_Color0" to "_Color3" tint.
@color _Color 1 1 1 1
@color _Emission 0 0 0 0
@float _Alpha 1
@float _RimPower 0
@color _Color0 1 1 1 1
@color _Color1 1 1 1 1
@color _Color2 1 1 1 1
@color _Color3 1 1 1 1

@fragment
void main()
{
    // Dithered, so that a fading model still sorts as an opaque one.
    if (_Alpha <= fract(dot(gl_FragCoord.xy, vec2(0.754878, 0.569840))))
        discard;
    vec4 mask = texture(_SkinMask, vUv);
    vec4 skin = mix(vec4(1.0), _Color0, mask.r) * mix(vec4(1.0), _Color1, mask.g) * mix(vec4(1.0), _Color2, mask.b) *
                mix(vec4(1.0), _Color3, mask.a);
    vec3 surface = (texture(_MainTex, vUv) * _Color * vColor * skin).rgb;
    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(CameraPosition.xyz - vWorld)));
    fragColor = vec4(ApplyFog(surface * Lighting(vNormal) + _Emission.rgb + rim * rim * _RimPower), 1.0);
}
