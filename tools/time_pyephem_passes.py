#!/usr/bin/python3
"""Times PyEphem's own pass search over the 28 days the pass list searches, for the built-in ISS
element set over Kassel, so that the engine's benchmark (bench/astro, BM_ComputeISSPasses_FourWeeks)
can be set beside it in one run. Debian's python3-ephem; use /usr/bin/python3:

    /usr/bin/python3 tools/time_pyephem_passes.py

It prints the median of five runs in ms and the number of passes above the horizon it met (every
pass, lit or not: ephem's next_pass does not judge visibility, so it does less than the engine)."""

import statistics
import time

import ephem

LINE1 = "1 25544U 98067A   12356.31492895  .00013180  00000-0  21339-3 0  8700"
LINE2 = "2 25544 051.6476 271.9428 0017279 070.3316 290.0056 15.51984345211236"
EPOCH_MS = 1356075209861.0  # 2012-12-21 07:33:29.861 UTC
DAYS = 28


def to_ephem(ms):
    return ephem.Date(ms / 86400000.0 + 25567.5)


def search():
    iss = ephem.readtle("ISS", LINE1, LINE2)
    kassel = ephem.Observer()
    kassel.lat, kassel.lon = "51.3090209", "9.4762981"
    kassel.pressure = 0
    kassel.date = to_ephem(EPOCH_MS + 60000.0)
    end = to_ephem(EPOCH_MS + 60000.0 + DAYS * 86400000.0)
    passes = 0
    while kassel.date < end:
        rise, _, _, _, set_, _ = kassel.next_pass(iss)
        if rise is None or set_ is None or rise >= end:
            break
        passes += 1
        kassel.date = ephem.Date(set_ + ephem.minute)
    return passes


def main():
    runs = []
    for _ in range(5):
        start = time.perf_counter()
        passes = search()
        runs.append((time.perf_counter() - start) * 1000.0)
    print("PyEphem next_pass over %d days: %.0f ms (median of 5), %d passes" %
          (DAYS, statistics.median(runs), passes))


if __name__ == "__main__":
    main()
