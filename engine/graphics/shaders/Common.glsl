// Comes before both stages of every shader.
precision highp float;
precision highp int;
precision highp sampler2D;

layout(std140) uniform View {
    mat4 WorldToClip;
    mat4 WorldToCamera;
    mat4 ClipToCamera;
    mat4 WorldToShadow;
    vec4 CameraPosition;
    vec4 LightDirection; // Toward the light.
    vec4 LightColor;     // w: the strength of its shadows.
    vec4 FogColor;
    vec4 FogShape;       // The mode (0 for none), density, start and end.
    vec4 Viewport;       // x, y, width and height in pixels.
    vec4 Time;           // Game seconds, real seconds.
};
