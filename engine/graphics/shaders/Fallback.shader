// Stands in for a shader that is missing or does not compile.
@shader Fallback
@cull off

@fragment
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
