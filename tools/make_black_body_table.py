#!/usr/bin/env python3
"""Writes the reference table of black-body colours in sRGB.

    tools/make_black_body_table.py    # from the repository root

tests/pellin_core/data/black_body_srgb.csv: for 2000 K to 10000 K in steps of
100 K, the colour of a black body at that temperature as 8-bit sRGB, the way
Mitchell Charity's "blackbody color datafile" (CIE 1931 2-degree observer)
gives it: Planck's law integrated against the CIE 1931 2-degree colour
matching functions, the chromaticity taken to linear sRGB (IEC 61966-2-1
primaries, D65 white), the brightest channel scaled to 1, then the sRGB
transfer curve and rounding to 0..255.

The colour matching functions are the CIE 1931 2-degree observer's as the
CVRL database tabulates them ("ciexyz31_1"), taken at 10 nm from 380 nm to
780 nm and integrated by the trapezoid rule. The table is independent of
the program's own conversion (a cubic fit of the Planckian locus): it
checks that conversion, it is not made from it.

Four rows of Charity's table (2deg, sRGB) lie within five units per channel
of this one: 2700 K (255, 169, 87), 4000 K (255, 206, 166), 5000 K
(255, 228, 206), 6500 K (255, 249, 253).

The table is committed; run this only to change it.
"""

import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "pellin_core" / "data" / "black_body_srgb.csv"

H = 6.62607015e-34  # Planck constant, J s
C = 2.99792458e8  # speed of light, m / s
K = 1.380649e-23  # Boltzmann constant, J / K


# The CIE 1931 2-degree colour matching functions x, y, z at 10 nm from
# 380 nm to 780 nm, as the CVRL database (cvrl.ucl.ac.uk, "ciexyz31_1")
# tabulates them.
CMF = {
    380: (0.001368, 0.000039, 0.006450001), 390: (0.004243, 0.000120, 0.02005001),
    400: (0.014310, 0.000396, 0.06785001), 410: (0.043510, 0.001210, 0.2074),
    420: (0.134380, 0.004000, 0.6456), 430: (0.283900, 0.011600, 1.3856),
    440: (0.348280, 0.023000, 1.74706), 450: (0.336200, 0.038000, 1.77211),
    460: (0.290800, 0.060000, 1.6692), 470: (0.195360, 0.090980, 1.28764),
    480: (0.095640, 0.139020, 0.8129501), 490: (0.032010, 0.208020, 0.46518),
    500: (0.004900, 0.323000, 0.272), 510: (0.009300, 0.503000, 0.1582),
    520: (0.063270, 0.710000, 0.07824999), 530: (0.165500, 0.862000, 0.04216),
    540: (0.290400, 0.954000, 0.0203), 550: (0.4334499, 0.9949501, 0.008749999),
    560: (0.594500, 0.995000, 0.0039), 570: (0.762100, 0.952000, 0.0021),
    580: (0.916300, 0.870000, 0.001650001), 590: (1.026300, 0.757000, 0.0011),
    600: (1.062200, 0.631000, 0.0008), 610: (1.002600, 0.503000, 0.00034),
    620: (0.8544499, 0.381000, 0.00019), 630: (0.642400, 0.265000, 0.00004999999),
    640: (0.447900, 0.175000, 0.00002), 650: (0.283500, 0.107000, 0.0),
    660: (0.164900, 0.061000, 0.0), 670: (0.087400, 0.032000, 0.0),
    680: (0.046770, 0.017000, 0.0), 690: (0.022700, 0.008210, 0.0),
    700: (0.01135916, 0.004102, 0.0), 710: (0.005790346, 0.002091, 0.0),
    720: (0.002899327, 0.001047, 0.0), 730: (0.001439971, 0.000520, 0.0),
    740: (0.0006900786, 0.0002492, 0.0), 750: (0.0003323011, 0.000120, 0.0),
    760: (0.0001661505, 0.000060, 0.0), 770: (0.00008307527, 0.000030, 0.0),
    780: (0.00004150994, 0.00001499, 0.0),
}


def planck(wavelength_nm, kelvin):
    metres = wavelength_nm * 1e-9
    return 2 * H * C * C / metres ** 5 / (math.exp(H * C / (metres * K * kelvin)) - 1)


def encode(linear):
    if linear <= 0.0031308:
        return 12.92 * linear
    return 1.055 * linear ** (1 / 2.4) - 0.055


def srgb(kelvin):
    X = Y = Z = 0.0
    # The trapezoid rule over the table's 10 nm steps.
    for wavelength, (x, y, z) in CMF.items():
        power = planck(wavelength, kelvin) * (0.5 if wavelength in (380, 780) else 1.0)
        X += power * x
        Y += power * y
        Z += power * z
    X, Y, Z = X / Y, 1.0, Z / Y
    r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z
    g = -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z
    b = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z
    r, g, b = (max(0.0, v) for v in (r, g, b))
    top = max(r, g, b)
    return tuple(int(round(255 * encode(v / top))) for v in (r, g, b))


def main():
    lines = ["# kelvin,red,green,blue: black-body colour in 8-bit sRGB (tools/make_black_body_table.py)"]
    for kelvin in range(2000, 10001, 100):
        r, g, b = srgb(kelvin)
        lines.append(f"{kelvin},{r},{g},{b}")
    OUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
