"""Moving scenery of the maps: spinning props (wind turbines, radar dishes,
roof fans) and civilian cars driving a road back and forth.

None of it fights or takes hits: the props and cars carry no colliders, so a
shot at a soldier is never stopped by a car crossing behind it, and the
soldiers' walk areas never see them. Every map keeps its moving scenery
beyond where its soldiers stand and walk (the roads run behind the last
wave's places), so nothing drives through a route.

A spinner is `rotate` on the turning part: "y" turns `speed` degrees a frame
(a fan, a dish), "z" and "-z" `speed` degrees a second (a turbine rotor
facing the player). A car steers with `moving_car_script` along its route's
points and `car_drive` moves it forward; at the end of the road it turns
and drives the route back."""

import math

from range import obj, part

STEEL = [0.58, 0.6, 0.62]
WHITE = [0.86, 0.87, 0.88]
DARK = [0.2, 0.21, 0.22]
TYRE = [0.1, 0.1, 0.1]
GLASS = [0.3, 0.42, 0.5]

# Rates: a fan runs fast, a dish sweeps, a turbine turns slowly. "y" is a
# step a frame (about 60 frames a second on a phone).
FAN_STEP = 10.0           # degrees a frame
DISH_STEP = 0.8           # degrees a frame
TURBINE_RATE = 40.0       # degrees a second
CAR_SPEED = 7.0           # metres a second


def turbine_tower_model():
    return {"parts": [
        part("mast", "", "cylinder", [0.9, 22, 0.9], WHITE, [0, 11, 0]),
        part("base", "", "cylinder", [1.6, 0.6, 1.6], STEEL, [0, 0.3, 0]),
        part("nacelle", "", "box", [1.3, 1.3, 3.2], WHITE, [0, 22.4, 0.4]),
    ]}


def turbine_rotor_model():
    blades = [part(f"blade{i}", "hub", "box", [0.55, 9.5, 0.14], WHITE, [0, 0, 0]) for i in range(3)]
    # Each blade stands out from the hub at its third of the turn.
    for i, b in enumerate(blades):
        a = math.radians(120 * i)
        b["position"] = [round(-math.sin(a) * 4.9, 3), round(math.cos(a) * 4.9, 3), 0]
        b["rotation"] = [0, 0, 120 * i]
    return {"parts": [part("hub", "", "sphere", [1.0, 1.0, 1.2], STEEL, [0, 0, 0])] + blades}


def radar_base_model():
    return {"parts": [
        part("plinth", "", "box", [2.2, 1.0, 2.2], [0.46, 0.48, 0.44], [0, 0.5, 0]),
        part("mast", "", "cylinder", [0.35, 4.0, 0.35], STEEL, [0, 3.0, 0]),
    ]}


def radar_dish_model():
    return {"parts": [
        part("yoke", "", "box", [0.5, 0.6, 0.5], DARK, [0, 0.3, 0]),
        part("dish", "yoke", "cylinder", [3.4, 0.25, 3.4], WHITE, [0, 1.2, 0.5], [70, 0, 0]),
        part("feed", "dish", "cylinder", [0.12, 1.4, 0.12], DARK, [0, 0.8, 0]),
    ]}


def fan_housing_model():
    return {"parts": [
        part("box", "", "box", [1.8, 0.8, 1.8], STEEL, [0, 0.4, 0]),
        part("ring", "box", "cylinder", [1.6, 0.12, 1.6], DARK, [0, 0.42, 0]),
    ]}


def fan_blades_model():
    return {"parts": [
        part("hub", "", "cylinder", [0.3, 0.12, 0.3], DARK, [0, 0, 0]),
        part("blade_a", "hub", "box", [1.4, 0.04, 0.28], [0.7, 0.72, 0.74], [0, 0, 0], [0, 0, 0]),
        part("blade_b", "hub", "box", [1.4, 0.04, 0.28], [0.7, 0.72, 0.74], [0, 0, 0], [0, 90, 0]),
    ]}


def car_model(paint):
    """A small hatchback, nose along +z."""
    return {"parts": [
        part("body", "", "box", [1.8, 0.7, 4.0], paint, [0, 0.65, 0]),
        part("cabin", "body", "box", [1.6, 0.65, 2.1], paint, [0, 0.65, -0.3]),
        part("screen", "cabin", "box", [1.5, 0.45, 0.05], GLASS, [0, 0.02, 1.06], [-20, 0, 0]),
        part("rear", "cabin", "box", [1.5, 0.45, 0.05], GLASS, [0, 0.02, -1.06], [20, 0, 0]),
        part("lamp_l", "body", "box", [0.3, 0.15, 0.05], [1.0, 0.95, 0.7], [-0.6, 0.1, 2.01]),
        part("lamp_r", "body", "box", [0.3, 0.15, 0.05], [1.0, 0.95, 0.7], [0.6, 0.1, 2.01]),
        part("wheel_fl", "", "cylinder", [0.64, 0.3, 0.64], TYRE, [-0.9, 0.32, 1.25], [0, 0, 90]),
        part("wheel_fr", "", "cylinder", [0.64, 0.3, 0.64], TYRE, [0.9, 0.32, 1.25], [0, 0, 90]),
        part("wheel_rl", "", "cylinder", [0.64, 0.3, 0.64], TYRE, [-0.9, 0.32, -1.25], [0, 0, 90]),
        part("wheel_rr", "", "cylinder", [0.64, 0.3, 0.64], TYRE, [0.9, 0.32, -1.25], [0, 0, 90]),
    ]}


PAINTS = {"red": [0.7, 0.14, 0.1], "blue": [0.16, 0.3, 0.62], "white": [0.85, 0.85, 0.82],
          "yellow": [0.86, 0.68, 0.14], "green": [0.22, 0.42, 0.26]}

MODELS = {
    "scenery_turbine_tower": turbine_tower_model,
    "scenery_turbine_rotor": turbine_rotor_model,
    "scenery_radar_base": radar_base_model,
    "scenery_radar_dish": radar_dish_model,
    "scenery_fan_housing": fan_housing_model,
    "scenery_fan_blades": fan_blades_model,
    **{f"scenery_car_{name}": (lambda c=c: car_model(c)) for name, c in PAINTS.items()},
}


def _model(name):
    return {"type": "ModelInstance", "model": f"models/{name}", "cast_shadows": True}


def turbine(name, position, heading=180, rate=TURBINE_RATE):
    """A wind turbine; at heading 180 its rotor faces the player."""
    return obj(name, position=position, rotation=[0, heading, 0], components=[_model("scenery_turbine_tower")],
               children=[obj("Rotor", position=[0, 22.4, 2.2], components=[
                   _model("scenery_turbine_rotor"), {"type": "rotate", "rotate_along": "z", "speed": rate}])])


def radar(name, position, heading=0, step=DISH_STEP):
    return obj(name, position=position, rotation=[0, heading, 0], components=[_model("scenery_radar_base")],
               children=[obj("Dish", position=[0, 5.0, 0], components=[
                   _model("scenery_radar_dish"), {"type": "rotate", "rotate_along": "y", "speed": step}])])


def roof_fan(name, position, step=FAN_STEP):
    return obj(name, position=position, components=[_model("scenery_fan_housing")],
               children=[obj("Blades", position=[0, 0.9, 0], components=[
                   _model("scenery_fan_blades"), {"type": "rotate", "rotate_along": "y", "speed": step}])])


def traffic(root, roads):
    """Cars on roads: `roads` is a list of (route points, [(paint, start index)...]).
    Each car starts on a point of its route and drives it to the end and back."""
    kids = []
    for r, (points, cars) in enumerate(roads):
        route = f"Road{r}"
        kids.append(obj(route, children=[obj(f"P{i}", position=p) for i, p in enumerate(points)]))
        refs = [f"{root}/Traffic/{route}/P{i}" for i in range(len(points))]
        for c, (paint, start) in enumerate(cars):
            kids.append(obj(f"Car{r}_{c}", position=list(points[start]), components=[
                _model(f"scenery_car_{paint}"),
                {"type": "moving_car_script", "position": refs, "i": start},
                {"type": "car_drive", "speed": CAR_SPEED}]))
    return obj("Traffic", children=kids)


def road_strip(name, start, end, width=7.0):
    """The tarmac under a straight leg of road (drawn only, no collider)."""
    dx, dz = end[0] - start[0], end[2] - start[2]
    length = math.hypot(dx, dz)
    heading = math.degrees(math.atan2(dx, dz))
    centre = [(start[0] + end[0]) / 2, 0.02, (start[2] + end[2]) / 2]
    return obj(name, position=[round(v, 3) for v in centre], rotation=[0, round(heading, 2), 0], components=[
        {"type": "MeshPart", "shape": "box", "size": [width, 0.04, round(length + width, 3)],
         "color": [0.24, 0.24, 0.25], "cast_shadows": False, "texture": "textures/asphalt"}])


def roads_drawn(roads):
    out = []
    for r, (points, _) in enumerate(roads):
        for i in range(len(points) - 1):
            out.append(road_strip(f"Tarmac{r}_{i}", points[i], points[i + 1]))
    return out


# ---------------------------------------------------------------- surfaces

def _texture_parts(node, texture, scale):
    for c in node.get("components", []):
        if c.get("type") == "MeshPart" and "texture" not in c:
            c["texture"] = f"textures/{texture}"
            c["texture_scale"] = scale


def dress(nodes, names=None, tags=None):
    """Lays surface pictures on the drawn shapes of a list of objects: by the
    object's name (its own shapes), or by its surface tag (its shapes and
    the "Shape" children its shapes were moved to). A shape that already
    has a picture keeps it. Returns the list."""
    names, tags = names or {}, tags or {}

    def walk(node, parent_tag):
        tag = node.get("tag") or (parent_tag if node["name"].startswith("Shape") else None)
        if node["name"] in names:
            _texture_parts(node, *names[node["name"]])
        elif tag in tags:
            _texture_parts(node, *tags[tag])
        for child in node.get("children", []):
            walk(child, tag)

    for n in nodes:
        walk(n, None)
    return nodes


# What the cover and posts every level adds to its map are made of.
COVER_SURFACES = {"blocker": ("concrete", 1.5), "metal": ("metal", 1.5), "wall": ("concrete", 2.0),
                  "wood": ("planks", 1.5)}


# ---------------------------------------------------------------- skies

# Levels that play a map again see it under another sky of the same hour:
# more or less cloud, a deeper or paler blue, a little more or less light.
# The horizon stays the map's own, so its haze still meets the sky. Each
# entry adds a sky to the level's choice (`env_start_meta`) and points the
# level's entry of the table at it; its ambient light scales the map's.
SKY_VARIANTS = {
    3: {"name": "_haze", "clouds": 0.55, "top": [0.36, 0.5, 0.72], "exposure": 1.05, "ambient": 0.95},
    5: {"name": "_overcast", "clouds": 0.7, "top": [0.3, 0.3, 0.42], "exposure": 0.95, "ambient": 0.92},
    7: {"name": "_clear", "clouds": 0.08, "top": [0.36, 0.5, 0.68], "exposure": 1.1, "ambient": 1.05},
    9: {"name": "_broken", "clouds": 0.45, "top": [0.26, 0.4, 0.64], "exposure": 1.0, "ambient": 1.0},
}


def _find_component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    for child in node.get("children", []):
        found = _find_component(child, kind)
        if found:
            return found
    return None


def vary_sky(env, level):
    """Gives `level` its own sky when SKY_VARIANTS names one."""
    variant = SKY_VARIANTS.get(level)
    meta = _find_component(env, "env_start_meta")
    if not variant or not meta or level >= len(meta["public_seq_array"]):
        return env
    day = meta["skyboxes"][meta["public_seq_array"][level]]
    floats = dict(day["floats"], _Clouds=variant["clouds"], _Exposure=variant["exposure"])
    sky = dict(day, name=day["name"] + variant["name"], top_color=variant["top"], floats=floats)
    ambient = meta["ambient_color"][meta["public_seq_array"][level]]
    meta["skyboxes"].append(sky)
    meta["ambient_color"].append([round(min(1.0, c * variant["ambient"]), 3) for c in ambient[:3]] + [1])
    meta["public_seq_array"][level] = len(meta["skyboxes"]) - 1
    return env


# ---------------------------------------------------------------- mounds

def flatten_mounds(nodes):
    """A sphere part is drawn round, by its first size: a dune or a hill
    given as [width, height, depth] would stand as tall as it is wide. Such
    an object is drawn as a round sphere squashed by its own scale instead.
    Objects with children or colliders keep their shape (the scale would
    squash those too). Returns the list."""
    for n in nodes:
        parts = [c for c in n.get("components", []) if c.get("type") == "MeshPart" and c.get("shape") == "sphere"]
        colliders = [c for c in n.get("components", []) if c.get("type", "").endswith("Collider")]
        if len(parts) != 1 or n.get("children") or colliders:
            continue
        x, y, z = parts[0]["size"]
        if y == x and z == x:
            continue
        parts[0]["size"] = [x, x, x]
        n.setdefault("transform", {})["scale"] = [1, round(y / x, 4), round(z / x, 4)]
    return nodes
