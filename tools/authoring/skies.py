#!/usr/bin/env python3
"""The sky object of a hunting ground: its RenderSettings, and a GroundSky with the ground's
dawn, midday and dusk looks and its rain (or snow) effect. grounds.py builds every ground's sky
with sky_object(); run alone, this rewrites only the sky objects of the grounds already written."""
import json, os, sys

def r(v, n=3):
    return round(v, n)

def mixc(a, b, t):
    return [r(a[i] + (b[i] - a[i]) * t) for i in range(3)] + [1]

def scale(c, f):
    return [r(min(1.0, c[i] * f)) for i in range(3)] + [1]

def look(sun, sky, elevation=None, sun_color=None, intensity=None, top=None, horizon=None, ambient=None, fog=None, density=None):
    return {"sunElevation": elevation if elevation is not None else sun["pitch"],
            "sunColor": sun_color or sun["color"],
            "sunIntensity": r(intensity if intensity is not None else sun["intensity"]),
            "skyTopColor": top or sky["skyTopColor"], "skyHorizonColor": horizon or sky["skyHorizonColor"],
            "ambientColor": ambient or sky["ambientColor"], "fogColor": fog or sky["fogColor"],
            "fogDensity": r(density if density is not None else sky["fogDensity"], 4)}

def looks(sky, sun):
    dawnSun, duskSun = [1.0, 0.74, 0.52, 1], [1.0, 0.56, 0.32, 1]
    dawnGlow, duskGlow = [0.96, 0.74, 0.6, 1], [0.98, 0.6, 0.4, 1]
    return {
        # Dawn: a low, pale-gold sun, a cool sky warming at the rim, morning mist.
        "dawn": look(sun, sky, 14, dawnSun, sun["intensity"] * 0.8, mixc(sky["skyTopColor"], [0.42, 0.46, 0.66], 0.5),
                     mixc(sky["skyHorizonColor"], dawnGlow, 0.65), mixc(scale(sky["ambientColor"], 0.8), [0.45, 0.45, 0.55], 0.3),
                     mixc(sky["fogColor"], dawnGlow, 0.45), sky["fogDensity"] * 1.5),
        "midday": look(sun, sky),
        # Dusk: the sun on the horizon, orange light, a deep sky, the ground in warm shade.
        "dusk": look(sun, sky, 9, duskSun, sun["intensity"] * 0.75, mixc(sky["skyTopColor"], [0.2, 0.24, 0.48], 0.6),
                     mixc(sky["skyHorizonColor"], duskGlow, 0.75), mixc(scale(sky["ambientColor"], 0.75), [0.55, 0.4, 0.36], 0.3),
                     mixc(sky["fogColor"], duskGlow, 0.5), sky["fogDensity"] * 1.2),
    }

def rain():
    return {"name": "Rain", "active": False, "rotation": [90, 0, 0], "components": [
        {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "startLifetime": 1.2,
         "startSpeed": 16, "startSize": 0.018, "lengthScale": 22, "startColor": [0.75, 0.78, 0.84, 0.4],
         "rateOverTime": 2500, "maxParticles": 3200, "shapeAngle": 1, "shapeArea": [40, 40], "seed": 5},
        {"type": "AudioSource", "clip": "Rain_Bed", "volume": 0.55, "loop": True, "playOnAwake": True},
        # Rain that comes with the level is already falling when it is first seen.
        {"type": "SetTimeParticle", "_particle": ["Sky/Rain"]}]}

def snow():
    return {"name": "Snow", "active": False, "rotation": [90, 0, 0], "components": [
        {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "startLifetime": 9,
         "startSpeed": 1.6, "startSize": 0.09, "startColor": [0.96, 0.97, 1.0, 0.9], "rateOverTime": 300,
         "maxParticles": 3000, "shapeAngle": 12, "shapeArea": [40, 40], "seed": 6},
        {"type": "SetTimeParticle", "_particle": ["Sky/Snow"]}]}

def sky_object(sky, sun, snowy=False):
    ground_sky = dict({"type": "GroundSky", "snowy": snowy, "rain": "Sky/Rain", "snow": "Sky/Snow"}, **looks(sky, sun))
    return {"name": "Sky", "components": [dict({"type": "RenderSettings"}, **sky), ground_sky], "children": [rain(), snow()]}

SNOWY = {"Scene_3"}

if __name__ == "__main__":
    scenes = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes")
    for fname in ("Scene_1.json", "Scene_2.json", "Scene_3.json", "Scene_4.json", "LakeShore.json"):
        path = os.path.join(scenes, fname)
        doc = json.load(open(path))
        objs = doc["objects"]
        sun = next(o for o in objs if o["name"] == "Sun")
        i = next(k for k, o in enumerate(objs) if o["name"] == "Sky")
        settings = dict(objs[i]["components"][0])
        settings.pop("type")
        light = sun["components"][0]
        objs[i] = sky_object(settings, {"pitch": sun["rotation"][0], "color": light["color"], "intensity": light["intensity"]},
                             doc["name"] in SNOWY)
        with open(path, "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
        print("sky of", fname)
