// Glow's replacement shader: each material gives its "_Emission", and opaque ones hide what is behind them.
@shader Sample/GlowOnly
@color _Emission 0 0 0 0

@fragment
void main() { fragColor = vec4(_Emission.rgb, 1.0); }

@pass
@replaces Opaque

@pass
@replaces Transparent
@blend One One
@depthwrite off
@cull off
