#!/usr/bin/env python3
"""Writes data/levels/level00.json .. level29.json.

Deterministic: the same script always writes the same files. The JSON files are what the game
reads; this script is only how they were made. Run it from anywhere:

    python3 data/levels/tools/generate_levels.py          # write the files
    python3 data/levels/tools/generate_levels.py --check  # only report the design checks

Each level is laid out as a horizontal path of straights and arcs (mountain roads by a seeded
turtle, city routes as self-avoiding walks on a street grid, the free map and the race circuits
as rounded polygons), given heights, and sampled into the route's centre-line points. Stops and
zones are put on straight stretches ("slots") at target fractions of the route.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the data folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import geometry as g  # noqa: E402

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

CAREFUL_KMH = {"mountain": 35.0, "city": 40.0, "free": 50.0, "race": 50.0}
SECONDS_PER_STOP = 25.0
POINT_SPACING = 10.0  # metres between route centre-line points
MIN_RADIUS = 25.0
MAX_GRADE = 0.08

STOP_CODES = {"R": "Refinery", "P": "FuelPump", "NR": "NewRefinery", "D": "NewFuelPump",
              "AT": "AttachTanker", "G": "CityGate"}
BUILDING_FOR = {"Refinery": "refinery", "NewRefinery": "refinery", "FuelPump": "fuelStation",
                "NewFuelPump": "docsOffice"}

# The truck is put here when it picks up its tanker (fixed by the game, per level).
PICKUPS = {
    15: ((-4009.0, -16.5, 3217.0), 0.0),
    18: ((-2484.854, -17.14881, 5934.367), 0.0),
    20: ((-4001.17, -3.48, 13479.61), -92.0),
}
TRAILER_BEHIND = 9.5  # metres from the truck's origin back to the hitched trailer's centre


def r3(v):
    return [round(float(c), 3) for c in v]


def pose(pos, yaw):
    return {"pos": r3(pos), "yaw": round(g.norm_deg(yaw), 2)}


# ------------------------------------------------------------------------------------- road

class Road:
    """A path plus heights: y(s) from a grade profile (mountain) or a height field h(x, z)."""

    def __init__(self, path, width):
        self.path = path
        self.width = width
        self.length = path.length
        self._ys = None
        self.height_field = None
        self.used = []  # (s_from, s_to) taken by features

    # heights -------------------------------------------------------------------------------
    def set_profile(self, y0, grade_at, flats, smooth=60.0):
        """grade_at(s) gives the raw grade; it is smoothed, then flattened around `flats`."""
        n = int(math.ceil(self.length)) + 2
        raw = [grade_at(float(i)) for i in range(n)]
        half = int(smooth / 2)
        pref = [0.0]
        for v in raw:
            pref.append(pref[-1] + v)
        sm = []
        for i in range(n):
            a, b = max(0, i - half), min(n, i + half + 1)
            sm.append((pref[b] - pref[a]) / (b - a))
        for i in range(n):
            m = 1.0
            for f in flats:
                d = abs(i - f)
                if d < 30.0:
                    m = 0.0
                elif d < 70.0:
                    t = (d - 30.0) / 40.0
                    m = min(m, t * t * (3 - 2 * t))
            sm[i] *= m
        ys = [y0]
        for i in range(1, n):
            ys.append(ys[-1] + 0.5 * (sm[i - 1] + sm[i]))
        self._ys = ys

    def shift_heights(self, dy):
        self._ys = [y + dy for y in self._ys]

    def y(self, s):
        if self.height_field:
            x, z, _ = self.path.eval(s)
            return self.height_field(x, z)
        s = min(max(s, 0.0), self.length)
        i = int(s)
        f = s - i
        if i + 1 >= len(self._ys):
            return self._ys[-1]
        return self._ys[i] * (1 - f) + self._ys[i + 1] * f

    # poses ---------------------------------------------------------------------------------
    def point(self, s, lateral=0.0, up=0.0):
        x, z, h = self.path.eval(s)
        rx, rz = g.right_vec(h)
        px, pz = x + rx * lateral, z + rz * lateral
        py = (self.height_field(px, pz) if self.height_field else self.y(s)) + up
        return (px, py, pz), h

    def pose(self, s, lateral=0.0, up=0.0, turn=0.0):
        p, h = self.point(s, lateral, up)
        return pose(p, h + turn)

    def lane(self):
        return self.width / 4.0

    def samples(self, spacing=POINT_SPACING, pins=()):
        """Centre-line points about every `spacing` metres, with the arc lengths in `pins` hit
        exactly."""
        L = self.length
        marks = sorted(set([0.0] + [p for p in pins if 0 < p < L] + ([] if self.path.closed else [L])))
        # piece ends are kept too, and arcs are sampled densely enough for the spline to
        # follow them: at most a tenth of a radian apart
        for p in self.path.pieces:
            marks.append(p.s0)
        marks = sorted(set(round(m, 6) for m in marks if 0 <= m < L))
        ss = []
        for a, b in zip(marks, marks[1:] + [L]):
            p, _ = self.path.piece_at((a + b) / 2)
            step = spacing if p.curv == 0.0 else min(spacing, 0.1 / abs(p.curv))
            n = max(1, int(math.ceil((b - a) / step - 1e-9)))
            ss.extend(a + (b - a) * i / n for i in range(n))
        if not self.path.closed:
            ss.append(L)
        return [self.point(s)[0] for s in ss]

    # slots -----------------------------------------------------------------------------------
    def straight_at(self, s, before, after, margin):
        """True when [s - before, s + after] lies on one straight piece, `margin` from its ends."""
        if s - before < 0 or s + after > self.length:
            return False
        p, _ = self.path.piece_at(s)
        if p.curv != 0.0:
            return False
        return p.s0 + margin <= s - before and s + after <= p.s0 + p.length - margin

    def free(self, a, b, gap):
        return all(b + gap <= u or a - gap >= v for u, v in self.used)

    def take(self, target, before=10.0, after=10.0, margin=6.0, gap=50.0, lo=0.0, hi=None):
        """The straight position nearest `target` (within [lo, hi]) whose interval is free."""
        hi = self.length if hi is None else hi
        best = None
        s = lo
        while s <= hi:
            if self.straight_at(s, before, after, margin) and self.free(s - before, s + after, gap):
                if best is None or abs(s - target) < abs(best - target):
                    best = s
            s += 2.0
        if best is None:
            raise ValueError("no free straight near %.0f m (%.0f..%.0f)" % (target, lo, hi))
        self.used.append((best - before, best + after))
        return best

    def reserve(self, a, b):
        self.used.append((a, b))


# ------------------------------------------------------------------------------------ level

class Level:
    def __init__(self, index, mode):
        self.index, self.mode = index, mode
        self.data = {"index": index, "mode": mode}
        self.stops, self.zones, self.traffic = [], [], []
        self.streets = []
        self.road = None
        self.stop_s = []  # arc length of each stop's zone on the route
        self.start = None

    def zone_size(self, length=10.0, height=6.0, extra=2.0):
        return [round(self.road.width + extra, 2), height, length]

    def add_stop(self, tag, s, building=True):
        road = self.road
        zone_pos, h = road.point(s)
        stop = {"tag": tag}
        stop.update(road.pose(s, road.lane()))  # the parking mark, in the right lane
        stop["size"] = [round(1.5 * road.width + 2.0, 2), 6.0, 10.0]
        if building and tag in BUILDING_FOR:
            side = road.width / 2.0 + 16.0
            stop["building"] = dict({"model": BUILDING_FOR[tag]}, **road.pose(s, side, turn=-90.0))
        self.stops.append(stop)
        self.stop_s.append(s)
        return stop

    def add_zone(self, tag, s, name=None, stop=None, size=None, building=None, road=None):
        road = road or self.road
        z = {"tag": tag}
        if name is not None:
            z["name"] = str(name)
        z.update(road.pose(s))
        z["size"] = size or self.zone_size()
        if stop is not None:
            z["stop"] = stop
        if building:
            z["building"] = building
        self.zones.append(z)
        return z

    def respawns(self):
        """Respawn triggers along each stop's leg, about every 300 m."""
        prev = 0.0
        for stop, s in zip(self.stops, self.stop_s):
            points = []
            leg = s - prev
            count = max(1, int(leg // 300.0))
            for k in range(count):
                t = prev + leg * (k + 0.5) / count
                if abs(t - s) > 40.0:
                    points.append(self.road.pose(t, self.road.lane()))
            stop["respawn"] = points
            prev = s

    def careful_distance(self):
        if self.mode == "race":
            return self.road.length * self.data["race"]["RacestopsCount"]
        if self.mode == "free":
            total = self.road.length
            for st in self.streets:
                pts = st["points"]
                total += sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
            return total
        return max(self.stop_s)

    def careful_seconds(self):
        count = len(self.data.get("missions", [])) if self.mode == "free" else len(self.stops)
        return self.careful_distance() / (CAREFUL_KMH[self.mode] / 3.6) + SECONDS_PER_STOP * count

    def finish(self, bonus, ratio, objective, decor, pins=()):
        d = self.data
        d["levelTimer"] = float(int(math.ceil(self.careful_seconds() * ratio / 10.0)) * 10)
        d["levelBonus"] = float(bonus)
        d["Objective"] = objective
        d["start"] = self.start or self.road.pose(0.0)
        route = {"width": self.road.width, "closed": self.road.path.closed,
                 "points": [r3(p) for p in self.road.samples(pins=pins)]}
        if self.streets:
            route["streets"] = self.streets
        d["route"] = route
        d["stops"] = self.stops
        d["zones"] = self.zones
        d["traffic"] = self.traffic
        d["decor"] = decor
        order = ["index", "mode", "levelTimer", "levelBonus", "Objective", "start", "route", "stops",
                 "zones", "traffic", "race", "pickup", "gate", "sharpTurn", "cutScene", "missions", "decor"]
        return {k: d[k] for k in order if k in d}


# ----------------------------------------------------------------------------- lane chains

def lane_chain(road, s_from, s_to, count, side):
    """`count` waypoints from s_from to s_to in the right (+1) or left (-1) lane; a left-lane
    chain runs against the route (s_from > s_to)."""
    out = []
    for i in range(count):
        s = s_from + (s_to - s_from) * i / (count - 1)
        out.append(r3(road.point(s, side * road.lane(), 0.0)[0]))
    return out


# ---------------------------------------------------------------------------- cut-scenes

def cut_scene(lv, kind, s, cliff=1.0):
    """Cut-scene zone at s and its anchors just ahead. `cliff` is +1 when the cliff is right."""
    road, w = lv.road, lv.road.width
    lv.add_zone("CutScene", s, size=lv.zone_size(8.0))
    a = {}
    if kind == "animals":
        a["MovingObj"] = road.pose(s + 40.0, -(w / 2 + 12.0), turn=90.0)
        a["MoveTowords"] = road.pose(s + 40.0, w / 2 + 12.0, turn=90.0)
        a["CamPos"] = road.pose(s + 12.0, w / 2 + 4.0, 3.0, turn=-20.0)
        speed = 4.0
    elif kind == "rocks":
        a["MovingObj"] = road.pose(s + 40.0, cliff * (w / 2 + 10.0), 22.0)
        a["MoveTowords"] = road.pose(s + 40.0, cliff * (w / 4), 0.5)
        a["CamPos"] = road.pose(s + 10.0, -cliff * (w / 2 + 3.0), 4.0, turn=cliff * 15.0)
        a["Stones"] = road.pose(s + 40.0, cliff * (w / 2 + 10.0), 22.0)
        a["Stones onroad"] = road.pose(s + 42.0, cliff * (w / 4), 0.0)
        speed = 0.0
    elif kind == "tree":
        a["CamPos"] = road.pose(s + 10.0, w / 2 + 3.0, 3.0, turn=-15.0)
        speed = 0.0
    elif kind == "crash":
        a["MovingObj"] = road.pose(s + 130.0, -w / 4, turn=180.0)
        a["MoveTowords"] = road.pose(s + 50.0, -w / 4, turn=180.0)
        a["CamPos"] = road.pose(s + 8.0, w / 2 + 3.0, 3.0)
        a["tree"] = road.pose(s + 50.0, -(w / 2 + 4.0), turn=90.0)
        a["Storm"] = road.pose(s + 40.0, 0.0, 30.0)
        a["CamNewPos"] = road.pose(s + 28.0, w / 2 + 6.0, 4.0, turn=-30.0)
        a["Smoke"] = road.pose(s + 50.0, -w / 4, 1.0)
        a["After"] = road.pose(s + 52.0, -(w / 2 + 2.0), turn=150.0)
        speed = 25.0
    lv.data["cutScene"] = {"kind": kind, "Move_speed": speed, "anchors": a}
    return a


def police_post(lv, s, gate):
    """Gate or sharp-turn police post whose zone is at s; the truck is parked just past it."""
    road, w = lv.road, lv.road.width
    post = {"CheckPostPosition": road.pose(s + 8.0, road.lane())}
    if gate:
        post["GateOpenAnimation"] = road.pose(s + 20.0)
    post["Police1"] = road.pose(s + 14.0, w / 2 + 2.5, turn=-90.0)
    post["PoliceCar"] = road.pose(s + 10.0, w / 2 + 4.5)
    post["truckStoper"] = road.pose(s + 16.0)
    return post


# ---------------------------------------------------------------------------- mountain

def mountain_path(rng, length, rmin, switchbacks, tunnels):
    main = rng.uniform(-180, 180)
    path = g.Path(0.0, 0.0, main)
    sb_at = sorted(rng.uniform(0.15, 0.85) * length for _ in range(switchbacks))
    tun_at = list(tunnels)
    tunnel_spans = []
    while path.length < length:
        if tun_at and path.length >= tun_at[0] * length:
            tun_at.pop(0)
            a = path.length + 20.0
            span = rng.uniform(230.0, 300.0)
            path.straight(span + 40.0)
            tunnel_spans.append((a, a + span))
        else:
            path.straight(rng.uniform(60.0, 210.0))
        rel = g.norm_deg(path.h - main)
        if sb_at and path.length >= sb_at[0]:
            sb_at.pop(0)
            sign = -1.0 if rel > 0 else 1.0
            r = rng.uniform(30.0, 34.0)
            ang = rng.uniform(168.0, 180.0)
            path.arc(r, sign * ang)
            path.straight(rng.uniform(80.0, 140.0))
            path.arc(r, -sign * ang)
            continue
        if rel > 45:
            sign = -1.0 if rng.random() < 0.85 else 1.0
        elif rel < -45:
            sign = 1.0 if rng.random() < 0.85 else -1.0
        else:
            sign = rng.choice((-1.0, 1.0))
        ang = rng.uniform(25.0, 95.0)
        if abs(rel + sign * ang) > 110.0:
            ang = max(10.0, 110.0 - abs(rel))
        path.arc(rng.uniform(rmin, 150.0), sign * ang)
        if rng.random() < 0.35:  # an S-bend
            path.straight(rng.uniform(20.0, 40.0))
            path.arc(rng.uniform(rmin, 120.0), -sign * rng.uniform(20.0, 60.0))
    path.straight(60.0)
    return path, tunnel_spans


MOUNTAIN = [
    # index: km, width, stops, extras
    dict(km=1.8, w=10.0, stops="R P", cut="animals", traffic="rule", tex=1, cliff="left",
         text="Fill the tanker at the hill refinery, then deliver the fuel to the pump at the pass before "
              "time runs out. Mind the animals crossing the road."),
    dict(km=2.1, w=10.0, stops="R P", cut="rocks", traffic="rule", tex=0, cliff="right",
         text="Fill up at the refinery below the cliffs and bring the fuel to the village pump before the "
              "clock runs out. Falling rocks can block the road."),
    dict(km=2.4, w=10.0, stops="R P P", cut="tree", sharp=True, tex=0, cliff="left",
         text="Load fuel at the refinery, then supply the two pumps beyond the storm. A fallen tree closes "
              "the old road, and a police post waits at the sharp turn."),
    dict(km=2.6, w=10.0, stops="R P P", rain=True, oncoming=1, tex=2, cliff="right",
         text="Fill the tanker at the refinery and deliver fuel to the two pumps along the ridge road. "
              "Switch on your lights when the rain comes."),
    dict(km=2.9, w=10.0, stops="R D P", cut="animals", tex=2, cliff="left",
         text="Fill the tanker at the refinery, show your papers at the checkpoint pump, then deliver "
              "fuel to the lake pump. Animals roam the valley."),
    dict(km=3.1, w=9.5, stops="R P P", cut="rocks", sharp=True, oncoming=1, tex=0, cliff="right",
         text="Load fuel at the refinery and supply the two pumps on the gorge road. Expect falling rocks "
              "and a police post at the sharp turn."),
    dict(km=3.4, w=9.5, stops="R P D P", tunnels=(0.7,), tex=1, cliff="left",
         text="Fill up at the refinery, deliver fuel to the pump in the pines, drive through the tunnel "
              "to the document check and supply the last pump."),
    dict(km=3.7, w=9.5, stops="R P P P", oncoming=2, tex=-1, cliff="right",
         text="Fill the tanker at the refinery and deliver fuel to three mountain pumps, one after "
              "another, before time runs out."),
    dict(km=4.0, w=9.5, stops="R D P P", crane=True, tex=-1, cliff="left",
         text="Load fuel at the refinery, clear the document check, then supply the two pumps on the "
              "high road. Road works may hold you up for a while."),
    dict(km=4.3, w=9.5, stops="R P NR P", tunnels=(0.55,), tex=-1, cliff="right",
         text="Fill up at the refinery, deliver to the first pump, refill at the new refinery beyond "
              "the tunnel and supply the summit pump."),
    dict(km=4.6, w=9.0, stops="R P D P P", oncoming=2, tex=-1, cliff="left",
         text="Fill the tanker at the refinery, supply the first pump, show your papers at the "
              "checkpoint and deliver fuel to the two pumps beyond."),
    dict(km=4.9, w=9.0, stops="R P NR P P", oncoming=2, tex=-1, cliff="right",
         text="Load fuel at the refinery, supply the first pump, refill at the new refinery and "
              "deliver the rest to two pumps on the long descent."),
    dict(km=5.2, w=9.0, stops="R D P NR P", tunnels=(0.5,), tex=-1, cliff="left",
         text="Fill up at the refinery, clear the document check, supply the pump beyond the tunnel, "
              "refill at the new refinery and deliver to the last pump."),
    dict(km=5.5, w=9.0, stops="R P D NR P P", oncoming=3, tex=-1, cliff="right",
         text="Load fuel at the refinery, supply a pump, show your papers, refill at the new refinery "
              "and deliver fuel to the last two pumps in time."),
    dict(km=5.8, w=9.0, stops="R P P NR D P", tunnels=(0.3, 0.65), tex=-1, cliff="left",
         text="The longest haul: fill up at the refinery, supply two pumps beyond the first tunnel, "
              "refill at the new refinery, clear the checkpoint past the second tunnel and reach the final "
              "pump."),
]


def build_mountain(k, at_least=0.0):
    """Level k of the mountain; its last stop lies at least `at_least` metres along the road."""
    cfg = MOUNTAIN[k]
    length = cfg["km"] * 1000.0
    rmin = 45.0 - k
    switchbacks = 0 if k < 2 else (1 if k < 6 else (2 if k < 10 else 3))
    w = cfg["w"]
    for attempt in range(200):
        rng = random.Random(1000 * k + attempt)
        path, tunnels = mountain_path(rng, length, rmin, switchbacks, cfg.get("tunnels", ()))
        road = Road(path, w)
        probe = [(path.eval(s)[0], 0.0, path.eval(s)[1]) for s in frange(0, path.length, 5.0)]
        if g.close_approach(probe, False, 150.0, 3.0 * w) is None:
            try:
                return lay_out_mountain(k, cfg, road, tunnels, rng, at_least)
            except ValueError:
                continue
    raise RuntimeError("level %d: no layout found" % k)


def frange(a, b, step):
    out = []
    s = a
    while s <= b:
        out.append(s)
        s += step
    return out


def lay_out_mountain(k, cfg, road, tunnels, rng, at_least):
    lv = Level(k, "mountain")
    lv.road = road
    L = road.length
    for a, b in tunnels:
        road.reserve(a - 30.0, b + 30.0)
    codes = cfg["stops"].split()
    n = len(codes)
    # Stops spread from about a fifth of the way to the end of the road.
    targets = [L * (0.2 + 0.75 * i / max(1, n - 1)) if n > 1 else L * 0.8 for i in range(n)]
    targets[-1] = L - 90.0
    stop_s = []
    for i, t in enumerate(targets):
        lo = (stop_s[-1] + 150.0) if stop_s else 250.0
        stop_s.append(road.take(t, 12.0, 12.0, lo=lo, gap=120.0))
    if stop_s[-1] < at_least:
        raise ValueError("shorter than the level before")
    cliff = 1.0 if cfg["cliff"] == "right" else -1.0
    flats = list(stop_s)
    extras = {}
    if cfg.get("cut"):
        lo, hi = stop_s[0] + 100.0, stop_s[1] - 100.0
        if cfg["cut"] == "tree":
            extras["tree"] = tree_site(road, lo, hi)
            flats.append(extras["tree"][0])
        else:
            extras["cut"] = road.take((lo + hi) / 2, 10.0, 50.0, lo=lo, hi=hi)
            flats.append(extras["cut"])
    if cfg.get("sharp"):
        extras["sharp"] = sharp_site(road, stop_s[1] + 80.0, stop_s[2] - 80.0)
        flats.append(extras["sharp"][0])
    if cfg.get("crane"):
        extras["crane"] = road.take((stop_s[1] + stop_s[2]) / 2, 10.0, 10.0, lo=stop_s[1] + 100,
                                    hi=stop_s[2] - 100)
    if cfg.get("rain"):
        extras["rain"] = (road.take(L * 0.35, 6, 6, gap=30.0), road.take(L * 0.72, 6, 6, gap=30.0))

    def piece_grade(p):
        up = p.s0 < 0.65 * L or rng.random() < 0.5
        return rng.uniform(0.03, 0.062) if up else rng.uniform(-0.05, -0.02)

    climb = [piece_grade(p) for p in road.path.pieces]

    def grade_at(s):
        p, _ = road.path.piece_at(s)
        i = road.path.pieces.index(p)
        v = climb[i]
        if p.curv != 0.0 and abs(1.0 / p.curv) < 60.0:
            v *= 0.5
        for a, b in tunnels:
            if a - 40 <= s <= b + 40:
                v = max(-0.03, min(0.03, v))
        return v

    road.set_profile(40.0 + 12.0 * k, grade_at, flats)
    heights = [road.y(s) for s in frange(0.0, L, 10.0)]
    if max(heights) - min(heights) < 50.0:
        raise ValueError("a mountain road climbs")

    for code, s in zip(codes, stop_s):
        lv.add_stop(STOP_CODES[code], s)
    if "cut" in extras:
        cut_scene(lv, cfg["cut"], extras["cut"], cliff)
    if "tree" in extras:
        s, bend_start, turn = extras["tree"]
        a = cut_scene(lv, "tree", s)
        old = old_road(road, bend_start)
        lv.streets.append({"name": "old road", "width": road.width, "points": old["points"]})
        tree = old["pose"](45.0, road.width / 2 + 2.0, -90.0)
        a["MovingObj"] = tree
        a["tree"] = tree
        a["MoveTowords"] = old["pose"](45.0, 0.0, -90.0)
        a["Storm"] = road.pose(s + 30.0, 0.0, 30.0)
        a["Arrows"] = road.pose(bend_start + 15.0, -math.copysign(road.width / 2 + 2.0, turn), turn=180.0)
    if "sharp" in extras:
        s, arc = extras["sharp"]
        lv.add_zone("SharpTurn", s, stop=2, size=lv.zone_size(8.0))
        post = police_post(lv, s, gate=False)
        outside = -math.copysign(road.width / 2 + 1.5, arc.curv)
        post["arrows"] = [road.pose(arc.s0 + arc.length * f, outside, turn=180.0) for f in (0.2, 0.4, 0.6, 0.8)]
        lv.data["sharpTurn"] = post
    if "crane" in extras:
        s = extras["crane"]
        lv.add_zone("CraneScene", s, size=lv.zone_size(8.0),
                    building=dict({"model": "crane"}, **road.pose(s + 15.0, road.width / 2 + 10.0)))
    if "rain" in extras:
        a, b = extras["rain"]
        lv.add_zone("RainCollider", a, size=lv.zone_size(10.0, 20.0, 10.0))
        lv.add_zone("RaincolliderEnd", b, size=lv.zone_size(10.0, 20.0, 10.0))
    for a, b in tunnels:
        lv.add_zone("TunnalS", a, size=lv.zone_size(6.0, 8.0))
        lv.add_zone("TunnalE", b, size=lv.zone_size(6.0, 8.0))
    if cfg.get("traffic") == "rule":
        # Forward lane 0..34, then the vehicle is put at 35 and drives back 35..72, then to 0.
        a, b = 150.0, min(830.0, stop_s[-1] - 100.0)
        pts = lane_chain(road, a, b, 35, 1) + lane_chain(road, b, a + 10.0, 38, -1)
        lv.traffic.append({"vehicles": 3 + k, "points": pts})
    for i in range(cfg.get("oncoming", 0)):
        # A single oncoming vehicle that appears when the truck comes near its spot.
        t = road.take(L * (0.3 + 0.4 * i / max(1, cfg["oncoming"])), 5.0, 5.0, gap=20.0)
        pts = lane_chain(road, t + 150.0, max(20.0, t - 250.0), 21, -1)
        lv.traffic.append({"vehicles": 1, "points": pts,
                           "trigger": {"pos": r3(road.point(t)[0]), "TriggerDistance": 180.0}})
    lv.respawns()
    decor = {"textureSet": cfg["tex"], "trees": round(0.55 + 0.02 * k, 2), "cliffSide": cfg["cliff"],
             "buildings": 0.05}
    ratio = 1.85 - 0.5 * k / 14.0
    return lv.finish(100 + 25 * k, ratio, cfg["text"], decor)


def tree_site(road, lo, hi):
    """A spot before a bend where the old road once went straight on."""
    best = None
    for p in road.path.pieces:
        if p.curv == 0.0 or not (lo + 60 <= p.s0 <= hi):
            continue
        turn = math.degrees(p.length * p.curv)
        if abs(turn) < 45.0 or abs(1.0 / p.curv) > 75.0:
            continue
        prev, _ = road.path.piece_at(p.s0 - 1.0)
        if prev.curv != 0.0 or prev.length < 70.0:
            continue
        old = old_road(road, p.s0)
        route = [road.path.eval(s) for s in frange(0, road.length, 5.0)]
        clear = True
        for t, q in zip(frange(0.0, 150.0, 10.0), old["points"]):
            # the old road forks off the route: its ribbon may touch the route's only near the fork
            need = 0.0 if t < 40.0 else (road.width + 4.0 if t < 100.0 else 2.5 * road.width)
            if min(math.hypot(x - q[0], z - q[2]) for x, z, _ in route) < need:
                clear = False
                break
        if clear and road.free(p.s0 - 50.0, p.s0 + 20.0, 50.0):
            best = (p.s0 - 45.0, p.s0, turn)
            break
    if best is None:
        raise ValueError("no tree site")
    road.reserve(best[0] - 10.0, best[1] + 30.0)
    return best


def old_road(road, s):
    """The closed old road: 150 m straight on from where the route starts to bend at s."""
    x, z, h = road.path.eval(s)
    y0 = road.y(s) if road._ys or road.height_field else 0.0
    dx, dz = g.heading_vec(h)
    rx, rz = g.right_vec(h)
    pts = [r3((x + dx * t, y0, z + dz * t)) for t in frange(0.0, 150.0, 10.0)]

    def at(t, lateral, turn):
        return pose((x + dx * t + rx * lateral, y0, z + dz * t + rz * lateral), h + turn)

    return {"points": pts, "pose": at}


def sharp_site(road, lo, hi):
    """The sharpest bend between lo and hi, with a straight before it for the police post."""
    best = None
    for p in road.path.pieces:
        if p.curv == 0.0 or not (lo <= p.s0 <= hi):
            continue
        prev, _ = road.path.piece_at(p.s0 - 1.0)
        if prev.curv != 0.0 or prev.length < 60.0:
            continue
        s = p.s0 - 30.0
        if not road.free(s - 10.0, s + 25.0, 40.0):
            continue
        score = abs(p.curv) * min(1.0, p.length * abs(p.curv))
        if best is None or score > best[0]:
            best = (score, s, p)
    if best is None:
        raise ValueError("no sharp turn")
    road.reserve(best[1] - 10.0, best[1] + 25.0)
    return best[1], best[2]


# -------------------------------------------------------------------------------- city

DIRS = {"N": (0, 1), "E": (1, 0), "S": (0, -1), "W": (-1, 0)}
LEFT = {"N": "W", "W": "S", "S": "E", "E": "N"}
RIGHT = {v: k for k, v in LEFT.items()}


def grid_walk(rng, start, heading, edges, visited, first_straight=1):
    """A self-avoiding walk of `edges` grid edges from `start`; None when it gets stuck."""
    node, d = start, heading
    nodes = []
    run = first_straight
    for _ in range(edges):
        options = []
        if run > 0:
            options = [d]
        else:
            options = [d, LEFT[d], RIGHT[d]]
            rng.shuffle(options)
            if d in options and rng.random() < 0.45:
                options.remove(d)
                options.insert(0, d)
        for nd in options:
            nx, nz = node[0] + DIRS[nd][0], node[1] + DIRS[nd][1]
            if (nx, nz) in visited or abs(nx) > 9 or abs(nz) > 9:
                continue
            if nd != d:
                run = rng.randint(1, 3)
            node, d = (nx, nz), nd
            visited.add(node)
            nodes.append(node)
            run -= 1
            break
        else:
            return None
    return nodes


def city_route(rng, edges_before, edges_after, heading):
    for _ in range(2000):
        visited = {(0, 0), (DIRS[heading][0], DIRS[heading][1])}
        n1 = (DIRS[heading][0], DIRS[heading][1])
        fwd = grid_walk(rng, n1, heading, edges_after, visited, first_straight=1)
        if fwd is None:
            continue
        back_heading = {"N": "S", "S": "N", "E": "W", "W": "E"}[heading]
        back = grid_walk(rng, (0, 0), back_heading, edges_before, visited, first_straight=0) if edges_before else []
        if back is None:
            continue
        nodes = list(reversed(back)) + [(0, 0), (DIRS[heading][0], DIRS[heading][1])] + fwd
        return nodes
    raise RuntimeError("no city walk")


class Grid:
    def __init__(self, origin, rot, block):
        self.origin, self.rot, self.block = origin, rot, block

    def world(self, lx, lz):
        c, s = math.cos(math.radians(self.rot)), math.sin(math.radians(self.rot))
        return (self.origin[0] + lx * c + lz * s, self.origin[1] - lx * s + lz * c)

    def node(self, n):
        return self.world(n[0] * self.block, n[1] * self.block)


CITY = [
    dict(km=2.4, stops="AT R P", traffic="rule15", garage=True, text=(
        "Pick up your tanker waiting on the avenue, fill it at the city refinery and deliver the fuel "
        "to the downtown pump.")),
    dict(km=2.7, stops="R P P", cut="crash", traffic="rule16", text=(
        "Fill the tanker at the refinery and supply two pumps across town. A storm is brewing: take "
        "care where the old tree hangs over the street.")),
    dict(km=3.0, stops="R P P", gate=1, cut="animals", traffic=2, text=(
        "Fill up at the refinery, pass the police gate and deliver fuel to two city pumps. Watch out "
        "for animals crossing the street.")),
    dict(km=3.3, stops="AT R P P", gate=2, cut="rocks", traffic=2, garage=True, text=(
        "Collect the tanker parked by the quarry road, fill it at the refinery, pass the police gate "
        "and supply two pumps. Beware of falling rocks.")),
    dict(km=3.6, stops="R P D P", gate=1, rain=True, traffic="rule19", text=(
        "Fill the tanker, pass the police gate to supply the first pump, show your papers at the "
        "checkpoint pump and reach the last pump through the rain.")),
    dict(km=3.9, stops="AT R P D P", gate=2, traffic=3, garage=True, text=(
        "Pick up the tanker at the harbour, fill it at the refinery, pass the police gate, deliver to "
        "a pump, clear the document check and supply the last pump.")),
    dict(km=4.2, stops="R P D P P", gate=1, crane=True, traffic=3, text=(
        "Fill up at the refinery, pass the police gate, supply a pump, clear the document check and "
        "deliver fuel to two more pumps. Cranes are at work downtown.")),
    dict(km=4.5, stops="R P D P G", gate=4, traffic=3, text=(
        "Fill the tanker, supply two pumps with a document check between them, then drive to the city "
        "gate and receive the security pass.")),
    dict(km=4.8, stops="R P D NR P P", gate=2, rain=True, traffic=4, text=(
        "Fill up, supply a pump, pass the police gate, clear the checkpoint, refill at the new refinery "
        "and deliver fuel to the last two pumps through the evening rain.")),
    dict(km=5.1, stops="R P D P P NR", gate=1, traffic=4, text=(
        "The big city run: fill up, pass the police gate, supply three pumps with a document check on "
        "the way and end the shift refilling at the harbour refinery.")),
]

# Where each City level's streets lie: the pickups are fixed; the others sit between them.
CITY_ANCHOR = {16: (-3300.0, 2600.0), 17: (-2700.0, 4200.0), 19: (-4700.0, 7600.0),
               21: (-3000.0, 9800.0), 22: (-4300.0, 11200.0), 23: (-2200.0, 12000.0),
               24: (-3400.0, 14400.0)}
CITY_BASE_Y = {16: -14.0, 17: -12.0, 19: -9.0, 21: -6.0, 22: -4.5, 23: -8.0, 24: -2.0}


def build_city(k, at_least=0.0):
    idx = 15 + k
    cfg = CITY[k]
    block = 130.0
    width = 14.0
    for attempt in range(400):
        rng = random.Random(7000 + 100 * k + attempt)
        heading = "N"
        rot = rng.choice((0.0, 0.0, 6.0, -8.0, 12.0))
        if idx in PICKUPS:
            (px, py, pz), yaw = PICKUPS[idx]
            heading = "N" if yaw == 0.0 else "W"
            rot = 0.0 if yaw == 0.0 else yaw + 90.0
            before = 3
        else:
            ax, az = CITY_ANCHOR[idx]
            px, py, pz = ax, CITY_BASE_Y[idx], az
            before = rng.randint(1, 3)
        edges = int(cfg["km"] * 1000.0 / (block - 8.0))
        nodes = city_route(rng, before, edges - before - 1, heading)
        # the pickup lies 0.6 of the way along the edge from node (0,0) to the next one
        dl = DIRS[heading]
        lx, lz = dl[0] * 0.6 * block, dl[1] * 0.6 * block
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        origin = (px - (lx * c + lz * s), pz - (-lx * s + lz * c))
        grid = Grid(origin, rot, block)
        pts = [grid.node(n) for n in nodes]
        try:
            path = g.fillet_path(pts, [30.0] * len(pts), closed=False)
        except ValueError:
            continue
        road = Road(path, width)
        amp = 2.5 + 0.3 * k

        def field(x, z, px=px, pz=pz, py=py, amp=amp):
            def raw(xx, zz):
                return amp * math.sin(xx / 650.0 + 0.7 * k) * math.cos(zz / 800.0 - 0.3 * k)
            return py + raw(x, z) - raw(px, pz)

        road.height_field = field
        s_pick = pickup_arc(road, (px, pz))
        try:
            return lay_out_city(idx, cfg, road, grid, nodes, s_pick, rng, at_least)
        except ValueError:
            continue
    raise RuntimeError("level %d: no layout" % idx)


def pickup_arc(road, p):
    best, best_d = 0.0, 1e9
    for s in frange(0.0, road.length, 1.0):
        x, z, _ = road.path.eval(s)
        d = math.hypot(x - p[0], z - p[1])
        if d < best_d:
            best, best_d = s, d
    # refine
    lo, hi = best - 1.0, best + 1.0
    for _ in range(40):
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        d1 = math.hypot(road.path.eval(m1)[0] - p[0], road.path.eval(m1)[1] - p[1])
        d2 = math.hypot(road.path.eval(m2)[0] - p[0], road.path.eval(m2)[1] - p[1])
        if d1 < d2:
            hi = m2
        else:
            lo = m1
    return (lo + hi) / 2


def city_streets(grid, nodes, width):
    """Every grid edge near the route that the route does not use, merged into straight runs."""
    used = set()
    for a, b in zip(nodes, nodes[1:]):
        used.add((min(a, b), max(a, b)))
    xs = [n[0] for n in nodes]
    zs = [n[1] for n in nodes]
    x0, x1, z0, z1 = min(xs) - 1, max(xs) + 1, min(zs) - 1, max(zs) + 1
    runs = []
    for z in range(z0, z1 + 1):  # east-west lines
        run = []
        for x in range(x0, x1):
            e = ((x, z), (x + 1, z))
            if e not in used:
                run = run or [(x, z)]
                run.append((x + 1, z))
            else:
                if len(run) > 1:
                    runs.append(run)
                run = []
        if len(run) > 1:
            runs.append(run)
    for x in range(x0, x1 + 1):  # north-south lines
        run = []
        for z in range(z0, z1):
            e = ((x, z), (x, z + 1))
            if e not in used:
                run = run or [(x, z)]
                run.append((x, z + 1))
            else:
                if len(run) > 1:
                    runs.append(run)
                run = []
        if len(run) > 1:
            runs.append(run)
    return runs, (x0, x1, z0, z1)


# A street ending where the route turns goes this far on into the route's bend (metres): there
# the bend has left the street's line by less than half the route's width.
CORNER_REACH = 15.0


def route_corners(nodes):
    out = set()
    for a, n, b in zip(nodes, nodes[1:], nodes[2:]):
        if (n[0] - a[0], n[1] - a[1]) != (b[0] - n[0], b[1] - n[1]):
            out.add(n)
    return out


def street_points(grid, run, field, corners, spacing=40.0):
    a, b = grid.node(run[0]), grid.node(run[-1])
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    if run[0] in corners:
        a = (a[0] - ux * CORNER_REACH, a[1] - uz * CORNER_REACH)
    if run[-1] in corners:
        b = (b[0] + ux * CORNER_REACH, b[1] + uz * CORNER_REACH)
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    n = max(1, int(math.ceil(length / spacing)))
    out = []
    for i in range(n + 1):
        t = i / n
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        out.append(r3((x, field(x, z), z)))
    return out


def block_loop(grid, field, bounds, rng, size, clockwise=True):
    """A closed traffic chain in the right lane around a rectangle of blocks."""
    x0, x1, z0, z1 = bounds
    w, h = size
    bx = rng.randint(x0, max(x0, x1 - w))
    bz = rng.randint(z0, max(z0, z1 - h))
    corners = [(bx, bz), (bx, bz + h), (bx + w, bz + h), (bx + w, bz)]  # clockwise seen from above
    if not clockwise:
        corners.reverse()
    pts = [grid.node(c) for c in corners]
    lane = 3.0
    # offset each edge to the right of travel (inside of a clockwise loop)
    cx = sum(p[0] for p in pts) / 4
    cz = sum(p[1] for p in pts) / 4
    inset = []
    for p in pts:
        dx, dz = cx - p[0], cz - p[1]
        d = math.hypot(dx, dz)
        f = lane * math.sqrt(2.0) if clockwise else -lane * math.sqrt(2.0)
        inset.append((p[0] + dx / d * f, p[1] + dz / d * f))
    path = g.fillet_path(inset, [8.0] * 4, closed=True)  # a car turns inside the crossing
    out = []
    for s in frange(0.0, path.length - 1.0, 15.0):
        x, z, _ = path.eval(s)
        out.append(r3((x, field(x, z), z)))
    out.append(out[0])
    return out


def lay_out_city(idx, cfg, road, grid, nodes, s_pick, rng, at_least):
    lv = Level(idx, "city")
    lv.road = road
    L = road.length
    codes = cfg["stops"].split()
    pickup = idx in PICKUPS
    stop_s = []
    if pickup:
        zone_s = s_pick - 24.0
        if not road.straight_at(zone_s, 6.0, 24.0 + 6.0, 4.0):
            raise ValueError("pickup not on a straight")
        road.reserve(zone_s - 6.0, s_pick + 8.0)
        stop_s.append(zone_s)
        codes_rest = codes[1:]
    else:
        codes_rest = codes
    first = (stop_s[0] + 120.0) if stop_s else 200.0
    n = len(codes_rest)
    targets = [first + (L - 120.0 - first) * i / max(1, n - 1) for i in range(n)]
    gate_last = codes_rest[-1] == "G"
    for i, t in enumerate(targets):
        lo = (stop_s[-1] + 150.0) if stop_s else first - 60.0
        if gate_last and i == n - 1:
            s = road.take(L - 120.0, 12.0, 30.0, margin=10.0, lo=lo, gap=100.0)
        else:
            s = road.take(t, 12.0, 12.0, margin=10.0, lo=lo, gap=100.0)
        stop_s.append(s)
    if stop_s[-1] < at_least:
        raise ValueError("shorter than the level before")
    if pickup:
        (px, py, pz), yaw = PICKUPS[idx]
        # the zone is where the truck drives in, on the centre line just behind the parked tanker
        stop = lv.add_stop("AttachTanker", stop_s[0])
        stop.update(road.pose(stop_s[0]))
        stop["size"] = lv.zone_size(10.0)
        back, h = road.point(s_pick - TRAILER_BEHIND)
        lv.data["pickup"] = {"stop": 0, "truck": {"pos": [px, py, pz], "yaw": yaw},
                             "trailer": pose(back, h)}
    for code, s in zip(codes_rest, stop_s[1 if pickup else 0:]):
        lv.add_stop(STOP_CODES[code], s, building=True)
    if cfg.get("gate"):
        leg = cfg["gate"]
        if gate_last:
            s = stop_s[-1]
        else:
            s = road.take((stop_s[leg - 1] + stop_s[leg]) / 2, 10.0, 26.0, margin=10.0,
                          lo=stop_s[leg - 1] + 60.0, hi=stop_s[leg] - 60.0, gap=60.0)
            lv.add_zone("CityGate", s, size=lv.zone_size(8.0))
        lv.data["gate"] = police_post(lv, s, gate=True)
    if cfg.get("garage"):
        lo = stop_s[0] + 80.0
        s = road.take((stop_s[0] + stop_s[1]) / 2, 8.0, 8.0, margin=10.0, lo=lo, hi=stop_s[1] - 60.0, gap=40.0)
        lv.add_zone("tankergaurage", s, size=lv.zone_size(12.0, 7.0),
                    building=dict({"model": "tankerGarage"}, **road.pose(s, road.width / 2 + 14.0, turn=-90.0)))
    if cfg.get("cut"):
        # in the leg after the first refinery
        r = 1 if pickup else 0
        lo, hi = stop_s[r] + 60.0, stop_s[r + 1] - 60.0
        after = 140.0 if cfg["cut"] == "crash" else 50.0
        s = road.take((lo + hi) / 2, 10.0, after, margin=8.0, lo=lo, hi=hi - after, gap=40.0)
        cut_scene(lv, cfg["cut"], s, 1.0)
    if cfg.get("crane"):
        s = road.take((stop_s[2] + stop_s[3]) / 2, 10.0, 10.0, margin=10.0, lo=stop_s[2] + 60, hi=stop_s[3] - 60)
        lv.add_zone("CraneScene", s, size=lv.zone_size(8.0),
                    building=dict({"model": "crane"}, **road.pose(s + 15.0, road.width / 2 + 10.0)))
    if cfg.get("rain"):
        a = road.take(L * 0.4, 6, 6, margin=8.0, gap=30.0)
        b = road.take(L * 0.75, 6, 6, margin=8.0, gap=30.0)
        lv.add_zone("RainCollider", a, size=lv.zone_size(10.0, 20.0, 10.0))
        lv.add_zone("RaincolliderEnd", b, size=lv.zone_size(10.0, 20.0, 10.0))

    runs, bounds = city_streets(grid, nodes, road.width)
    corners = route_corners(nodes)
    for i, run in enumerate(runs):
        lv.streets.append({"name": "street %d" % i, "width": 12.0,
                           "points": street_points(grid, run, road.height_field, corners)})
    t = cfg["traffic"]
    if t == "rule15":  # 0..39 forward, then put back at 0
        a = 60.0
        lv.traffic.append({"vehicles": 4, "points": lane_chain(road, a, a + 39 * 22.0, 40, 1)})
    elif t == "rule16":  # 0..41 forward, put at 43 (42 is the same spot), 43..85 back, then to 0
        a, b = 60.0, 60.0 + 41 * 22.0
        fwd = lane_chain(road, a, b, 42, 1)
        back = lane_chain(road, b, b - 42 * 22.0, 43, -1)
        lv.traffic.append({"vehicles": 5, "points": fwd + [back[0]] + back})
    elif t == "rule19":  # 0..85 forward, put at 86, 86..115 back, then to 0
        a, b = 60.0, 60.0 + 85 * 22.0
        lv.traffic.append({"vehicles": 6, "points": lane_chain(road, a, b, 86, 1) +
                           lane_chain(road, b, b - 29 * 22.0, 30, -1)})
    else:
        for i in range(t):
            loop = block_loop(grid, road.height_field, bounds, rng, (rng.randint(1, 2), rng.randint(1, 2)),
                              clockwise=(i % 2 == 0))
            lv.traffic.append({"vehicles": 3 + (idx - 15 + i) % 3, "points": loop})
    lv.respawns()
    k = idx - 15
    decor = {"textureSet": 3, "trees": 0.15, "cliffSide": "none", "buildings": round(0.55 + 0.04 * k, 2)}
    ratio = 1.8 - 0.5 * k / 9.0
    return lv.finish(300 + 30 * k, ratio, cfg["text"], decor, pins=[s_pick] if pickup else [])


# -------------------------------------------------------------------------------- free

def build_free():
    lv = Level(25, "free")
    w = 16.0
    rot = 12.0
    origin = (1200.0, -800.0)
    grid = Grid(origin, rot, 1.0)
    ring_local = [(-650, -420), (650, -420), (780, -250), (780, 300), (620, 460), (-620, 460),
                  (-790, 280), (-790, -260)]
    ring = [grid.world(*p) for p in ring_local]
    path = g.fillet_path(ring, [90.0] * len(ring), closed=True)
    road = Road(path, w)

    def field(x, z):
        return 5.0 + 8.0 * math.sin((x - origin[0]) / 420.0) * math.cos((z - origin[1]) / 510.0)

    road.height_field = field
    lv.road = road

    def street(name, a, b, width=w):
        pa, pb = grid.world(*a), grid.world(*b)
        length = math.hypot(pb[0] - pa[0], pb[1] - pa[1])
        n = int(math.ceil(length / 20.0))
        pts = []
        for i in range(n + 1):
            t = i / n
            x, z = pa[0] + (pb[0] - pa[0]) * t, pa[1] + (pb[1] - pa[1]) * t
            pts.append(r3((x, field(x, z), z)))
        st = {"name": name, "width": width, "points": pts}
        lv.streets.append(st)
        p = g.Path(pa[0], pa[1], g.yaw_of(pb[0] - pa[0], pb[1] - pa[1]))
        p.straight(length)
        sr = Road(p, width)
        sr.height_field = field
        return sr

    north_south = street("valley road", (0, -420), (0, 460))
    east_west = street("lake road", (-790, 20), (780, 20))
    quarry = street("quarry road (closed)", (300, 460), (300, 720), 10.0)
    mill = street("mill road (closed)", (780, -60), (1020, -60), 10.0)

    # Keep zones off the junctions of the ring and the two cross roads.
    for st in (north_south, east_west):
        for end in (0.0, st.length):
            x, z, _ = st.path.eval(end)
            road.reserve(pickup_arc(road, (x, z)) - 45.0, pickup_arc(road, (x, z)) + 45.0)
            st.reserve(end - 45.0, end + 45.0)
    crossing = grid.world(0, 20)
    for st in (north_south, east_west):
        s = pickup_arc(st, crossing)
        st.reserve(s - 45.0, s + 45.0)
    # The free-driving hub: one stop holding offers, missions, respawn triggers and the pickup.
    lv.start = road.pose(60.0, road.lane())
    hub_s = 100.0
    road.reserve(0.0, 220.0)
    hub = {"tag": "FreeMode"}
    hub.update(road.pose(hub_s, road.lane()))
    hub["size"] = lv.zone_size()
    lv.stops.append(hub)
    lv.stop_s.append(hub_s)
    trailer_s = 160.0
    tp, th = road.point(trailer_s)
    truck, _ = road.point(trailer_s + TRAILER_BEHIND)
    lv.data["pickup"] = {"stop": 0, "truck": pose(truck, th), "trailer": pose(tp, th)}

    missions = [
        ("Diesel for the lakeside farm", road, 0.12, east_west, 0.8),
        ("Heating oil for the school on the hill", road, 0.3, north_south, 0.85),
        ("Fuel for the sawmill gate", north_south, 0.25, road, 0.62),
        ("A tank of petrol for the harbour", road, 0.55, east_west, 0.18),
        ("Emergency fuel for the ferry pier", east_west, 0.4, road, 0.88),
    ]
    lv.data["missions"] = []
    for i, (text, ro, fo, re, fe) in enumerate(missions):
        so = ro.take(ro.length * fo, 8.0, 8.0, margin=20.0, gap=40.0)
        se = re.take(re.length * fe, 8.0, 8.0, margin=20.0, gap=40.0)
        lv.add_zone("FMM", so, name=i, stop=0, road=ro)
        lv.add_zone("FMMC", se, name=i, stop=0, road=re,
                    building=dict({"model": "fuelStation"}, **re.pose(se, re.width / 2 + 16.0, turn=-90.0)))
        lv.data["missions"].append({"index": i, "text": text + "."})
    for i, closed in enumerate((quarry, mill)):
        lv.add_zone("WrongWay", 40.0, name=i, stop=0, road=closed)
    s = road.take(road.length * 0.7, 8.0, 8.0, margin=20.0, gap=40.0)
    lv.add_zone("tankergaurage", s, size=lv.zone_size(12.0, 7.0),
                building=dict({"model": "tankerGarage"}, **road.pose(s, road.width / 2 + 14.0, turn=-90.0)))
    # Respawn triggers around the ring and on both cross roads; their names are their indices.
    spawns = [road.pose(road.length * f, road.lane()) for f in (0.08, 0.2, 0.33, 0.45, 0.58, 0.7, 0.83, 0.95)]
    spawns += [north_south.pose(north_south.length * f, north_south.lane()) for f in (0.3, 0.7)]
    spawns += [east_west.pose(east_west.length * f, east_west.lane()) for f in (0.3, 0.7)]
    hub["respawn"] = spawns
    # One waypoint chain around the ring; the vehicles start at waypoints 0, 8, 16, ...
    chain = []
    for s in frange(0.0, road.length - 1.0, 20.0):
        chain.append(r3(road.point(s, road.lane())[0]))
    chain.append(chain[0])
    lv.traffic.append({"vehicles": 12, "points": chain})
    decor = {"textureSet": 2, "trees": 0.5, "cliffSide": "none", "buildings": 0.2}
    text = ("Hitch the tanker waiting by the start, then roam the valley loops. Drive into an offer sign "
            "to take a delivery mission and bring the load to its drop-off. The closed roads are the "
            "wrong way.")
    return lv.finish(600, 1.6, text, decor)


# -------------------------------------------------------------------------------- race

RACES = [
    dict(km=1.6, pace=15.0, laps=2, verts=7, text=(
        "Race one rival truck over two laps of the valley circuit. Cross the finish line first to win.")),
    dict(km=2.0, pace=15.5, laps=3, verts=8, text=(
        "Beat two rival trucks over three laps of the lakeside circuit. Cross the finish line first to "
        "win.")),
    dict(km=2.5, pace=16.0, laps=3, verts=9, text=(
        "Three rival trucks and three laps of the forest circuit: cross the finish line first to win.")),
    dict(km=2.9, pace=16.5, laps=3, verts=10, text=(
        "The championship: four rival trucks and three laps of the long canyon circuit. Cross the "
        "finish line first to win.")),
]


def race_polygon(rng, verts, scale):
    base = [2 * math.pi * i / verts + rng.uniform(-0.25, 0.25) * 2 * math.pi / verts for i in range(verts)]
    angles = sorted(base)
    pts = []
    for a in angles:
        r = scale * rng.uniform(0.6, 1.4)
        pts.append((r * math.cos(a), r * math.sin(a) * 0.75))
    return pts


def build_race(k):
    idx = 26 + k
    cfg = RACES[k]
    target = cfg["km"] * 1000.0
    w = 14.0
    for attempt in range(3000):
        rng = random.Random(9000 + 100 * k + attempt)
        scale = target / 5.5
        pts = race_polygon(rng, cfg["verts"], scale)
        # start halfway along the longest edge
        n = len(pts)
        lens = [math.dist(pts[i], pts[(i + 1) % n]) for i in range(n)]
        j = lens.index(max(lens))
        pts = pts[j:] + pts[:j]
        radii = []
        ok = True
        for i in range(n):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
            t = abs(g.norm_deg(g.yaw_of(c[0] - b[0], c[1] - b[1]) - g.yaw_of(b[0] - a[0], b[1] - a[1])))
            if t < 8.0 or t > 125.0:
                ok = False
            radii.append(rng.uniform(32.0, 80.0))
        if not ok:
            continue
        try:
            path = g.fillet_path(pts, radii, closed=True)
        except ValueError:
            continue
        if abs(path.length - target) > 0.06 * target or path.pieces[0].length < 160.0:
            continue
        probe = [(path.eval(s)[0], 0.0, path.eval(s)[1]) for s in frange(0, path.length, 5.0)]
        if g.close_approach(probe, True, 150.0, 4.0 * w) is not None:
            continue
        break
    else:
        raise RuntimeError("race %d: no circuit" % idx)
    ox, oz = [(600.0, 2200.0), (-1800.0, 600.0), (2400.0, -1500.0), (-600.0, -3200.0)][k]
    p0 = path.pieces[0]
    path2 = g.Path(p0.x0 + ox, p0.z0 + oz, p0.h0, closed=True)
    for p in path.pieces:
        if p.curv == 0.0:
            path2.straight(p.length)
        else:
            path2.arc(1.0 / abs(p.curv), math.degrees(p.length * p.curv))
    road = Road(path2, w)
    y0 = 20.0 + 10.0 * k

    def field(x, z):
        return y0 + 5.0 * math.sin((x - ox) / 260.0) * math.cos((z - oz) / 310.0)

    road.height_field = field
    lv = Level(idx, "race")
    lv.road = road
    L = road.length
    # The finish line is at s = 0. The player starts just past it; the rivals start behind it,
    # so their first crossing comes at the start and they too need every lap.
    lv.stops.append({"tag": "RaceFinish"})
    lv.stops[0].update(road.pose(0.0))
    lv.stops[0]["size"] = lv.zone_size(6.0, 8.0, 4.0)
    lv.stop_s.append(0.0)
    lv.start = road.pose(12.0, road.lane())
    trucks = k + 1
    grid = []
    for i in range(trucks):
        row, col = divmod(i, 2)
        grid.append(road.pose(L - 8.0 - 14.0 * row, road.lane() * (1 if col == 0 else -1)))
    chain = [r3(road.point(s, 0.0)[0]) for s in frange(0.0, L - 1.0, 15.0)]
    chain.append(chain[0])
    lv.data["race"] = {"RacestopsCount": cfg["laps"], "computerTrucks": trucks, "pace": cfg["pace"],
                       "grid": grid, "chain": chain}
    # Counting triggers every ~180 m from just past the line; wrong-way zones between them.
    count = int((L - 80.0) // 180.0)
    for i in range(count):
        lv.add_zone("counter", 40.0 + i * 180.0, name=i, size=lv.zone_size(4.0, 8.0, 4.0))
    ww = 4 + k
    for i in range(ww):  # halfway between two counting triggers
        j = int(round((i + 0.5) * (count - 1) / ww))
        lv.add_zone("WrongWay", 130.0 + j * 180.0, name=i, size=lv.zone_size(6.0))
    decor = {"textureSet": 3, "trees": 0.3, "cliffSide": "none", "buildings": 0.1}
    return lv.finish(500 + 50 * k, 1.3, cfg["text"], decor)


# ------------------------------------------------------------------------------ checks

def check(level):
    """The design rules the tests enforce, checked here first."""
    r = level["route"]
    pts = [tuple(p) for p in r["points"]]
    dense = g.catmull_rom(pts, r["closed"], 1.0)
    radius = g.min_turn_radius(dense, r["closed"], 4)
    grade = g.max_grade(g.catmull_rom(pts, r["closed"], 5.0), r["closed"])
    sep = g.close_approach(g.catmull_rom(pts, r["closed"], 5.0), r["closed"], 150.0, 2.5 * r["width"])
    problems = []
    if radius < MIN_RADIUS:
        problems.append("turn radius %.1f" % radius)
    if grade >= MAX_GRADE:
        problems.append("grade %.3f" % grade)
    if sep is not None:
        problems.append("route comes back near itself at %.0f / %.0f m" % sep)
    return radius, grade, problems


# --------------------------------------------------------------------------------- json

def dumps(v, indent=0):
    pad = "  " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = ['%s  "%s": %s' % (pad, k, dumps(x, indent + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if all(isinstance(x, (int, float)) for x in v):
            return "[" + ", ".join(num(x) for x in v) + "]"
        if all(isinstance(x, list) for x in v):  # point lists: four to a line
            rows = [", ".join(dumps(x) for x in v[i:i + 4]) for i in range(0, len(v), 4)]
            return "[\n" + ",\n".join(pad + "  " + row for row in rows) + "\n" + pad + "]"
        return "[\n" + ",\n".join(pad + "  " + dumps(x, indent + 1) for x in v) + "\n" + pad + "]"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, str):
        return '"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"'
    raise TypeError(type(v))


def num(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, int):
        return str(x)
    s = repr(float(x))
    if s.endswith(".0"):
        s = s[:-2] + ".0"
    return s


def main():
    only_check = "--check" in sys.argv
    levels = []
    last = 0.0
    for k in range(15):
        levels.append(build_mountain(k, last + 80.0))
        last = last_stop_distance(levels[-1])
    last = 0.0
    for k in range(10):
        levels.append(build_city(k, last + 80.0))
        last = last_stop_distance(levels[-1])
    levels.append(build_free())
    levels += [build_race(k) for k in range(4)]
    bad = False
    print("idx mode      length  stops timer radius grade")
    for lv in levels:
        radius, grade, problems = check(lv)
        print("%2d  %-8s %7.0f %5d %6.0f %6.1f %5.3f %s" % (
            lv["index"], lv["mode"], route_length(lv), len(lv["stops"]), lv["levelTimer"],
            radius, grade, "; ".join(problems)))
        bad = bad or bool(problems)
        if not only_check:
            with open(os.path.join(OUT_DIR, "level%02d.json" % lv["index"]), "w") as f:
                f.write(dumps(lv) + "\n")
    return 1 if bad else 0


def last_stop_distance(lv):
    """Metres along the route to the last stop (by the nearest route point)."""
    pts = lv["route"]["points"]
    cum = [0.0]
    for a, b in zip(pts, pts[1:]):
        cum.append(cum[-1] + math.dist(a, b))
    stop = lv["stops"][-1]["pos"]
    return max(c for c, p in zip(cum, pts) if math.dist(p, stop) == min(math.dist(q, stop) for q in pts))


def route_length(lv):
    pts = lv["route"]["points"]
    total = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    if lv["route"]["closed"]:
        total += math.dist(pts[-1], pts[0])
    return total


if __name__ == "__main__":
    sys.exit(main())
