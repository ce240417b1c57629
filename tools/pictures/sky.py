"""Star-field illustrations drawn from the Yale Bright Star Catalogue.

Each view is an svg of the picture's own size: the catalogue's stars down to a
limiting magnitude at their real positions (stereographic projection about the
view's centre, north up, east to the left as seen looking up), the
constellation figures over them, and optionally a horizon and the track of an
ISS pass. The svg files are rasterised by the runtime like every other
illustration.
"""

import math

# Right ascension in hours, declination in degrees, the field's width in
# degrees; horizon: height of the hills in px (0: none); track: an ISS pass
# drawn as an arc from one point to another (fractions of the picture).
VIEWS = {
    "SkyOrion": dict(ra=5.6, dec=-1.0, width=84, limit=5.2, horizon=0, track=None),
    "SkyOrionTaurus": dict(ra=5.0, dec=8.0, width=78, limit=5.0, horizon=70, track=None),
    "SkyBigDipper": dict(ra=12.2, dec=52.0, width=72, limit=5.0, horizon=60, track=None),
    "SkyBrightest": dict(ra=6.4, dec=-8.0, width=60, limit=4.5, horizon=0, track=None),
    "SkyCassiopeia": dict(ra=1.6, dec=58.0, width=80, limit=5.0, horizon=80, track=None),
    "SkySummerTriangle": dict(ra=19.6, dec=30.0, width=75, limit=4.8, horizon=0, track=None),
    "SkyBackdrop": dict(ra=13.5, dec=-55.0, width=90, limit=5.6, horizon=0, track=None, figures=False),
    "SkyPass": dict(ra=20.3, dec=38.0, width=90, limit=4.8, horizon=90,
                    track=((0.04, 0.78), (0.5, 0.16), (0.97, 0.70))),
}

BACK_TOP = "#07101D"
BACK_BOTTOM = "#1A2D44"
LINE_COLOR = "#7EB5F5"
TRACK_COLOR = "#F67616"


def read_stars(path):
    stars = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.split()
            stars.append((float(parts[1]), float(parts[0]), float(parts[2])))
    return stars


def read_figures(path):
    lines = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if len(line) < 4:
                continue
            dec1, ra1, dec2, ra2 = (float(v) for v in line[:4])
            lines.append(((ra1, dec1), (ra2, dec2)))
    return lines


class Projection:
    def __init__(self, view, width, height):
        self.ra0 = math.radians(view["ra"] * 15.0)
        self.dec0 = math.radians(view["dec"])
        self.cx, self.cy = width / 2.0, height / 2.0
        self.scale = (width / 2.0) / (2.0 * math.tan(math.radians(view["width"]) / 4.0))

    def __call__(self, ra_hours, dec_deg):
        ra, dec = math.radians(ra_hours * 15.0), math.radians(dec_deg)
        c = math.sin(self.dec0) * math.sin(dec) + math.cos(self.dec0) * math.cos(dec) * math.cos(ra - self.ra0)
        if c < -0.2:
            return None
        k = 2.0 / (1.0 + c)
        x = k * math.cos(dec) * math.sin(ra - self.ra0)
        y = k * (math.cos(self.dec0) * math.sin(dec) - math.sin(self.dec0) * math.cos(dec) * math.cos(ra - self.ra0))
        return self.cx - x * self.scale, self.cy - y * self.scale


def f(v):
    return "%.1f" % v


def hills(width, height, rise):
    """A dark line of hills along the bottom, from a fixed sum of waves."""
    points = []
    steps = 48
    for i in range(steps + 1):
        x = width * i / steps
        y = height - rise * (0.55 + 0.25 * math.sin(i * 0.37 + 1.3) + 0.15 * math.sin(i * 0.91 + 0.4)
                             + 0.05 * math.sin(i * 2.3))
        points.append("%s,%s" % (f(x), f(y)))
    return ('<path d="M0,%d L%s L%d,%d Z" fill="#050A12"/>' % (height, " L".join(points), width, height))


def svg(name, width, height, stars, figures):
    view = VIEWS[name]
    project = Projection(view, width, height)
    margin = 40
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (width, height, width, height),
           '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
           '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/>'
           '<stop offset="0.35" stop-color="#BFD8FF" stop-opacity="0.3"/>'
           '<stop offset="1" stop-color="#BFD8FF" stop-opacity="0"/></radialGradient></defs>'
           % (BACK_TOP, BACK_BOTTOM),
           '<rect width="%d" height="%d" fill="url(#sky)"/>' % (width, height)]

    def inside(p):
        return p and -margin <= p[0] <= width + margin and -margin <= p[1] <= height + margin

    segments = []
    for a, b in (figures if view.get("figures", True) else []):
        pa, pb = project(*a), project(*b)
        if inside(pa) and inside(pb):
            segments.append("M%s %sL%s %s" % (f(pa[0]), f(pa[1]), f(pb[0]), f(pb[1])))
    if segments:
        out.append('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.42" stroke-width="%s" '
                   'stroke-linecap="round"/>' % ("".join(segments), LINE_COLOR, f(max(1.5, height / 300.0))))

    unit = height / 240.0
    glows, cores = [], []
    for ra, dec, mag in sorted(stars, key=lambda s: -s[2]):
        if mag > view["limit"]:
            continue
        p = project(ra, dec)
        if not inside(p):
            continue
        r = unit * (0.8 + 0.45 * (view["limit"] - mag) ** 1.3)
        alpha = min(1.0, 0.45 + 0.2 * (view["limit"] - mag))
        cores.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%.2f"/>' % (f(p[0]), f(p[1]), f(r), alpha))
        if mag < 2.5:
            glows.append('<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (f(p[0]), f(p[1]), f(r * 3.5)))
    out.append('<g>%s</g>' % "".join(glows))
    out.append('<g fill="#F4F8FF">%s</g>' % "".join(cores))

    if view["track"]:
        (x0, y0), (x1, y1), (x2, y2) = view["track"]
        out.append('<path d="M%s %sQ%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-dasharray="%s %s" stroke-linecap="round"/>'
                   % (f(x0 * width), f(y0 * height), f(2 * x1 * width - (x0 + x2) * width / 2),
                      f(2 * y1 * height - (y0 + y2) * height / 2), f(x2 * width), f(y2 * height), TRACK_COLOR,
                      f(3 * unit), f(10 * unit), f(7 * unit)))
        # The station itself, a bright point on the way.
        t = 0.62
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (2 * x1 - (x0 + x2) / 2) + t * t * x2
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (2 * y1 - (y0 + y2) / 2) + t * t * y2
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (f(bx * width), f(by * height), f(16 * unit)))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(bx * width), f(by * height), f(3.2 * unit)))

    if view["horizon"]:
        out.append(hills(width, height, view["horizon"] * height / 478.0))
    out.append("</svg>")
    return "\n".join(out) + "\n"
