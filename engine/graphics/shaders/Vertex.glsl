// Comes before every vertex stage.
#define VERTEX 1

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec4 aTangent;
layout(location = 5) in vec2 aUv1;
layout(location = 6) in vec2 aUv2;
layout(location = 7) in vec2 aUv3;
layout(location = 8) in vec4 aBones;
layout(location = 9) in vec4 aWeights;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vAmbient; // w: the share of the main light that gets here.

// Slots 0-3: the matrix, 4: the tint, 5: occlusion, 6-14: the light probe, from 15: the instanced properties.
#ifdef INSTANCED
uniform sampler2D InstanceVectors;
vec4 ObjectData(int slot) { return texelFetch(InstanceVectors, ivec2(slot, gl_InstanceID), 0); }
#else
uniform vec4 ObjectVectors[19];
vec4 ObjectData(int slot) { return ObjectVectors[slot]; }
#endif

#ifdef SKINNED
layout(std140) uniform Bones { mat4 BoneToWorld[256]; };
mat4 ObjectToWorld()
{
    ivec4 bones = ivec4(aBones);
    return BoneToWorld[bones.x] * aWeights.x + BoneToWorld[bones.y] * aWeights.y +
           BoneToWorld[bones.z] * aWeights.z + BoneToWorld[bones.w] * aWeights.w;
}
#else
mat4 ObjectToWorld() { return mat4(ObjectData(0), ObjectData(1), ObjectData(2), ObjectData(3)); }
#endif

vec3 ProbeLight(vec3 n)
{
    vec4 light = ObjectData(6) + ObjectData(7) * n.y + ObjectData(8) * n.z + ObjectData(9) * n.x +
                 ObjectData(10) * (n.x * n.y) + ObjectData(11) * (n.y * n.z) + ObjectData(12) * (3.0 * n.z * n.z - 1.0) +
                 ObjectData(13) * (n.x * n.z) + ObjectData(14) * (n.x * n.x - n.y * n.y);
    return max(light.rgb, 0.0);
}

// By the cofactors, which hold under any scale.
vec3 WorldNormal(mat4 toWorld)
{
    vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
    vec3 normal = mat3(cross(y, z), cross(z, x), cross(x, y)) * aNormal;
    return normalize(dot(cross(x, y), z) < 0.0 ? -normal : normal);
}

// Sets every output.
void EmitVertex(mat4 toWorld)
{
    vWorld = (toWorld * vec4(aPosition, 1.0)).xyz;
    vNormal = WorldNormal(toWorld);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor * ObjectData(4);
    vAmbient = vec4(ProbeLight(vNormal), ObjectData(5).x);
    gl_Position = WorldToClip * vec4(vWorld, 1.0);
}

// The same for a mesh whose -1..1 covers the picture, whatever the camera.
void EmitScreenVertex()
{
    EmitVertex(ObjectToWorld());
    gl_Position = vec4(vWorld.xy, 0.0, 1.0);
}
