// Lays the glow over the picture: pass 0 adds it, pass 1 screens it.
@shader Sample/GlowCompose
@texture _MainTex
@float _Strength 1

@fragment
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb * _Strength, 0.0); }

@pass
@blend One One

@pass
@blend One OneMinusSrcColor
