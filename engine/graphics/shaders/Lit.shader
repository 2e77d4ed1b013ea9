// Opaque, lit by the main light and the probes, with shadows and fog.
@shader Lit
@tag RenderType Opaque
@texture _MainTex
@color _Color 1 1 1 1
@color _Emission 0 0 0 0

@fragment
void main()
{
    vec3 surface = (texture(_MainTex, vUv) * _Color * vColor).rgb;
    fragColor = vec4(ApplyFog(surface * Lighting(vNormal) + _Emission.rgb), 1.0);
}
