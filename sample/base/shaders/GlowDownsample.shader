// The sum of four samples, times the strength.
@shader Sample/GlowDownsample
@texture _MainTex
@float _Strength 0.25

@fragment
void main()
{
    vec2 near = _MainTex_TexelSize.xy;
    vec2 across = vec2(near.x, -near.y);
    fragColor = (texture(_MainTex, vUv + near) + texture(_MainTex, vUv - near) + texture(_MainTex, vUv + across) +
                 texture(_MainTex, vUv - across)) * _Strength;
}
