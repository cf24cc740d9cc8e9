#!/usr/bin/python3
"""Writes the word cards and the music faces as small SVG drawings.

The twenty-two drawings are committed under resources/pictures/; run this by
hand after changing it and commit what it writes:

    python3 tools/drawinggen/drawinggen.py [PICTURES_DIR]

PICTURES_DIR defaults to resources/pictures beside this script. The output
depends on nothing but this file, so running it again reproduces the
committed files byte for byte.
"""

import math
import pathlib
import sys

SIDE = 125  # both kinds of card face are 125 x 125 pixels


def fmt(value):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg_document(comment, body):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny"'
        f' width="{SIDE}" height="{SIDE}" viewBox="0 0 {SIDE} {SIDE}">\n'
        f"  <!-- {comment} -->\n"
        f"{body}"
        "</svg>\n"
    )


# ---------------------------------------------------------------------------
# Word cards: the animal's name across a yellow oval on a pale green ground.

# File name -> the word written on the card.
WORDS = {
    "Duck2": "Duck",
    "Elephant2": "Elephant",
    "Horse2": "Horse",
    "Unicorn2": "Unicorn",
    "Cat2": "CAT",
    "flamingo2": "Flamingo",
    "Pig2": "Pig",
    "Lion2": "Lion",
    "Tortoise2": "Tortoise",
    "dog2": "Dog",
}

# One size for every word, so that the cards look alike; it is the largest at
# which the longest names ("Elephant", "Flamingo", "Tortoise") still leave a
# clear margin inside the oval.
WORD_FONT_SIZE = 22
WORD_BASELINE = 70  # puts the middle of a capital on the oval's centre line


def word_card(word):
    body = (
        "  <!-- ground and frame -->\n"
        '  <rect x="2" y="2" width="121" height="121" rx="4"'
        ' fill="#d8fcd8" stroke="#008000" stroke-width="4"/>\n'
        "  <!-- the oval -->\n"
        '  <ellipse cx="62.5" cy="62.5" rx="58" ry="40"'
        ' fill="#ffff00" stroke="#008000" stroke-width="3"/>\n'
        "  <!-- the word -->\n"
        f'  <text x="62.5" y="{WORD_BASELINE}" text-anchor="middle"'
        f' font-family="Comic Neue" font-weight="bold" font-size="{WORD_FONT_SIZE}"'
        f' fill="#ff00ff">{word}</text>\n'
    )
    return svg_document(f"Word card: {word}", body)


# ---------------------------------------------------------------------------
# Music faces: a treble clef on a stave with one crotchet and its letter name.

SPACE = 12          # distance between two stave lines
TOP_LINE = 30       # y of the top line (F5)
STAVE_LEFT = 5
STAVE_RIGHT = 120
LINE_WIDTH = 1.2
NOTE_X = 72         # centre of the note head
STEM_WIDTH = 1.3
STEM_LENGTH = 3.5 * SPACE

# Steps are diatonic positions counted from the bottom line E4 (0); every step
# is half a stave space. File name -> (letter, steps above the bottom line).
NOTES = {
    "PIG": ("C", -2),        # C4, on a ledger line below the stave
    "Lion": ("D", -1),       # D4, hanging under the bottom line
    "IMGRED": ("E", 0),      # E4, bottom line
    "Cat": ("F", 1),         # F4, first space
    "Flamingo": ("G", 2),    # G4, second line
    "Horse": ("A", 3),       # A4, second space
    "unicorn": ("B", 4),     # B4, middle line
    "Elephant": ("C", 5),    # C5, third space
    "Duck": ("D", 6),        # D5, fourth line
    "tortoise": ("E", 7),    # E5, top space
    "Dog": ("F", 8),         # F5, top line
    "IMGYELLOW": ("G", 9),   # G5, sitting on the top line
}
MIDDLE_LINE_STEP = 4


def bottom_line_y():
    return TOP_LINE + 4 * SPACE


def step_y(step):
    return bottom_line_y() - step * SPACE / 2


# The treble clef is drawn as one pen stroke of varying width, traced through
# points given in stave spaces: x from the clef's upright, y downwards from the
# G line, which the inner curl winds round. Each point carries the stroke's
# width there. Two strokes, so that neither crosses itself (the outline of a
# self-crossing stroke would leave holes where it overlaps).
CLEF_UPRIGHT = [  # from the tip at the top down to the hook under the stave
    (0.78, -4.45, 0.06),
    (0.42, -4.15, 0.14),
    (0.12, -3.55, 0.17),
    (0.0, -2.7, 0.17),
    (0.02, -1.6, 0.15),
    (0.1, -0.4, 0.15),
    (0.2, 0.9, 0.15),
    (0.28, 2.0, 0.16),
    (0.22, 2.75, 0.18),
    (-0.15, 3.15, 0.16),
    (-0.62, 3.05, 0.12),
]
CLEF_SWEEP = [  # from the tip down the loop, across the upright and round the G line
    (0.78, -4.45, 0.06),
    (0.98, -3.95, 0.22),
    (0.85, -3.15, 0.36),
    (0.3, -2.3, 0.44),
    (-0.5, -1.4, 0.5),
    (-1.08, -0.45, 0.5),
    (-1.12, 0.45, 0.4),
    (-0.62, 1.2, 0.2),
    (0.3, 1.38, 0.14),
    (1.08, 0.95, 0.3),
    (1.35, 0.1, 0.4),
    (1.02, -0.72, 0.26),
    (0.22, -0.98, 0.13),
    (-0.42, -0.6, 0.22),
    (-0.5, 0.02, 0.26),
    (-0.18, 0.4, 0.18),
    (0.18, 0.38, 0.08),
]
CLEF_BALL = (-0.6, 2.6, 0.46)  # centre x, centre y and radius of the dot at the tail
CLEF_X = 20                     # where the upright stands on the stave


def catmull_rom(points, samples_per_span=16):
    """Points (x, y, width) on a smooth curve through every given point."""
    padded = [points[0]] + list(points) + [points[-1]]
    result = []
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        for k in range(samples_per_span):
            t = k / samples_per_span
            t2, t3 = t * t, t * t * t
            result.append(tuple(
                0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2
                       + (-a + 3 * b - 3 * c + d) * t3)
                for a, b, c, d in zip(p0, p1, p2, p3)))
    result.append(points[-1])
    return result


def stroke_outline(points):
    """The closed outline of a pen stroke along the points, as SVG path data."""
    curve = catmull_rom(points)
    left, right = [], []
    for i, (x, y, width) in enumerate(curve):
        before = curve[max(i - 1, 0)]
        after = curve[min(i + 1, len(curve) - 1)]
        dx, dy = after[0] - before[0], after[1] - before[1]
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    outline = left + right[::-1]
    return outline


def to_stave(point):
    x, y = point
    g_line = bottom_line_y() - SPACE
    return CLEF_X + x * SPACE, g_line + y * SPACE


def path_data(outline):
    coords = [to_stave(p) for p in outline]
    return "M" + " ".join(f"{fmt(x)},{fmt(y)}" for x, y in coords) + "Z"


def treble_clef():
    ball_x, ball_y = to_stave(CLEF_BALL[:2])
    return (
        '  <g fill="#000000">\n'
        f'    <path d="{path_data(stroke_outline(CLEF_UPRIGHT))}"/>\n'
        f'    <path d="{path_data(stroke_outline(CLEF_SWEEP))}"/>\n'
        f'    <circle cx="{fmt(ball_x)}" cy="{fmt(ball_y)}" r="{fmt(CLEF_BALL[2] * SPACE)}"/>\n'
        "  </g>\n"
    )


def stave():
    lines = "".join(
        f'    <line x1="{STAVE_LEFT}" y1="{fmt(TOP_LINE + i * SPACE)}"'
        f' x2="{STAVE_RIGHT}" y2="{fmt(TOP_LINE + i * SPACE)}"/>\n'
        for i in range(5))
    return f'  <g stroke="#000000" stroke-width="{LINE_WIDTH}">\n{lines}  </g>\n'


HEAD_RX = 7.0
HEAD_RY = 5.2
HEAD_TILT = -20  # degrees: an engraved note head leans up to the right


def crotchet(step):
    y = step_y(step)
    parts = []
    if step <= -2:
        # Ledger lines for notes under the stave: one for every line passed.
        for ledger in range(-2, step - 1, -2):
            ly = step_y(ledger)
            parts.append(
                f'    <line x1="{fmt(NOTE_X - HEAD_RX - 4)}" y1="{fmt(ly)}"'
                f' x2="{fmt(NOTE_X + HEAD_RX + 4)}" y2="{fmt(ly)}"'
                f' stroke="#000000" stroke-width="{LINE_WIDTH}"/>\n')
    parts.append(
        f'    <ellipse cx="0" cy="0" rx="{fmt(HEAD_RX)}" ry="{fmt(HEAD_RY)}"'
        f' transform="translate({fmt(NOTE_X)},{fmt(y)}) rotate({HEAD_TILT})"/>\n')
    # Where the tilted head meets a vertical tangent, so the stem joins its edge.
    tilt = math.radians(HEAD_TILT)
    edge_x = math.sqrt((HEAD_RX * math.cos(tilt)) ** 2 + (HEAD_RY * math.sin(tilt)) ** 2)
    edge_dy = (HEAD_RX ** 2 - HEAD_RY ** 2) * math.sin(tilt) * math.cos(tilt) / edge_x
    if step < MIDDLE_LINE_STEP:
        # Below the middle line the stem rises from the right of the head.
        stem_x = NOTE_X + edge_x - STEM_WIDTH / 2
        top, bottom = y - STEM_LENGTH, y + edge_dy
    else:
        # On or above it the stem falls from the left of the head.
        stem_x = NOTE_X - edge_x + STEM_WIDTH / 2
        top, bottom = y - edge_dy, y + STEM_LENGTH
    parts.append(
        f'    <rect x="{fmt(stem_x - STEM_WIDTH / 2)}" y="{fmt(top)}"'
        f' width="{fmt(STEM_WIDTH)}" height="{fmt(bottom - top)}"/>\n')
    return '  <g fill="#000000">\n' + "".join(parts) + "  </g>\n"


def letter(name):
    return (
        '  <text x="119" y="120" text-anchor="end" font-family="Lato Black"'
        f' font-size="28" fill="#000000">{name}</text>\n'
    )


def music_face(name, step):
    body = (
        '  <rect width="125" height="125" fill="#ffffff"/>\n'
        "  <!-- stave -->\n" + stave()
        + "  <!-- treble clef -->\n" + treble_clef()
        + "  <!-- the note -->\n" + crotchet(step)
        + "  <!-- its letter name -->\n" + letter(name)
    )
    return svg_document(f"Music face: the note {name} on a treble stave", body)


def main(argv):
    here = pathlib.Path(__file__).resolve().parent
    pictures = pathlib.Path(argv[1]) if len(argv) > 1 else here.parent.parent / "resources" / "pictures"
    if not pictures.is_dir():
        print(f"drawinggen: {pictures} is not a folder", file=sys.stderr)
        return 1
    outputs = {}
    for file_name, word in WORDS.items():
        outputs[pictures / "words" / f"{file_name}.svg"] = word_card(word)
    for file_name, (name, step) in NOTES.items():
        outputs[pictures / "music" / f"{file_name}.svg"] = music_face(name, step)
    for path, text in outputs.items():
        path.parent.mkdir(exist_ok=True)
        path.write_text(text, encoding="utf-8")
    print(f"drawinggen: wrote {len(outputs)} drawings under {pictures}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
