"""Writes the DXF drawings the reader tests read: python3 dxf_genera.py KIND PATH."""
import sys

import ezdxf


def layers(doc):
    doc.layers.add("PROFILO", color=1)
    doc.layers.add("Strato_è", color=3)
    doc.layers.add("Blu", color=5)


def r12(path):
    doc = ezdxf.new("R12")
    layers(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 2.5), dxfattribs={"layer": "Blu", "color": 1})
    msp.add_polyline2d([(0, 10), (5, 12), (9, 11)], dxfattribs={"layer": "PROFILO"})
    msp.add_text("quota è", dxfattribs={"layer": "Strato_è", "height": 0.5, "insert": (1, 2),
                                        "rotation": 30, "color": 256})
    doc.saveas(path)


def moderno(path, versione):
    doc = ezdxf.new(versione)
    layers(doc)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 10), (5, 12), (9, 11)], dxfattribs={"layer": "PROFILO"})
    msp.add_line((0, 0), (10, 2.5), dxfattribs={"layer": "Blu", "color": 1})
    msp.add_text("σ è", dxfattribs={"layer": "Strato_è", "height": 0.5, "insert": (1, 2),
                                     "color": 3})
    doc.saveas(path)


def tre_strati(path):
    """A slope in millimetres: profile, two boundaries, a water table, drawn right to left
    for the water table."""
    doc = ezdxf.new("R2000")
    for nome in ("TERRENO", "1", "2", "W"):
        doc.layers.add(nome)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 10000), (30000, 10000), (60000, 25000), (100000, 25000)],
                       dxfattribs={"layer": "TERRENO"})
    msp.add_lwpolyline([(0, 6000), (30000, 6000), (60000, 17000), (100000, 18000)],
                       dxfattribs={"layer": "1"})
    msp.add_lwpolyline([(0, 2000), (50000, 3000), (100000, 9000)], dxfattribs={"layer": "2"})
    msp.add_lwpolyline([(100000, 21000), (60000, 19000), (0, 8000)], dxfattribs={"layer": "W"})
    doc.saveas(path)


if __name__ == "__main__":
    tipo, percorso = sys.argv[1], sys.argv[2]
    if tipo == "r12":
        r12(percorso)
    elif tipo in ("R2000", "R2013"):
        moderno(percorso, tipo)
    elif tipo == "tre_strati":
        tre_strati(percorso)
    else:
        sys.exit("unknown kind " + tipo)
