// For CrowdRenderTask: skins each instance from the baked bone matrices. An ordinary renderer shows the bind pose.
@shader Sample/Crowd
@tag RenderType Opaque
@texture _MainTex
@color _Color 1 1 1 1 // Tints as far as the vertex colour is opaque.
@float _EnableSkinning 0
@texture _BakedAnimationTexture black
@vector _BakedAnimationTexture_SizeInfo 1 1 1 3
@instanced _AnimationMatrixIndexArray

@vertex
vec4 BakedTexel(int index)
{
    int width = int(_BakedAnimationTexture_SizeInfo.x);
    return texelFetch(_BakedAnimationTexture, ivec2(index % width, index / width), 0);
}

// Row r of matrix m is texel 3m + r.
mat4 BakedMatrix(float index)
{
    int first = int(index) * int(_BakedAnimationTexture_SizeInfo.w);
    return transpose(mat4(BakedTexel(first), BakedTexel(first + 1), BakedTexel(first + 2), vec4(0.0, 0.0, 0.0, 1.0)));
}

mat4 Pose(float firstMatrix)
{
    mat4 pose = mat4(0.0);
    for (int i = 0; i < 4; ++i)
        if (aWeights[i] > 0.0)
            pose += BakedMatrix(firstMatrix + aBones[i]) * aWeights[i];
    return pose;
}

mat4 BlendedPose()
{
    // The weights overshoot in the last frame of a cross-fade.
    vec4 frames = _AnimationMatrixIndexArray;
    mat4 pose = Pose(frames.x) * clamp(frames.y, 0.0, 1.0);
    return frames.w > 0.0 ? pose + Pose(frames.z) * min(frames.w, 1.0) : pose;
}

void main() { EmitVertex(_EnableSkinning > 0.0 ? ObjectToWorld() * BlendedPose() : ObjectToWorld()); }

@fragment
void main() { fragColor = vec4(0.0); }

@pass shadow

// The colour.
@pass
@fragment
void main()
{
    vec3 surface = texture(_MainTex, vUv).rgb * vColor.rgb * mix(vec3(1.0), _Color.rgb, vColor.a);
    fragColor = vec4(ApplyFog(surface * Lighting(vNormal)), 1.0);
}

// Depth alone. It is drawn first, so that a dense crowd lights each pixel once.
@pass
@colorwrite off
