// For MobileBloom: pass 0 keeps what is bright, 1 and 2 blur it, 3 adds it to the picture.
@shader Sample/Bloom
@texture _MainTex
@texture _Bloom black
@color _ColorMix 1 1 1 1
@vector _Parameter // The spread, unused, the intensity, and one minus the threshold.
@float _OffsetValue

@common
vec4 Blur(vec2 uv, vec2 direction)
{
    vec2 stride = direction * _MainTex_TexelSize.xy * _Parameter.x * (1.0 + _OffsetValue * 0.5);
    return (texture(_MainTex, uv - stride) + texture(_MainTex, uv) + texture(_MainTex, uv + stride)) / 3.0;
}

@pass
@fragment
void main() { fragColor = vec4(max(texture(_MainTex, vUv).rgb - _Parameter.w, 0.0) * _Parameter.z, 1.0); }

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(0.0, 1.0)); }

@pass
@fragment
void main() { fragColor = Blur(vUv, vec2(1.0, 0.0)); }

@pass
@fragment
void main() { fragColor = texture(_MainTex, vUv) + vec4(texture(_Bloom, vUv).rgb * _ColorMix.rgb, 0.0); }
