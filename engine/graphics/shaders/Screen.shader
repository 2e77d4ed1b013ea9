// Copies its texture, whatever the camera: -1..1 of the world's x and y covers the picture.
@shader Screen
@texture _MainTex
@color _Color 1 1 1 1
@depthtest always
@depthwrite off
@cull off

@vertex
void main() { EmitScreenVertex(); }

@fragment
void main() { fragColor = texture(_MainTex, vUv) * _Color * vColor; }
