// For the images and texts under a SmoothMask. Its rectangles are top, bottom, left and right, in shares of the graphic.
@shader Sample/SoftMask
@queue 3000
@tag RenderType Transparent
@texture _MainTex
@vector _OffsetRect 1 0 0 1
@vector _SmoothRect 1 0 0 1
@vector _LeftTop -10000 10000 0 0
@vector _RightBottom 10000 -10000 0 0
@blend SrcAlpha OneMinusSrcAlpha
@depthwrite off
@cull off

@vertex
out vec2 vShare;

void main()
{
    EmitVertex(ObjectToWorld());
    vec2 low = vec2(_LeftTop.x, _RightBottom.y);
    vShare = (aPosition.xy - low) / (vec2(_RightBottom.x, _LeftTop.y) - low);
}

@fragment
in vec2 vShare;

void main()
{
    vec4 depth = (vShare.yyxx - _OffsetRect) * vec4(-1.0, 1.0, 1.0, -1.0);
    vec4 shown = clamp(depth / max(abs(_SmoothRect - _OffsetRect), 1e-5), 0.0, 1.0);
    fragColor = texture(_MainTex, vUv) * vColor;
    fragColor.a *= shown.x * shown.y * shown.z * shown.w;
}
