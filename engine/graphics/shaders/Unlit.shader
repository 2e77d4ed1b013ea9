// Opaque, with fog but no light.
@shader Unlit
@tag RenderType Opaque
@texture _MainTex
@color _Color 1 1 1 1

@fragment
void main() { fragColor = vec4(ApplyFog((texture(_MainTex, vUv) * _Color * vColor).rgb), 1.0); }
