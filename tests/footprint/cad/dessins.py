"""Writes the DXF drawings of the CAD tests with ezdxf, and what ezdxf itself
makes of them: the entities of the drawing add-on's walk (world geometry,
colour, line weight, layer) and the arcs of polyline bulges.

Usage: dessins.py FOLDER
"""
import math
import sys

import ezdxf
from ezdxf import path
from ezdxf.addons.drawing.backend import Backend
from ezdxf.addons.drawing.frontend import Frontend
from ezdxf.addons.drawing.properties import RenderContext
from ezdxf.math import bulge_to_arc
from ezdxf.tools.fonts import FontMeasurements

dossier = sys.argv[1]


def calques(doc):
    doc.linetypes.add("TIRETS", pattern=[1.0, 0.6, -0.4])
    for nom, couleur, poids, type_ in [("ROUGE", 1, 50, "CONTINUOUS"),
                                       ("VERT", 3, 35, "TIRETS"),
                                       ("BLEU", 5, 18, "CONTINUOUS")]:
        doc.layers.add(nom, color=couleur, lineweight=poids, linetype=type_)
    doc.layers.get("0").dxf.lineweight = 0


def bloc_b1(doc):
    b = doc.blocks.new("B1", base_point=(1, 1))
    b.add_line((0, 0), (4, 0))
    b.add_arc((2, 2), 1.5, 10, 100, dxfattribs={"layer": "VERT", "color": 0, "lineweight": -2})
    b.add_circle((6, 1), 0.75, dxfattribs={"color": 2})
    b.add_lwpolyline([(0, 3, 0, 0, 0.41421356), (2, 5, 0, 0, -0.6), (4, 3, 0, 0, 0)],
                     format="xyseb", dxfattribs={"layer": "ROUGE", "lineweight": 25})
    b.add_circle((8, 4), 1.0, dxfattribs={"layer": "BLEU"})
    b.add_text("T", dxfattribs={"insert": (1, 6), "height": 0.5, "color": 0})


def dessin_blocs():
    doc = ezdxf.new("R2018")
    calques(doc)
    bloc_b1(doc)
    b2 = doc.blocks.new("B2")
    b2.add_line((0, 0), (0, 5), dxfattribs={"color": 0})
    b2.add_blockref("B1", (2, 2), dxfattribs={"rotation": 30, "xscale": 0.5, "yscale": 0.5,
                                               "color": 0, "lineweight": -2})
    msp = doc.modelspace()
    msp.add_blockref("B1", (10, 5), dxfattribs={"rotation": 45, "layer": "BLEU", "color": 6,
                                                 "lineweight": 70})
    msp.add_blockref("B1", (50, 0), dxfattribs={"xscale": -1, "layer": "VERT"})
    msp.add_blockref("B1", (0, 40), dxfattribs={"xscale": 2, "yscale": 1, "rotation": 20})
    msp.add_blockref("B2", (30, 30), dxfattribs={"rotation": 90, "layer": "ROUGE", "color": 4,
                                                  "lineweight": 13})
    mi = msp.add_blockref("B1", (100, 0), dxfattribs={"rotation": 10, "color": 1})
    mi.grid(size=(3, 2), spacing=(15, 20))
    msp.add_blockref("B1", (0, -40), dxfattribs={"extrusion": (0, 0, -1), "rotation": 15})
    msp.add_arc((5, 5), 2, 30, 120, dxfattribs={"extrusion": (0, 0, -1), "layer": "ROUGE"})
    doc.saveas(dossier + "/blocs.dxf")

    class Releve(Backend):
        def __init__(self):
            super().__init__()
            self.lignes = []

        def enter_entity(self, e, p):
            t = e.dxftype()
            if t == "INSERT":
                return
            couleur = "NB" if p.color.lower() in ("#ffffff", "#000000") else p.color[1:7].upper()
            tete = "%s|%s|%s|%.4f|" % (t, p.layer.upper(), couleur, p.lineweight)
            self.lignes.append(tete + geometrie(e))

        def exit_entity(self, e): pass
        def set_background(self, c): pass
        def draw_point(self, *a): pass
        def draw_line(self, *a): pass
        def draw_filled_polygon(self, *a): pass
        def draw_text(self, *a): pass
        def get_font_measurements(self, *a, **k): return FontMeasurements(0, 1, 0.5, 0.2)
        def get_text_line_width(self, *a, **k): return 0.0
        def clear(self): pass

    releve = Releve()
    Frontend(RenderContext(doc), releve).draw_layout(msp)
    with open(dossier + "/blocs_attendu.txt", "w") as f:
        f.write("\n".join(releve.lignes) + "\n")


def nombres(*vs):
    return " ".join("%.9f" % v for v in vs)


def geometrie(e):
    t = e.dxftype()
    if t == "LINE":
        return nombres(*e.dxf.start.xy, *e.dxf.end.xy)
    if t in ("ARC",):
        pts = list(path.make_path(e).flattening(0.0001))
        m = pts[len(pts) // 2]
        c = e.ocs().to_wcs(e.dxf.center)
        return nombres(c.x, c.y, e.dxf.radius, *pts[0].xy, *pts[-1].xy, *m.xy)
    if t == "CIRCLE":
        c = e.ocs().to_wcs(e.dxf.center)
        return nombres(c.x, c.y, e.dxf.radius)
    if t == "ELLIPSE":
        return nombres(*e.dxf.center.xy, *e.dxf.major_axis.xy, *e.minor_axis.xy)
    if t == "LWPOLYLINE":
        signe = 1 if e.dxf.extrusion.z > 0 else -1
        pts = list(e.vertices_in_wcs())
        bulges = [b * signe for _, _, b in e.get_points("xyb")]
        return " ".join(nombres(p.x, p.y, b) for p, b in zip(pts, bulges))
    if t == "TEXT":
        return nombres(*e.ocs().to_wcs(e.dxf.insert).xy)
    return ""


def dessin_bulges():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0))
    cas = [((0, 0), (10, 0), 0.41421356), ((20, 0), (30, 0), -0.41421356),
           ((0, 20), (7, 27), 0.7), ((20, 20), (26, 14), -2.5), ((40, 0), (40, 12), 1.0)]
    lignes = []
    for a, b, bu in cas:
        msp.add_lwpolyline([(a[0], a[1], bu), b], format="xyb")
        c, sa, ea, r = bulge_to_arc(a, b, bu)
        lignes.append(nombres(c.x, c.y, math.degrees(sa) % 360, math.degrees(ea) % 360, r))
    # The slot: two straight sides, two half circles.
    msp.add_lwpolyline([(60, 0, 0), (70, 0, 1), (70, 4, 0), (60, 4, 1)], format="xyb", close=True)
    for a, b in [((70, 0), (70, 4)), ((60, 4), (60, 0))]:
        c, sa, ea, r = bulge_to_arc(a, b, 1)
        lignes.append(nombres(c.x, c.y, math.degrees(sa) % 360, math.degrees(ea) % 360, r))
    # A spline and an ellipse, and their construction tool's points.
    sp = msp.add_rational_spline([(0, 40), (5, 45), (10, 40), (15, 45), (20, 41)],
                                 weights=[1, 2, 0.5, 1, 1], degree=3)
    el = msp.add_ellipse((30, 40), major_axis=(5, 2), ratio=0.5, start_param=0.3, end_param=4)
    with open(dossier + "/bulges_attendu.txt", "w") as f:
        f.write("\n".join(lignes) + "\n")
        bs = sp.construction_tool()
        noeuds = list(bs.knots())
        params = []
        for a, b in zip(noeuds, noeuds[1:]):
            if b > a:
                params += [a + (b - a) * i / 24 for i in range(0 if not params else 1, 25)]
        f.write("SPLINE " + " ".join(nombres(*p.xy) for p in bs.points(params)) + "\n")
        ct = el.construction_tool()
        f.write("ELLIPSE " + nombres(*ct.center.xy, *ct.major_axis.xy, *ct.minor_axis.xy) + "\n")
    doc.saveas(dossier + "/bulges.dxf")


def dessin_noyau(version, nom):
    doc = ezdxf.new(version)
    calques(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"lineweight": 25})
    msp.add_line((0, 0), (0, 5), dxfattribs={"layer": "ROUGE"})
    for i in range(3):
        msp.add_point((i, 8))
    msp.add_circle((20, 0), 3)
    msp.add_arc((30, 0), 2, 0, 90)
    if version != "R12":
        msp.add_ellipse((40, 0), major_axis=(4, 0), ratio=0.5)
        msp.add_open_spline([(0, 20), (3, 24), (6, 20), (9, 24)])
    poly = msp.add_polyline2d if version == "R12" else msp.add_lwpolyline
    poly([(50, 0, 0), (60, 0, 0), (60, 10, 0), (50, 10, 0)], format="xyb", close=True)
    poly([(70, 0, 1), (80, 0, 1)], format="xyb")
    msp.add_polyline2d([(0, 30), (5, 30), (5, 35)])
    msp.add_solid([(0, 40), (4, 40), (0, 44), (4, 44)])
    msp.add_3dface([(10, 40), (14, 40), (14, 44), (10, 44)])
    msp.add_text("Cote %%c5 %%d Ø°±", dxfattribs={"insert": (0, 50), "height": 2.5,
                                                    "style": "OpenSans"})
    msp.add_text("  ", dxfattribs={"insert": (0, 55), "height": 2.5})
    if version != "R12":
        msp.add_mtext("M", dxfattribs={"insert": (0, 60)})
        h = msp.add_hatch(color=1)
        h.paths.add_edge_path().add_arc((90, 0), 2, 0, 360)
        h2 = msp.add_hatch()
        h2.set_pattern_fill("ANSI31")
        h2.paths.add_polyline_path([(0, 70), (5, 70), (5, 75)], is_closed=True)
        msp.add_leader([(0, 80), (5, 85), (10, 85)])
        soi = doc.blocks.new("SOI")
        soi.add_line((0, 0), (1, 1))
        soi.add_blockref("SOI", (2, 2))
        msp.add_blockref("SOI", (100, 100))
        doc.add_xref_def("externe.dxf", "EXT")
        msp.add_blockref("EXT", (0, 0))
        d = msp.add_linear_dim(base=(0, 95), p1=(0, 90), p2=(10, 90))
        d.render()
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    doc.saveas(dossier + "/" + nom)
    if version != "R12":
        doc.saveas(dossier + "/binaire.dxf", fmt="bin")


def dessin_aligne():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for h in range(6):
        t = msp.add_text("A%d" % h, dxfattribs={"height": 1, "halign": h, "insert": (0, h * 10),
                                               "align_point": (20, h * 10 + 1)})
    doc.saveas(dossier + "/aligne.dxf")


def dessin_minsert():
    doc = ezdxf.new("R2000")
    b = doc.blocks.new("P")
    b.add_line((0, 0), (1, 0))
    mi = doc.modelspace().add_blockref("P", (0, 0))
    mi.grid(size=(30000, 30000), spacing=(1, 1))
    doc.saveas(dossier + "/minsert.dxf")


def dessin_styles():
    """Text styles with their font flags, fit-point splines in model space
    and inside a turned insert."""
    doc = ezdxf.new("R2018")
    gras = doc.styles.new("GRAS", dxfattribs={"font": "arial.ttf", "width": 0.8})
    gras.set_extended_font_data("Arial", italic=True, bold=True)
    doc.styles.new("VERTICAL", dxfattribs={"font": "arial.ttf", "flags": 4})
    msp = doc.modelspace()
    msp.add_text("%%uGras", dxfattribs={"insert": (0, 0), "height": 2, "style": "GRAS",
                                        "color": 1, "width": 0.8})
    msp.add_text("Droit", dxfattribs={"insert": (0, 10), "height": 2})
    msp.add_text("Haut", dxfattribs={"insert": (0, 20), "height": 2, "style": "VERTICAL"})
    ajustement = [(0, 0), (10, 10), (20, 0), (30, 10)]
    msp.add_spline(fit_points=ajustement)
    b = doc.blocks.new("S")
    b.add_spline(fit_points=ajustement)
    b.add_open_spline([(0, 0), (5, 5), (10, 0), (15, 5)])
    msp.add_blockref("S", (100, 0), dxfattribs={"rotation": 90})
    doc.saveas(dossier + "/styles.dxf")


dessin_blocs()
dessin_bulges()
dessin_styles()
dessin_noyau("R2018", "noyau.dxf")
dessin_noyau("R12", "noyau_r12.dxf")
dessin_aligne()
dessin_minsert()
