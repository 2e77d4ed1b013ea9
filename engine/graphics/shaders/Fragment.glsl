// Comes before every fragment stage.
#define FRAGMENT 1

in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vAmbient;

out vec4 fragColor;

uniform sampler2D _ShadowMap;
uniform sampler2D _CameraDepthTexture;

// 1 in the light, less in shadow.
float Sunlight()
{
    vec3 point = (WorldToShadow * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
    bool mapped = all(greaterThan(point, vec3(0.0))) && all(lessThan(point, vec3(1.0)));
    bool shaded = LightColor.w > 0.0 && mapped && textureLod(_ShadowMap, point.xy, 0.0).r < point.z;
    return shaded ? 1.0 - LightColor.w : 1.0;
}

// All the diffuse light on a surface that faces `normal`.
vec3 Lighting(vec3 normal)
{
    float facing = max(dot(normalize(normal), LightDirection.xyz), 0.0);
    return vAmbient.rgb + LightColor.rgb * (facing * Sunlight() * vAmbient.w);
}

// The distance of this fragment in front of the camera.
float EyeDepth() { return -(WorldToCamera * vec4(vWorld, 1.0)).z; }

// 1 in clear air, 0 where there is only fog.
float Visibility()
{
    float depth = max(EyeDepth(), 0.0);
    float thickness = FogShape.y * depth;
    int mode = int(FogShape.x);
    if (mode == 1)
        return clamp((FogShape.w - depth) / max(FogShape.w - FogShape.z, 1e-4), 0.0, 1.0);
    return mode == 2 ? exp(-thickness) : mode == 3 ? exp(-thickness * thickness) : 1.0;
}

vec3 ApplyFog(vec3 color) { return mix(FogColor.rgb, color, Visibility()); }

vec2 ScreenUv() { return (gl_FragCoord.xy - Viewport.xy) / Viewport.zw; }

// The distance of the opaque things at that point of the picture, for a camera that keeps a depth texture.
float SceneDepth(vec2 uv)
{
    vec4 point = ClipToCamera * vec4(vec3(uv, textureLod(_CameraDepthTexture, uv, 0.0).r) * 2.0 - 1.0, 1.0);
    return -point.z / point.w;
}
