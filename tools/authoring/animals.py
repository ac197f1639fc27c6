#!/usr/bin/env python3
"""Writes the animal templates (Resources/Npc/<Kind>.json) and their animation controllers
(Resources/Anim/Npc<Kind>.json) of the hunt from a few measurements per kind."""
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources")

def r(v, n=3):
    return round(v, n)

def part(name, parent, mesh, color, pos=(0, 0, 0), rot=(0, 0, 0), scale=None):
    p = {"name": name, "mesh": mesh, "color": [r(c) for c in color], "position": [r(x) for x in pos],
         "rotation": [r(x, 1) for x in rot]}
    if parent:
        p["parent"] = parent
    if scale:
        p["scale"] = [r(x) for x in scale]
    return p

def box(x, y, z): return {"kind": "box", "size": [r(x), r(y), r(z)]}
def sphere(rad, seg=8, rings=6): return {"kind": "sphere", "radius": r(rad), "segments": seg, "rings": rings}
def cyl(rad, h, seg=6): return {"kind": "cylinder", "radius": r(rad), "height": r(h), "segments": seg}
def cone(rad, h, seg=6): return {"kind": "cone", "radius": r(rad), "height": r(h), "segments": seg}

def darker(c, f=0.6): return [c[0] * f, c[1] * f, c[2] * f, 1]

BLACK = [0.06, 0.05, 0.05, 1]
WHITE = [0.93, 0.92, 0.88, 1]

# --- quadrupeds --------------------------------------------------------------------------

def quadruped(k):
    L, W, H, leg = k["length"], k["width"], k["height"], k["leg"]
    legR = k.get("legRadius", W * 0.13)
    coat, belly = k["coat"], k.get("belly", k["coat"])
    neckLen, neckW = k["neck"], k.get("neckWidth", W * 0.45)
    hw, hh, hl = k["head"]
    neckRest = k.get("neckAngle", 30)
    parts = []
    bodyY = leg + H / 2
    parts.append(part("Body", "", box(W * 0.85, H * 0.8, L * 0.9), coat, (0, bodyY, 0)))
    # The rounded barrel over the boxy core; a leaf part, so its scale moves nothing else.
    parts.append(part("Torso", "Body", sphere(0.5, 10, 7), coat, (0, 0, 0), (0, 0, 0), (W * 1.12, H * 1.15, L * 1.05)))
    parts.append(part("Belly", "Body", sphere(0.5, 8, 5), belly, (0, -H * 0.25, 0), (0, 0, 0), (W * 0.95, H * 0.6, L * 0.85)))
    if k.get("haunch"):
        for s_ in (1, -1):
            parts.append(part("Haunch" + ("L" if s_ > 0 else "R"), "Body", sphere(0.5, 8, 5), coat,
                              (s_ * W * 0.3, -H * 0.1, -L * 0.28), (0, 0, 0), (W * 0.45, H * 0.8, L * 0.5)))
    if k.get("hump"):
        hx, hy, hz = k["hump"]
        parts.append(part("Hump", "Body", box(W * hx, H * hy, L * hz), k.get("humpColor", coat),
                          (0, H * 0.5, L * 0.22), (-12, 0, 0)))
    if k.get("chest"):
        parts.append(part("Chest", "Body", box(W * 1.08, H * 1.05, L * 0.35), k["chest"], (0, 0.02, L * 0.33)))
    # Legs: a joint at the hip that the walk swings, the shin below it and a hoof or paw.
    for name, sx, sz in (("FL", 1, 1), ("FR", -1, 1), ("BL", 1, -1), ("BR", -1, -1)):
        x, z = sx * (W / 2 - legR * 1.1), sz * (L / 2 - legR * 1.8)
        parts.append(part("Leg" + name, "Body", sphere(legR * 1.45, 6, 4), coat, (x, -H / 2 + legR, z)))
        parts.append(part("Shin" + name, "Leg" + name, cyl(legR, leg, 6), k.get("legColor", coat), (0, -leg / 2, 0)))
        parts.append(part("Hoof" + name, "Shin" + name, box(legR * 2.2, legR * 1.2, legR * 2.6), k.get("hoof", darker(coat, 0.35)),
                          (0, -leg / 2 + legR * 0.2, legR * 0.3)))
    # Neck and head.
    parts.append(part("Neck", "Body", sphere(neckW * 0.55, 6, 4), coat, (0, H * 0.3, L / 2 - neckW * 0.4), (neckRest, 0, 0)))
    parts.append(part("Throat", "Neck", box(neckW, neckLen, neckW * 1.1), coat, (0, neckLen / 2, 0)))
    parts.append(part("Head", "Neck", box(hw, hh, hl), k.get("headColor", coat), (0, neckLen + hh * 0.1, hl * 0.25), (-neckRest + 12, 0, 0)))
    snout = k.get("snout", (hw * 0.7, hh * 0.7, hl * 0.5))
    parts.append(part("Snout", "Head", box(*snout), k.get("snoutColor", darker(coat, 0.8)), (0, -hh * 0.12, hl / 2 + snout[2] * 0.4)))
    parts.append(part("Nose", "Snout", box(snout[0] * 0.6, snout[1] * 0.4, 0.03 + snout[2] * 0.05), BLACK, (0, snout[1] * 0.15, snout[2] / 2)))
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        parts.append(part("Eye" + side, "Head", sphere(max(0.02, hh * 0.09), 6, 4), BLACK, (s * hw / 2, hh * 0.15, hl * 0.2)))
        ear = k.get("ear", (hw * 0.18, hh * 0.6))
        earMesh = sphere(ear[0], 6, 4) if k.get("roundEars") else cone(ear[0], ear[1], 5)
        parts.append(part("Ear" + side, "Head", earMesh, k.get("earColor", coat),
                          (s * hw * 0.35, hh / 2 + ear[1] * 0.4, -hl * 0.25), (k.get("earTilt", -10), 0, -s * k.get("earSpread", 25))))
    # Tail.
    tl, tw = k.get("tail", (H * 0.5, W * 0.12))
    parts.append(part("Tail", "Body", sphere(tw * 0.8, 5, 4), k.get("tailColor", coat), (0, H * 0.3, -L / 2), (k.get("tailAngle", 150), 0, 0)))
    parts.append(part("TailTip", "Tail", box(tw, tl, tw), k.get("tailColor", coat), (0, tl / 2, 0)))
    for extra in k.get("extras", []):
        parts.extend(extra(k))
    return parts

def antlers(k):
    hw, hh, hl = k["head"]
    out = []
    c = [0.78, 0.7, 0.55, 1]
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        out.append(part("Antler" + side, "Head", cyl(0.025, 0.55, 5), c, (s * hw * 0.3, hh / 2 + 0.25, -hl * 0.15), (-20, 0, -s * 28)))
        out.append(part("TineA" + side, "Antler" + side, cyl(0.02, 0.28, 5), c, (0, 0.05, 0.1), (55, 0, 0)))
        out.append(part("TineB" + side, "Antler" + side, cyl(0.02, 0.25, 5), c, (0, 0.22, 0.06), (40, 0, s * 10)))
        out.append(part("TineC" + side, "Antler" + side, cyl(0.018, 0.22, 5), c, (0, 0.3, -0.02), (-30, 0, -s * 15)))
    return out

def palmate(k):
    hw, hh, hl = k["head"]
    c = [0.74, 0.66, 0.5, 1]
    out = []
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        out.append(part("Antler" + side, "Head", cyl(0.045, 0.35, 5), c, (s * hw * 0.45, hh / 2 + 0.1, -hl * 0.2), (0, 0, -s * 70)))
        out.append(part("Palm" + side, "Antler" + side, box(0.7, 0.08, 0.5), c, (s * 0.1, 0.4, 0.05), (0, 0, s * 55)))
        for i, dz in enumerate((-0.15, 0.0, 0.15)):
            out.append(part(f"Point{i}{side}", "Palm" + side, cone(0.04, 0.2, 4), c, (s * 0.05, 0.12, dz), (0, 0, -s * 10)))
    out.append(part("Bell", "Head", box(0.1, 0.3, 0.12), darker(k["coat"], 0.8), (0, -k["head"][1] * 0.6, -0.05)))
    return out

def horns(k):
    hw, hh, hl = k["head"]
    c = [0.2, 0.18, 0.15, 1]
    out = []
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        out.append(part("Horn" + side, "Head", cyl(0.05, 0.2, 5), c, (s * hw * 0.55, hh * 0.3, -hl * 0.1), (0, 0, -s * 80)))
        out.append(part("HornTip" + side, "Horn" + side, cone(0.045, 0.2, 5), c, (0, 0.17, 0), (0, 0, s * 70)))
    return out

def tusks(k):
    hw, hh, hl = k["head"]
    sx, sy, sz = k["snout"]
    out = []
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        out.append(part("Tusk" + side, "Snout", cone(0.025, 0.14, 4), WHITE, (s * sx * 0.45, sy * 0.1, sz * 0.2), (-30, 0, -s * 20)))
    out.append(part("Mane", "Body", box(0.12, 0.12, k["length"] * 0.7), darker(k["coat"], 0.55), (0, k["height"] / 2 + 0.04, 0.05)))
    return out

def bushy(k):
    return [part("Brush", "TailTip", box(0.12, 0.16, 0.12), WHITE, (0, k["tail"][0] / 2, 0))]

def whiteRump(k):
    return [part("Rump", "Body", box(k["width"] * 0.8, k["height"] * 0.5, 0.06), WHITE, (0, 0.02, -k["length"] / 2 - 0.01))]

QUADS = {
    "Deer": dict(length=1.5, width=0.42, height=0.5, leg=0.85, legRadius=0.045, coat=[0.6, 0.4, 0.22, 1],
                 belly=[0.85, 0.76, 0.62, 1], neck=0.6, neckWidth=0.2, head=(0.2, 0.22, 0.4), snout=(0.14, 0.14, 0.18),
                 ear=(0.06, 0.2), tail=(0.18, 0.08), tailColor=[0.9, 0.88, 0.84, 1], tailAngle=160,
                 extras=[antlers, whiteRump], idle=3),
    "Rabbit": dict(length=0.5, width=0.3, height=0.3, leg=0.12, legRadius=0.04, haunch=True, coat=[0.58, 0.5, 0.42, 1],
                   belly=[0.86, 0.82, 0.76, 1], neck=0.08, neckWidth=0.14, neckAngle=10, head=(0.15, 0.14, 0.19),
                   snout=(0.1, 0.08, 0.07), ear=(0.03, 0.24), earSpread=10, earTilt=-20, tail=(0.08, 0.1),
                   tailColor=WHITE, tailAngle=120, idle=2),
    "Boar": dict(length=1.25, width=0.55, height=0.6, leg=0.35, legRadius=0.06, coat=[0.33, 0.27, 0.22, 1],
                 neck=0.18, neckWidth=0.36, neckAngle=70, head=(0.34, 0.34, 0.42), snout=(0.2, 0.18, 0.22),
                 snoutColor=[0.45, 0.36, 0.32, 1], ear=(0.07, 0.14), tail=(0.22, 0.04), tailAngle=170,
                 extras=[tusks], idle=2),
    "Fox": dict(length=0.7, width=0.26, height=0.28, leg=0.32, legRadius=0.03, coat=[0.86, 0.84, 0.8, 1],
                belly=[0.97, 0.97, 0.97, 1], legColor=[0.55, 0.5, 0.45, 1], neck=0.16, neckWidth=0.13, neckAngle=45,
                head=(0.17, 0.15, 0.2), snout=(0.08, 0.07, 0.14), ear=(0.06, 0.14), earSpread=15,
                earColor=[0.55, 0.5, 0.45, 1], tail=(0.5, 0.16), tailAngle=112, extras=[bushy], idle=2),
    "Wolf": dict(length=1.15, width=0.34, height=0.38, leg=0.55, legRadius=0.045, coat=[0.48, 0.47, 0.45, 1],
                 belly=[0.78, 0.76, 0.72, 1], chest=[0.62, 0.6, 0.57, 1], neck=0.25, neckWidth=0.24, neckAngle=50,
                 head=(0.24, 0.22, 0.28), snout=(0.12, 0.11, 0.2), ear=(0.06, 0.14), earSpread=12,
                 tail=(0.45, 0.09), tailAngle=140, idle=2),
    "Moose": dict(length=2.1, width=0.7, height=0.85, leg=1.15, legRadius=0.07, coat=[0.3, 0.22, 0.16, 1],
                  legColor=[0.55, 0.48, 0.4, 1], hump=(0.8, 0.5, 0.35), neck=0.55, neckWidth=0.38, neckAngle=55,
                  head=(0.32, 0.36, 0.7), snout=(0.28, 0.3, 0.3), ear=(0.08, 0.2), tail=(0.15, 0.08),
                  extras=[palmate], idle=3),
    "Bear": dict(length=1.75, width=0.85, height=0.85, leg=0.55, legRadius=0.13, coat=[0.4, 0.27, 0.16, 1],
                 hump=(0.7, 0.4, 0.3), neck=0.25, neckWidth=0.5, neckAngle=65, head=(0.46, 0.42, 0.45),
                 snout=(0.24, 0.2, 0.24), snoutColor=[0.55, 0.42, 0.3, 1], ear=(0.09, 0.12), earSpread=5,
                 tail=(0.1, 0.1), tailAngle=120, hoof=[0.18, 0.12, 0.08, 1], roundEars=True, haunch=True, idle=2),
    "Bison": dict(length=2.4, width=0.95, height=1.05, leg=0.75, legRadius=0.1, coat=[0.3, 0.21, 0.13, 1],
                  hump=(1.05, 0.55, 0.45), humpColor=[0.4, 0.28, 0.16, 1], chest=[0.4, 0.28, 0.16, 1], neck=0.3,
                  neckWidth=0.6, neckAngle=80, head=(0.55, 0.55, 0.55), snout=(0.4, 0.34, 0.22),
                  headColor=[0.24, 0.17, 0.11, 1], ear=(0.06, 0.1), tail=(0.4, 0.05), tailAngle=170,
                  extras=[horns], idle=3),
}

def quad_clips(k):
    H, leg = k["height"], k["leg"]
    bodyY = leg + H / 2
    rest = k.get("neckAngle", 30)
    headRest = -rest + 12
    legs = ["FL", "FR", "BL", "BR"]
    def legTrack(name, keys):
        return {"path": "Body/Leg" + name, "property": "rotation", "x": keys}
    def common(bodyYKeys, pitch, neck, headYaw, legKeys, tail):
        t = [{"path": "Body", "property": "position", "y": bodyYKeys},
             {"path": "Body", "property": "rotation", "x": pitch},
             {"path": "Body/Neck", "property": "rotation", "x": neck},
             {"path": "Body/Neck/Head", "property": "rotation", "y": headYaw},
             {"path": "Body/Tail", "property": "rotation", "x": tail}]
        for n in legs:
            t.append(legTrack(n, legKeys[n]))
        return t
    def const(v): return [[0, r(v)], [1, r(v)]]
    still = {n: const(0) for n in legs}
    tail = k.get("tailAngle", 150)
    clips = {}
    clips["Stand"] = {"length": 1, "loop": True, "tracks": common(const(bodyY), const(0), const(rest), const(0), still,
                                                                [[0, tail], [0.5, tail - 6], [1, tail]])}
    graze = rest + k.get("grazeDrop", 95)
    clips["Graze"] = {"length": 1, "loop": True, "tracks": common(const(bodyY - 0.02), const(3), [[0, graze], [0.5, graze + 6], [1, graze]],
                                                                const(0), still, const(tail))}
    clips["Look"] = {"length": 1, "loop": True, "tracks": common(const(bodyY), const(0), const(rest - 15),
                                                               [[0, 0], [0.25, 35], [0.5, 0], [0.75, -35], [1, 0]], still, const(tail))}
    swing = k.get("walkSwing", 22)
    a = [[0, swing], [0.5, -swing], [1, swing]]
    b = [[0, -swing], [0.5, swing], [1, -swing]]
    bob = [[0, bodyY], [0.25, bodyY + 0.02], [0.5, bodyY], [0.75, bodyY + 0.02], [1, bodyY]]
    clips["Walk"] = {"length": 1, "loop": True, "tracks": common(bob, const(0), [[0, rest + 5], [0.5, rest + 10], [1, rest + 5]], const(0),
                                                               {"FL": a, "BR": a, "FR": b, "BL": b}, const(tail - 10))}
    g = k.get("runSwing", 42)
    front = [[0, g], [0.25, -g], [0.5, g], [0.75, -g], [1, g]]
    back = [[0, -g], [0.25, g], [0.5, -g], [0.75, g], [1, -g]]
    lift = 0.08 + leg * 0.06
    runBob = [[0, bodyY], [0.125, bodyY + lift], [0.25, bodyY], [0.375, bodyY + lift], [0.5, bodyY], [0.625, bodyY + lift],
              [0.75, bodyY], [0.875, bodyY + lift], [1, bodyY]]
    pitch = [[0, -5], [0.125, 5], [0.25, -5], [0.375, 5], [0.5, -5], [0.625, 5], [0.75, -5], [0.875, 5], [1, -5]]
    clips["Run"] = {"length": 1, "loop": True, "tracks": common(runBob, pitch, const(rest + 25), const(0),
                                                              {"FL": front, "FR": front, "BL": back, "BR": back}, const(tail - 40))}
    lying = k["width"] / 2 + 0.02
    clips["Fall"] = {"length": 0.8, "loop": False, "tracks": [
        {"path": "Body", "property": "position", "y": [[0, bodyY], [0.5, bodyY * 0.8], [0.8, lying]]},
        {"path": "Body", "property": "rotation", "x": [[0, 0], [0.8, 0]], "z": [[0, 0], [0.5, 40], [0.8, 88]]},
        {"path": "Body/Neck", "property": "rotation", "x": [[0, rest], [0.8, rest + 45]]},
        {"path": "Body/Neck/Head", "property": "rotation", "y": const(0)},
    ] + [legTrack(n, [[0, 0], [0.8, 10 if n[0] == "F" else -10]]) for n in legs]}
    return clips

# --- the bird ------------------------------------------------------------------------------

def pheasant():
    body = [0.62, 0.34, 0.16, 1]
    parts = [part("Body", "", box(0.26, 0.24, 0.5), body, (0, 0.34, 0)),
             part("Breast", "Body", box(0.24, 0.2, 0.16), [0.7, 0.4, 0.18, 1], (0, -0.02, 0.24)),
             part("Neck", "Body", sphere(0.07, 6, 4), [0.1, 0.38, 0.25, 1], (0, 0.08, 0.24), (20, 0, 0)),
             part("Throat", "Neck", box(0.09, 0.18, 0.09), [0.1, 0.38, 0.25, 1], (0, 0.09, 0)),
             part("Head", "Neck", box(0.1, 0.1, 0.14), [0.08, 0.3, 0.35, 1], (0, 0.2, 0.03), (-20, 0, 0)),
             part("Wattle", "Head", box(0.11, 0.06, 0.06), [0.8, 0.1, 0.08, 1], (0, 0.0, 0.04)),
             part("Beak", "Head", cone(0.025, 0.07, 4), [0.85, 0.8, 0.55, 1], (0, -0.01, 0.1), (90, 0, 0)),
             part("EyeL", "Head", sphere(0.013, 5, 4), BLACK, (0.05, 0.02, 0.03)),
             part("EyeR", "Head", sphere(0.013, 5, 4), BLACK, (-0.05, 0.02, 0.03)),
             part("Ring", "Throat", box(0.1, 0.025, 0.1), WHITE, (0, -0.08, 0)),
             part("Tail", "Body", sphere(0.04, 5, 4), body, (0, 0.05, -0.25), (-110, 0, 0)),
             part("TailFeathers", "Tail", box(0.08, 0.55, 0.02), [0.55, 0.42, 0.25, 1], (0, 0.27, 0))]
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        parts.append(part("Wing" + side, "Body", sphere(0.04, 5, 4), body, (s * 0.13, 0.06, 0.02)))
        parts.append(part("Feathers" + side, "Wing" + side, box(0.3, 0.03, 0.32), [0.48, 0.36, 0.22, 1], (s * 0.13, 0, -0.04)))
        parts.append(part("Leg" + side, "Body", sphere(0.03, 5, 4), body, (s * 0.06, -0.12, 0.02)))
        parts.append(part("Shin" + side, "Leg" + side, cyl(0.012, 0.2, 4), [0.55, 0.5, 0.4, 1], (0, -0.1, 0)))
        parts.append(part("Foot" + side, "Shin" + side, box(0.05, 0.015, 0.08), [0.55, 0.5, 0.4, 1], (0, -0.1, 0.02)))
    return parts

def pheasant_clips():
    y = 0.34
    def const(v): return [[0, v], [1, v]]
    def tracks(bodyY, pitch, neck, wing, legL, legR):
        return [{"path": "Body", "property": "position", "y": bodyY},
                {"path": "Body", "property": "rotation", "x": pitch},
                {"path": "Body/Neck", "property": "rotation", "x": neck},
                {"path": "Body/WingL", "property": "rotation", "z": wing[0]},
                {"path": "Body/WingR", "property": "rotation", "z": wing[1]},
                {"path": "Body/LegL", "property": "rotation", "x": legL},
                {"path": "Body/LegR", "property": "rotation", "x": legR}]
    fold = (const(0), const(0))
    clips = {
        "Stand": {"length": 1, "loop": True, "tracks": tracks(const(y), const(0), [[0, 20], [0.5, 14], [1, 20]], fold, const(0), const(0))},
        "Peck": {"length": 1, "loop": True, "tracks": tracks(const(y), const(18), [[0, 60], [0.2, 110], [0.4, 70], [0.7, 115], [1, 60]],
                                                            fold, const(0), const(0))},
        "Walk": {"length": 1, "loop": True, "tracks": tracks([[0, y], [0.25, y + 0.015], [0.5, y], [0.75, y + 0.015], [1, y]], const(5),
                                                            [[0, 10], [0.25, 35], [0.5, 10], [0.75, 35], [1, 10]], fold,
                                                            [[0, 30], [0.5, -30], [1, 30]], [[0, -30], [0.5, 30], [1, -30]])},
    }
    # Flight: the body rides high above the agent (whose base offset sinks while it takes off)
    # and the wings beat four times a second.
    flap = []
    for i in range(9):
        t = i / 8
        flap.append([t, 55 if i % 2 == 0 else -35])
    clips["Fly"] = {"length": 1, "loop": True, "tracks": tracks(
        [[0, 15.5], [0.5, 15.8], [1, 15.5]], const(-8), const(10),
        ([[p[0], p[1]] for p in flap], [[p[0], -p[1]] for p in flap]), const(70), const(70))}
    clips["Fall"] = {"length": 0.6, "loop": False, "tracks": [
        {"path": "Body", "property": "position", "y": [[0, y], [0.6, 0.12]]},
        {"path": "Body", "property": "rotation", "x": [[0, 0], [0.6, 0]], "z": [[0, 0], [0.6, 90]]},
        {"path": "Body/Neck", "property": "rotation", "x": [[0, 20], [0.6, 80]]},
        {"path": "Body/WingL", "property": "rotation", "z": [[0, 0], [0.6, -20]]},
        {"path": "Body/WingR", "property": "rotation", "z": [[0, 0], [0.6, 20]]},
        {"path": "Body/LegL", "property": "rotation", "x": const(40)},
        {"path": "Body/LegR", "property": "rotation", "x": const(40)}]}
    return clips

# --- fish ----------------------------------------------------------------------------------

FISH = {
    "Trout": dict(length=1.3, height=0.32, width=0.17, back=[0.3, 0.38, 0.3, 1], side=[0.74, 0.7, 0.62, 1],
                  stripe=[0.86, 0.45, 0.45, 1], snout=0.16, fin=[0.45, 0.45, 0.38, 1]),
    "Pike": dict(length=1.9, height=0.3, width=0.19, back=[0.25, 0.33, 0.18, 1], side=[0.56, 0.6, 0.36, 1],
                 stripe=[0.82, 0.84, 0.6, 1], snout=0.36, fin=[0.55, 0.38, 0.22, 1]),
}

def fish(k):
    L, H, W = k["length"], k["height"], k["width"]
    parts = [part("Body", "", box(W, H, L * 0.62), k["side"], (0, 0, 0)),
             part("Back", "Body", box(W * 0.8, H * 0.3, L * 0.58), k["back"], (0, H * 0.42, 0)),
             part("Stripe", "Body", box(W * 1.04, H * 0.12, L * 0.5), k["stripe"], (0, 0.0, 0)),
             part("Head", "Body", box(W * 0.9, H * 0.85, L * 0.16), k["side"], (0, -H * 0.04, L * 0.36)),
             part("Snout", "Head", box(W * 0.6, H * 0.45, k["snout"]), k["back"], (0, -H * 0.08, L * 0.08 + k["snout"] / 2)),
             part("EyeL", "Head", sphere(H * 0.08, 5, 4), BLACK, (W * 0.46, H * 0.12, 0)),
             part("EyeR", "Head", sphere(H * 0.08, 5, 4), BLACK, (-W * 0.46, H * 0.12, 0)),
             part("Dorsal", "Body", box(0.02, H * 0.45, L * 0.14), k["fin"], (0, H * 0.62, -L * 0.04), (-20, 0, 0)),
             part("FinL", "Body", box(H * 0.4, 0.02, L * 0.08), k["fin"], (W * 0.6, -H * 0.3, L * 0.2), (0, -30, -30)),
             part("FinR", "Body", box(H * 0.4, 0.02, L * 0.08), k["fin"], (-W * 0.6, -H * 0.3, L * 0.2), (0, 30, 30)),
             part("Tail", "Body", sphere(W * 0.4, 5, 4), k["side"], (0, 0, -L * 0.31)),
             part("Peduncle", "Tail", box(W * 0.55, H * 0.5, L * 0.14), k["side"], (0, 0, -L * 0.07)),
             part("TailFin", "Peduncle", box(0.025, H * 1.1, L * 0.12), k["fin"], (0, 0, -L * 0.12))]
    return parts

def fish_clips():
    def const(v): return [[0, v], [1, v]]
    def sway(a, n):
        return [[i / (2 * n), a if i % 2 == 0 else -a] for i in range(2 * n + 1)]
    def tracks(tail, body):
        return [{"path": "Body/Tail", "property": "rotation", "y": tail},
                {"path": "Body", "property": "rotation", "y": body, "z": const(0)}]
    return {
        "Hover": {"length": 1, "loop": True, "tracks": tracks(sway(10, 1), sway(2, 1))},
        "Swim": {"length": 1, "loop": True, "tracks": tracks(sway(22, 2), sway(5, 2))},
        "Dash": {"length": 1, "loop": True, "tracks": tracks(sway(35, 4), sway(8, 4))},
        "Fall": {"length": 0.8, "loop": False, "tracks": [
            {"path": "Body/Tail", "property": "rotation", "y": [[0, 0], [0.8, 15]]},
            {"path": "Body", "property": "rotation", "y": const(0), "z": [[0, 0], [0.8, 175]]}]},
    }


# --- hit zones -----------------------------------------------------------------------------
# Trigger colliders on the animal layer, each riding on the model part it covers (the body, the
# head, a leg), so the walk, the graze and the fall carry it along. Each zone object sits in the
# template under a child of that part's name, which the Model component takes over as the part
# itself; the zones are inactive until a Realistic hunt switches them on. Positions are in the
# part's own frame at rest. The zones do not overlap, so the first one a ray meets is the one it
# strikes.

def zone(name, kind, bone, pos, collider, rot=(0, 0, 0)):
    return bone, {"name": name + "Zone", "layer": 8, "active": False, "position": [r(x) for x in pos],
                  "rotation": [r(x, 1) for x in rot],
                  "components": [dict(collider, isTrigger=True, queryOnly=True), {"type": "HitZone", "zone": kind}]}

def zbox(x, y, z): return {"type": "BoxCollider", "size": [r(x), r(y), r(z)]}
def zcap(rad, h): return {"type": "CapsuleCollider", "radius": r(rad), "height": r(h), "direction": 1}

def quad_zones(k):
    L, W, H, leg = k["length"], k["width"], k["height"], k["leg"]
    legR = k.get("legRadius", W * 0.13)
    hw, hh, hl = k["head"]
    snout = k.get("snout", (hw * 0.7, hh * 0.7, hl * 0.5))
    front, split, back = L * 0.5, L * 0.1, -L * 0.5
    # Heart and lungs: the chest, from behind the shoulder to the brisket; the body is the rest
    # of the barrel, from there to the rump.
    out = [zone("Heart", "Heart", "Body", (0, -H * 0.05, (front + split) / 2), zbox(W * 1.1, H * 1.05, front - split)),
           zone("Body", "Body", "Body", (0, H * 0.03, (split + back) / 2), zbox(W * 1.15, H * 1.15, split - back)),
           # The skull and the snout in front of it.
           zone("Head", "Head", "Body/Neck/Head", (0, 0, snout[2] * 0.3), zbox(hw * 1.1, hh * 1.15, hl + snout[2] * 0.6))]
    for name in ("FL", "FR", "BL", "BR"):
        # From the hip joint down to the hoof.
        out.append(zone("Leg" + name, "Legs", "Body/Leg" + name, (0, -leg / 2, 0), zcap(max(legR * 1.6, 0.05), leg)))
    return out

def pheasant_zones():
    return [zone("Body", "Body", "Body", (0, 0, 0.03), zbox(0.3, 0.28, 0.62)),
            zone("Head", "Head", "Body/Neck/Head", (0, 0, 0.02), zbox(0.12, 0.13, 0.22))]

def fish_zones(k):
    L, H, W = k["length"], k["height"], k["width"]
    split = L * 0.28
    tip = L * 0.44 + k["snout"]
    tail = -L * 0.5
    return [zone("Body", "Body", "Body", (0, 0, (split + tail) / 2), zbox(W * 1.2, H * 1.3, split - tail)),
            zone("Head", "Head", "Body", (0, -H * 0.04, (split + tip) / 2), zbox(W * 1.1, H * 1.0, tip - split))]

def bone_children(zones):
    # The template children that carry the zones: one object per part on the way to each zone's
    # part, named as the model names it.
    root = {"children": []}
    for bone, z in zones:
        node = root
        for name in bone.split("/"):
            found = next((c for c in node["children"] if c["name"] == name), None)
            if not found:
                found = {"name": name, "children": []}
                node["children"].append(found)
            node = found
        node["children"].append(z)
    return root["children"]

# --- controllers and templates -------------------------------------------------------------

PARAMS = [{"name": "ColliderVector", "type": "float", "default": 0},
          {"name": "Idel_ID", "type": "float", "default": 0},
          {"name": "Attack", "type": "int", "default": 0},
          {"name": "AttackTri", "type": "trigger"},
          {"name": "Dead", "type": "trigger"}]

def controller(clips, idles, walk, run, fall):
    idle = [{"clip": c, "threshold": i} for i, c in enumerate(idles)]
    idleChild = {"blendTree": {"parameter": "Idel_ID", "children": idle}, "threshold": 0} if len(idle) > 1 \
        else {"clip": idles[0], "threshold": 0}
    return {
        "parameters": PARAMS,
        "clips": clips,
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Move",
            "states": [
                {"name": "Move", "blendTree": {"parameter": "ColliderVector", "children": [
                    idleChild, {"clip": walk, "threshold": 0.5}, {"clip": run, "threshold": 1}]}},
                {"name": "Die", "clip": fall, "loop": False}],
            "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}], "duration": 0.1}]}]}

def template(name, parts, collider, agent, idleCount, sound, zones, runWait=2.0):
    return {
        "name": name,
        "children": bone_children(zones),
        "components": [
            {"type": "Model", "parts": parts},
            {"type": "Animator", "controller": "Anim/Npc" + name},
            {"type": "BoxCollider", "center": [r(x) for x in collider[0]], "size": [r(x) for x in collider[1]]},
            {"type": "NavMeshAgent", "radius": r(agent[0]), "height": r(agent[1])},
            {"type": "AINPC", "idel": {"count": idleCount}, "Walk": {"anispeed": 1, "waitTime": 4},
             "Run": {"anispeed": 1, "waitTime": runWait}},
            {"type": "AnimalPlaySound", "eating": sound + "_Hurt", "death": sound + "_Death"},
        ]}

def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

for name, k in QUADS.items():
    parts = quadruped(k)
    clips = quad_clips(k)
    idles = ["Stand", "Graze", "Look"][:k["idle"]]
    H, leg, L, W = k["height"], k["leg"], k["length"], k["width"]
    tall = leg + H + k["neck"] * 0.5
    collider = ((0, tall / 2, L * 0.08), (W * 1.05, tall, L * 1.25))
    agent = (min(0.9, max(0.3, W * 0.7)), leg + H)
    write(f"{ROOT}/Npc/{name}.json", template(name, parts, collider, agent, k["idle"], name, quad_zones(k)))
    write(f"{ROOT}/Anim/Npc{name}.json", controller(clips, idles, "Walk", "Run", "Fall"))

write(f"{ROOT}/Npc/Pheasant.json", template("Pheasant", pheasant(), ((0, 0.35, 0), (0.35, 0.6, 0.8)), (0.3, 0.6), 2, "Bird", pheasant_zones(), 0))
write(f"{ROOT}/Anim/NpcPheasant.json", controller(pheasant_clips(), ["Stand", "Peck"], "Walk", "Fly", "Fall"))
for name, k in FISH.items():
    L, H, W = k["length"], k["height"], k["width"]
    write(f"{ROOT}/Npc/{name}.json", template(name, fish(k), ((0, 0, L * 0.05), (W * 2, H * 1.6, L * 1.1)), (0.4, 0.5), 1, "Fish", fish_zones(k)))
    write(f"{ROOT}/Anim/Npc{name}.json", controller(fish_clips(), ["Hover"], "Swim", "Dash", "Fall"))
print("written")
