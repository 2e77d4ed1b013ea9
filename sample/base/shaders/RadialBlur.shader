// For FX_CameraBlur: pass 0 smears a small copy toward the centre, pass 1 mixes it in, more so further out.
@shader Sample/RadialBlur
@texture _MainTex
@texture _BlurTex
@vector _BlurCenter 0.5 0.5
@float _BlurFactor
@float _LerpFactor
@float _TimeChage 1

@pass
@fragment
const int Samples = 8;

void main()
{
    vec4 sum = vec4(0.0);
    for (int i = 0; i < Samples; ++i)
        sum += texture(_MainTex, mix(vUv, _BlurCenter.xy, _BlurFactor * float(i)));
    fragColor = sum / float(Samples);
}

@pass
@fragment
void main()
{
    float share = clamp(distance(vUv, _BlurCenter.xy) * 4.0 * _LerpFactor, 0.0, 1.0) * _TimeChage;
    fragColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), share);
}
