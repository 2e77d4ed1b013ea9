// Brightens the whole picture.
@shader Custom/Lightning
@queue 3000
@float Intensity 0
@color Color 1 1 1 1
@blend One One
@depthtest always
@depthwrite off
@cull off

@vertex
void main() { EmitScreenVertex(); }

@fragment
void main() { fragColor = vec4(Color.rgb * Intensity, 0.0); }
