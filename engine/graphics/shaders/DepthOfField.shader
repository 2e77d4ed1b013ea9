// Averages each pixel over its circle of confusion.
@shader DepthOfField
@texture _MainTex
@vector _Lens // The focus distance; the circle's radius at infinity and its limit, as shares of the picture's height.

@fragment
const int Samples = 24;
const float GoldenAngle = 2.39996;

void main()
{
    float depth = SceneDepth(vUv);
    float radius = min(abs(depth - _Lens.x) / depth * _Lens.y, _Lens.z);
    vec2 reach = radius * vec2(_MainTex_TexelSize.x * _MainTex_TexelSize.w, 1.0);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < Samples; ++i) {
        float angle = float(i) * GoldenAngle;
        sum += texture(_MainTex, vUv + vec2(cos(angle), sin(angle)) * reach * sqrt(float(i) / float(Samples - 1)));
    }
    fragColor = sum / float(Samples);
}
