// For floors and walls: lit, with the snow, rain and colour grading that the level's components switch on.
@shader Sample/Level
@tag RenderType Opaque
@keywords USE_LUT WEATHER_SNOW WEATHER_RAIN
@texture _MainTex
@color _Color 1 1 1 1

@fragment
uniform sampler2D global_LUT, _SnowTex, _RippleTex;
uniform vec4 global_LUT_TexelSize, _SnowOffset, _SnowColor;
uniform float _SnowTiling, _SnowCoverage, _SnowEmissive, _RippleSpeed, _RippleTiling, _RippleIntensity;

// The table is a row of N squares of N x N texels: red across each, green up, blue from square to square.
vec3 Grade(vec3 color)
{
    vec3 cell = clamp(color, 0.0, 1.0) * (global_LUT_TexelSize.w - 1.0);
    vec2 uv = (vec2(floor(cell.b) * global_LUT_TexelSize.w + cell.r, cell.g) + 0.5) * global_LUT_TexelSize.xy;
    vec2 nextSquare = vec2(global_LUT_TexelSize.y, 0.0);
    return mix(textureLod(global_LUT, uv, 0.0).rgb, textureLod(global_LUT, uv + nextSquare, 0.0).rgb, fract(cell.b));
}

void main()
{
    vec3 surface = (texture(_MainTex, vUv) * _Color * vColor).rgb;
    vec3 glow = vec3(0.0);
    float upward = max(normalize(vNormal).y, 0.0);
#ifdef WEATHER_SNOW
    float snow = clamp(texture(_SnowTex, vWorld.xz * _SnowTiling + _SnowOffset.xy).r * upward * _SnowCoverage, 0.0, 1.0);
    surface = mix(surface, _SnowColor.rgb, snow);
    glow += _SnowColor.rgb * snow * _SnowEmissive;
#endif
#ifdef WEATHER_RAIN
    float wave = fract(texture(_RippleTex, vWorld.xz * _RippleTiling).r - Time.x * _RippleSpeed);
    surface *= 1.0 - upward * _RippleIntensity * (0.4 - 0.25 * wave * wave * wave);
#endif
    vec3 color = ApplyFog(surface * Lighting(vNormal) + glow);
#ifdef USE_LUT
    color = Grade(color);
#endif
    fragColor = vec4(color, 1.0);
}
