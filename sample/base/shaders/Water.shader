// Fades out where the ground is close beneath it. Its object needs an LPWEdgeBlend.
@shader Sample/Water
@queue 3000
@tag RenderType Transparent
@color _Color 0.1 0.4 0.7 0.8
@float _EdgeBlend 1 // The depth over which it fades; 0.1 or less for a hard edge.
@blend SrcAlpha OneMinusSrcAlpha
@depthwrite off

@fragment
void main()
{
    float edge = _EdgeBlend > 0.1 ? clamp((SceneDepth(ScreenUv()) - EyeDepth()) / _EdgeBlend, 0.0, 1.0) : 1.0;
    fragColor = vec4(ApplyFog(_Color.rgb * Lighting(vNormal)), _Color.a * edge);
}
