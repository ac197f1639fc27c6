#!/usr/bin/env python3
"""Writes the five hunting grounds (assets/Scenes/*.json): terrain, sun, sky, trees, rocks, spawn
sites with their animal areas, the wave manager and the weapon registry."""
import json, skies, math, os, random, subprocess, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes")
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "probe")

def r(v, n=2): return round(v, n)
def rgba(*c): return [r(x, 3) for x in c] + ([1] if len(c) == 3 else [])

class Ground:
    def __init__(self, size, height, scale, seed, origin, res=64):
        self.size, self.height, self.scale, self.seed, self.res = size, height, scale, seed, res
        self.origin = origin  # world position of the terrain's corner
        self.cache = {}
    def heights(self, pts):
        need = [p for p in pts if p not in self.cache]
        if need:
            text = "\n".join(f"{x - self.origin[0]} {z - self.origin[2]}" for x, z in need)
            out = subprocess.run([PROBE, str(self.size), str(self.res), str(self.height), str(self.scale), str(self.seed)],
                                 input=text, capture_output=True, text=True, check=True).stdout.split()
            for p, h in zip(need, out):
                self.cache[p] = float(h) + self.origin[1]
        return [self.cache[p] for p in pts]
    def h(self, x, z): return self.heights([(round(x, 2), round(z, 2))])[0]
    def inside(self, x, z, margin=0):
        return self.origin[0] + margin <= x <= self.origin[0] + self.size - margin and \
               self.origin[2] + margin <= z <= self.origin[2] + self.size - margin
    def slope(self, x, z, d=2.0):
        hx = self.h(x + d, z) - self.h(x - d, z)
        hz = self.h(x, z + d) - self.h(x, z - d)
        return math.degrees(math.atan(math.hypot(hx, hz) / (2 * d)))
    def clear_view(self, a, b, eye=1.7, target=0.8):
        (ax, az), (bx, bz) = a, b
        ya, yb = self.h(ax, az) + eye, self.h(bx, bz) + target
        n = 40
        pts = [(round(ax + (bx - ax) * i / n, 2), round(az + (bz - az) * i / n, 2)) for i in range(1, n)]
        hs = self.heights(pts)
        for i, hgt in enumerate(hs, start=1):
            if hgt > ya + (yb - ya) * i / n - 0.3:
                return False
        return True

def seg_dist(p, a, b):
    (px, pz), (ax, az), (bx, bz) = p, a, b
    dx, dz = bx - ax, bz - az
    t = max(0, min(1, ((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz)))
    return math.hypot(px - ax - t * dx, pz - az - t * dz)

# --- props ---------------------------------------------------------------------------------

def mpart(name, mesh, color, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, parent=""):
    p = {"name": name, "mesh": mesh, "color": color, "position": [r(x, 3) for x in pos], "rotation": [r(x, 1) for x in rot]}
    if scale: p["scale"] = [r(x, 3) for x in scale]
    if parent: p["parent"] = parent
    return p

def cone(rad, h, seg=7): return {"kind": "cone", "radius": r(rad, 3), "height": r(h, 3), "segments": seg}
def cyl(rad, h, seg=6): return {"kind": "cylinder", "radius": r(rad, 3), "height": r(h, 3), "segments": seg}
def sph(rad, seg=7, rings=5): return {"kind": "sphere", "radius": r(rad, 3), "segments": seg, "rings": rings}
def box(x, y, z): return {"kind": "box", "size": [r(x, 3), r(y, 3), r(z, 3)]}

# MaterialTypeEnum values: what a shot that misses shows where it strikes (wood: a mark and splinters).
WOOD, WATER = 4, 9

def obstacle(name, pos, yaw, scale, parts, trunk, tag, material=None):
    made = {"name": name, "tag": tag, "position": [r(p) for p in pos], "rotation": [0, r(yaw, 1), 0], "scale": [r(scale, 3)] * 3,
            "components": [{"type": "Model", "parts": parts},
                           {"type": "BoxCollider", "center": [0, r(trunk[1] / 2, 3), 0], "size": [r(trunk[0], 3), r(trunk[1], 3), r(trunk[0], 3)]},
                           {"type": "NavMeshBox", "center": [0, r(trunk[1] / 2, 3), 0], "size": [r(trunk[0] * 1.6, 3), r(trunk[1], 3), r(trunk[0] * 1.6, 3)], "walkable": False},
                           {"type": "NavMeshSource", "obstacle": True}]}
    if material is not None:
        made["components"].append({"type": "MaterialType", "TypeOfMaterial": material})
    return made

def decor(name, pos, yaw, scale, parts):
    return {"name": name, "position": [r(p) for p in pos], "rotation": [0, r(yaw, 1), 0], "scale": [r(scale, 3)] * 3,
            "components": [{"type": "Model", "parts": parts}]}

def pine(rng, green, snow=None):
    bark = rgba(0.36, 0.25, 0.16)
    parts = [mpart("Trunk", cyl(0.22, 3.0), bark, (0, 1.5, 0))]
    for i, (rad, hgt, y) in enumerate(((2.1, 3.2, 2.6), (1.7, 2.8, 4.2), (1.2, 2.4, 5.7), (0.7, 1.8, 7.0))):
        g = [c * rng.uniform(0.9, 1.08) for c in green]
        parts.append(mpart(f"Crown{i}", cone(rad, hgt), rgba(*g), (0, y, 0)))
        if snow:
            parts.append(mpart(f"Snow{i}", cone(rad * 0.62, hgt * 0.45), rgba(*snow), (0, y + hgt * 0.3, 0)))
    return parts, (0.5, 3.0)

def broadleaf(rng, leaves, bark=(0.38, 0.28, 0.18), flat=1.0):
    parts = [mpart("Trunk", cyl(0.25, 3.2), rgba(*bark), (0, 1.6, 0))]
    for i, (dx, dy, dz, rad) in enumerate(((0, 4.4, 0, 2.2), (1.1, 3.9, 0.6, 1.5), (-0.9, 4.0, -0.7, 1.6), (0.2, 5.3, -0.3, 1.4))):
        g = [c * rng.uniform(0.88, 1.1) for c in leaves]
        parts.append(mpart(f"Leaves{i}", sph(rad, 7, 5), rgba(*g), (dx, dy, dz), (0, rng.uniform(0, 90), 0), (1, flat, 1)))
    return parts, (0.55, 3.2)

def birch(rng, leaves):
    parts = [mpart("Trunk", cyl(0.16, 4.0), rgba(0.9, 0.88, 0.82), (0, 2.0, 0)),
             mpart("Mark", cyl(0.165, 0.3), rgba(0.15, 0.14, 0.13), (0, 1.7, 0))]
    for i, (dy, rad) in enumerate(((4.2, 1.5), (5.2, 1.2), (3.5, 1.1))):
        g = [c * rng.uniform(0.85, 1.1) for c in leaves]
        parts.append(mpart(f"Leaves{i}", sph(rad, 6, 4), rgba(*g), (rng.uniform(-0.5, 0.5), dy, rng.uniform(-0.5, 0.5)), (0, 0, 0), (1, 1.3, 1)))
    return parts, (0.4, 4.0)

def acacia(rng, leaves):
    parts = [mpart("Trunk", cyl(0.2, 3.4), rgba(0.42, 0.32, 0.22), (0, 1.7, 0), (0, 0, 6)),
             mpart("Crown", sph(3.0, 8, 4), rgba(*leaves), (0.3, 3.9, 0), (0, 0, 0), (1, 0.3, 1)),
             mpart("Crown2", sph(2.0, 7, 4), rgba(*[c * 0.92 for c in leaves]), (-1.2, 3.6, 0.8), (0, 0, 0), (1, 0.3, 1))]
    return parts, (0.45, 3.4)

def rock(rng, grey):
    parts = []
    for i in range(rng.randint(1, 3)):
        g = [c * rng.uniform(0.85, 1.1) for c in grey]
        s = rng.uniform(0.6, 1.0)
        parts.append(mpart(f"Stone{i}", sph(1.0, 6, 4), rgba(*g), (rng.uniform(-0.8, 0.8) * i, 0.3 * s, rng.uniform(-0.8, 0.8) * i),
                           (rng.uniform(-20, 20), rng.uniform(0, 180), rng.uniform(-20, 20)), (s * 1.4, s * 0.8, s)))
    return parts, (2.0, 1.0)

def bush(rng, green, flowers=None):
    parts = []
    for i in range(3):
        g = [c * rng.uniform(0.85, 1.1) for c in green]
        parts.append(mpart(f"Leaf{i}", sph(0.55, 6, 4), rgba(*g), (rng.uniform(-0.5, 0.5), 0.35, rng.uniform(-0.5, 0.5)), (0, 0, 0), (1, 0.75, 1)))
    if flowers:
        parts.append(mpart("Flowers", sph(0.25, 5, 3), rgba(*flowers), (0, 0.75, 0)))
    return parts

def grass(rng, green):
    parts = []
    for i in range(4):
        g = [c * rng.uniform(0.85, 1.12) for c in green]
        parts.append(mpart(f"Blade{i}", cone(0.12, rng.uniform(0.5, 0.9), 4), rgba(*g),
                           (rng.uniform(-0.3, 0.3), 0.3, rng.uniform(-0.3, 0.3)), (rng.uniform(-15, 15), 0, rng.uniform(-15, 15))))
    return parts

# --- a ground ------------------------------------------------------------------------------

def site_layout(g, rng, count, dist, reach, radius, flee=50):
    """Spawn sites around the middle facing inward, each with an area `dist` ahead in clear view."""
    cx, cz = g.origin[0] + g.size / 2, g.origin[2] + g.size / 2
    sites = []
    base = rng.uniform(0, 360)
    for i in range(count):
        best = None
        for attempt in range(400):
            ang = math.radians(base + i * 360 / count + rng.uniform(-25, 25))
            rad = rng.uniform(reach * 0.8, reach * 1.2)
            sx, sz = cx + math.sin(ang) * rad, cz + math.cos(ang) * rad
            yaw = math.degrees(math.atan2(cx - sx, cz - sz)) + rng.uniform(-20, 20)
            fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
            d = rng.uniform(dist[0], dist[1])
            ax, az = sx + fx * d, sz + fz * d
            if not g.inside(sx, sz, 20) or not g.inside(ax, az, 2 * radius + 10) or not g.inside(ax + fx * (flee + radius), az + fz * (flee + radius), 8):
                continue
            if g.slope(sx, sz) > 14 or g.slope(ax, az) > 20:
                continue
            if not all(g.clear_view((sx, sz), (ax + ox, az + oz)) for ox, oz in ((0, 0), (radius * 0.7, 0), (-radius * 0.7, 0), (0, radius * 0.7), (0, -radius * 0.7))):
                continue
            best = (sx, sz, yaw, ax, az, d)
            break
        if not best:
            raise SystemExit(f"no clear site {i} on seed {g.seed}")
        sites.append(best)
    return sites

def scatter(g, rng, n, keep_out, maker, name, minGap, plant=0.0, maxSlope=32):
    objs, placed = [], []
    tries = 0
    while len(objs) < n and tries < n * 60:
        tries += 1
        x = rng.uniform(g.origin[0] + 4, g.origin[0] + g.size - 4)
        z = rng.uniform(g.origin[2] + 4, g.origin[2] + g.size - 4)
        if any(f(x, z) for f in keep_out):
            continue
        if any(math.hypot(x - px, z - pz) < minGap for px, pz in placed):
            continue
        if g.slope(x, z) > maxSlope:
            continue
        placed.append((x, z))
        objs.append(maker(x, g.h(x, z) - plant, z, len(objs)))
    return objs

# MaterialType values of the prop groups: Wood 4, Rock 3, Folliage 2.
MATERIALS = {"Trees": 4, "Rocks": 3, "Bushes": 2, "Reeds": 2}

def scene(name, g, terrain, sky, sun, sites, radius, props, extra=None, nav=None):
    objs = []
    objs.append({"name": "Ground", "tag": "Dirt", "position": [r(g.origin[0]), r(g.origin[1]), r(g.origin[2])], "components": [
        dict({"type": "Terrain", "size": [g.size, g.size], "resolution": g.res, "height": g.height, "seed": g.seed,
              "noiseScale": g.scale, "octaves": 4}, **terrain),
        {"type": "TerrainCollider"}] + ([] if nav else [{"type": "TerrainNavSource"}, {"type": "NavMeshSource"}])})
    settings = {"type": "NavMeshSettings", "agentRadius": 0.5, "agentHeight": 2.0, "maxClimb": 0.6, "maxSlope": 40, "cellSize": 0.5,
                "cellHeight": 0.2, "tileSize": 96}
    if nav:
        settings.update(nav["settings"])
    objs.append({"name": "Navigation", "components": [settings]})
    if nav:
        objs.extend(nav["objects"])
    objs.append({"name": "Sun", "tag": "Light", "rotation": [sun["pitch"], 0, 0], "components": [
        {"type": "Light", "color": sun["color"], "intensity": sun["intensity"]}]})
    objs.append(skies.sky_object(sky, sun, name in skies.SNOWY))
    if extra:
        objs.extend(extra)
    for group, items in props:
        obj = {"name": group}
        if group in MATERIALS:  # what a bullet's impact effect takes the surface for
            obj["components"] = [{"type": "MaterialType", "TypeOfMaterial": MATERIALS[group]}]
        obj["children"] = items
        objs.append(obj)
    site_objs, area_objs = [], []
    for i, (sx, sz, yaw, ax, az, d, ay) in enumerate(sites):
        site_objs.append({"name": f"Site{i + 1}", "position": [r(sx), r(g.h(sx, sz)), r(sz)],
                          "children": [{"name": "1", "rotation": [0, r(yaw % 360, 1), 0]}]})
        area_objs.append({"name": f"Area{i + 1}", "children": [
            {"name": "1", "position": [r(ax), r(ay), r(az)], "components": [{"type": "NpcPoint", "randomRange": radius}]}]})
    objs.append({"name": "PlayerSites", "children": site_objs})
    objs.append({"name": "AnimalAreas", "children": area_objs})
    objs.append({"name": "WaveManager", "components": [{"type": "WaveManager",
        "_PlayerTran": [f"PlayerSites/Site{i + 1}" for i in range(len(sites))],
        "_WaveTran": [f"AnimalAreas/Area{i + 1}" for i in range(len(sites))]}]})
    objs.append({"name": "WeaponRigs", "components": [{"type": "WeaponRigs", "gunObjs": []}]})
    doc = {"name": name, "objects": objs}
    return doc

def land_ground(name, fname, seed, size, height, scale, terrain, sky, sun, trees, treeMaker, rocks, rockGrey, bushes=None,
                grassTufts=None, radius=18, dist=(60, 90), reach=110):
    rng = random.Random(seed * 7 + 3)
    g = Ground(size, height, scale, seed, (-size / 2, 0, -size / 2))
    layout = site_layout(g, rng, 3, dist, reach, radius)
    sites = [(sx, sz, yaw, ax, az, d, g.h(ax, az)) for sx, sz, yaw, ax, az, d in layout]
    def near_sites(x, z):
        for sx, sz, yaw, ax, az, d, ay in sites:
            if math.hypot(x - ax, z - az) < 2 * radius + 6: return True
            if math.hypot(x - sx, z - sz) < 8: return True
            if seg_dist((x, z), (sx, sz), (ax, az)) < 7: return True
            fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
            if seg_dist((x, z), (ax, az), (ax + fx * 50, az + fz * 50)) < radius * 0.6: return True
        return False
    props = []
    tr = scatter(g, rng, trees, [near_sites], lambda x, y, z, i: obstacle(f"Tree{i}", (x, y - 0.1, z), rng.uniform(0, 360),
                 rng.uniform(0.8, 1.35), *treeMaker(rng), "Dirt", WOOD), "Tree", 3.5)
    props.append(("Trees", tr))
    rk = scatter(g, rng, rocks, [near_sites], lambda x, y, z, i: obstacle(f"Rock{i}", (x, y - 0.2, z), rng.uniform(0, 360),
                 rng.uniform(0.7, 1.8), *rock(rng, rockGrey), "Concrete"), "Rock", 6)
    props.append(("Rocks", rk))
    if bushes:
        n, green, flowers = bushes
        props.append(("Bushes", scatter(g, rng, n, [lambda x, z: any(math.hypot(x - a[3], z - a[4]) < radius * 0.5 for a in sites)],
                                        lambda x, y, z, i: decor(f"Bush{i}", (x, y - 0.05, z), rng.uniform(0, 360), rng.uniform(0.7, 1.4),
                                                                 bush(rng, green, flowers if rng.random() < 0.4 else None)), "Bush", 2.5)))
    if grassTufts:
        n, green = grassTufts
        props.append(("Grass", scatter(g, rng, n, [], lambda x, y, z, i: decor(f"Tuft{i}", (x, y - 0.05, z), rng.uniform(0, 360),
                                                                             rng.uniform(0.8, 1.5), grass(rng, green)), "Tuft", 1.5)))
    doc = scene(name, g, terrain, sky, sun, sites, radius, props)
    write(fname, doc)
    print(name, "sites", [(round(s[0]), round(s[1]), round(s[2]), round(s[5])) for s in sites], "trees", len(tr))

MINE = {"Ground", "Navigation", "FishWater", "Sun", "Sky", "Water", "Trees", "Rocks", "Bushes", "Grass", "Reeds",
        "PlayerSites", "AnimalAreas", "WaveManager", "WeaponRigs"}

def keep_others(fname, doc):
    """Objects other authors placed in the ground (practice props) and the weapon registry's
    entries stay as they are."""
    path = os.path.join(OUT, fname)
    if not os.path.exists(path):
        return doc
    old = json.load(open(path))
    theirs = [o for o in old["objects"] if o["name"] not in MINE]
    objs = [o for o in doc["objects"] if o["name"] not in ("PlayerSites", "AnimalAreas", "WaveManager", "WeaponRigs")]
    tail = [o for o in doc["objects"] if o["name"] in ("PlayerSites", "AnimalAreas", "WaveManager", "WeaponRigs")]
    for o in old["objects"]:
        if o["name"] == "WeaponRigs":
            for t in tail:
                if t["name"] == "WeaponRigs":
                    t["components"] = o["components"]
    doc["objects"] = objs + theirs + tail
    return doc

def write(fname, doc):
    os.makedirs(OUT, exist_ok=True)
    doc = keep_others(fname, doc)
    with open(os.path.join(OUT, fname), "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")

# --- the five grounds ----------------------------------------------------------------------

def forest():
    land_ground("Scene_1", "Scene_1.json", 11, 360, 22, 0.009,
                {"lowColor": rgba(0.24, 0.42, 0.17), "highColor": rgba(0.42, 0.54, 0.24), "slopeColor": rgba(0.4, 0.34, 0.25), "slopeLimit": 18},
                {"skyTopColor": rgba(0.36, 0.56, 0.84), "skyHorizonColor": rgba(0.78, 0.86, 0.88), "groundColor": rgba(0.3, 0.36, 0.26),
                 "fog": True, "fogColor": rgba(0.72, 0.8, 0.78), "fogDensity": 0.006, "ambientColor": rgba(0.42, 0.46, 0.44)},
                {"pitch": 48, "color": rgba(1.0, 0.96, 0.86), "intensity": 1.0},
                700, lambda rng: pine(rng, (0.15, 0.36, 0.17)) if rng.random() < 0.7 else broadleaf(rng, (0.24, 0.46, 0.18)),
                40, (0.5, 0.5, 0.48), bushes=(160, (0.22, 0.42, 0.16), (0.9, 0.85, 0.4)), grassTufts=(260, (0.32, 0.55, 0.2)))

def grassland():
    land_ground("Scene_2", "Scene_2.json", 23, 360, 15, 0.006,
                {"lowColor": rgba(0.44, 0.52, 0.24), "highColor": rgba(0.64, 0.6, 0.32), "slopeColor": rgba(0.5, 0.46, 0.3), "slopeLimit": 14},
                {"skyTopColor": rgba(0.3, 0.52, 0.86), "skyHorizonColor": rgba(0.86, 0.88, 0.84), "groundColor": rgba(0.52, 0.5, 0.34),
                 "fog": True, "fogColor": rgba(0.86, 0.87, 0.8), "fogDensity": 0.003, "ambientColor": rgba(0.48, 0.48, 0.44)},
                {"pitch": 50, "color": rgba(1.0, 0.95, 0.84), "intensity": 0.95},
                45, lambda rng: acacia(rng, (0.36, 0.46, 0.18)), 50, (0.62, 0.58, 0.52),
                bushes=(110, (0.42, 0.48, 0.2), (0.92, 0.75, 0.3)), grassTufts=(420, (0.7, 0.68, 0.34)), radius=20, dist=(70, 100))

def snow():
    land_ground("Scene_3", "Scene_3.json", 7, 360, 34, 0.007,
                {"lowColor": rgba(0.8, 0.85, 0.92), "highColor": rgba(0.96, 0.97, 1.0), "slopeColor": rgba(0.52, 0.54, 0.6), "slopeLimit": 22},
                {"skyTopColor": rgba(0.36, 0.5, 0.7), "skyHorizonColor": rgba(0.66, 0.72, 0.8), "groundColor": rgba(0.7, 0.73, 0.78),
                 "fog": True, "fogColor": rgba(0.7, 0.75, 0.82), "fogDensity": 0.005, "ambientColor": rgba(0.5, 0.54, 0.6)},
                {"pitch": 30, "color": rgba(0.96, 0.96, 1.0), "intensity": 0.95},
                300, lambda rng: pine(rng, (0.12, 0.28, 0.2), (0.94, 0.96, 0.98)), 60, (0.45, 0.46, 0.5), radius=16, dist=(55, 85))

def autumn():
    def tree(rng):
        c = rng.random()
        if c < 0.45: return broadleaf(rng, rng.choice([(0.86, 0.45, 0.12), (0.78, 0.25, 0.1), (0.9, 0.68, 0.16)]))
        if c < 0.75: return birch(rng, rng.choice([(0.95, 0.75, 0.2), (0.88, 0.58, 0.15)]))
        return pine(rng, (0.2, 0.32, 0.16))
    land_ground("Scene_4", "Scene_4.json", 31, 360, 42, 0.006,
                {"lowColor": rgba(0.58, 0.48, 0.26), "highColor": rgba(0.66, 0.44, 0.3), "slopeColor": rgba(0.48, 0.44, 0.4), "slopeLimit": 26},
                {"skyTopColor": rgba(0.42, 0.55, 0.76), "skyHorizonColor": rgba(0.92, 0.82, 0.7), "groundColor": rgba(0.45, 0.38, 0.3),
                 "fog": True, "fogColor": rgba(0.9, 0.82, 0.72), "fogDensity": 0.005, "ambientColor": rgba(0.5, 0.45, 0.42)},
                {"pitch": 28, "color": rgba(1.0, 0.86, 0.68), "intensity": 1.0},
                230, tree, 70, (0.5, 0.47, 0.44), bushes=(120, (0.6, 0.32, 0.14), (0.62, 0.2, 0.4)), grassTufts=(200, (0.72, 0.58, 0.3)),
                radius=18, dist=(60, 95))

if __name__ == "__main__":
    which = sys.argv[2:] or ["forest", "grassland", "snow", "autumn", "lake"]
    for w in which:
        if w == "lake":
            import lake
            lake.make(sys.modules[__name__])
        else:
            globals()[w]()
