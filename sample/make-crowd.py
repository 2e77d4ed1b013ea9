#!/usr/bin/env python3
"""Models, animates and bakes the sample's crowd monster. The results are committed, so run this only after changing it.

Space is the game's: x right, y up, z forward. A matrix is the three rows of a 3x4.
"""
import json
import math
import struct
import zlib
from pathlib import Path

FOLDER = Path(__file__).parent / "base" / "crowd"
FRAME_RATE = 30
TEXTURE_WIDTH = 64

BONES = BODY, TAIL, LEFT_ARM, RIGHT_ARM, LEFT_LEG, RIGHT_LEG = range(6)
SIDES = ((-1, LEFT_ARM, LEFT_LEG), (1, RIGHT_ARM, RIGHT_LEG))

# The material's colour tints only the opaque ones.
SKIN, DARK_SKIN = (255, 255, 255, 255), (170, 160, 185, 255)
IVORY, WHITE, BLACK, MOUTH = (255, 235, 180, 0), (255, 255, 255, 0), (25, 15, 35, 0), (90, 15, 35, 0)


def transformed(matrix, point, w=1):
    return [sum(a * b for a, b in zip(row, (*point, w))) for row in matrix]


def product(first, *rest):
    if not rest:
        return first
    columns = [transformed(first, column, i == 3) for i, column in enumerate(zip(*product(*rest)))]
    return list(zip(*columns))


def move(x, y, z):
    return [(1, 0, 0, x), (0, 1, 0, y), (0, 0, 1, z)]


def scale(x, y, z):
    return [(x, 0, 0, 0), (0, y, 0, 0), (0, 0, z, 0)]


def turn(pitch=0, yaw=0, roll=0, pivot=(0, 0, 0)):
    """In degrees. Pitch tips up toward forward, yaw forward toward right, and roll right toward up."""
    (cx, sx), (cy, sy), (cz, sz) = ((math.cos(a), math.sin(a)) for a in map(math.radians, (pitch, yaw, roll)))
    return product(move(*pivot),
                   [(cy, 0, sy, 0), (0, 1, 0, 0), (-sy, 0, cy, 0)],
                   [(1, 0, 0, 0), (0, cx, -sx, 0), (0, sx, cx, 0)],
                   [(cz, -sz, 0, 0), (sz, cz, 0, 0), (0, 0, 1, 0)],
                   move(*(-p for p in pivot)))


# The model

def lathe(profile, sides):
    """The clockwise triangles of (radius, height) pairs, from the bottom tip to the top one, spun about y."""
    angles = [math.tau * i / sides for i in range(sides + 1)]
    rings = [[(radius * math.sin(a), y, radius * math.cos(a)) for a in angles] for radius, y in profile]
    uppers = [(low[i], high[i + 1], high[i]) for low, high in zip(rings, rings[1:-1]) for i in range(sides)]
    lowers = [(low[i], low[i + 1], high[i + 1]) for low, high in zip(rings[1:], rings[2:]) for i in range(sides)]
    return uppers + lowers


def ball(sides, bands):
    return lathe([(math.sin(math.pi * i / bands), -math.cos(math.pi * i / bands)) for i in range(bands + 1)], sides)


BALL, LUMP, SPIKE = ball(8, 5), ball(5, 3), lathe([(0, -0.2), (1, 0), (0, 1)], 4)


def parts():
    """Each is a shape, its bone, colour, position and size, and optionally its pitch, yaw and roll."""
    yield BALL, BODY, SKIN, (0, 0.58, 0), (0.44, 0.45, 0.42)
    yield LUMP, BODY, MOUTH, (0, 0.52, 0.33), (0.25, 0.1, 0.12)
    yield BALL, BODY, WHITE, (0, 0.8, 0.25), (0.2, 0.19, 0.17), -30
    yield LUMP, BODY, BLACK, (0, 0.86, 0.38), (0.09, 0.05, 0.1), 62
    yield SPIKE, TAIL, DARK_SKIN, (0, 0.36, -0.3), (0.14, 0.5, 0.14), -80
    for pitch in (-20, -48, -76):
        yield SPIKE, BODY, DARK_SKIN, transformed(turn(pitch, pivot=(0, 0.58, 0)), (0, 0.96, 0)), (0.09, 0.22, 0.1), pitch
    for side, arm, leg in SIDES:
        yield SPIKE, BODY, IVORY, (side * 0.22, 0.88, 0.04), (0.1, 0.36, 0.1), 12, 0, side * -30
        yield SPIKE, BODY, WHITE, (side * 0.12, 0.46, 0.42), (0.045, 0.14, 0.04), 15
        yield LUMP, arm, DARK_SKIN, (side * 0.5, 0.46, 0.04), (0.12, 0.23, 0.13), 0, 0, side * 22
        yield SPIKE, arm, IVORY, (side * 0.56, 0.3, 0.06), (0.06, 0.17, 0.06), 150
        yield LUMP, leg, DARK_SKIN, (side * 0.2, 0.11, 0.06), (0.15, 0.13, 0.22)


def corners():
    """Position, normal, colour and bone of each corner, shaded flat. As glTF wants it: x mirrored, winding reversed."""
    for shape, bone, color, position, size, *angles in parts():
        place = product(scale(-1, 1, 1), move(*position), turn(*angles), scale(*size))
        for triangle in shape:
            a, b, c = (transformed(place, point) for point in reversed(triangle))
            u, v = ([q - p for p, q in zip(a, end)] for end in (b, c))
            normal = [u[i - 2] * v[i - 1] - u[i - 1] * v[i - 2] for i in range(3)]
            for point in (a, b, c):
                yield point, [n / math.hypot(*normal) for n in normal], color, bone


def write_mesh():
    vertices = list(corners())
    layout = struct.Struct("<6f12B")
    data = b"".join(layout.pack(*p, *n, *color, bone, 0, 0, 0, 255, 0, 0, 0) for p, n, color, bone in vertices)
    axes = list(zip(*(layout.unpack_from(data, at)[:3] for at in range(0, len(data), layout.size))))
    floats, octets = {"componentType": 5126, "type": "VEC3"}, {"componentType": 5121, "type": "VEC4"}
    attributes = {
        "POSITION": {**floats, "byteOffset": 0, "min": list(map(min, axes)), "max": list(map(max, axes))},
        "NORMAL": {**floats, "byteOffset": 12},
        "COLOR_0": {**octets, "byteOffset": 24, "normalized": True},
        "JOINTS_0": {**octets, "byteOffset": 28},
        "WEIGHTS_0": {**octets, "byteOffset": 32, "normalized": True},
    }
    text = json.dumps({
        "asset": {"version": "2.0"},
        "buffers": [{"byteLength": len(data)}],
        "bufferViews": [{"buffer": 0, "byteLength": len(data), "byteStride": layout.size}],
        "accessors": [{"bufferView": 0, "count": len(vertices), **a} for a in attributes.values()],
        "meshes": [{"primitives": [{"attributes": {name: i for i, name in enumerate(attributes)}}]}],
    }).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN") + data
    (FOLDER / "CrowdMonsterMesh.glb").write_bytes(struct.pack("<4s2I", b"glTF", 2, 12 + len(body)) + body)


# The clips: each gives the pose at t, from 0 to 1

def pose(root=move(0, 0, 0), stretch=1, lean=0, sway=0, wag=0, reach=0, spread=0, stride=0):
    """The matrix of each bone. Angles are in degrees."""
    girth = stretch ** -0.5
    body = product(root, turn(lean, 0, sway, (0, 0.2, 0)), scale(girth, stretch, girth))
    bones = {BODY: body, TAIL: product(body, turn(0, wag, 0, (0, 0.36, -0.3)))}
    for side, arm, leg in SIDES:
        bones[arm] = product(body, turn(-reach - side * stride, 0, side * spread, (side * 0.42, 0.64, 0)))
        bones[leg] = product(root, turn(side * stride, pivot=(0, 0.4, 0)))
    return [bones[bone] for bone in BONES]


def keyed(t, *keys):
    """Eases through (time, value) keys."""
    for (start, a), (end, b) in zip(keys, keys[1:]):
        if t <= end:
            return a + (b - a) * (1 - math.cos(math.pi * (t - start) / (end - start))) / 2
    return keys[-1][1]


def idle(t):
    breath = math.sin(math.tau * t)
    return pose(stretch=1 + 0.05 * breath, spread=6 * breath, wag=20 * math.cos(math.tau * t))


def walk(t):
    step = math.sin(math.tau * t)
    return pose(move(0, 0.09 * abs(step), 0), stretch=0.95 + 0.1 * abs(step), lean=8, sway=8 * step, wag=-30 * step,
                spread=12, stride=42 * step)


def attack(t):
    lunge = keyed(t, (0, 0), (0.3, -0.6), (0.48, 1), (1, 0))
    return pose(move(0, keyed(t, (0, 0), (0.3, 0.18), (0.48, 0)), 0.35 * lunge), stretch=1 - 0.15 * lunge,
                lean=30 * lunge, reach=keyed(t, (0, 0), (0.3, 170), (0.48, 75), (1, 0)))


def death(t):
    """Hops, lands on its back and shrivels away."""
    fall, size = keyed(t, (0, 0), (0.4, 1)), keyed(t, (0, 1), (0.65, 1), (0.95, 0.01))
    height = keyed(t, (0, 0), (0.18, 0.5), (0.4, 0.36), (0.5, 0.46), (0.6, 0.38))
    root = product(move(0, 0, -0.5 * fall), scale(size, size, size), move(0, height, 0.5 * fall), turn(-90 * fall))
    return pose(root, spread=70 * fall, stride=30 * math.sin(5 * math.tau * t) * (1 - t))


# Name: seconds, whether it loops, and the pose.
CLIPS = {"Idle": (1, True, idle), "Walk": (0.5, True, walk), "Attack": (0.5, False, attack), "Death": (1, False, death)}


def name_hash(name):
    return struct.unpack("i", struct.pack("I", zlib.crc32(name.encode())))[0]


def named(name):
    return {"name": name, "nameHash": name_hash(name)}


def write_asset(name, fields):
    (FOLDER / f"{name}.json").write_text("// Written by make-crowd.py.\n" + json.dumps(fields, indent=1) + "\n")


def write_sheet():
    clips, matrices = [], []
    for name, (seconds, _, clip) in CLIPS.items():
        frames = round(seconds * FRAME_RATE)
        clips.append({**named(name), "MatrixStartIndex": len(matrices), "MatrixCount": frames * len(BONES)})
        matrices += [matrix for frame in range(frames) for matrix in clip(frame / frames)]
    texels = [struct.pack("<4e", *row) for matrix in matrices for row in matrix]
    texels += [bytes(8)] * (-len(texels) % TEXTURE_WIDTH)
    (FOLDER / "CrowdMonsterTexels.bytes").write_bytes(b"".join(texels))
    write_asset("CrowdMonsterSheet", {
        "type": "BakedAnimationSheet", "Clips": clips, "FrameRate": FRAME_RATE, "BoneCount": len(BONES),
        "TextureWidth": TEXTURE_WIDTH, "TextureHeight": len(texels) // TEXTURE_WIDTH,
        "RawTexture": "@CrowdMonsterTexels"})


# The controller

def when(parameter, mode="If", threshold=0):
    return {"mode": mode, "parameter": parameter, "parameterHash": name_hash(parameter), "threshold": threshold}


def fade(state, seconds, *conditions, **more):
    return {"destinationStateID": list(CLIPS).index(state), "duration": seconds, "hasFixedDuration": True,
            "conditions": conditions, **more}


def write_controller():
    moving, standing = when("MoveSpeed", "Greater", 0.1), when("MoveSpeed", "Less", 0.1)
    attacks = [fade("Attack", 0.08, when(trigger)) for trigger in ("Ability", "Perform")]
    at_end = {"hasExitTime": True, "exitTime": 0.9}
    transitions = {
        "Idle": [*attacks, fade("Walk", 0.15, moving)],
        "Walk": [*attacks, fade("Idle", 0.15, standing)],
        "Attack": [fade("Walk", 0.1, moving, **at_end), fade("Idle", 0.1, **at_end)],
        "Death": [],
    }
    root = len(CLIPS)
    states = [{**named(name), "ID": i, "parentStateMachineID": root, "speed": 1, "length": seconds, "loop": loop,
               "motionName": name, "motionNameHash": name_hash(name), "transitions": transitions[name]}
              for i, (name, (seconds, loop, _)) in enumerate(CLIPS.items())]
    parameters = {"MoveSpeed": "Float", "Ability": "Trigger", "Perform": "Trigger", "Destroyed": "Trigger"}
    write_asset("CrowdMonsterController", {
        "type": "BakedAnimatorController",
        "parameters": [{**named(name), "type": kind} for name, kind in parameters.items()],
        "stateMachine": {"name": "Root", "ID": root, "defaultStateID": 0, "states": states,
                         "anyStateTransitions": [fade("Death", 0.05, when("Destroyed"))]}})


write_mesh()
write_sheet()
write_controller()
