#!/usr/bin/env python3
"""Writes the art that is composed rather than drawn by hand: background.svg, title.svg and icon.svg.

The title and the icon reuse the hand-drawn sprites in content/art, so a change to a plane or an enemy
shows there too. Run from anywhere: python3 tools/art/compose.py
"""
import random
import re
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "content" / "art"
HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.2" '
        'baseProfile="tiny"\n     width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')


def Sprite(name, prefix):
    """The body of a sprite file with its ids prefixed, so several sprites can share one document."""
    text = (ART / f"{name}.svg").read_text()
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->\s*", "", body, flags=re.S)
    body = re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', body)
    body = re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", body)
    body = re.sub(r'href="#([^"]+)"', rf'href="#{prefix}\1"', body)
    return re.sub(r"\s*\n\s*", "\n", body.strip())


def Place(name, prefix, x, y, scale=1.0, ident=None):
    attribute = f' id="{ident}"' if ident else ""
    return f'<g{attribute} transform="translate({x} {y}) scale({scale})">\n{Sprite(name, prefix)}\n</g>\n'


def Reuse(name, x, y, scale=1.0):
    """Another copy of a sprite already put into the document once with Place(name, name + "_")."""
    return f'<use xlink:href="#{name}_all" transform="translate({x} {y}) scale({scale})"/>\n'


def Waves(rng, count, width, height, colour, opacity, lengths=(18, 60), stroke=1.5):
    """Swells or glints on the water: shallow arcs, dim, scattered."""
    parts = []
    for _ in range(count):
        x = rng.uniform(-40, width)
        y = rng.uniform(0, height)
        length = rng.uniform(*lengths)
        lift = rng.uniform(0.04, 0.09) * length
        parts.append(f"M{x:.0f} {y:.0f}q{length / 2:.0f} {-lift:.1f} {length:.0f} 0")
    return (f'<path d="{"".join(parts)}" fill="none" stroke="{colour}" stroke-opacity="{opacity}" '
            f'stroke-width="{stroke}" stroke-linecap="round"/>\n')


# The swell covers screens up to 8K (7680 x 4320 pixels).
FAR_WIDTH, FAR_HEIGHT = 7680, 4320
# The sea's light is drawn for a 1920 x 1080 screen and spread over whatever screen the game has.
LIGHT_WIDTH, LIGHT_HEIGHT = 1920, 1080


def Background():
    w, h = 1280, 1028
    rng = random.Random(1028)
    out = [HEAD.format(w=w, h=h)]
    out.append("""  <!-- Night sea seen from high above. Calm and dark so the sprites read well. Two layers:
       "light" (the sea's colour, brighter at the top, and the moonlight in the top-left corner) is
       drawn for a {LW} x {LH} screen and stretched over the whole of any screen, so every size
       shows the same evening with no edge in it; the document itself is the swell over it, never
       stretched: clouds scattered over an 8K screen with no pattern to them, and a 1280 x 1028 tile
       of waves repeated to the right and downwards, its waves running on over the tile's edges. -->
  <defs>
    <linearGradient id="sea" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{LH}">
      <stop offset="0" stop-color="#0e2648"/>
      <stop offset="0.55" stop-color="#0a1d3b"/>
      <stop offset="1" stop-color="#050f22"/>
    </linearGradient>
    <radialGradient id="moon" gradientUnits="userSpaceOnUse" cx="420" cy="300" r="520">
      <stop offset="0" stop-color="#3f6aa8" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#3f6aa8" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="cloud" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1">
      <stop offset="0" stop-color="#8fa7c8" stop-opacity="0.12"/>
      <stop offset="1" stop-color="#8fa7c8" stop-opacity="0"/>
    </radialGradient>
    <g id="light">
      <rect width="{LW}" height="{LH}" fill="url(#sea)"/>
      <rect width="{LW}" height="{LH}" fill="url(#moon)"/>
    </g>
  </defs>
""".replace("{LW}", str(LIGHT_WIDTH)).replace("{LH}", str(LIGHT_HEIGHT)))
    # As many clouds as seven to a tile, but each placed on its own: a tile's clouds repeated would
    # make a grid that the eye finds at once.
    for _ in range(round(7 * FAR_WIDTH * FAR_HEIGHT / (w * h))):
        cx, cy = rng.uniform(-100, FAR_WIDTH), rng.uniform(-40, FAR_HEIGHT)
        rx, ry = rng.uniform(120, 260), rng.uniform(40, 90)
        out.append(f'  <ellipse cx="0" cy="0" rx="1" ry="1" fill="url(#cloud)" '
                   f'transform="translate({cx:.0f} {cy:.0f}) scale({rx:.0f} {ry:.0f})"/>\n')
    out.append('  <g id="swell">\n')
    out.append("  " + Waves(rng, 55, w, h, "#8fb0e0", 0.06, (90, 240), 3))
    out.append("  " + Waves(rng, 45, w, h, "#6d8fc4", 0.13, (14, 40), 1.2))
    out.append("  " + Waves(rng, 18, w, h, "#d6e6ff", 0.16, (6, 16), 1))
    out.append("  </g>\n")
    for row in range(-(-FAR_HEIGHT // h)):
        for column in range(-(-FAR_WIDTH // w)):
            if row or column:
                out.append(f'  <use xlink:href="#swell" x="{column * w}" y="{row * h}"/>\n')
    out.append("</svg>\n")
    return "".join(out)


# Block capitals on an 80 x 110 grid, 24 units thick; counters are cut out with the even-odd rule.
GLYPHS = {
    "L": "M0 0H24V86H76V110H0Z",
    "O": "M16 0H64L80 16V94L64 110H16L0 94V16ZM24 24V86H56V24Z",
    "N": "M0 0H24L56 62V0H80V110H56L24 48V110H0Z",
    "E": "M0 0H78V24H24V43H66V67H24V86H78V110H0Z",
    "V": "M0 0H25L40 74L55 0H80L54 110H26Z",
    "C": "M16 0H78V24H24V86H78V110H16L0 94V16Z",
    "T": "M0 0H80V24H52V110H28V24H0Z",
    "R": "M0 0H62L80 18V48L68 60L82 110H57L45 66H24V110H0ZM24 22V44H56V22Z",
}


def Word(text, advance=94, space=44):
    parts, x = [], 0
    for ch in text:
        if ch == " ":
            x += space
            continue
        parts.append(f'<path transform="translate({x} 0)" d="{GLYPHS[ch]}"/>')
        x += advance
    return "".join(parts), x - advance + 80


def Title():
    w, h = 952, 588
    word, width = Word("LONE VECTOR")
    scale = 0.9
    left = (w - width * scale) / 2 + 8
    top = 226
    # On an 800 x 600 screen the news box (8 + 73 pixels) reaches 79 units down the picture, and a
    # menu bar of up to 40 pixels pushes the bottom 39 units off the screen.
    sky, sea = 88, 40
    out = [HEAD.format(w=w, h=h)]
    out.append(f"""  <!-- The title picture: it is stretched over the whole screen, so nothing here relies on its
       proportions. What matters (the groups whose id begins with "subject") keeps clear of the top
       {sky} units, which the news box covers on a screen as small as 800 x 600, and of the bottom
       {sea} units, which the menu bar pushes off the screen there. -->
  <defs>
    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="588">
      <stop offset="0" stop-color="#020611"/>
      <stop offset="0.45" stop-color="#0c2450"/>
      <stop offset="1" stop-color="#030a18"/>
    </linearGradient>
    <radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="476" cy="262" r="420">
      <stop offset="0" stop-color="#2f6fd6" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#2f6fd6" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="chrome" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="110">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="0.46" stop-color="#bfe3ff"/>
      <stop offset="0.5" stop-color="#2563eb"/>
      <stop offset="0.78" stop-color="#1e3a8a"/>
      <stop offset="1" stop-color="#7cc4ff"/>
    </linearGradient>
    <linearGradient id="band" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="952" y2="0">
      <stop offset="0" stop-color="#22d3ee" stop-opacity="0"/>
      <stop offset="0.5" stop-color="#a5f3fc"/>
      <stop offset="1" stop-color="#22d3ee" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="halo" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="14">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#bae6fd" stop-opacity="0"/>
    </radialGradient>
    <g id="sparkle">
      <circle cx="0" cy="0" r="14" fill="url(#halo)"/>
      <path d="M0 -16L2 -2L16 0L2 2L0 16L-2 2L-16 0L-2 -2Z" fill="#ffffff"/>
    </g>
    <g id="word">{word}</g>
  </defs>
  <rect width="952" height="588" fill="url(#sky)"/>
  <rect width="952" height="588" fill="url(#glow)"/>
""")
    rng = random.Random(588)
    out.append("  " + Waves(rng, 40, w, h, "#7da3dc", 0.2))
    # Lasers first so the sprites sit on top of them.
    out.append(f'<defs><g id="laser_player_all">{Sprite("laser_player", "laser_player_")}</g>'
               f'<g id="laser_enemy_all">{Sprite("laser_enemy", "laser_enemy_")}</g></defs>\n')
    for x, y, s in ((475, 204, 1.7), (766, 190, 1.4), (208, 336, 1.5)):
        out.append(Reuse("laser_player", x, y, s))
    for x, y in ((337, 380), (669, 384), (669, 424)):
        out.append(Reuse("laser_enemy", x, y, 1.6))
    out.append(Place("enemy4", "e4", 40, 362, 1.15, "subject_enemy4"))
    out.append(Place("enemy5", "e5", 790, 360, 1.15, "subject_enemy5"))
    out.append(Place("enemy1", "e1", 306, 436, 1.4, "subject_enemy1"))
    out.append(Place("enemy3", "e3", 452, 444, 1.4, "subject_enemy3"))
    out.append(Place("enemy2", "e2", 624, 436, 1.4, "subject_enemy2"))
    out.append(Place("enemy_explosion", "ex", 160, 340, 1.0, "subject_explosion"))
    out.append(Place("plane1", "p1", 731, 104, 1.3, "subject_plane1"))
    out.append(Place("plane0", "p0", 428, 94, 1.7, "subject_plane0"))
    out.append(f"""  <g id="subject_title" transform="translate({left:.1f} {top}) scale({scale}) skewX(-10)">
    <use xlink:href="#word" transform="translate(7 9)" fill="#000000" fill-opacity="0.65"/>
    <use xlink:href="#word" fill="none" stroke="#02081a" stroke-width="12" stroke-linejoin="round"/>
    <use xlink:href="#word" fill="none" stroke="#7dd3fc" stroke-width="4" stroke-linejoin="round"/>
    <use xlink:href="#word" fill="url(#chrome)"/>
  </g>
  <rect x="96" y="{top + 110 * scale + 14:.0f}" width="760" height="3" fill="url(#band)"/>
  <use xlink:href="#sparkle" transform="translate({left + 3:.0f} {top + 3})"/>
  <use xlink:href="#sparkle" transform="translate({left + (890 + 64) * scale:.0f} {top + 3}) scale(0.8)"/>
  <use xlink:href="#sparkle" transform="translate({left + 426 * scale:.0f} {top + 3}) scale(0.6)"/>
</svg>
""")
    return "".join(out)


def Icon():
    out = [HEAD.format(w=32, h=32)]
    out.append("""  <!-- The program icon: player 1's plane diving on a night-blue tile. -->
  <defs>
    <radialGradient id="tile" gradientUnits="userSpaceOnUse" cx="16" cy="22" r="22">
      <stop offset="0" stop-color="#f59e0b"/>
      <stop offset="0.35" stop-color="#7c2d12"/>
      <stop offset="1" stop-color="#0a0f1f"/>
    </radialGradient>
  </defs>
  <rect x="0.5" y="0.5" width="31" height="31" rx="6" fill="url(#tile)" stroke="#38bdf8" stroke-width="1"/>
""")
    out.append(Place("plane0", "p", 1.6, 0.6, 0.48))
    out.append("</svg>\n")
    return "".join(out)


if __name__ == "__main__":
    for name, text in (("background", Background()), ("title", Title()), ("icon", Icon())):
        (ART / f"{name}.svg").write_text(text)
        print(f"{name}.svg {len(text)} bytes")
