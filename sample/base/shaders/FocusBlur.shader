// For CameraCotroller_FocusBlur: pass 0 smears a small copy toward the centre, pass 1 keeps the centre sharp.
@shader Sample/FocusBlur
@texture _MainTex
@texture _BlurTex
@vector _BlurCenter 0.5 0.5
@float _BlurFactor 1
@float _BlurStrength 1

@pass
@fragment
const int Samples = 8;

void main()
{
    vec4 sum = vec4(0.0);
    for (int i = 0; i < Samples; ++i)
        sum += texture(_MainTex, mix(vUv, _BlurCenter.xy, _BlurFactor * 0.02 * float(i)));
    fragColor = sum / float(Samples);
}

@pass
@fragment
void main()
{
    float share = smoothstep(0.1, 0.5, distance(vUv, _BlurCenter.xy) * _BlurStrength);
    fragColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), share);
}
