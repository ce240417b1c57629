#!/usr/bin/python3
"""Writes the independent reference tables of the astronomy tests.

Run once with Debian's python3-sgp4 (apt-get install python3-sgp4; use /usr/bin/python3):

    /usr/bin/python3 tools/make_sgp4_reference.py

It writes
  tests/astro/fixtures/gmst_reference.csv  Greenwich mean sidereal time (IAU 1982) at instants
                                            given in ms since 1970 UTC;
  tests/astro/fixtures/sgp4_fallback.csv   SGP4 positions (km) and velocities (km/s) of the
                                            built-in ISS element set in its TEME frame, at
                                            minutes since the epoch over a day;
  tests/astro/fixtures/sgp4_heavy_drag.csv the same for that set with a drag term of 0.05 per
                                            Earth radius, heavy enough for SGP8's full drag
                                            model.
The suite reads only these files, so it needs no Python.
"""

import os

from sgp4.api import Satrec, WGS72OLD
from sgp4.propagation import gstime

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "astro", "fixtures")

# The built-in ISS element set of the settings store.
LINE1 = "1 25544U 98067A   12356.31492895  .00013180  00000-0  21339-3 0  8700"
# The same orbit with the drag term 0.05 ("50000-1", columns 53-61 of line 1).
LINE1_HEAVY_DRAG = LINE1[:53] + " 50000-1" + LINE1[61:]
LINE2 = "2 25544 051.6476 271.9428 0017279 070.3316 290.0056 15.51984345211236"

# Instants for the sidereal time, ms since 1970-01-01 UTC.
GMST_INSTANTS = [
    946728000000,      # 2000-01-01 12:00 UTC (J2000)
    0,                 # 1970-01-01 00:00 UTC
    -14182940000,      # 1969-07-20 20:17:40 UTC, before 1970
    1356075209861,     # the element set's epoch, 2012-12-21 07:33:29.861 UTC
    1709316000000,     # 2024-03-01 18:00 UTC
    1900000000000,     # 2030-03-17 17:46:40 UTC
]

# Minutes since the element set's epoch, over a day on both sides of the epoch.
MINUTES = [-720, -90, 0, 10, 30, 60, 92.8, 180, 360, 720, 1080, 1440]


def write_gmst():
    path = os.path.join(FIXTURES, "gmst_reference.csv")
    with open(path, "w") as out:
        out.write("# instant_ms_since_1970_utc,gmst_rad\n")
        for ms in GMST_INSTANTS:
            jd = 2440587.5 + ms / 86400000.0
            out.write("%d,%.12f\n" % (ms, gstime(jd)))


def write_orbit(line1, name):
    sat = Satrec.twoline2rv(line1, LINE2, WGS72OLD)
    path = os.path.join(FIXTURES, name)
    with open(path, "w") as out:
        out.write("# %s\n# %s\n" % (line1, LINE2))
        out.write("# SGP4 (WGS-72 old constants, the element set's own), TEME frame\n")
        out.write("# minutes_since_epoch,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s\n")
        for minutes in MINUTES:
            error, r, v = sat.sgp4_tsince(minutes)
            if error != 0:
                raise SystemExit("sgp4 error %d at %s min" % (error, minutes))
            out.write("%g,%.6f,%.6f,%.6f,%.9f,%.9f,%.9f\n" % ((minutes,) + tuple(r) + tuple(v)))


if __name__ == "__main__":
    os.makedirs(FIXTURES, exist_ok=True)
    write_gmst()
    write_orbit(LINE1, "sgp4_fallback.csv")
    write_orbit(LINE1_HEAVY_DRAG, "sgp4_heavy_drag.csv")
