// For CameraVague: blurs and dims the captured screen in one pass.
@shader Sample/BackdropBlur
@texture _MainTex
@color _Color 0.7 0.7 0.7 1
@float _Radius 0.008 // As a share of the picture's height.

@fragment
const int Samples = 32;
const float GoldenAngle = 2.39996;

void main()
{
    vec2 reach = _Radius * vec2(_MainTex_TexelSize.x * _MainTex_TexelSize.w, 1.0);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < Samples; ++i) {
        float angle = float(i) * GoldenAngle;
        sum += texture(_MainTex, vUv + vec2(cos(angle), sin(angle)) * reach * sqrt(float(i) / float(Samples - 1))).rgb;
    }
    fragColor = vec4(sum / float(Samples) * _Color.rgb, 1.0);
}
