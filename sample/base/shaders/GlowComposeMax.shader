// Adds a coarser level of the glow onto a finer one.
@shader Sample/GlowComposeMax
@texture _MainTex
@texture _DestTex black
@float _Strength 1

@fragment
void main() { fragColor = texture(_DestTex, vUv) + texture(_MainTex, vUv) * _Strength; }
