#!/usr/bin/python3
"""Makes the content pictures of assets/images/ and keeps their credits.

    /usr/bin/python3 tools/make_pictures.py [--build build] [--only NAME]

1. Fetches Debian's xplanet and xplanet-images packages with `apt-get download`
   and unpacks them with `dpkg-deb -x` into a temporary folder (nothing is
   installed): the Earth map images/earth.jpg (NASA Visible Earth), the Yale
   Bright Star Catalogue stars/BSC and the constellation figures
   arcs/constellations.
2. Draws the star-field illustrations from the catalogue (tools/pictures/sky.py)
   and gathers them with the svg sources of tools/pictures/ and the app's named
   graphics into a temporary install folder.
3. Runs the renderer (build/tools/pictures/lumesta-pictures, a target of the
   default build) under a virtual X server over the job list
   tools/pictures/pictures.txt: svg through the runtime's named graphics, the
   Earth through its 3D layer.
4. Rewrites the pictures' section of assets/CREDITS.md.

The same packages give the same files, byte for byte.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "tools", "pictures")
JOBS = os.path.join(SOURCES, "pictures.txt")
IMAGES = os.path.join(ROOT, "assets", "images")
CREDITS = os.path.join(ROOT, "assets", "CREDITS.md")
BACKDROP_SIZE = (1280, 520)

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, SOURCES)
import sky  # noqa: E402

BEGIN = "<!-- content pictures: written by tools/make_pictures.py -->"
END = "<!-- end of the content pictures -->"


def read_jobs():
    """(kind, name, width, height, {key: value}) per job line."""
    jobs, pending = [], ""
    with open(JOBS, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].rstrip()
            if line.endswith("\\"):
                pending += line[:-1] + " "
                continue
            words = (pending + line).split()
            pending = ""
            if not words:
                continue
            w, h = (int(v) for v in words[2].split("x"))
            keys = {}
            for word in words[3:]:
                k, v = word.split("=", 1)
                keys.setdefault(k, []).append(v)
            jobs.append((words[0], words[1], w, h, keys))
    return jobs


def fetch(tmp):
    debs = os.path.join(tmp, "debs")
    os.makedirs(debs)
    subprocess.run(["apt-get", "download", "xplanet", "xplanet-images"], cwd=debs, check=True,
                   stdout=subprocess.DEVNULL)
    tree = os.path.join(tmp, "tree")
    versions = []
    for deb in sorted(os.listdir(debs)):
        subprocess.run(["dpkg-deb", "-x", os.path.join(debs, deb), tree], check=True)
        versions.append(deb[:-4].replace("%3a", ":"))
    return os.path.join(tree, "usr", "share", "xplanet"), versions


def sources_of(keys):
    names = list(keys.get("src", [])) + list(keys.get("bg", []))
    names += [o.split(",")[0] for o in keys.get("over", [])]
    names += [o.split(",")[0] for o in keys.get("iss", [])]
    return names


def prepare_install(tmp, data, jobs):
    graphics = os.path.join(tmp, "install", "assets", "graphics")
    os.makedirs(graphics)
    for folder in (os.path.join(ROOT, "assets", "graphics"), SOURCES):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".svg"):
                shutil.copyfile(os.path.join(folder, name), os.path.join(graphics, name))
    stars = sky.read_stars(os.path.join(data, "stars", "BSC"))
    figures = sky.read_figures(os.path.join(data, "arcs", "constellations"))
    sizes = {"SkyBackdrop": BACKDROP_SIZE}
    for kind, name, w, h, keys in jobs:
        for src in keys.get("src", []):
            if src in sky.VIEWS:
                sizes.setdefault(src, (w, h))
    for view, (w, h) in sorted(sizes.items()):
        with open(os.path.join(graphics, view + ".svg"), "w", encoding="utf-8") as f:
            f.write(sky.svg(view, w, h, stars, figures))
    return os.path.join(tmp, "install")


def source_kind(name):
    if name in sky.VIEWS:
        return "sky" if sky.VIEWS[name].get("figures", True) else "stars"
    if os.path.exists(os.path.join(SOURCES, name + ".svg")):
        return "svg"
    return "graphic"


def credits(jobs, versions):
    rows = []
    for kind, name, w, h, keys in jobs:
        made = []
        kinds = {source_kind(s) for s in sources_of(keys)}
        if kind == "globe":
            made.append("the Earth map on the app's 3D layer")
        if "sky" in kinds:
            made.append("stars and constellation figures drawn from the catalogue")
        elif "stars" in kinds:
            made.append("stars drawn from the catalogue")
        if "svg" in kinds or "graphic" in kinds:
            made.append("our own svg illustration")
        credit = []
        if kind == "globe":
            credit.append("Earth map: NASA Visible Earth")
        if "sky" in kinds:
            credit.append("Yale Bright Star Catalogue; figures by Chris Dolan")
        elif "stars" in kinds:
            credit.append("Yale Bright Star Catalogue")
        rows.append("| `%s.png` | %d × %d | %s | %s |" % (name, w, h, ", ".join(made) or "our own svg illustration",
                                                        "; ".join(credit) or "none needed (ours)"))
    text = [BEGIN,
            "## Content pictures (`assets/images/`)",
            "",
            "Made by `/usr/bin/python3 tools/make_pictures.py` from `tools/pictures/` (job list `pictures.txt`);",
            "the svg sources there and the illustrations are ours. Taken from Debian's packages "
            + ", ".join("`%s`" % v for v in versions) + ", fetched with `apt-get download`:",
            "",
            "| source | package, file | licence | required credit |",
            "|---|---|---|---|",
            "| Earth map (the globes) | `xplanet-images`, `/usr/share/xplanet/images/earth.jpg` (2048 × 1024) | "
            "NASA Visible Earth imagery, not copyrighted (NASA Terms of Use in the package's copyright file) | "
            "NASA as the owner of the imagery (\"Bild: NASA\"); Visible Earth as the place it was found, requested |",
            "| star positions and magnitudes | `xplanet`, `/usr/share/xplanet/stars/BSC` (Yale Bright Star Catalogue, "
            "5th Revised Ed., Hoffleit & Warren, via VizieR) | catalogue data, free to use; package GPL-2+ | "
            "the Yale Bright Star Catalogue |",
            "| constellation figures | `xplanet`, `/usr/share/xplanet/arcs/constellations` (outlines by Chris Dolan) "
            "| package GPL-2+ | Chris Dolan |",
            "",
            "| picture | size (px) | made from | credit |",
            "|---|---|---|---|"] + rows + [END]
    return "\n".join(text) + "\n"


def write_credits(section):
    old = ""
    if os.path.exists(CREDITS):
        with open(CREDITS, encoding="utf-8") as f:
            old = f.read()
    if BEGIN in old and END in old:
        new = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END) + "\n?", lambda m: section, old, flags=re.S)
    else:
        head = old if old else ("# Credits\n\nEvery asset of the app that we did not draw ourselves: where it comes from, "
                                "its licence\nand the credit it asks for. The imprint names the same credits.\n")
        new = head.rstrip("\n") + "\n\n" + section
    with open(CREDITS, "w", encoding="utf-8") as f:
        f.write(new)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the default build folder")
    parser.add_argument("--only", help="render one picture alone")
    args = parser.parse_args()
    renderer = os.path.join(args.build, "tools", "pictures", "lumesta-pictures")
    if not os.access(renderer, os.X_OK):
        sys.exit("build the renderer first: cmake --build build --target lumesta-pictures")
    jobs = read_jobs()
    with tempfile.TemporaryDirectory(prefix="lumesta-pictures-") as tmp:
        data, versions = fetch(tmp)
        install = prepare_install(tmp, data, jobs)
        os.makedirs(IMAGES, exist_ok=True)
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", renderer, "--install", install,
                   "--earth", os.path.join(data, "images", "earth.jpg"), "--jobs", JOBS, "--out", IMAGES]
        if args.only:
            command += ["--only", args.only]
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        subprocess.run(command, check=True, env=env)
    write_credits(credits(jobs, versions))
    total = sum(os.path.getsize(os.path.join(IMAGES, n)) for n in os.listdir(IMAGES))
    print("assets/images/: %d files, %.2f MiB" % (len(os.listdir(IMAGES)), total / 1048576.0))


if __name__ == "__main__":
    main()
