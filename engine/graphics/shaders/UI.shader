// What canvases draw with: alpha-blended, without light or fog.
@shader UI
@queue 3000
@tag RenderType Transparent
@texture _MainTex
@color _Color 1 1 1 1
@blend SrcAlpha OneMinusSrcAlpha
@depthwrite off
@cull off

@fragment
void main() { fragColor = texture(_MainTex, vUv) * _Color * vColor; }
