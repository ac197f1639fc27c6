"""The lake shore ("scene_4"): a basin of the noise ground flooded to y = 0, fish swimming on a
navigation plane over its deep part, hunters on three shores."""
import math, random

def make(G):
    rng = random.Random(4404)
    g = G.Ground(400, 80, 0.005, 33, (-200, -40, -200))
    fishPlane = (-20, -4.0, 80, 120)  # centre x, y, z and side: over ground at least 8 below the water
    cx, cy, cz, side = fishPlane
    lo, hi = (cx - side / 2, cz - side / 2), (cx + side / 2, cz + side / 2)
    worst = max(g.heights([(round(lo[0] + i * 5, 2), round(lo[1] + j * 5, 2)) for i in range(25) for j in range(25)]))
    assert worst <= cy - 3.4, f"the fish plane is too close to the bed ({worst})"
    radius = 15
    sites = []
    # (name, search centre, facing yaw): south shore looking north, east looking west, west looking east.
    for yaw, (sx0, sz0) in ((0, (-20, -60)), (270, (110, 80)), (90, (-150, 85))):
        best = None
        for attempt in range(3000):
            sx, sz = sx0 + rng.uniform(-45, 45), sz0 + rng.uniform(-45, 45)
            h = g.h(sx, sz)
            if not (1.5 < h < 9) or g.slope(sx, sz) > 12:
                continue
            y = yaw + rng.uniform(-12, 12)
            fx, fz = math.sin(math.radians(y)), math.cos(math.radians(y))
            found = None
            for d in range(60, 116, 5):
                ax, az = sx + fx * d, sz + fz * d
                if not (lo[0] + radius <= ax <= hi[0] - radius and lo[1] + radius <= az <= hi[1] - radius):
                    continue
                # Looking down at the water above the area, over no land.
                if G.Ground.clear_view(g, (sx, sz), (ax, az), 1.7, 0) and g.h(ax, az) < -8:
                    found = (ax, az, d)
                    break
            if found:
                best = (sx, sz, y, found[0], found[1], found[2], cy)
                break
        if not best:
            raise SystemExit(f"no lake site facing {yaw}")
        sites.append(best)

    def keep_out(x, z):
        for sx, sz, yaw, ax, az, d, ay in sites:
            if math.hypot(x - sx, z - sz) < 8 or G.seg_dist((x, z), (sx, sz), (ax, az)) < 8:
                return True
        return False
    def on_land(x, z): return g.h(x, z) < 1.8
    def shore(x, z):
        h = g.h(x, z)
        return not (-0.6 < h < 0.8)

    props = []
    trees = G.scatter(g, rng, 260, [keep_out, on_land], lambda x, y, z, i: G.obstacle(
        f"Tree{i}", (x, y - 0.1, z), rng.uniform(0, 360), rng.uniform(0.8, 1.3),
        *(G.pine(rng, (0.16, 0.34, 0.2)) if rng.random() < 0.5 else G.broadleaf(rng, (0.25, 0.47, 0.2))), "Dirt", G.WOOD), "Tree", 4)
    props.append(("Trees", trees))
    rocks = G.scatter(g, rng, 50, [keep_out, lambda x, z: g.h(x, z) < -1.5], lambda x, y, z, i: G.obstacle(
        f"Rock{i}", (x, y - 0.2, z), rng.uniform(0, 360), rng.uniform(0.7, 1.6), *G.rock(rng, (0.52, 0.5, 0.47)), "Concrete"), "Rock", 6)
    props.append(("Rocks", rocks))
    reeds = G.scatter(g, rng, 240, [keep_out, shore], lambda x, y, z, i: G.decor(
        f"Reeds{i}", (x, y - 0.05, z), rng.uniform(0, 360), rng.uniform(1.2, 2.0), G.grass(rng, (0.42, 0.52, 0.22))), "Reeds", 1.5)
    props.append(("Reeds", reeds))
    bushes = G.scatter(g, rng, 90, [keep_out, on_land], lambda x, y, z, i: G.decor(
        f"Bush{i}", (x, y - 0.05, z), rng.uniform(0, 360), rng.uniform(0.8, 1.4), G.bush(rng, (0.24, 0.44, 0.18))), "Bush", 3)
    props.append(("Bushes", bushes))

    water = {"name": "Water", "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"kind": "plane", "size": [400, 400]}, "color": G.rgba(0.08, 0.3, 0.52)[:3] + [0.45],
         "lit": True, "alpha": True}, {"type": "MaterialType", "TypeOfMaterial": G.WATER},
        # Under the surface (a shot into the lake) the water's own look is in force.
        {"type": "UnderwaterView", "underwater": "Water/Underwater"}],
        "children": [{"name": "Underwater", "components": [{"type": "RenderSettings", "enabled": False, "skyTopColor": [0.05, 0.22, 0.32, 1], "skyHorizonColor": [0.08, 0.3, 0.4, 1], "groundColor": [0.05, 0.2, 0.26, 1], "fog": True, "fogColor": [0.07, 0.28, 0.38, 1], "fogDensity": 0.05, "ambientColor": [0.3, 0.45, 0.55, 1]}]}]}
    nav = {"settings": {"agentHeight": 2.0},
           "objects": [{"name": "FishWater", "position": [cx, cy, cz], "components": [
               {"type": "NavMeshPlane", "size": [side, side]}, {"type": "NavMeshSource"}]}]}
    doc = G.scene("scene_4", g,
                  {"lowColor": G.rgba(0.3, 0.28, 0.2), "highColor": G.rgba(0.36, 0.54, 0.24), "slopeColor": G.rgba(0.44, 0.4, 0.32),
                   "slopeLimit": 28},
                  {"skyTopColor": G.rgba(0.32, 0.55, 0.86), "skyHorizonColor": G.rgba(0.8, 0.88, 0.92), "groundColor": G.rgba(0.3, 0.38, 0.32),
                   "fog": True, "fogColor": G.rgba(0.78, 0.86, 0.9), "fogDensity": 0.0025, "ambientColor": G.rgba(0.44, 0.48, 0.5)},
                  {"pitch": 42, "color": G.rgba(1.0, 0.96, 0.88), "intensity": 1.0},
                  sites, radius, props, extra=[water], nav=nav)
    G.write("LakeShore.json", doc)
    print("scene_4 sites", [(round(s[0]), round(s[1]), round(s[2]), round(s[5])) for s in sites], "trees", len(trees))
