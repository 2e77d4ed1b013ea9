// A Gaussian of nine texels from five samples: pass 0 across, pass 1 up and down.
@shader Sample/GlowBlur
@texture _MainTex
@float _offset1
@float _offset2

@common
vec4 Blur(vec2 uv, vec2 direction)
{
    vec2 texel = direction * _MainTex_TexelSize.xy;
    return texture(_MainTex, uv) * 0.227027 +
           (texture(_MainTex, uv + texel * _offset1) + texture(_MainTex, uv - texel * _offset1)) * 0.316216 +
           (texture(_MainTex, uv + texel * _offset2) + texture(_MainTex, uv - texel * _offset2)) * 0.070270;
}

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(1.0, 0.0)); }

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(0.0, 1.0)); }
