// A Gaussian blur: pass 0 across, pass 1 up and down.
@shader Blur
@texture _MainTex
@float _Spread 1 // Texels between samples.

@common
vec4 Blur(vec2 uv, vec2 direction)
{
    vec2 stride = direction * _MainTex_TexelSize.xy * _Spread;
    vec4 sum = texture(_MainTex, uv) * 20.0;
    sum += (texture(_MainTex, uv + stride) + texture(_MainTex, uv - stride)) * 15.0;
    sum += (texture(_MainTex, uv + stride * 2.0) + texture(_MainTex, uv - stride * 2.0)) * 6.0;
    sum += texture(_MainTex, uv + stride * 3.0) + texture(_MainTex, uv - stride * 3.0);
    return sum / 64.0;
}

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(1.0, 0.0)); }

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(0.0, 1.0)); }
