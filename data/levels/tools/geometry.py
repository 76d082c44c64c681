"""Plane-curve building blocks for the level generator.

Axes as in the game: +X right, +Y up, +Z forward; a yaw of h degrees faces (sin h, 0, cos h),
so a positive turn bends towards +X (to the right). Lateral offsets are positive to the right.
"""
import math


def heading_vec(h):
    r = math.radians(h)
    return math.sin(r), math.cos(r)


def right_vec(h):
    r = math.radians(h)
    return math.cos(r), -math.sin(r)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def norm_deg(a):
    while a > 180.0:
        a -= 360.0
    while a <= -180.0:
        a += 360.0
    return a


class Piece:
    """A straight (curv 0) or a circular arc (curv = +-1/R, positive turning right)."""

    def __init__(self, s0, length, x0, z0, h0, curv):
        self.s0, self.length, self.x0, self.z0, self.h0, self.curv = s0, length, x0, z0, h0, curv

    def eval(self, u):
        """Position and heading at distance u into the piece."""
        if self.curv == 0.0:
            dx, dz = heading_vec(self.h0)
            return self.x0 + dx * u, self.z0 + dz * u, self.h0
        k = self.curv
        h0 = math.radians(self.h0)
        h = h0 + k * u
        x = self.x0 + (math.cos(h0) - math.cos(h)) / k
        z = self.z0 + (math.sin(h) - math.sin(h0)) / k
        return x, z, math.degrees(h)

    @property
    def end(self):
        return self.eval(self.length)


class Path:
    """A horizontal path made of straights and arcs, evaluated by arc length."""

    def __init__(self, x, z, h, closed=False):
        self.pieces = []
        self.x, self.z, self.h = x, z, h
        self.closed = closed

    @property
    def length(self):
        return sum(p.length for p in self.pieces)

    def straight(self, length):
        if length <= 1e-6:
            return
        last = self.pieces[-1] if self.pieces else None
        if last is not None and last.curv == 0.0 and abs(norm_deg(last.h0 - self.h)) < 1e-9:
            last.length += length  # one piece for a straight run, so slots can span it
            self.x, self.z, self.h = last.end
            return
        p = Piece(self.length, length, self.x, self.z, self.h, 0.0)
        self.pieces.append(p)
        self.x, self.z, self.h = p.end

    def arc(self, radius, angle_deg):
        if abs(angle_deg) < 1e-6:
            return
        k = (1.0 if angle_deg > 0 else -1.0) / radius
        length = abs(math.radians(angle_deg)) * radius
        p = Piece(self.length, length, self.x, self.z, self.h, k)
        self.pieces.append(p)
        self.x, self.z, self.h = p.end

    def piece_at(self, s):
        if self.closed:
            s %= self.length
        s = min(max(s, 0.0), self.length)
        for p in self.pieces:
            if s <= p.s0 + p.length:
                return p, s - p.s0
        p = self.pieces[-1]
        return p, p.length

    def eval(self, s):
        p, u = self.piece_at(s)
        return p.eval(u)

    def curvature_at(self, s):
        p, _ = self.piece_at(s)
        return p.curv


def fillet_path(points, radii, closed):
    """Path through a polygon whose corners are rounded by tangent arcs of the given radii.

    For a closed polygon the path starts halfway along edge 0 (from points[0] to points[1]).
    Raises ValueError when two tangents overlap on an edge."""
    n = len(points)
    corners = range(n) if closed else range(1, n - 1)
    turn, tangent = {}, {}
    for i in corners:
        a, b, c = points[i - 1], points[i], points[(i + 1) % n]
        h1 = yaw_of(b[0] - a[0], b[1] - a[1])
        h2 = yaw_of(c[0] - b[0], c[1] - b[1])
        t = norm_deg(h2 - h1)
        turn[i] = t
        tangent[i] = radii[i] * math.tan(math.radians(abs(t)) / 2.0)

    def edge(i):
        a, b = points[i], points[(i + 1) % n]
        return math.hypot(b[0] - a[0], b[1] - a[1]), yaw_of(b[0] - a[0], b[1] - a[1])

    edges = n if closed else n - 1
    for i in range(edges):
        length, _ = edge(i)
        used = tangent.get(i, 0.0) + tangent.get((i + 1) % n if closed else i + 1, 0.0)
        if used > length - 1.0:
            raise ValueError("edge %d too short for its fillets (%.1f of %.1f)" % (i, used, length))

    if closed:
        length0, h0 = edge(0)
        mx = (points[0][0] + points[1][0]) / 2.0
        mz = (points[0][1] + points[1][1]) / 2.0
        path = Path(mx, mz, h0, closed=True)
        order = list(range(1, n)) + [0]
        path.straight(length0 / 2.0 - tangent[1])
        for idx, i in enumerate(order):
            path.arc(radii[i], turn[i])
            nxt = order[idx + 1] if idx + 1 < len(order) else None
            elen, _ = edge(i)
            if nxt is None:  # back to the middle of edge 0
                path.straight(elen / 2.0 - tangent[i])
            else:
                path.straight(elen - tangent[i] - tangent[nxt])
        return path

    _, h0 = edge(0)
    path = Path(points[0][0], points[0][1], h0)
    for i in range(edges):
        elen, _ = edge(i)
        path.straight(elen - tangent.get(i, 0.0) - tangent.get(i + 1, 0.0))
        if i + 1 in turn:
            path.arc(radii[i + 1], turn[i + 1])
    return path


# ---------------------------------------------------------------- sampled-curve checks

def catmull_rom(points, closed, spacing):
    """Centripetal Catmull-Rom through 3D points, sampled about every `spacing` metres."""
    n = len(points)
    out = []

    def at(i):
        if closed:
            return points[i % n]
        if i < 0:
            return tuple(2 * points[0][k] - points[1][k] for k in range(3))
        if i >= n:
            return tuple(2 * points[-1][k] - points[-2][k] for k in range(3))
        return points[i]

    segs = n if closed else n - 1
    for i in range(segs):
        p0, p1, p2, p3 = at(i - 1), at(i), at(i + 1), at(i + 2)

        def knot(a, b):
            d = math.dist(a, b)
            return max(math.sqrt(d), 1e-4)

        t0 = 0.0
        t1 = t0 + knot(p0, p1)
        t2 = t1 + knot(p1, p2)
        t3 = t2 + knot(p2, p3)
        steps = max(1, int(math.ceil(math.dist(p1, p2) / spacing)))
        for j in range(steps):
            t = t1 + (t2 - t1) * j / steps

            def lerp(a, b, ta, tb):
                w = (t - ta) / (tb - ta)
                return tuple(a[k] + (b[k] - a[k]) * w for k in range(3))

            a1 = lerp(p0, p1, t0, t1)
            a2 = lerp(p1, p2, t1, t2)
            a3 = lerp(p2, p3, t2, t3)
            b1 = lerp(a1, a2, t0, t2)
            b2 = lerp(a2, a3, t1, t3)
            out.append(lerp(b1, b2, t1, t2))
    if not closed:
        out.append(points[-1])
    return out


def min_turn_radius(samples, closed, span=4):
    """Smallest horizontal circumradius through samples i-span, i, i+span."""
    n = len(samples)
    best = float("inf")
    rng = range(n) if closed else range(span, n - span)
    for i in rng:
        a, b, c = samples[(i - span) % n], samples[i], samples[(i + span) % n]
        ab = math.hypot(b[0] - a[0], b[2] - a[2])
        bc = math.hypot(c[0] - b[0], c[2] - b[2])
        ca = math.hypot(a[0] - c[0], a[2] - c[2])
        cross = abs((b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]))
        if cross < 1e-9:
            continue
        best = min(best, ab * bc * ca / (2.0 * cross))
    return best


def max_grade(points, closed):
    n = len(points)
    best = 0.0
    segs = n if closed else n - 1
    for i in range(segs):
        a, b = points[i], points[(i + 1) % n]
        run = math.hypot(b[0] - a[0], b[2] - a[2])
        if run > 0.5:
            best = max(best, abs(b[1] - a[1]) / run)
    return best


def close_approach(points, closed, min_separation, clearance):
    """First pair of samples more than `min_separation` apart along the line but closer than
    `clearance` in the ground plane, or None."""
    cum = [0.0]
    for i in range(1, len(points)):
        cum.append(cum[-1] + math.dist(points[i - 1], points[i]))
    total = cum[-1] + (math.dist(points[-1], points[0]) if closed else 0.0)
    cell = clearance
    grid = {}
    for i, p in enumerate(points):
        grid.setdefault((int(p[0] // cell), int(p[2] // cell)), []).append(i)
    for i, p in enumerate(points):
        cx, cz = int(p[0] // cell), int(p[2] // cell)
        for gx in (cx - 1, cx, cx + 1):
            for gz in (cz - 1, cz, cz + 1):
                for j in grid.get((gx, gz), ()):
                    if j <= i:
                        continue
                    sep = cum[j] - cum[i]
                    if closed:
                        sep = min(sep, total - sep)
                    if sep <= min_separation:
                        continue
                    q = points[j]
                    if math.hypot(p[0] - q[0], p[2] - q[2]) < clearance:
                        return cum[i], cum[j]
    return None
